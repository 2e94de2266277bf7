#pragma once

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

// Which connections the count follows. With no list, every dial-up
// connection, as the probe always had it; with a list, only those known by a
// name in it, whatever their kind, and so none at all when it names nothing
// that is there.
// A connection the user can choose by name, as the dialog lists it.
struct NamedConnection {
    std::string name;
    std::string kind; // "gsm", "802-11-wireless" ..., "PPP link", "phone-book entry"
    bool operator==(const NamedConnection&) const = default;
};

class ConnectionChoice {
public:
    ConnectionChoice() = default;
    explicit ConnectionChoice(std::vector<std::string> names) : names_(std::move(names)), listed_(true) {}

    bool listed() const { return listed_; }
    const std::vector<std::string>& names() const { return names_; }

    bool names(const std::string& name) const
    {
        return !name.empty() && std::find(names_.begin(), names_.end(), name) != names_.end();
    }
    // The same, by the dialer's own rule of what names one connection.
    template <typename Same>
    bool names(const std::string& name, Same same) const
    {
        return !name.empty()
               && std::any_of(names_.begin(), names_.end(), [&](const std::string& n) { return same(n, name); });
    }
    // Whether a connection of a dial-up kind or not, known by any of `known`
    // (its id, its interface, its dialer's name for it), counts.
    bool counts(bool dialup, const std::vector<std::string>& known) const
    {
        if (!listed_)
            return dialup;
        return std::any_of(known.begin(), known.end(), [this](const std::string& n) { return names(n); });
    }

    bool operator==(const ConnectionChoice&) const = default;

private:
    std::vector<std::string> names_;
    bool listed_ = false;
};
