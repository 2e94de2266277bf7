// Usage: xlib_floor
// The least an X program can do for a caption that changes once a second:
// one iconified window whose name it sets once a second with Xlib alone,
// waiting on the connection in between. bench/run measures it beside the
// program: the floor for what the caption itself costs.

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <poll.h>
#include <time.h>

#include <cstdio>

namespace {

long msUntil(const timespec& at)
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (at.tv_sec - now.tv_sec) * 1000 + (at.tv_nsec - now.tv_nsec) / 1000000;
}

} // namespace

int main()
{
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fputs("xlib_floor: no display\n", stderr);
        return 1;
    }
    const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 210, 66, 0, 0, 0);
    XStoreName(display, window, "xlib_floor");
    XWMHints hints{};
    hints.flags = StateHint;
    hints.initial_state = IconicState;
    XSetWMHints(display, window, &hints);
    XMapWindow(display, window);
    XFlush(display);

    int left = 15 * 3600;
    timespec next{};
    clock_gettime(CLOCK_MONOTONIC, &next);
    for (;;) {
        ++next.tv_sec;
        for (long wait = msUntil(next); wait > 0; wait = msUntil(next)) {
            pollfd connection{ConnectionNumber(display), POLLIN, 0};
            poll(&connection, 1, static_cast<int>(wait));
            while (XPending(display)) {
                XEvent event;
                XNextEvent(display, &event);
            }
        }
        --left;
        char title[64];
        std::snprintf(title, sizeof title, "%02d:%02d:%02d Online time left", left / 3600, left / 60 % 60, left % 60);
        XStoreName(display, window, title);
        XFlush(display);
    }
}
