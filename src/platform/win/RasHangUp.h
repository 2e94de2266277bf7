#pragma once

#include "LinkHangUp.h"
#include "MessageDialog.h"

#include <functional>
#include <string>

// Hangs up the connection the probe answers for, the first the Remote Access
// Service lists under the entry name `counted` gives (any first one where it
// gives none): RasHangUpA on its handle, then, as the service asks,
// waiting until RasGetConnectStatusA no longer knows the handle, so that the
// port is free before anything else happens. A refusal is also shown on
// `dialog`, since Windows has no notifications here.
class RasHangUp final : public LinkHangUp {
public:
    explicit RasHangUp(MessageDialog& dialog, std::function<std::string()> counted = {});
    ~RasHangUp() override;
    RasHangUp(const RasHangUp&) = delete;
    RasHangUp& operator=(const RasHangUp&) = delete;

    void hangUp(std::function<void(const Outcome&)> done) override;

private:
    Outcome attempt();

    using Entry = void (*)();
    MessageDialog& dialog_;
    std::function<std::string()> counted_;
    void* library_ = nullptr; // HMODULE
    Entry enumConnections_ = nullptr;
    Entry getConnectStatus_ = nullptr;
    Entry hangUp_ = nullptr;
};
