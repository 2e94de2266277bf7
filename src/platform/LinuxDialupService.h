#pragma once

#include "DialupService.h"
#include "MergedDialupService.h"

#include <functional>
#include <optional>
#include <utility>
#include <string>
#include <vector>

// Dial-up connections as the Linux kernel knows them: the network links of
// type PPP, lowest interface index first, read with an rtnetlink link dump.
// "Connected" means administratively up and running; the first of them
// connected decides.
//
// A dump costs a socket and several system calls; asked four times a second
// all day, that was most of the program's CPU time. So the service also
// listens to the kernel's link notifications, and while none has come since
// the last good dump, that dump still describes the links and is the answer.
// Any notification, a lost one (the queue overran) or a broken listener
// means a fresh dump.
class LinuxDialupService final : public DialupService, public UnmanagedLinks {
public:
    struct PppLink {
        int index = 0;
        unsigned flags = 0;
        std::string name;
        std::vector<std::string> dialerNames; // pppd's link names for it, read only while a choice needs them
    };

    // pppd's link names, each with its interface; the chosen names' first.
    using LinkNamer =
        std::function<std::vector<std::pair<std::string, std::string>>(const std::vector<std::string>& chosen)>;
    static std::vector<std::pair<std::string, std::string>> pppdLinkNames(const std::vector<std::string>& chosen);

    // Hands out a socket, or -1 with errno set. Tests hand in sockets that
    // fail or answer wrongly.
    using SocketFactory = std::function<int()>;

    // A socket for one dump, which the dump closes.
    static int openRouteSocket();
    // A socket subscribed to link notifications, kept for the service's life.
    static int openLinkWatch();

    explicit LinuxDialupService(SocketFactory openSocket = openRouteSocket,
                                SocketFactory openWatch = openLinkWatch, LinkNamer namer = pppdLinkNames);
    ~LinuxDialupService() override;
    LinuxDialupService(const LinuxDialupService&) = delete;
    LinuxDialupService& operator=(const LinuxDialupService&) = delete;

    Answer query() override;
    void setChoice(const ConnectionChoice& choice) override { choice_ = choice; }
    // The same, leaving out the links named in `managed`: those a connection
    // manager runs and answers for itself; of the rest, the lowest index that
    // `choice` keeps decides.
    Answer queryUnmanaged(const std::vector<std::string>& managed, const ConnectionChoice& choice) override;
    std::vector<std::string> linkNames() const override;
    std::string firstUnmanagedName() const override { return firstName_; }
    std::string firstName() const override { return firstName_; }

    // The listener's descriptor, readable when a link changed; -1 while there is none.
    int watchDescriptor() const { return watch_; }
    // Whether the last answer still holds until the listener hears of a change.
    bool tellsOfChanges() const { return watch_ >= 0 && lastDump_.has_value(); }
    // An event loop that watches the listener's descriptor says so, and
    // calls `listenerReadable` when it is readable: until then a query reads
    // nothing from the listener, so an unchanged second costs no system call.
    // The word holds for the descriptor of the moment; a new listener is
    // read at each query until it is said again.
    void watchListener(bool watched) { watched_ = watched && watch_ >= 0; }
    void listenerReadable() { readable_ = true; }

private:
    bool linksFresh();
    bool linksUnchanged();
    void closeWatch();

    SocketFactory openSocket_;
    SocketFactory openWatch_;
    LinkNamer namer_;
    ConnectionChoice choice_;
    bool dialerNamesRead_ = false; // for the last dump
    int watch_ = -1;
    bool watched_ = false;
    bool readable_ = false;
    std::optional<std::vector<PppLink>> lastDump_;
    std::string firstName_;
    std::vector<std::string> known_; // a link's names, as each query asks the choice of them
};
