#pragma once

// A virtual X server with a real window manager, started by the test, and
// a small Xlib client that looks at and acts on windows from outside.

#include <QElapsedTimer>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTest>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <optional>
#include <vector>

class XSession {
public:
    ~XSession() { stop(); }

    // Empty on success, else what went wrong.
    QString start(const QString& configHome)
    {
        // A display number no other test's server holds, printed once it is ready.
        xvfb_.setProgram(QStringLiteral(VADIZI_XVFB_SERVER));
        xvfb_.setArguments({"-screen", "0", "800x600x24", "-nolisten", "tcp", "-noreset"});
        xvfb_.start();
        if (!xvfb_.waitForStarted())
            return QStringLiteral("Xvfb did not start: %1").arg(xvfb_.errorString());
        QByteArray number;
        QElapsedTimer clock;
        clock.start();
        while (!number.contains('\n') && clock.elapsed() < 20000) {
            xvfb_.waitForReadyRead(200);
            number += xvfb_.readAllStandardOutput();
            if (xvfb_.state() != QProcess::Running)
                return QStringLiteral("Xvfb ended: %1").arg(QString::fromLocal8Bit(xvfb_.readAllStandardError()));
        }
        display_ = QStringLiteral(":") + QString::fromLatin1(number.trimmed());
        dpy_ = XOpenDisplay(display_.toLatin1().constData());
        if (!dpy_)
            return QStringLiteral("cannot open display %1").arg(display_);
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; }); // windows come and go under us

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), display_);
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
        wm_.setProcessEnvironment(env);
        wm_.setProgram(QStringLiteral("openbox"));
        wm_.setArguments({"--sm-disable"});
        wm_.start();
        if (!wm_.waitForStarted())
            return QStringLiteral("openbox did not start: %1").arg(wm_.errorString());
        if (!waitFor([&] { return windowProperty(root(), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW).has_value(); }))
            return QStringLiteral("openbox did not take over the screen");
        if (!windowsAreManaged())
            return QStringLiteral("openbox takes no window");
        return {};
    }

    // openbox names itself on the root before its start-up is over, and a
    // window mapped in between is left unmanaged for good. A throw-away
    // window that it takes tells that it is past that point.
    bool windowsAreManaged()
    {
        for (int attempt = 0; attempt < 5; ++attempt) {
            const Window probe = XCreateSimpleWindow(dpy_, root(), 0, 0, 10, 10, 0, 0, 0);
            XMapWindow(dpy_, probe);
            XFlush(dpy_);
            const bool taken = waitFor([&] {
                const auto clients = cardinals(root(), "_NET_CLIENT_LIST", XA_WINDOW);
                return std::find(clients.begin(), clients.end(), probe) != clients.end();
            }, 5000);
            XDestroyWindow(dpy_, probe);
            XSync(dpy_, False);
            if (taken)
                return true;
        }
        return false;
    }

    void stop()
    {
        if (dpy_)
            XCloseDisplay(dpy_);
        dpy_ = nullptr;
        for (QProcess* p : {&wm_, &xvfb_}) {
            if (p->state() == QProcess::NotRunning)
                continue;
            p->terminate();
            if (!p->waitForFinished(5000))
                p->kill();
            p->waitForFinished();
        }
    }

    const QString& display() const { return display_; }
    Display* dpy() const { return dpy_; }
    Window root() const { return DefaultRootWindow(dpy_); }
    Atom atom(const char* name) const { return XInternAtom(dpy_, name, False); }

    // Polls the condition, handling the test's own events in between, until it
    // holds or the time is up; the bound is a failure guard, not a measurement.
    template <typename Cond>
    static bool waitFor(Cond cond, int ms = 15000)
    {
        QElapsedTimer clock;
        clock.start();
        while (!cond()) {
            if (clock.elapsed() > ms)
                return false;
            QTest::qWait(50);
        }
        return true;
    }

    std::vector<unsigned long> cardinals(Window w, const char* name, Atom type) const
    {
        std::vector<unsigned long> values;
        Atom actual = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        XSync(dpy_, False);
        if (XGetWindowProperty(dpy_, w, atom(name), 0, 1024, False, type, &actual, &format, &count, &after, &data)
                == Success
            && data && format == 32) {
            // Sized first, then filled: at -O3 GCC 12 reads assign() from a
            // pointer range as freeing a pointer it did not allocate.
            values.resize(count);
            std::copy_n(reinterpret_cast<const unsigned long*>(data), count, values.begin());
        }
        if (data)
            XFree(data);
        return values;
    }
    std::optional<Window> windowProperty(Window w, const char* name, Atom type) const
    {
        const auto v = cardinals(w, name, type);
        return v.empty() ? std::nullopt : std::optional<Window>(v.front());
    }
    std::vector<QString> atomNames(Window w, const char* name) const
    {
        std::vector<QString> names;
        for (const unsigned long a : cardinals(w, name, XA_ATOM)) {
            char* text = XGetAtomName(dpy_, a);
            names.push_back(QString::fromLatin1(text));
            XFree(text);
        }
        return names;
    }
    bool hasAtom(Window w, const char* list, const char* name) const
    {
        for (const QString& n : atomNames(w, list))
            if (n == QLatin1String(name))
                return true;
        return false;
    }

    // The managed top-level window of a process, or 0.
    Window windowOf(qint64 pid) const
    {
        for (const unsigned long w : cardinals(root(), "_NET_CLIENT_LIST", XA_WINDOW)) {
            const auto owner = windowProperty(w, "_NET_WM_PID", XA_CARDINAL);
            if (owner && static_cast<qint64>(*owner) == pid)
                return w;
        }
        return 0;
    }

    // Every managed top-level window of a process.
    std::vector<Window> windowsOf(qint64 pid) const
    {
        std::vector<Window> found;
        for (const unsigned long w : cardinals(root(), "_NET_CLIENT_LIST", XA_WINDOW)) {
            const auto owner = windowProperty(w, "_NET_WM_PID", XA_CARDINAL);
            if (owner && static_cast<qint64>(*owner) == pid)
                found.push_back(w);
        }
        return found;
    }
    // Mapped, with every ancestor mapped: on the screen for the user to see.
    bool viewable(Window w) const
    {
        XWindowAttributes attributes{};
        XSync(dpy_, False);
        return XGetWindowAttributes(dpy_, w, &attributes) && attributes.map_state == IsViewable;
    }

    QString title(Window w) const
    {
        Atom actual = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        QString text;
        XSync(dpy_, False);
        if (XGetWindowProperty(dpy_, w, atom("_NET_WM_NAME"), 0, 1024, False, atom("UTF8_STRING"), &actual, &format,
                               &count, &after, &data)
                == Success
            && data)
            text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(count));
        if (data)
            XFree(data);
        return text;
    }

    // WM_STATE: 1 normal, 3 iconic, 0 withdrawn or none.
    unsigned long wmState(Window w) const
    {
        const auto v = cardinals(w, "WM_STATE", atom("WM_STATE"));
        return v.empty() ? 0 : v.front();
    }
    bool urgent(Window w) const
    {
        XSync(dpy_, False);
        XWMHints* hints = XGetWMHints(dpy_, w);
        const bool on = hints && (hints->flags & XUrgencyHint);
        if (hints)
            XFree(hints);
        return on;
    }

    // The frame the window manager draws around the client, on the root window.
    QRect outerGeometry(Window w) const
    {
        XWindowAttributes attributes{};
        XSync(dpy_, False);
        if (!XGetWindowAttributes(dpy_, w, &attributes))
            return {};
        int x = 0, y = 0;
        Window child = 0;
        XTranslateCoordinates(dpy_, w, root(), 0, 0, &x, &y, &child);
        const auto e = cardinals(w, "_NET_FRAME_EXTENTS", XA_CARDINAL); // left, right, top, bottom
        if (e.size() != 4)
            return {};
        return QRect(x - int(e[0]), y - int(e[2]), attributes.width + int(e[0] + e[1]), attributes.height + int(e[2] + e[3]));
    }
    bool minMaxSizeFixed(Window w) const
    {
        XSizeHints hints{};
        long supplied = 0;
        XSync(dpy_, False);
        return XGetWMNormalHints(dpy_, w, &hints, &supplied) && (hints.flags & PMinSize) && (hints.flags & PMaxSize)
               && hints.min_width == hints.max_width && hints.min_height == hints.max_height;
    }

    // As a task bar does: activate (which restores), or iconify.
    void restore(Window w) const
    {
        sendToRoot(w, "_NET_ACTIVE_WINDOW", {2, CurrentTime, 0, 0, 0});
    }
    void minimize(Window w) const { sendToRoot(w, "WM_CHANGE_STATE", {IconicState, 0, 0, 0, 0}); }
    // The window the X server sends typed keys to now.
    Window inputFocus() const
    {
        Window focus = None;
        int revert = 0;
        XGetInputFocus(dpy_, &focus, &revert);
        return focus;
    }

    // The polite close a window manager's close button sends.
    void requestClose(Window w) const
    {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = w;
        event.xclient.message_type = atom("WM_PROTOCOLS");
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(atom("WM_DELETE_WINDOW"));
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(dpy_, w, False, NoEventMask, &event);
        XFlush(dpy_);
    }

    // Runs xdotool on this display: mouse and keyboard as the user's.
    bool xdotool(const QStringList& args) const
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), display_);
        p.setProcessEnvironment(env);
        p.start(QStringLiteral("xdotool"), args);
        return p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }

private:
    void sendToRoot(Window w, const char* type, const std::vector<long>& data) const
    {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = w;
        event.xclient.message_type = atom(type);
        event.xclient.format = 32;
        for (std::size_t i = 0; i < data.size() && i < 5; ++i)
            event.xclient.data.l[i] = data[i];
        XSendEvent(dpy_, root(), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
        XFlush(dpy_);
    }

    QProcess xvfb_;
    QProcess wm_;
    QString display_;
    Display* dpy_ = nullptr;
};
