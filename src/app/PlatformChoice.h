#pragma once

#include <optional>
#include <span>
#include <string>

// Which Qt platform plugins to ask for, decided before QApplication exists.
//
// Under Wayland a client is never told that its window is minimized, and the
// caption (the time in the task bar) depends on exactly that; an X server
// beside it (XWayland) does tell. So wherever a display offers X11, the X11
// plugin comes first, even when the session asks for Wayland through
// QT_QPA_PLATFORM or XDG_SESSION_TYPE; Wayland stays behind it as the
// fallback for a DISPLAY that names no live server. A -platform argument is
// the user's own choice and wins, and a request for anything but Wayland
// (offscreen, xcb, eglfs ...) is left as it is.
//
// arguments: argv; requested: QT_QPA_PLATFORM (null when unset); display:
// DISPLAY (null when unset). Returns the value QT_QPA_PLATFORM is to take, or
// nothing to leave it alone.
std::optional<std::string> preferredQtPlatform(std::span<char* const> arguments, const char* requested,
                                               const char* display);
