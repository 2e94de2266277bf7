#pragma once

// The Win32 FrmMain on the tests' fakes, with the keys, clicks and
// clipboard its checks drive it by.

#include "Fakes.h"
#include "FrmMain.h"
#include "WinTestKit.h"
#include "WindowLayout.h"

#include <windows.h>

#include <cstring>
#include <string>
#include <utility>

inline std::string show(const RECT& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.right - r.left) + "x"
           + std::to_string(r.bottom - r.top);
}

struct Scene {
    MemoryStore store;
    ScriptedProbe probe;
    HandClock clock;
    RecordingAlerts alerts;
    FrmMain window{store, probe, clock, alerts, ".", GetModuleHandleW(nullptr)};

    HWND main() const { return window.handle(); }
    HWND element(WindowLayout::Id id) const { return GetDlgItem(main(), FrmMain::ControlId + id); }
    void restore()
    {
        ShowWindow(main(), SW_RESTORE);
        pump(main());
    }
    // A key typed into the focused control, as the message loop gets it.
    void type(wchar_t key)
    {
        MSG message{GetFocus(), WM_CHAR, key, 1, 0, {}};
        if (!IsDialogMessageW(main(), &message))
            DispatchMessageW(&message);
        pump(main());
    }
    void enter() { key(VK_RETURN); }
    void key(WPARAM virtualKey)
    {
        MSG down{GetFocus(), WM_KEYDOWN, virtualKey, 1, 0, {}};
        if (!IsDialogMessageW(main(), &down)) {
            TranslateMessage(&down);
            DispatchMessageW(&down);
        }
        pump(main());
    }
    // A key of the shared table, as the message loop gets it: a key press
    // that the loop translates into its character, with Ctrl held where the
    // key says so; a plain character or <U+hhhh> as its character alone.
    void press(const std::string& name)
    {
        const std::pair<const char*, WPARAM> named[] = {{"<BS>", VK_BACK},     {"<Enter>", VK_RETURN},
                                                        {"<Esc>", VK_ESCAPE},  {"<Left>", VK_LEFT},
                                                        {"<Home>", VK_HOME},   {"<Del>", VK_DELETE}};
        WPARAM virtualKey = 0;
        bool control = false;
        for (const auto& [token, code] : named)
            if (name == token)
                virtualKey = code;
        if (name.rfind("<Ctrl+", 0) == 0) {
            control = true;
            const std::string what = name.substr(6, name.size() - 7);
            virtualKey = what == "Enter" ? VK_RETURN : static_cast<WPARAM>(what[0]);
        } else if (name.rfind("<U+", 0) == 0) {
            type(static_cast<wchar_t>(std::stoul(name.substr(3, 4), nullptr, 16)));
            return;
        } else if (!virtualKey) {
            type(static_cast<wchar_t>(static_cast<unsigned char>(name[0])));
            return;
        }
        BYTE state[256] = {};
        GetKeyboardState(state);
        const BYTE before = state[VK_CONTROL];
        state[VK_CONTROL] = state[VK_LCONTROL] = control ? 0x80 : 0;
        SetKeyboardState(state);
        key(virtualKey);
        state[VK_CONTROL] = state[VK_LCONTROL] = before;
        SetKeyboardState(state);
    }
    void setClipboard(const std::string& text)
    {
        if (!OpenClipboard(main()))
            return;
        EmptyClipboard();
        if (!text.empty()) {
            const std::wstring wide(text.begin(), text.end());
            if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (wide.size() + 1) * sizeof(wchar_t))) {
                std::memcpy(GlobalLock(memory), wide.c_str(), (wide.size() + 1) * sizeof(wchar_t));
                GlobalUnlock(memory);
                SetClipboardData(CF_UNICODETEXT, memory);
            }
        }
        CloseClipboard();
    }
    void rightClickAt(int left, int top)
    {
        const WindowLayout::Rect p = WindowLayout::toPixels({left, top, 15, 15}, dpi(), dpi());
        SendMessageW(main(), WM_RBUTTONUP, 0, MAKELPARAM(p.left + 1, p.top + 1));
        pump(main());
    }
    static double dpi()
    {
        HDC screen = GetDC(nullptr);
        const double d = GetDeviceCaps(screen, LOGPIXELSY);
        ReleaseDC(nullptr, screen);
        return d;
    }
    bool panelShown() const
    {
        return IsWindowVisible(element(WindowLayout::TxtTTime0)) && IsWindowEnabled(element(WindowLayout::TxtTTime0));
    }
    DWORD selection(WindowLayout::Id id) const
    {
        DWORD start = 0, end = 0;
        SendMessageW(element(id), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        return MAKELONG(start, end);
    }
};
