// Prints the text of each control of the running program's main window, one
// line each as "<control id> <text>" in UTF-8: what its user reads there.
//   vadizi_controls

#include <windows.h>

#include <cstdio>
#include <string>

namespace {

BOOL CALLBACK print(HWND control, LPARAM)
{
    wchar_t text[512] = {};
    GetWindowTextW(control, text, 512);
    char utf8[2048] = {};
    WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8, sizeof utf8, nullptr, nullptr);
    std::printf("%d %s\n", GetDlgCtrlID(control), utf8);
    return TRUE;
}

} // namespace

int main()
{
    const HWND window = FindWindowW(L"Vadizi.FrmMain", nullptr);
    if (!window) {
        std::printf("no Vadizi window\n");
        return 1;
    }
    EnumChildWindows(window, print, 0);
    return 0;
}
