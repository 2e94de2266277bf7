#include "MergedDialupService.h"

#include <algorithm>
#include <array>
#include <string_view>

bool ManagedConnection::isDialup() const
{
    static constexpr std::array<std::string_view, 5> kinds{"gsm", "cdma", "pppoe", "bluetooth", "adsl"};
    return std::find(kinds.begin(), kinds.end(), type) != kinds.end();
}

DialupService::Answer MergedDialupService::query()
{
    // The kernel is asked even when the manager decides, so that its listener
    // is read and stays a trusted source of news.
    const Answer kernel = kernel_.queryUnmanaged(manager_.managedInterfaces(), choice_);
    const std::vector<ManagedConnection>& active = manager_.activeConnections();
    for (std::size_t i = 0; i < active.size(); ++i) {
        const ManagedConnection& c = active[i];
        const std::string id = manager_.connectionId(i);
        // The manager's connections are chosen by the name the user gave them.
        if (!choice_.counts(c.isDialup(), {id}))
            continue;
        firstName_ = id;
        if (firstName_.empty() && !c.interfaces.empty())
            firstName_ = c.interfaces.front();
        decider_ = {Decider::Managed, i, {}};
        return {Listing::Ok, c.state == ManagedConnection::Activated};
    }
    firstName_ = kernel_.firstUnmanagedName();
    decider_ = {firstName_.empty() ? Decider::None : Decider::Kernel, 0, firstName_};
    return kernel;
}

std::vector<NamedConnection> MergedDialupService::namedConnections() const
{
    std::vector<NamedConnection> named = manager_.savedConnections();
    const auto add = [&named](const std::string& name, const std::string& kind) {
        if (!name.empty()
            && std::none_of(named.begin(), named.end(), [&](const NamedConnection& n) { return n.name == name; }))
            named.push_back({name, kind});
    };
    // Active ones the manager has no saved profile of still have a name.
    const std::vector<ManagedConnection>& active = manager_.activeConnections();
    for (std::size_t i = 0; i < active.size(); ++i)
        add(manager_.connectionId(i), active[i].type);
    for (const std::string& link : kernel_.linkNames())
        add(link, "PPP link");
    return named;
}
