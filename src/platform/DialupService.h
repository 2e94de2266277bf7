#pragma once

#include "ConnectionChoice.h"

#include <string>
#include <vector>

// What a platform says about its dial-up connections at the moment it is
// asked: whether it could list them, and whether the first one listed is
// fully connected.
class DialupService {
public:
    enum class Listing {
        Ok,          // listed; `firstConnected` says whether the first one is up
        Failed,      // the listing itself failed this time
        Unavailable, // the platform has no such service at all (no library, no entry point)
    };
    struct Answer {
        Listing listing = Listing::Failed;
        bool firstConnected = false;
    };

    virtual ~DialupService() = default;
    virtual Answer query() = 0;
    // Which connections the listing keeps; the first kept one decides.
    virtual void setChoice(const ConnectionChoice& choice) { (void)choice; }
    virtual std::vector<NamedConnection> namedConnections() const { return {}; }
    // The name of the first connection of the last listing (an interface, or
    // the name the user gave it); empty where none is known.
    virtual std::string firstName() const { return {}; }
};
