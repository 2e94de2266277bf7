#include "LinuxDialupService.h"

#include "PppdHangUp.h"

// <net/if.h> before the kernel's headers, which then leave its names alone.
#include <net/if.h>

#include <linux/if_arp.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <utility>

namespace {

// The kernel fills dump datagrams up to 32 KiB when the reader offers that
// much, so one buffer of this size takes each one whole.
constexpr std::size_t ReplyBufferSize = 32768;

enum class Step { More, Done, Bad };

// The link's name attribute, empty when it has none.
std::string linkName(const unsigned char* data, std::size_t size)
{
    while (size >= sizeof(rtattr)) {
        rtattr attribute;
        std::memcpy(&attribute, data, sizeof attribute);
        if (attribute.rta_len < sizeof attribute || attribute.rta_len > size)
            break;
        if (attribute.rta_type == IFLA_IFNAME) {
            const auto* text = reinterpret_cast<const char*>(data + RTA_LENGTH(0));
            const std::size_t length = attribute.rta_len - RTA_LENGTH(0);
            return std::string(text, ::strnlen(text, length));
        }
        const std::size_t step = RTA_ALIGN(attribute.rta_len);
        if (step >= size)
            break;
        data += step;
        size -= step;
    }
    return {};
}

// Walks one datagram of the dump and keeps its PPP links; the dump's order is
// not relied on.
Step readDatagram(const unsigned char* data, std::size_t size, std::vector<LinuxDialupService::PppLink>& links)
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
            if (link.ifi_type == ARPHRD_PPP) {
                const std::size_t head = NLMSG_LENGTH(NLMSG_ALIGN(sizeof link));
                std::string name = header.nlmsg_len > head ? linkName(data + head, header.nlmsg_len - head) : std::string();
                links.push_back({link.ifi_index, link.ifi_flags, std::move(name), {}});
            }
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

LinuxDialupService::LinuxDialupService(SocketFactory openSocket, SocketFactory openWatch, LinkNamer namer)
    : openSocket_(std::move(openSocket)), openWatch_(std::move(openWatch)), namer_(std::move(namer))
{
}

std::vector<std::pair<std::string, std::string>> LinuxDialupService::pppdLinkNames(const std::vector<std::string>& chosen)
{
    return PppdHangUp().linkNames(chosen);
}

std::vector<std::string> LinuxDialupService::linkNames() const
{
    std::vector<std::string> names;
    if (!lastDump_)
        return names;
    std::vector<PppLink> links = *lastDump_;
    std::sort(links.begin(), links.end(), [](const PppLink& a, const PppLink& b) { return a.index < b.index; });
    for (const PppLink& link : links) {
        names.push_back(link.name);
        names.insert(names.end(), link.dialerNames.begin(), link.dialerNames.end());
    }
    return names;
}

LinuxDialupService::~LinuxDialupService() { closeWatch(); }

void LinuxDialupService::closeWatch()
{
    if (watch_ >= 0)
        ::close(watch_);
    watch_ = -1;
    watched_ = false;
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
    if (watched_ && !readable_)
        return true;
    readable_ = false;
    // A burst is read to its end, so that one dump answers for all of it;
    // only a flood longer than any queue the kernel keeps for a listener is
    // left over, for the next call to dump again.
    constexpr int MostReads = 1 << 16;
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
    readable_ = true; // what is left over is read at the next call
    return false;
}

DialupService::Answer LinuxDialupService::query() { return queryUnmanaged({}, choice_); }

DialupService::Answer LinuxDialupService::queryUnmanaged(const std::vector<std::string>& managed,
                                                         const ConnectionChoice& choice)
{
    if (!linksFresh())
        return {Listing::Failed, false};
    // pppd's pid files are read once a dump, and only when a list may name
    // a link by them; a link coming up changes its flags, and so brings a
    // dump after pppd has written them.
    if (choice.listed() && !dialerNamesRead_ && namer_) {
        dialerNamesRead_ = true;
        const auto named = namer_(choice.names());
        for (PppLink& link : *lastDump_)
            for (const auto& [interface, dialerName] : named)
                if (interface == link.name)
                    link.dialerNames.push_back(dialerName);
    }
    // Of the links not in the manager's hands that the choice keeps, the
    // lowest index that is up decides: a link that is down (not dialed, or
    // a pppd waiting on demand or to dial again) is no active connection.
    // With none up, the lowest kept one is named.
    constexpr unsigned connected = IFF_UP | IFF_RUNNING;
    const PppLink* first = nullptr;
    const PppLink* firstUp = nullptr;
    for (const PppLink& link : *lastDump_) {
        if (std::find(managed.begin(), managed.end(), link.name) != managed.end())
            continue;
        // Asked three times a second: the names go into one list kept for it.
        known_.assign(1, link.name);
        known_.insert(known_.end(), link.dialerNames.begin(), link.dialerNames.end());
        if (!choice.counts(true, known_))
            continue;
        if (!first || link.index < first->index)
            first = &link;
        if ((link.flags & connected) == connected && (!firstUp || link.index < firstUp->index))
            firstUp = &link;
    }
    const bool up = firstUp != nullptr;
    if (firstUp)
        first = firstUp;
    firstName_ = first ? first->name : std::string();
    if (watch_ < 0)
        lastDump_.reset(); // without a listener nothing tells when it goes stale
    return {Listing::Ok, up};
}

bool LinuxDialupService::linksFresh()
{
    // The listener is read before the dump, so a change that comes during the
    // dump is heard at the next call rather than lost between the two.
    if (linksUnchanged() && lastDump_)
        return true;
    lastDump_.reset();

    const Socket socket(openSocket_());
    if (socket.fd() < 0)
        return false;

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
        return false;

    // A link changed mid-dump (NLM_F_DUMP_INTR) is not retried: the answer
    // still describes a moment of that change, and the next call sees it settled.
    alignas(nlmsghdr) unsigned char buffer[ReplyBufferSize];
    std::vector<PppLink> links;
    for (;;) {
        ssize_t got;
        do
            got = ::recv(socket.fd(), buffer, sizeof buffer, MSG_TRUNC);
        while (got < 0 && errno == EINTR);
        if (got <= 0 || static_cast<std::size_t>(got) > sizeof buffer)
            return false;
        switch (readDatagram(buffer, static_cast<std::size_t>(got), links)) {
        case Step::More:
            continue;
        case Step::Bad:
            return false;
        case Step::Done:
            lastDump_ = std::move(links);
            dialerNamesRead_ = false;
            return true;
        }
    }
}
