#pragma once

// A run of the rules on a rig of fakes, started as main() starts the window,
// with its notices recorded and a session driven to any second of it.

#include "Fakes.h"
#include "UsageMeter.h"

#include <cstdint>

struct MeterRun {
    Rig& rig;
    RecordingNotifier notifier;
    UsageMeter meter{rig.window, rig.store, rig.probe, rig.clock, rig.alerts};
    std::uint32_t connectMs = 0;

    explicit MeterRun(Rig& r) : rig(r)
    {
        meter.setNotifier(&notifier);
        meter.ChkDayMonth();
        meter.GetSettings();
        meter.Form_Resize();
    }
    void connect()
    {
        connectMs = rig.clock.ms;
        rig.probe.answers = {ConnectionProbe::True, ConnectionProbe::True};
        meter.Timer1_Timer();
    }
    // The tick `secs` seconds into the session.
    void runAt(std::int32_t secs)
    {
        rig.clock.ms = connectMs + 1000 + static_cast<std::uint32_t>(secs) * 1000;
        rig.probe.answers = {ConnectionProbe::True, ConnectionProbe::True, ConnectionProbe::True};
        meter.Timer1_Timer();
    }
    void disconnect()
    {
        rig.probe.answers = {ConnectionProbe::True, ConnectionProbe::True, ConnectionProbe::False,
                             ConnectionProbe::False};
        meter.Timer1_Timer();
    }
};
