#pragma once

#include "ConnectionChoice.h"

#include <cstdint>
#include <string>
#include <vector>

// A desktop's connection manager as the dial-up probe sees it: its active
// connections in its own order, each with its kind, its state and the
// network interfaces it runs on.
struct ManagedConnection {
    // The manager's state of an active connection that is fully up.
    static constexpr std::uint32_t Activated = 2;

    std::string type;        // "gsm", "802-11-wireless", "vpn" ...
    std::uint32_t state = 0; // 0 unknown, 1 activating, 2 activated, 3 deactivating, 4 deactivated
    std::vector<std::string> interfaces;

    // A modem, PPPoE, a phone's dial-up networking or ADSL: what an allowance
    // of online time is sold for. Wi-Fi, Ethernet, VPNs and the rest are not.
    bool isDialup() const;

    bool operator==(const ManagedConnection&) const = default;
};

class ConnectionManager {
public:
    virtual ~ConnectionManager() = default;

    // In the manager's order; empty while no manager runs.
    virtual const std::vector<ManagedConnection>& activeConnections() const = 0;
    // Every interface of those connections, whatever their kind: kernel links
    // the manager runs and answers for.
    virtual const std::vector<std::string>& managedInterfaces() const = 0;
    // The name the user knows the connection at `index` by; empty where unknown.
    virtual std::string connectionId(std::size_t index) const
    {
        (void)index;
        return {};
    }
    // The connections the manager keeps a profile of, active or not, by id and type.
    virtual std::vector<NamedConnection> savedConnections() const { return {}; }
};
