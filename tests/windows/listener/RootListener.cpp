// What the Windows program asks of the desktop that a window manager may
// leave unseen: the attention requests sent to the root window (which
// openbox takes without setting any state) and the bell, one line each on
// standard output, flushed at once:
//   attention 0x<window> add|remove|toggle
//   bell 0x<window>
// "ready" comes first, once both are selected.

#include <X11/XKBlib.h>
#include <X11/Xlib.h>

#include <cstdio>

namespace {

int listen(Display* dpy)
{
    int xkbEvent = 0, xkbError = 0, major = XkbMajorVersion, minor = XkbMinorVersion, opcode = 0;
    if (!XkbQueryExtension(dpy, &opcode, &xkbEvent, &xkbError, &major, &minor)) {
        std::fprintf(stderr, "no XKB extension on this display\n");
        return 1;
    }
    if (!XkbSelectEvents(dpy, XkbUseCoreKbd, XkbBellNotifyMask, XkbBellNotifyMask)) {
        std::fprintf(stderr, "cannot select XKB bell events\n");
        return 1;
    }
    const Atom state = XInternAtom(dpy, "_NET_WM_STATE", False);
    const Atom attention = XInternAtom(dpy, "_NET_WM_STATE_DEMANDS_ATTENTION", False);
    // Client messages sent to the root with SubstructureNotify reach every
    // client that selected it there, beside the window manager.
    XSelectInput(dpy, DefaultRootWindow(dpy), SubstructureNotifyMask);
    XSync(dpy, False);
    std::printf("ready\n");
    std::fflush(stdout);

    static const char* const actions[] = {"remove", "add", "toggle"};
    for (;;) {
        XEvent event;
        XNextEvent(dpy, &event);
        if (event.type == ClientMessage && event.xclient.message_type == state && event.xclient.format == 32) {
            const long action = event.xclient.data.l[0];
            const auto first = static_cast<Atom>(event.xclient.data.l[1]);
            const auto second = static_cast<Atom>(event.xclient.data.l[2]);
            if ((first == attention || second == attention) && action >= 0 && action <= 2)
                std::printf("attention 0x%lx %s\n", event.xclient.window, actions[action]);
        } else if (event.type == xkbEvent) {
            const auto* xkb = reinterpret_cast<const XkbEvent*>(&event);
            if (xkb->any.xkb_type == XkbBellNotify)
                std::printf("bell 0x%lx\n", xkb->bell.window);
        }
        std::fflush(stdout);
    }
}

} // namespace

int main()
{
    Display* dpy = XOpenDisplay(nullptr);
    if (!dpy) {
        std::fprintf(stderr, "cannot open the display\n");
        return 1;
    }
    return listen(dpy);
}
