#pragma once

#include "ConnectionManager.h"
#include "DialupService.h"

#include <string>
#include <vector>

// The kernel's PPP links that a connection manager does not run, lowest
// interface index first.
class UnmanagedLinks {
public:
    virtual ~UnmanagedLinks() = default;
    virtual DialupService::Answer queryUnmanaged(const std::vector<std::string>& managed) = 0;
    // The interface name of the link that last answer was about.
    virtual std::string firstUnmanagedName() const { return {}; }
};

// One list of dial-up connections: the connection manager's, in its order,
// then the kernel's PPP links it does not run. The first one decides. A
// kernel that cannot be asked fails the listing only where the manager has no
// dial-up connection to answer with.
class MergedDialupService final : public DialupService {
public:
    MergedDialupService(const ConnectionManager& manager, UnmanagedLinks& kernel)
        : manager_(manager), kernel_(kernel)
    {
    }

    Answer query() override;
    std::string firstName() const override { return firstName_; }

private:
    const ConnectionManager& manager_;
    UnmanagedLinks& kernel_;
    std::string firstName_;
};
