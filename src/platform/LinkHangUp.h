#pragma once

#include <functional>
#include <string>

// Ends the dial-up connection that the probe reports as up: through the
// connection manager that runs it, the dialer that owns the kernel link, or
// the Remote Access Service.
class LinkHangUp {
public:
    struct Outcome {
        bool asked = false;  // the connection is being ended; the probe will see it drop
        std::string message; // why it cannot be, in words for the user, when not
    };

    virtual ~LinkHangUp() = default;

    // `done` is called once, now or later from the event loop, unless this
    // object is destroyed first.
    virtual void hangUp(std::function<void(const Outcome&)> done) = 0;
};
