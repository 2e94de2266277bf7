#pragma once

#include "ConnectionManager.h"
#include "DialupService.h"

#include <cstddef>
#include <string>
#include <vector>

// The kernel's PPP links that a connection manager does not run, lowest
// interface index first.
class UnmanagedLinks {
public:
    virtual ~UnmanagedLinks() = default;
    // The first of those links that `choice` keeps decides.
    virtual DialupService::Answer queryUnmanaged(const std::vector<std::string>& managed,
                                                 const ConnectionChoice& choice) = 0;
    // The interface name of the link that last answer was about.
    virtual std::string firstUnmanagedName() const { return {}; }
    // Every PPP link of the last listing by the names it can be chosen by.
    virtual std::vector<std::string> linkNames() const { return {}; }
};

// One list of dial-up connections: the connection manager's, in its order,
// then the kernel's PPP links it does not run, each kept or left out by the
// user's choice. The first one kept decides. A kernel that cannot be asked
// fails the listing only where the manager has no connection to answer with.
class MergedDialupService final : public DialupService {
public:
    MergedDialupService(const ConnectionManager& manager, UnmanagedLinks& kernel)
        : manager_(manager), kernel_(kernel)
    {
    }

    Answer query() override;
    std::string firstName() const override { return firstName_; }
    void setChoice(const ConnectionChoice& choice) override { choice_ = choice; }
    const ConnectionChoice& choice() const { return choice_; }
    std::vector<NamedConnection> namedConnections() const override;

    // What the last answer was about, for hanging it up.
    struct Decider {
        enum Kind { None, Managed, Kernel } kind = None;
        std::size_t index = 0; // in the manager's active connections
        std::string link;      // the kernel's interface
    };
    const Decider& decider() const { return decider_; }

private:
    const ConnectionManager& manager_;
    UnmanagedLinks& kernel_;
    ConnectionChoice choice_;
    std::string firstName_;
    Decider decider_;
};
