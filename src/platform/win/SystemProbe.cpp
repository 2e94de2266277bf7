#include "SystemProbe.h"

#include "DialupProbe.h"
#include "RasDialupService.h"
#include "RasHangUp.h"
#include "SystemHangUp.h"

namespace {

class RasProbe final : public ConnectionProbe {
public:
    explicit RasProbe(MessageDialog& dialog)
        : dialog_(dialog), probe_(service_, dialog)
    {
    }

    std::int16_t ChkOnline() override { return probe_.ChkOnline(); }
    std::string connectionName() const override { return probe_.connectionName(); }
    void setChoice(const ConnectionChoice& choice) override { probe_.setChoice(choice); }
    std::vector<NamedConnection> namedConnections() const override { return probe_.namedConnections(); }

    MessageDialog& dialog() { return dialog_; }

private:
    MessageDialog& dialog_;
    RasDialupService service_; // before `probe_`, which refers to it
    DialupProbe probe_;
};

} // namespace

std::unique_ptr<ConnectionProbe> makeSystemProbe(MessageDialog& dialog)
{
    return std::make_unique<RasProbe>(dialog);
}

std::unique_ptr<LinkHangUp> makeSystemHangUp(ConnectionProbe& probe)
{
    auto* ras = dynamic_cast<RasProbe*>(&probe);
    if (!ras)
        return nullptr;
    // The one the probe last answered for, by its entry name.
    return std::make_unique<RasHangUp>(ras->dialog(), [ras] { return ras->connectionName(); });
}
