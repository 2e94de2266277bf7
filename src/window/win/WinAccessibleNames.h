#pragma once

#include "WindowLayout.h"

#include <windows.h>

#include <array>
#include <string>

// What MSAA and UI Automation call a control, where its own text would say
// nothing aloud ("..." , a picture button, a field whose label reads "< Time
// used"): the control answers WM_GETOBJECT with the system's own accessible
// object for it, but with this name (and, for a drawing such as the history's
// chart, its role and a description of what it shows).
namespace WinAccessibleNames {

// Gives `control` the name for as long as it lives, and the role (an MSAA
// ROLE_SYSTEM_ value) in place of the system's where one is given.
void name(HWND control, const std::wstring& name, long role = 0);

// What a reader hears after a named control's name, told to it as a change;
// a control without a name gets none.
void describe(HWND control, const std::wstring& description);

// The main window's controls that need a name, the options button among them.
void nameMainWindow(const std::array<HWND, WindowLayout::ElementCount>& elements, HWND options);

} // namespace WinAccessibleNames
