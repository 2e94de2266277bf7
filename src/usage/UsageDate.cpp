#include "UsageMeter.h"

// A program left running across midnight checks the account period as a
// start that day would, so the new period's first seconds are not counted
// into the old one and then wiped at the next start. It waits for a moment
// no session is timed: a session counts in the period it began in, as it
// does when the program is restarted after it. It waits for the setup panel
// too, which shows the used time of the load it opened with; the panel's
// save runs the check itself, and its cancel comes back here.
void UsageMeter::followDate()
{
    if (Online != 0 || setupOpen_ || !checkedOn_ || clock_.today() == *checkedOn_)
        return;
    ChkDayMonth();
    GetSettings();
    Form_Resize();
}
