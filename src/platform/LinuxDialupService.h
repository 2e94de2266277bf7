#pragma once

#include "DialupService.h"

#include <functional>

// Dial-up connections as the Linux kernel knows them: the network links of
// type PPP, lowest interface index first, read with one rtnetlink link dump
// per query. "Connected" means administratively up and running.
class LinuxDialupService final : public DialupService {
public:
    // Hands out the socket one query talks over, or -1 with errno set. The
    // query closes it. Tests hand in sockets that fail or answer wrongly.
    using SocketFactory = std::function<int()>;

    static int openRouteSocket();

    explicit LinuxDialupService(SocketFactory openSocket = openRouteSocket);

    Answer query() override;

private:
    SocketFactory openSocket_;
};
