#pragma once

#include "DialupService.h"

#include <functional>
#include <optional>

// Dial-up connections as the Linux kernel knows them: the network links of
// type PPP, lowest interface index first, read with an rtnetlink link dump.
// "Connected" means administratively up and running.
//
// A dump costs a socket and several system calls; asked four times a second
// all day, that was most of the program's CPU time. So the service also
// listens to the kernel's link notifications, and while none has come since
// the last good dump, that dump still describes the links and is the answer.
// Any notification, a lost one (the queue overran) or a broken listener
// means a fresh dump.
class LinuxDialupService final : public DialupService {
public:
    // Hands out a socket, or -1 with errno set. Tests hand in sockets that
    // fail or answer wrongly.
    using SocketFactory = std::function<int()>;

    // A socket for one dump, which the dump closes.
    static int openRouteSocket();
    // A socket subscribed to link notifications, kept for the service's life.
    static int openLinkWatch();

    explicit LinuxDialupService(SocketFactory openSocket = openRouteSocket,
                                SocketFactory openWatch = openLinkWatch);
    ~LinuxDialupService() override;
    LinuxDialupService(const LinuxDialupService&) = delete;
    LinuxDialupService& operator=(const LinuxDialupService&) = delete;

    Answer query() override;

private:
    bool linksUnchanged();
    void closeWatch();

    SocketFactory openSocket_;
    SocketFactory openWatch_;
    int watch_ = -1;
    std::optional<Answer> lastDump_;
};
