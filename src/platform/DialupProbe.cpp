#include "DialupProbe.h"

DialupProbe::DialupProbe(DialupService& service, MessageDialog& dialog)
    : service_(service), dialog_(dialog)
{
}

std::int16_t DialupProbe::ChkOnline()
{
    const DialupService::Answer answer = service_.query();
    switch (answer.listing) {
    case DialupService::Listing::Ok:
        if (answer.firstConnected)
            name_ = service_.firstName();
        return answer.firstConnected ? True : False;
    case DialupService::Listing::Failed:
        tellAdministrator();
        return False;
    case DialupService::Listing::Unavailable:
        // A missing service will not come back; saying so every second would
        // make the program unusable.
        if (!unavailableTold_) {
            unavailableTold_ = true;
            tellAdministrator();
        }
        return False;
    }
    return False;
}

void DialupProbe::tellAdministrator()
{
    // The message waits in a nested event loop, where the timer keeps ticking
    // and calls back in here; those calls must not stack further messages.
    if (messageOpen_)
        return;
    struct Open {
        bool& flag;
        explicit Open(bool& f) : flag(f) { flag = true; }
        ~Open() { flag = false; }
    } open(messageOpen_);
    dialog_.show("Contact the system administrator", "Error", MessageDialog::StopIcon);
}
