// Sends a registered window message to every top-level window, as the shell
// does with "TaskbarCreated" when it starts again.
//   vadizi_broadcast <message name>

#include <windows.h>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::printf("usage: vadizi_broadcast <message name>\n");
        return 2;
    }
    const UINT message = RegisterWindowMessageA(argv[1]);
    if (message == 0 || !PostMessageW(HWND_BROADCAST, message, 0, 0)) {
        std::printf("could not broadcast %s: error %lu\n", argv[1], GetLastError());
        return 1;
    }
    std::printf("sent\n");
    return 0;
}
