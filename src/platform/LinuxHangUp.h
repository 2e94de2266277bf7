#pragma once

#include "LinkHangUp.h"
#include "PppdHangUp.h"

#include <QObject>

class MergedDialupService;
class NetworkManagerWatch;

// Hangs up the connection the dial-up probe last answered for, of whatever
// kind the user's choice let count: NetworkManager's through its
// DeactivateConnection, a kernel PPP link it does not run through the pppd
// that owns it. What stops
// it is also written on standard error.
class LinuxHangUp final : public QObject, public LinkHangUp {
    Q_OBJECT
public:
    LinuxHangUp(const NetworkManagerWatch& manager, const MergedDialupService& counted,
                PppdHangUp kernel = PppdHangUp(), QObject* parent = nullptr);

    void hangUp(std::function<void(const Outcome&)> done) override;

private:
    void finish(const std::function<void(const Outcome&)>& done, const Outcome& outcome);

    const NetworkManagerWatch& manager_;
    const MergedDialupService& counted_;
    PppdHangUp kernel_;
};
