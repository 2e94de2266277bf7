// Usage: start_watch iconic|normal [--keep] -- PROGRAM [ARGS...]
// Starts PROGRAM and waits, as an outside X client, until one of its
// top-level windows gets the WM_STATE asked for from the window manager.
// Prints "PID MILLISECONDS WINDOW" (time from just before the fork). Without
// --keep the program is then ended with SIGTERM and reaped.

#include <xcb/xcb.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

constexpr std::uint32_t NormalState = 1;
constexpr std::uint32_t IconicState = 3;
constexpr xcb_window_t NoWindow = XCB_WINDOW_NONE;

template <class T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

xcb_atom_t atom(xcb_connection_t* c, const char* name)
{
    Reply<xcb_intern_atom_reply_t> r(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr),
        &std::free);
    return r ? r->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// The first 32-bit item of a property, or -1 when the window has none.
long long cardinal(xcb_connection_t* c, xcb_window_t w, xcb_atom_t property)
{
    Reply<xcb_get_property_reply_t> r(
        xcb_get_property_reply(c, xcb_get_property(c, 0, w, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1), nullptr),
        &std::free);
    if (!r || r->format != 32 || xcb_get_property_value_length(r.get()) < 4)
        return -1;
    return *static_cast<const std::uint32_t*>(xcb_get_property_value(r.get()));
}

} // namespace

int main(int argc, char** argv)
{
    int at = 1;
    std::uint32_t wanted = 0;
    bool keep = false;
    if (at < argc && std::strcmp(argv[at], "iconic") == 0)
        wanted = IconicState;
    else if (at < argc && std::strcmp(argv[at], "normal") == 0)
        wanted = NormalState;
    ++at;
    if (at < argc && std::strcmp(argv[at], "--keep") == 0) {
        keep = true;
        ++at;
    }
    if (wanted == 0 || at >= argc || std::strcmp(argv[at], "--") != 0 || at + 1 >= argc) {
        std::fprintf(stderr, "usage: %s iconic|normal [--keep] -- PROGRAM [ARGS...]\n", argv[0]);
        return 2;
    }
    char** program = argv + at + 1;

    int screenNumber = 0;
    xcb_connection_t* c = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "start_watch: no X display\n");
        return 1;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screenNumber; ++i)
        xcb_screen_next(&screens);
    const xcb_window_t root = screens.data->root;
    const xcb_atom_t wmState = atom(c, "WM_STATE");
    const xcb_atom_t wmPid = atom(c, "_NET_WM_PID");
    const std::uint32_t rootEvents = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &rootEvents);
    xcb_flush(c);

    const auto start = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child < 0) {
        std::perror("fork");
        return 1;
    }
    if (child == 0) {
        // This helper's output is its one line; the program's goes to stderr.
        ::dup2(STDERR_FILENO, STDOUT_FILENO);
        ::execvp(program[0], program);
        std::perror(program[0]);
        ::_exit(127);
    }

    // A window of this program, or of none that says whose it is.
    const auto ours = [&](xcb_window_t w) {
        const long long pid = cardinal(c, w, wmPid);
        return pid < 0 || pid == child;
    };
    const auto reached = [&](xcb_window_t w) {
        return cardinal(c, w, wmState) == static_cast<long long>(wanted) && ours(w);
    };

    const auto handle = [&](xcb_generic_event_t* event) -> xcb_window_t {
        switch (event->response_type & 0x7f) {
        case XCB_CREATE_NOTIFY: {
            const auto* e = reinterpret_cast<xcb_create_notify_event_t*>(event);
            if (e->parent != root)
                return NoWindow;
            // WM_STATE may already be there by the time the mask is in place.
            const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
            xcb_change_window_attributes(c, e->window, XCB_CW_EVENT_MASK, &events);
            return reached(e->window) ? e->window : NoWindow;
        }
        case XCB_PROPERTY_NOTIFY: {
            const auto* e = reinterpret_cast<xcb_property_notify_event_t*>(event);
            return e->atom == wmState && e->state == XCB_PROPERTY_NEW_VALUE && reached(e->window)
                ? e->window : NoWindow;
        }
        default:
            return NoWindow;
        }
    };

    const auto limit = start + std::chrono::seconds(30);
    xcb_window_t found = NoWindow;
    while (found == NoWindow) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(c)) {
            if (found == NoWindow)
                found = handle(event);
            std::free(event);
        }
        if (found != NoWindow)
            break;
        const char* failure = nullptr;
        if (xcb_connection_has_error(c))
            failure = "the X connection broke";
        else if (::waitpid(child, nullptr, WNOHANG) == child)
            failure = "the program ended before its window showed";
        else if (std::chrono::steady_clock::now() > limit)
            failure = "no window reached the state within 30 s";
        if (failure) {
            std::fprintf(stderr, "start_watch: %s: %s\n", program[0], failure);
            ::kill(child, SIGTERM);
            return 1;
        }
        pollfd x{xcb_get_file_descriptor(c), POLLIN, 0};
        ::poll(&x, 1, 100);
    }
    const auto elapsed = std::chrono::steady_clock::now() - start;
    std::printf("%d %.3f 0x%x\n", static_cast<int>(child),
                std::chrono::duration<double, std::milli>(elapsed).count(), found);
    std::fflush(stdout);
    if (!keep) {
        // A program that does not end on SIGTERM within two seconds is killed.
        ::kill(child, SIGTERM);
        bool ended = false;
        for (int i = 0; i < 400 && !ended; ++i) {
            ended = ::waitpid(child, nullptr, WNOHANG) == child;
            if (!ended)
                ::usleep(5000);
        }
        if (!ended) {
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
        }
        // The next start may look for a running copy on the display; the
        // server lets go of this one's windows a moment after it exits.
        for (int i = 0; i < 400; ++i) {
            Reply<xcb_get_window_attributes_reply_t> r(
                xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, found), nullptr), &std::free);
            if (!r)
                break;
            ::usleep(5000);
        }
    }
    xcb_disconnect(c);
    return 0;
}
