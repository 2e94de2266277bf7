#pragma once

#include "LinkHangUp.h"
#include "PppdHangUp.h"

#include <QObject>

class NetworkManagerWatch;

// Hangs up the connection the dial-up probe answers for: NetworkManager's
// first dial-up connection through its DeactivateConnection, else the first
// kernel PPP link it does not run through the pppd that owns it. What stops
// it is also written on standard error.
class LinuxHangUp final : public QObject, public LinkHangUp {
    Q_OBJECT
public:
    explicit LinuxHangUp(const NetworkManagerWatch& manager, PppdHangUp kernel = PppdHangUp(),
                         QObject* parent = nullptr);

    void hangUp(std::function<void(const Outcome&)> done) override;

private:
    void finish(const std::function<void(const Outcome&)>& done, const Outcome& outcome);

    const NetworkManagerWatch& manager_;
    PppdHangUp kernel_;
};
