// What the Windows program asks of the desktop that a window manager may
// leave unseen: the attention requests sent to the root window (which
// openbox takes without setting any state) and the bell, one line each on
// standard output, flushed at once:
//   attention 0x<window> add|remove|toggle
//   bell 0x<window>
// "ready" comes first, once both are selected. With the argument
// "clipboard" it prints the clipboard's text instead and ends.

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstring>
#include <ctime>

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

int printClipboard(Display* dpy)
{
    const Window me = XCreateSimpleWindow(dpy, DefaultRootWindow(dpy), 0, 0, 1, 1, 0, 0, 0);
    const Atom into = XInternAtom(dpy, "VADIZI_CLIPBOARD", False);
    XConvertSelection(dpy, XInternAtom(dpy, "CLIPBOARD", False), XInternAtom(dpy, "UTF8_STRING", False), into, me,
                      CurrentTime);
    XFlush(dpy);
    // The owner answers at once or not at all; a few seconds bound a silent one.
    const std::time_t until = std::time(nullptr) + 5;
    while (std::time(nullptr) < until) {
        XEvent event;
        if (!XCheckTypedWindowEvent(dpy, me, SelectionNotify, &event)) {
            struct timespec pause{0, 20'000'000};
            nanosleep(&pause, nullptr);
            continue;
        }
        if (event.xselection.property == None) {
            std::fprintf(stderr, "the clipboard holds no text\n");
            return 1;
        }
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        XGetWindowProperty(dpy, me, into, 0, 65536, True, AnyPropertyType, &type, &format, &count, &after, &data);
        if (data) {
            std::fwrite(data, 1, count, stdout);
            XFree(data);
        }
        return 0;
    }
    std::fprintf(stderr, "no answer from the clipboard's owner\n");
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    Display* dpy = XOpenDisplay(nullptr);
    if (!dpy) {
        std::fprintf(stderr, "cannot open the display\n");
        return 1;
    }
    return argc > 1 && std::strcmp(argv[1], "clipboard") == 0 ? printClipboard(dpy) : listen(dpy);
}
