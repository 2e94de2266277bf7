#pragma once

// A private network namespace for tests and benchmarks that make real links,
// and the few interface-flag operations they need. Standard C++ and POSIX only.

// <net/if.h> before the kernel's headers, which then leave its names alone.
#include <net/if.h>

#include <fcntl.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>

namespace netns {

struct Entry {
    bool entered = false;
    bool skip = false; // no permission or no tun device: a reason to skip, not a failure
    std::string reason;
};

// Moves the calling thread (the test's main thread) into a fresh namespace,
// so that the links it makes are the only ones there besides loopback.
inline Entry enterOwn()
{
    if (::access("/dev/net/tun", F_OK) != 0)
        return {false, true, "/dev/net/tun is missing: " + std::string(std::strerror(errno))};
    if (::unshare(CLONE_NEWNET) != 0) {
        const int e = errno;
        return {false, e == EPERM, "unshare(CLONE_NEWNET): " + std::string(std::strerror(e))
                                       + (e == EPERM ? " (needs root or CAP_SYS_ADMIN)" : "")};
    }
    return {true, false, {}};
}

inline int controlSocket()
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        throw std::system_error(errno, std::generic_category(), "control socket");
    return fd;
}

inline ifreq request(const std::string& name)
{
    ifreq r{};
    name.copy(r.ifr_name, IFNAMSIZ - 1);
    return r;
}

inline unsigned flags(const std::string& name)
{
    const int fd = controlSocket();
    ifreq r = request(name);
    const int rc = ::ioctl(fd, SIOCGIFFLAGS, &r);
    const int e = errno;
    ::close(fd);
    if (rc != 0)
        throw std::system_error(e, std::generic_category(), "SIOCGIFFLAGS " + name);
    return static_cast<unsigned short>(r.ifr_flags);
}

inline void setUp(const std::string& name, bool up)
{
    const int fd = controlSocket();
    ifreq r = request(name);
    int rc = ::ioctl(fd, SIOCGIFFLAGS, &r);
    if (rc == 0) {
        r.ifr_flags = static_cast<short>(up ? (r.ifr_flags | IFF_UP) : (r.ifr_flags & ~IFF_UP));
        rc = ::ioctl(fd, SIOCSIFFLAGS, &r);
    }
    const int e = errno;
    ::close(fd);
    if (rc != 0)
        throw std::system_error(e, std::generic_category(), "SIOCSIFFLAGS " + name);
}

// Carrier changes reach the interface flags through the kernel's link watch,
// which runs later (up to about a second); this waits for the kernel to
// report them. The limit only bounds a kernel that never does.
inline void waitForFlags(const std::string& name, unsigned mask, unsigned wanted)
{
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while ((flags(name) & mask) != wanted) {
        if (std::chrono::steady_clock::now() > limit)
            throw std::runtime_error("the kernel never reported the flags wanted on " + name);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

} // namespace netns
