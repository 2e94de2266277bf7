#pragma once

// The kernel's own floor for any reader of its links: one rtnetlink link dump
// on a fresh socket, reading nothing but the message headers it takes to find
// the end. Benchmarks measure themselves against it in the same run.

#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>

namespace bare {

inline int routeSocket() { return ::socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC, NETLINK_ROUTE); }

// One link dump over `fd`.
inline bool dump(int fd)
{
    struct {
        nlmsghdr header;
        ifinfomsg link;
    } request{};
    request.header.nlmsg_len = sizeof request;
    request.header.nlmsg_type = RTM_GETLINK;
    request.header.nlmsg_flags = NLM_F_REQUEST | NLM_F_DUMP;
    if (::send(fd, &request, sizeof request, 0) != sizeof request)
        return false;
    alignas(nlmsghdr) unsigned char buffer[32768];
    for (;;) {
        const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
        if (got <= 0)
            return false;
        for (std::size_t at = 0; at + sizeof(nlmsghdr) <= static_cast<std::size_t>(got);) {
            nlmsghdr header;
            std::memcpy(&header, buffer + at, sizeof header);
            if (header.nlmsg_type == NLMSG_DONE)
                return true;
            if (header.nlmsg_type == NLMSG_ERROR || header.nlmsg_len < sizeof header)
                return false;
            at += NLMSG_ALIGN(header.nlmsg_len);
        }
    }
}

// A dump on a socket of its own, as a probe call makes it.
inline bool dumpOnFreshSocket()
{
    const int fd = routeSocket();
    const bool ok = fd >= 0 && dump(fd);
    if (fd >= 0)
        ::close(fd);
    return ok;
}

} // namespace bare
