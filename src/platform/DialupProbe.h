#pragma once

#include "ConnectionProbe.h"
#include "DialupService.h"
#include "MessageDialog.h"

// Asks the dial-up service afresh at every call. A listing that fails is shown
// on the dialog; the probe remembers only what keeps those messages from
// piling up.
class DialupProbe final : public ConnectionProbe {
public:
    DialupProbe(DialupService& service, MessageDialog& dialog);

    std::int16_t ChkOnline() override;
    std::string connectionName() const override { return name_; }
    void setChoice(const ConnectionChoice& choice) override { service_.setChoice(choice); }
    std::vector<NamedConnection> namedConnections() const override { return service_.namedConnections(); }

private:
    void tellAdministrator();

    DialupService& service_;
    MessageDialog& dialog_;
    bool messageOpen_ = false;
    bool unavailableTold_ = false;
    std::string name_;
};
