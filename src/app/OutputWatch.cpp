#include "OutputWatch.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

bool OutputWatch::outputOpen() { return ::fcntl(STDOUT_FILENO, F_GETFL) != -1; }

OutputWatch::OutputWatch()
{
    if (::pipe2(stop_, O_CLOEXEC) != 0) {
        stop_[0] = stop_[1] = -1;
        return;
    }
    QCoreApplication* app = QCoreApplication::instance();
    const int stop = stop_[0];
    thread_ = std::thread([app, stop] {
        // No events asked of the output: only its far end's going wakes the thread.
        pollfd fds[2] = {{STDOUT_FILENO, 0, 0}, {stop, POLLIN, 0}};
        for (;;) {
            const int n = ::poll(fds, 2, -1);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0 || fds[1].revents != 0)
                return;
            if (fds[0].revents & (POLLERR | POLLHUP | POLLNVAL)) {
                QMetaObject::invokeMethod(app, [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
                return;
            }
        }
    });
}

OutputWatch::~OutputWatch()
{
    if (thread_.joinable()) {
        const char stop = 0;
        while (::write(stop_[1], &stop, 1) < 0 && errno == EINTR) {
        }
        thread_.join();
    }
    for (const int fd : stop_)
        if (fd >= 0)
            ::close(fd);
}
