#pragma once

// A network link of the kernel's PPP type, as pppd makes one, in the test's
// own network namespace: a tun device switched to ARPHRD_PPP before it is
// brought up. It is running while this object holds its file.

#include <QString>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <linux/if_tun.h>
#include <net/if.h>
#include <net/if_arp.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

// Moves this thread, and every process it starts from now on, into a
// network namespace of its own. Empty on success, else why not.
inline QString enterOwnNetworkNamespace()
{
    if (geteuid() != 0)
        return QStringLiteral("needs root for a network namespace of its own");
    if (unshare(CLONE_NEWNET) != 0)
        return QStringLiteral("unshare(CLONE_NEWNET): %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
    return {};
}

class PppLink {
public:
    explicit PppLink(const char* name = "ppp0") { open(name); }
    ~PppLink() { drop(); }
    PppLink(const PppLink&) = delete;
    PppLink& operator=(const PppLink&) = delete;

    bool isUp() const { return fd_ >= 0; }
    const QString& error() const { return error_; }

    // Closing the file takes the link away, as a hang-up does.
    void drop()
    {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    }

private:
    void fail(const char* what)
    {
        error_ = QStringLiteral("%1: %2").arg(QLatin1String(what), QString::fromLocal8Bit(std::strerror(errno)));
        drop();
    }

    void open(const char* name)
    {
        fd_ = ::open("/dev/net/tun", O_RDWR | O_CLOEXEC);
        if (fd_ < 0)
            return fail("/dev/net/tun");
        ifreq req{};
        std::strncpy(req.ifr_name, name, IFNAMSIZ - 1);
        req.ifr_flags = IFF_TUN | IFF_NO_PI;
        if (ioctl(fd_, TUNSETIFF, &req) != 0)
            return fail("TUNSETIFF");
        if (ioctl(fd_, TUNSETLINK, static_cast<unsigned long>(ARPHRD_PPP)) != 0)
            return fail("TUNSETLINK");
        const int sock = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        if (sock < 0)
            return fail("socket");
        ifreq up{};
        std::memcpy(up.ifr_name, req.ifr_name, IFNAMSIZ);
        const bool ok = ioctl(sock, SIOCGIFFLAGS, &up) == 0 && (up.ifr_flags |= IFF_UP, ioctl(sock, SIOCSIFFLAGS, &up) == 0);
        ::close(sock);
        if (!ok)
            return fail("SIOCSIFFLAGS");
    }

    int fd_ = -1;
    QString error_;
};
