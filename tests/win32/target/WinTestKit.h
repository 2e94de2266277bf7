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
