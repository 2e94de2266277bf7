#pragma once

#include <windows.h>

// The object a window of ours belongs to: handed to CreateWindowExW as its
// last argument, kept with the window from its first message on, and so
// reached by every message after it. `handle` is where the object keeps its
// window, set before any other message arrives.
template <typename Owner>
Owner* windowOwner(HWND hwnd, UINT message, LPARAM lParam, HWND Owner::*handle)
{
    if (message == WM_NCCREATE) {
        auto* owner = static_cast<Owner*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        owner->*handle = hwnd;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(owner));
        return owner;
    }
    return reinterpret_cast<Owner*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
}
