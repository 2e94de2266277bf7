// Writes a registry value under HKEY_CURRENT_USER with exactly the bytes of a
// file and the type given as its number, as a hand-made .reg file, a policy
// or another program may leave it: a REG_DWORD where a text was, a list far
// past any sensible size.
//   vadizi_raw_value <key under HKEY_CURRENT_USER> <value name> <type number> <file of the bytes>

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::printf("usage: vadizi_raw_value <key> <value> <type number> <file>\n");
        return 2;
    }
    std::FILE* file = std::fopen(argv[4], "rb");
    if (!file) {
        std::printf("cannot open %s\n", argv[4]);
        return 1;
    }
    std::vector<BYTE> bytes;
    for (int c; (c = std::fgetc(file)) != EOF;)
        bytes.push_back(static_cast<BYTE>(c));
    std::fclose(file);
    HKEY key = nullptr;
    LSTATUS status = RegCreateKeyExA(HKEY_CURRENT_USER, argv[1], 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr);
    if (status == ERROR_SUCCESS) {
        // The wide call: the narrow one would take a text's bytes for ANSI and widen them.
        wchar_t name[256] = L"";
        MultiByteToWideChar(CP_UTF8, 0, argv[2], -1, name, 256);
        status = RegSetValueExW(key, name, 0, static_cast<DWORD>(std::strtoul(argv[3], nullptr, 10)),
                                bytes.data(), static_cast<DWORD>(bytes.size()));
        RegCloseKey(key);
    }
    if (status != ERROR_SUCCESS) {
        std::printf("could not set %s in HKEY_CURRENT_USER\\%s: status %ld\n", argv[2], argv[1], status);
        return 1;
    }
    return 0;
}
