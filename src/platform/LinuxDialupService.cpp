#include "LinuxDialupService.h"

// <net/if.h> before the kernel's headers, which then leave its names alone.
#include <net/if.h>

#include <linux/if_arp.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <utility>

namespace {

// The kernel fills dump datagrams up to 32 KiB when the reader offers that
// much, so one buffer of this size takes each one whole.
constexpr std::size_t ReplyBufferSize = 32768;

struct FirstPppLink {
    bool seen = false;
    int index = 0;
    unsigned flags = 0;
};

enum class Step { More, Done, Bad };

// Walks one datagram of the dump. Only the lowest-index PPP link matters, so
// that one is kept rather than the whole list; the dump's order is not relied on.
Step readDatagram(const unsigned char* data, std::size_t size, FirstPppLink& first)
{
    while (size > 0) {
        nlmsghdr header;
        if (size < sizeof header)
            return Step::Bad;
        std::memcpy(&header, data, sizeof header);
        if (header.nlmsg_len < sizeof header || header.nlmsg_len > size)
            return Step::Bad;

        switch (header.nlmsg_type) {
        case NLMSG_DONE: {
            int status;
            if (header.nlmsg_len < NLMSG_LENGTH(sizeof status))
                return Step::Bad;
            std::memcpy(&status, data + NLMSG_HDRLEN, sizeof status);
            return status < 0 ? Step::Bad : Step::Done;
        }
        case NLMSG_NOOP:
            break;
        case RTM_NEWLINK: {
            ifinfomsg link;
            if (header.nlmsg_len < NLMSG_LENGTH(sizeof link))
                return Step::Bad;
            std::memcpy(&link, data + NLMSG_HDRLEN, sizeof link);
            if (link.ifi_type == ARPHRD_PPP && (!first.seen || link.ifi_index < first.index))
                first = {true, link.ifi_index, link.ifi_flags};
            break;
        }
        default: // NLMSG_ERROR, or anything a link dump never sends
            return Step::Bad;
        }

        const std::size_t step = NLMSG_ALIGN(header.nlmsg_len);
        if (step >= size)
            break;
        data += step;
        size -= step;
    }
    return Step::More;
}

class Socket {
public:
    explicit Socket(int fd) : fd_(fd) {}
    ~Socket()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
};

} // namespace

int LinuxDialupService::openRouteSocket()
{
    return ::socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC, NETLINK_ROUTE);
}

int LinuxDialupService::openLinkWatch()
{
    const int fd = ::socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC | SOCK_NONBLOCK, NETLINK_ROUTE);
    if (fd < 0)
        return -1;
    sockaddr_nl address{};
    address.nl_family = AF_NETLINK;
    address.nl_groups = RTMGRP_LINK;
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        const int e = errno;
        ::close(fd);
        errno = e;
        return -1;
    }
    return fd;
}

LinuxDialupService::LinuxDialupService(SocketFactory openSocket, SocketFactory openWatch)
    : openSocket_(std::move(openSocket)), openWatch_(std::move(openWatch))
{
}

LinuxDialupService::~LinuxDialupService() { closeWatch(); }

void LinuxDialupService::closeWatch()
{
    if (watch_ >= 0)
        ::close(watch_);
    watch_ = -1;
}

// Reads away what the listener holds; true when nothing at all came since the
// last call, so that the last dump still holds. The contents are not read:
// whatever changed, a dump says what the links are now.
bool LinuxDialupService::linksUnchanged()
{
    if (watch_ < 0) {
        // Listening from now on; what happened before is for the dump to see.
        watch_ = openWatch_();
        return false;
    }
    // A flood of notifications is not read to its end each second: a dump
    // follows anyway, and what is left over makes the next call dump again.
    constexpr int MostReads = 64;
    bool quiet = true;
    for (int reads = 0; reads < MostReads; ++reads) {
        unsigned char discard[64];
        const ssize_t got = ::recv(watch_, discard, sizeof discard, MSG_DONTWAIT | MSG_TRUNC);
        if (got > 0) {
            quiet = false;
            continue;
        }
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return quiet;
        if (got < 0 && errno == ENOBUFS) { // the queue overran: changes went unheard
            quiet = false;
            continue;
        }
        // An end or any other failure: the listener can no longer be trusted.
        closeWatch();
        return false;
    }
    return false;
}

DialupService::Answer LinuxDialupService::query()
{
    // The listener is read before the dump, so a change that comes during the
    // dump is heard at the next call rather than lost between the two.
    if (linksUnchanged() && lastDump_)
        return *lastDump_;
    lastDump_.reset();

    constexpr Answer failed{Listing::Failed, false};

    const Socket socket(openSocket_());
    if (socket.fd() < 0)
        return failed;

    struct {
        nlmsghdr header;
        ifinfomsg link;
    } request{};
    request.header.nlmsg_len = sizeof request;
    request.header.nlmsg_type = RTM_GETLINK;
    request.header.nlmsg_flags = NLM_F_REQUEST | NLM_F_DUMP;
    request.header.nlmsg_seq = 1;
    request.link.ifi_family = AF_UNSPEC;

    // An unconnected netlink socket sends to the kernel; MSG_NOSIGNAL keeps a
    // stream-like socket handed in by a caller from raising SIGPIPE.
    ssize_t sent;
    do
        sent = ::send(socket.fd(), &request, sizeof request, MSG_NOSIGNAL);
    while (sent < 0 && errno == EINTR);
    if (sent != static_cast<ssize_t>(sizeof request))
        return failed;

    // A link changed mid-dump (NLM_F_DUMP_INTR) is not retried: the answer
    // still describes a moment of that change, and the next call sees it settled.
    alignas(nlmsghdr) unsigned char buffer[ReplyBufferSize];
    FirstPppLink first;
    for (;;) {
        ssize_t got;
        do
            got = ::recv(socket.fd(), buffer, sizeof buffer, MSG_TRUNC);
        while (got < 0 && errno == EINTR);
        if (got <= 0 || static_cast<std::size_t>(got) > sizeof buffer)
            return failed;
        switch (readDatagram(buffer, static_cast<std::size_t>(got), first)) {
        case Step::More:
            continue;
        case Step::Bad:
            return failed;
        case Step::Done: {
            constexpr unsigned connected = IFF_UP | IFF_RUNNING;
            const Answer answer{Listing::Ok, first.seen && (first.flags & connected) == connected};
            if (watch_ >= 0)
                lastDump_ = answer;
            return answer;
        }
        }
    }
}
