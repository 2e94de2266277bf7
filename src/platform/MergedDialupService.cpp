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
    const Answer kernel = kernel_.queryUnmanaged(manager_.managedInterfaces());
    const std::vector<ManagedConnection>& active = manager_.activeConnections();
    for (std::size_t i = 0; i < active.size(); ++i) {
        const ManagedConnection& c = active[i];
        if (!c.isDialup())
            continue;
        firstName_ = manager_.connectionId(i);
        if (firstName_.empty() && !c.interfaces.empty())
            firstName_ = c.interfaces.front();
        return {Listing::Ok, c.state == ManagedConnection::Activated};
    }
    firstName_ = kernel_.firstUnmanagedName();
    return kernel;
}
