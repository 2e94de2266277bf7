#pragma once

// A tun device standing in for the link a dial-up daemon makes: its link type
// (PPP unless told otherwise, or the tun's own when none is given) is set before it comes up, and it has carrier,
// so it runs when up, for as long as this object holds its descriptor.
// Standard C++ and POSIX only, for tests and benchmarks alike.

#include "NetworkNamespace.h"

#include <linux/if_arp.h>
#include <linux/if_tun.h>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <system_error>
#include <utility>

class TunLink {
public:
    explicit TunLink(std::string name, std::optional<unsigned short> type = ARPHRD_PPP)
        : name_(std::move(name))
    {
        fd_ = attach();
        if (type && ::ioctl(fd_, TUNSETLINK, static_cast<unsigned long>(*type)) != 0) {
            const int e = errno;
            ::close(fd_);
            throw std::system_error(e, std::generic_category(), "TUNSETLINK " + name_);
        }
        index_ = static_cast<int>(::if_nametoindex(name_.c_str()));
    }

    ~TunLink()
    {
        if (fd_ < 0 && persistent_) {
            try {
                fd_ = attach();
            } catch (const std::system_error&) {
                return; // gone with the namespace at the latest
            }
            ::ioctl(fd_, TUNSETPERSIST, 0);
        }
        if (fd_ >= 0)
            ::close(fd_); // the last descriptor of a non-persistent device removes it
    }

    TunLink(const TunLink&) = delete;
    TunLink& operator=(const TunLink&) = delete;
    TunLink(TunLink&& other) noexcept
        : name_(std::move(other.name_)), fd_(std::exchange(other.fd_, -1)), index_(other.index_),
          persistent_(std::exchange(other.persistent_, false))
    {
    }
    TunLink& operator=(TunLink&&) = delete;

    const std::string& name() const { return name_; }
    int index() const { return index_; }
    unsigned flags() const { return netns::flags(name_); }

    // Up with carrier returns once the kernel reports the link running.
    void setUp(bool up)
    {
        netns::setUp(name_, up);
        if (up && fd_ >= 0)
            netns::waitForFlags(name_, IFF_UP | IFF_RUNNING, IFF_UP | IFF_RUNNING);
    }

    // Lets go of the descriptor but keeps the device, which loses its carrier
    // as a modem line does when it hangs up; returns once it no longer runs.
    void dropCarrier()
    {
        if (::ioctl(fd_, TUNSETPERSIST, 1) != 0)
            throw std::system_error(errno, std::generic_category(), "TUNSETPERSIST " + name_);
        persistent_ = true;
        ::close(fd_);
        fd_ = -1;
        netns::waitForFlags(name_, IFF_RUNNING, 0);
    }

private:
    int attach() const
    {
        const int fd = ::open("/dev/net/tun", O_RDWR | O_CLOEXEC);
        if (fd < 0)
            throw std::system_error(errno, std::generic_category(), "/dev/net/tun");
        ifreq r = netns::request(name_);
        r.ifr_flags = IFF_TUN | IFF_NO_PI;
        if (::ioctl(fd, TUNSETIFF, &r) != 0) {
            const int e = errno;
            ::close(fd);
            throw std::system_error(e, std::generic_category(), "TUNSETIFF " + name_);
        }
        return fd;
    }

    std::string name_;
    int fd_ = -1;
    int index_ = 0;
    bool persistent_ = false;
};
