// Usage: probe_floor
// What the work itself costs without any window: wakes once a second and asks
// the real probe as the tick does, once while the link is down and three
// times while it is up. bench/run measures it beside the program.

#include "StderrDialog.h"
#include "SystemProbe.h"

#include <QCoreApplication>

#include <time.h>


int main(int argc, char** argv)
{
    // The probe's sources are Qt objects, though no event loop ever runs here.
    QCoreApplication app(argc, argv);
    StderrDialog dialog("probe_floor");
    const auto probe = makeSystemProbe(dialog);
    timespec next{};
    clock_gettime(CLOCK_MONOTONIC, &next);
    for (;;) {
        ++next.tv_sec;
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, nullptr) != 0) {
        }
        if (probe->ChkOnline() == ConnectionProbe::False)
            continue;
        probe->ChkOnline();
        probe->ChkOnline();
    }
}
