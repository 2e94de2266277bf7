#include "DesktopAlerts.h"

#include "WaylandActivation.h"

#include <QApplication>
#include <QGuiApplication>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

namespace {

xcb_connection_t* xcbConnection()
{
    auto* app = qGuiApp;
    auto* x11 = app ? app->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t atom(xcb_connection_t* c, const char* name)
{
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, cookie, nullptr);
    const xcb_atom_t a = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return a;
}

xcb_window_t rootOf(xcb_connection_t* c, xcb_window_t window)
{
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr);
    const xcb_window_t root = tree ? tree->root : xcb_window_t{XCB_WINDOW_NONE};
    std::free(tree);
    return root;
}

// The _NET_WM_STATE request a window manager acts on for a managed window.
void demandAttention(xcb_connection_t* c, xcb_window_t window, bool on)
{
    const xcb_window_t root = rootOf(c, window);
    if (root == XCB_WINDOW_NONE)
        return;
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = atom(c, "_NET_WM_STATE");
    event.data.data32[0] = on ? 1 : 0; // _NET_WM_STATE_ADD / _REMOVE
    event.data.data32[1] = atom(c, "_NET_WM_STATE_DEMANDS_ATTENTION");
    event.data.data32[3] = 1; // from a normal application
    xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
}

// The ICCCM urgency bit, keeping the rest of the hints Qt has set.
void setUrgency(xcb_connection_t* c, xcb_window_t window, bool on)
{
    constexpr std::uint32_t UrgencyHint = 1u << 8;
    std::array<std::uint32_t, 9> hints{};
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, window, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 0, hints.size()), nullptr);
    if (reply && reply->format == 32) {
        const int words = std::min<int>(xcb_get_property_value_length(reply) / 4, hints.size());
        std::memcpy(hints.data(), xcb_get_property_value(reply), static_cast<std::size_t>(words) * 4);
    }
    std::free(reply);
    hints[0] = on ? hints[0] | UrgencyHint : hints[0] & ~UrgencyHint;
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 32,
                        hints.size(), hints.data());
}

} // namespace

void DesktopAlerts::flash(std::int32_t invert)
{
    const bool on = invert != 0;
    if (on == attention_ || !window_ || !window_->internalWinId())
        return;
    attention_ = on;
    xcb_connection_t* c = xcbConnection();
    if (!c) {
        askForAttention(on);
        return;
    }
    const auto window = static_cast<xcb_window_t>(window_->internalWinId());
    demandAttention(c, window, on);
    setUrgency(c, window, on);
    // Under the glib event loop a request can wait in the buffer until some
    // other X event comes; the user should see this one now.
    xcb_flush(c);
}

// Wayland has no flash to turn on and off: the window asks for attention
// (WaylandActivation), which a compositor that does not give the focus for it
// shows until the user comes to the window. The request goes out at the first
// flash while the window is in the background, and again only after the user
// has been to the window; where the compositor offers no activation, nothing
// else changes.
void DesktopAlerts::askForAttention(bool on)
{
    if (!WaylandActivation::onWayland())
        return;
    if (window_->isActiveWindow()) {
        askedInBackground_ = false;
        return;
    }
    if (!on || askedInBackground_)
        return;
    askedInBackground_ = true;
    WaylandActivation::askForAttention(*window_);
}

void DesktopAlerts::beep(std::int32_t)
{
    QApplication::beep();
    if (xcb_connection_t* c = xcbConnection())
        xcb_flush(c);
}
