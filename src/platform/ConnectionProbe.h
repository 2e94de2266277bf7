#pragma once

#include "ConnectionChoice.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Answers whether a dial-up connection is up and fully connected.
class ConnectionProbe {
public:
    static constexpr std::int16_t True = -1;
    static constexpr std::int16_t False = 0;

    virtual ~ConnectionProbe() = default;

    // Exactly True or False; a listing that fails has already told the user.
    virtual std::int16_t ChkOnline() = 0;
    // The name of the connection the last True answer was about, for the
    // session history; empty where none is known.
    virtual std::string connectionName() const { return {}; }
    // The link the last True answer was about, where another one taking its
    // place while online is a session of its own; empty where the platform
    // keeps one session across such a change.
    virtual std::string sessionLink() const { return {}; }

    // Which connections count from now on; a change that alters the answer
    // is told through `changed` (below) like any other.
    virtual void setChoice(const ConnectionChoice& choice) { (void)choice; }
    // The connections the platform can name now, for the user to choose from.
    virtual std::vector<NamedConnection> namedConnections() const { return {}; }

    // Whether the last answer holds until `changed` (below) is called: while
    // it does, nobody needs to ask on a timer. False where changes go unheard.
    virtual bool tellsOfChanges() const { return false; }
    // Called from the event loop when the answer may have changed.
    virtual void onChange(std::function<void()> changed) { (void)changed; }
};
