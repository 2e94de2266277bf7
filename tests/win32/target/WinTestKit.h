#pragma once

// What the Win32 window's checks share: a failed check prints a line and
// counts, and the message loop is run by hand until it is empty.

#include <windows.h>

#include <cstdio>
#include <string>

inline int failures = 0;

inline void check(const std::string& what, const std::string& got, const std::string& want)
{
    if (got == want)
        return;
    ++failures;
    std::printf("FAIL %s: got \"%s\", want \"%s\"\n", what.c_str(), got.c_str(), want.c_str());
}

inline void check(const std::string& what, bool ok) { check(what, ok ? "true" : "false", "true"); }

// Closes each message box the window opens, as a user's OK would, and
// counts it: run from a thread timer, which a box's own loop runs too.
inline int boxesClosed = 0;
inline void CALLBACK closeBoxes(HWND, UINT, UINT_PTR, DWORD)
{
    EnumThreadWindows(GetCurrentThreadId(), [](HWND w, LPARAM) -> BOOL {
        wchar_t kind[16] = L"";
        wchar_t title[16] = L"";
        GetClassNameW(w, kind, 16);
        GetWindowTextW(w, title, 16);
        if (IsWindowVisible(w) && std::wstring(kind) == L"#32770" && std::wstring(title) == L"Vadizi") {
            ++boxesClosed;
            SendMessageW(w, WM_COMMAND, IDOK, 0);
        }
        return TRUE;
    }, 0);
}

// Runs what the message loop would, until nothing is left.
inline void pump(HWND window)
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (!IsDialogMessageW(window, &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
}

inline std::string narrow(const wchar_t* text)
{
    std::string out;
    for (const wchar_t* c = text; *c; ++c)
        out += static_cast<char>(*c);
    return out;
}

inline std::string textOf(HWND window)
{
    wchar_t text[256] = L"";
    GetWindowTextW(window, text, 256);
    return narrow(text);
}

// The setup panel's figures under the real registry and the user's locale
// settings (WinSetupFigures.cpp).
void setupFiguresInTheRegistry();
