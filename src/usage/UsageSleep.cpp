#include "UsageMeter.h"

#include <algorithm>

// Ticks go on while the machine gets ready to sleep and after it wakes, so
// a drop meanwhile still ends the session; only the clock they read stands
// still, and a session that ends then ends with the seconds up to the sleep.
std::uint32_t UsageMeter::sessionTick()
{
    return asleep_ ? sleptAt_ : clock_.tickCount();
}

// The difference of two readings modulo 2^32, as a signed figure, times a
// session across the counter's change of sign and its wrap alike. A session
// that begins while the machine sleeps starts a second after a clock that
// stands still: it stays at 0 until the wake.
std::int32_t UsageMeter::sessionMs()
{
    const auto ms = static_cast<std::int32_t>(sessionTick() - static_cast<std::uint32_t>(StartTick));
    return asleep_ ? std::max(ms, 0) : ms;
}

void UsageMeter::machineSleeps()
{
    if (asleep_)
        return;
    sleptAt_ = clock_.tickCount();
    asleep_ = true;
    if (Online != 1)
        return;
    endsAtSleep_ = true;
    // The seconds since the last running tick count too: a machine that
    // never wakes (a flat battery) keeps all of the session up to here.
    s_.SessionSecs = std::max(s_.SessionSecs, increment_.charge(sessionMs() / 1000));
    checkpoint();
}

void UsageMeter::machineWakes()
{
    if (!asleep_)
        return;
    asleep_ = false;
    if (Online != 1) {
        // The timers stood still asleep: the date may have moved on past
        // midnight, the month's end or the account day meanwhile.
        followDate();
        refreshOutlook();
        return;
    }
    // Moved on by the time asleep, modulo 2^32 as the counter is, the start
    // leaves that time out of every later reading.
    StartTick = static_cast<std::int32_t>(static_cast<std::uint32_t>(StartTick) + (clock_.tickCount() - sleptAt_));
}
