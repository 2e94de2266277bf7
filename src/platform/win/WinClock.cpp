#include "WinClock.h"

#include <windows.h>

namespace {

using UnbiasedTime = BOOL(WINAPI*)(PULONGLONG);

// Found at run time, so that a system without it still runs on GetTickCount.
UnbiasedTime unbiasedTime()
{
    static const auto found = [] {
        const HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
        return kernel ? reinterpret_cast<UnbiasedTime>(
                   reinterpret_cast<void*>(GetProcAddress(kernel, "QueryUnbiasedInterruptTime")))
                      : nullptr;
    }();
    return found;
}

} // namespace

// QueryUnbiasedInterruptTime leaves out sleep and hibernation: time asleep
// is not online time. It counts in 100 ns; the tick is its milliseconds
// modulo 2^32, as GetTickCount's are.
std::uint32_t WinClock::tickCount()
{
    ULONGLONG units = 0;
    if (const UnbiasedTime read = unbiasedTime(); read && read(&units))
        return static_cast<std::uint32_t>(units / 10000u);
    return GetTickCount();
}

CalendarDate WinClock::today()
{
    SYSTEMTIME now;
    GetLocalTime(&now);
    // Day comes first, then month and year.
    return {static_cast<std::int16_t>(now.wDay), static_cast<std::int16_t>(now.wMonth),
            static_cast<std::int16_t>(now.wYear)};
}
