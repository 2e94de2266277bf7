#include "UsageMeter.h"

#include "AccountPeriod.h"
#include "NumberText.h"
#include "SettingsKeys.h"

#include <cstdio>

// A wall clock can step back: a dual boot whose other system keeps the
// hardware clock in local time, a dead battery set right by the network.
// The latest date a rollover check has seen is kept beside the five keys,
// and so is what the last rollover wiped, so that a clock that reads an
// earlier date never starts a period, and a period it shows was never due
// gets back the used time it took.

namespace {

std::string dateText(const CalendarDate& d) { return isoDate(d); }

std::optional<CalendarDate> readDate(const std::string& text, int& consumed)
{
    int y = 0, m = 0, d = 0;
    consumed = 0;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d%n", &y, &m, &d, &consumed) != 3 || consumed != 10 || m < 1
        || m > 12 || d < 1 || d > 31 || y < 1)
        return std::nullopt;
    return CalendarDate{static_cast<std::int16_t>(d), static_cast<std::int16_t>(m), static_cast<std::int16_t>(y)};
}

} // namespace

std::string UsageMeter::readClock(const char* key)
{
    std::string text = store_.GetSetting(SettingsKeys::ClockSection, key, "");
    noteUnreadableStore();
    return text;
}

void UsageMeter::saveClock(const char* key, const std::string& text)
{
    store_.SaveSetting(SettingsKeys::ClockSection, key, text);
    noteUnreadableStore();
}

// The date the period rules go by: today, or the latest date seen when the
// clock now reads an earlier one, undoing first a rollover it shows was
// never due.
CalendarDate UsageMeter::ruledDate(CalendarDate today)
{
    using namespace SettingsKeys;
    int consumed = 0;
    const auto seen = readDate(readClock(DateSeen), consumed);
    if (seen && !isBefore(today, *seen))
        return today;
    if (seen && undoFalseRollover(today))
        return today;
    return seen ? *seen : today;
}

void UsageMeter::noteDateSeen(CalendarDate date)
{
    int consumed = 0;
    const auto seen = readDate(readClock(SettingsKeys::DateSeen), consumed);
    if (!seen || isBefore(*seen, date))
        saveClock(SettingsKeys::DateSeen, dateText(date));
}

// After a rollover's saves: the first day of the period it began, with the
// used time, month and flag it replaced.
void UsageMeter::recordRollover(CalendarDate periodFirst, std::optional<std::int32_t> used)
{
    using namespace SettingsKeys;
    if (!used)
        return saveClock(PeriodBegun, "");
    saveClock(PeriodBegun, dateText(periodFirst) + " " + NumberText::integer(*used) + " "
                          + NumberText::integer(s_.StoredMonth) + " " + NumberText::integer(s_.DayFlag));
}

bool UsageMeter::undoFalseRollover(CalendarDate today)
{
    using namespace SettingsKeys;
    const std::string record = readClock(PeriodBegun);
    int consumed = 0;
    const auto first = readDate(record, consumed);
    if (!first || !isBefore(today, *first))
        return false;
    long long before = 0;
    int month = 0, flag = 0;
    if (std::sscanf(record.c_str() + consumed, " %lld %d %d", &before, &month, &flag) != 3)
        return false;
    const auto since = NumberText::readInt32(read(TimeEllapsed, DefaultOther), decimal_);
    if (!since || unread(TimeEllapsed) || periodUnread())
        return false;
    const std::int64_t restored = before + *since;
    save(TimeEllapsed, NumberText::integer(NumberText::clampToInt32(restored)));
    save(DayFlag, NumberText::integer(flag));
    save(CurrentMonth, NumberText::integer(month));
    saveClock(PeriodBegun, "");
    saveClock(DateSeen, dateText(today));
    s_.StoredMonth = static_cast<std::int16_t>(month);
    s_.DayFlag = static_cast<std::int16_t>(flag);
    logPeriodUndone(restored);
    return true;
}
