#include "SystemProbe.h"

#include "DialupProbe.h"
#include "LinuxDialupService.h"

namespace {

class LinuxSystemProbe final : public ConnectionProbe {
public:
    explicit LinuxSystemProbe(MessageDialog& dialog) : probe_(service_, dialog) {}
    std::int16_t ChkOnline() override { return probe_.ChkOnline(); }

private:
    LinuxDialupService service_;
    DialupProbe probe_;
};

} // namespace

std::unique_ptr<ConnectionProbe> makeSystemProbe(MessageDialog& dialog)
{
    return std::make_unique<LinuxSystemProbe>(dialog);
}
