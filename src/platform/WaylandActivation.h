#pragma once

#include <QString>

class QWidget;

// Bringing a window forward on Wayland, where the compositor decides: only a
// token it issued (xdg-activation) gives a window the focus. Elsewhere these
// do what a window manager allows without one.
namespace WaylandActivation {

bool onWayland();

// Restores and raises `window` and asks for the focus with `token` (a tray
// host hands one over with its click). With none on Wayland the window asks
// for attention instead, so that the compositor shows the user where it is.
void bringForward(QWidget& window, const QString& token);

// A request for activation that gives no right to the focus: a compositor
// that refuses it marks the window as wanting attention until the user
// comes to it, and the user's work is never taken from them.
void askForAttention(QWidget& window);

} // namespace WaylandActivation
