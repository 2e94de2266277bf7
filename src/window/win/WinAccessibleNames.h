#pragma once

#include "WindowLayout.h"

#include <windows.h>

#include <array>
#include <string>

// What MSAA and UI Automation call a control, where its own text would say
// nothing aloud ("..." , a picture button, a field whose label reads "< Time
// used"): the control answers WM_GETOBJECT with the system's own accessible
// object for it, but with this name.
namespace WinAccessibleNames {

// Gives `control` the name for as long as it lives.
void name(HWND control, const std::wstring& name);

// The main window's controls that need a name, the options button among them.
void nameMainWindow(const std::array<HWND, WindowLayout::ElementCount>& elements, HWND options);

} // namespace WinAccessibleNames
