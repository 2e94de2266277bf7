// Sets who may do what with a registry key under HKEY_CURRENT_USER, as an
// SDDL access list, so that a program finds a key it may write to but not
// read, or may use again; the key's owner can always change it back.
//   vadizi_key_access <key under HKEY_CURRENT_USER> <SDDL, e.g. D:(A;;KA;;;WD)>

#include <windows.h>
#include <sddl.h>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::printf("usage: vadizi_key_access <key under HKEY_CURRENT_USER> <SDDL>\n");
        return 2;
    }
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorA(argv[2], SDDL_REVISION_1, &descriptor, nullptr)) {
        std::printf("not an access list: %s\n", argv[2]);
        return 1;
    }
    HKEY key = nullptr;
    LSTATUS status = RegOpenKeyExA(HKEY_CURRENT_USER, argv[1], 0, WRITE_DAC, &key);
    if (status == ERROR_SUCCESS) {
        status = RegSetKeySecurity(key, DACL_SECURITY_INFORMATION, descriptor);
        RegCloseKey(key);
    }
    LocalFree(descriptor);
    if (status != ERROR_SUCCESS) {
        std::printf("could not set the access of HKEY_CURRENT_USER\\%s: status %ld\n", argv[1], status);
        return 1;
    }
    return 0;
}
