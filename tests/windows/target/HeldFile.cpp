// Holds a file open with no sharing at all, as a backup or an editor may,
// so that any other program's open of it meets a sharing violation. It
// stays until it is killed.
//   vadizi_held_file <path>

#include <windows.h>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::printf("usage: vadizi_held_file <path>\n");
        return 2;
    }
    const HANDLE file = CreateFileA(argv[1], GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        std::printf("could not hold %s: error %lu\n", argv[1], GetLastError());
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    for (;;)
        Sleep(INFINITE);
}
