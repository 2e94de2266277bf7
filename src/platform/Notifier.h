#pragma once

#include <string>

// Desktop notifications beside the window. Each one takes the place of the
// one before, so the user sees the latest alone.
class Notifier {
public:
    virtual ~Notifier() = default;

    virtual void notify(const std::string& summary, const std::string& body, bool urgent) = 0;
};
