// Holds a volatile registry key under HKEY_CURRENT_USER, under which no
// lasting key can be made, so that a program's saves there fail the way a
// refused registry makes them fail. It stays until it is killed: a volatile
// key lasts only as long as the Wine server, which a running program keeps.
//   vadizi_volatile_key <key under HKEY_CURRENT_USER>

#include <windows.h>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::printf("usage: vadizi_volatile_key <key under HKEY_CURRENT_USER>\n");
        return 2;
    }
    HKEY key = nullptr;
    DWORD disposition = 0;
    const LSTATUS status = RegCreateKeyExA(HKEY_CURRENT_USER, argv[1], 0, nullptr, REG_OPTION_VOLATILE,
                                           KEY_ALL_ACCESS, nullptr, &key, &disposition);
    if (status != ERROR_SUCCESS || disposition != REG_CREATED_NEW_KEY) {
        std::printf("could not make HKEY_CURRENT_USER\\%s a new volatile key: status %ld\n", argv[1], status);
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    for (;;)
        Sleep(INFINITE);
}
