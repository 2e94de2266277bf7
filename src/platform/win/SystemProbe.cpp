#include "SystemProbe.h"

#include "DialupProbe.h"
#include "RasDialupService.h"

namespace {

class RasProbe final : public ConnectionProbe {
public:
    explicit RasProbe(MessageDialog& dialog)
        : probe_(service_, dialog)
    {
    }

    std::int16_t ChkOnline() override { return probe_.ChkOnline(); }
    std::string connectionName() const override { return probe_.connectionName(); }

private:
    RasDialupService service_; // before `probe_`, which refers to it
    DialupProbe probe_;
};

} // namespace

std::unique_ptr<ConnectionProbe> makeSystemProbe(MessageDialog& dialog)
{
    return std::make_unique<RasProbe>(dialog);
}
