// The setup panel's Update on arbitrary field texts. The input's first three
// lines are the texts of the allowance, used-time and day fields; the bytes
// of a fourth line pick the locale's decimal separator, today's day and month.
// The panel is opened, filled, updated and opened again on a memory store.

#include "Fakes.h"
#include "FuzzSupport.h"
#include "NumberText.h"
#include "SettingsKeys.h"
#include "UsageMeter.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

struct Input {
    std::string fields[3];
    std::string decimal = ".";
    CalendarDate today{15, 6};
};

Input parse(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::string> lines(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == '\n' && lines.size() < 4)
            lines.emplace_back();
        else
            lines.back() += static_cast<char>(data[i]);
    }
    Input in;
    for (std::size_t i = 0; i < 3 && i < lines.size(); ++i)
        in.fields[i] = lines[i];
    if (lines.size() == 4) {
        const std::string& o = lines[3];
        if (o.size() > 0)
            in.decimal = fuzzDecimal(static_cast<unsigned char>(o[0]));
        if (o.size() > 1)
            in.today.day = static_cast<std::int16_t>(1 + static_cast<unsigned char>(o[1]) % 31);
        if (o.size() > 2)
            in.today.month = static_cast<std::int16_t>(1 + static_cast<unsigned char>(o[2]) % 12);
    }
    return in;
}

// What Update stored: figures that read back as numbers, flags, this month,
// and the day text as typed.
void checkSaves(const MemoryStore& store, const Input& in)
{
    using namespace SettingsKeys;
    for (const auto& [key, text] : store.saves) {
        if (key == TimeAllowance || key == TimeEllapsed)
            FUZZ_CHECK(isFigureText(text));
        else if (key == DayFlag)
            FUZZ_CHECK(text == "0" || text == "1");
        else if (key == CurrentMonth)
            FUZZ_CHECK(text == NumberText::integer(in.today.month));
        else if (key == DateSeen || key == PeriodBegun)
            continue; // the clock's own keys, beside the figures
        else
            FUZZ_CHECK(key == LastDay && text == in.fields[2]);
    }
}

// The reopened panel shows the store's figures, whatever Update made of them.
void checkReopened(const UsageMeter& meter, const MemoryStore& store, const FakeWindow& window,
                   const std::string& decimal)
{
    using namespace SettingsKeys;
    const UsageState& s = meter.state();
    FUZZ_CHECK(s.Balance >= 0);
    const bool exceeded = s.Elapsed >= s.Allowance;
    FUZZ_CHECK(window.state == (exceeded ? StatusText::Exceeded : StatusText::TimeLeft));
    FUZZ_CHECK(window.time == NumberText::timeText(s.Balance / 3600, s.Balance % 3600 / 60, s.Balance % 60));

    for (const char* key : {TimeAllowance, TimeEllapsed}) {
        const auto it = store.values.find(key);
        FUZZ_CHECK(it != store.values.end());
        const auto v = NumberText::readInt32(it->second, decimal);
        FUZZ_CHECK(!v || *v == (key == TimeAllowance ? s.Allowance : s.Elapsed));
    }

    // Both hours to a tenth, as the panel shows them.
    FUZZ_CHECK(std::fabs(NumberText::readField(window.fields[0], decimal) - s.Allowance / 3600.0) <= 0.05 + 1e-9);
    FUZZ_CHECK(NumberText::readInt16(window.fields[2], decimal) == std::optional<std::int16_t>(s.AcctDay));
    const std::int64_t gap = std::int64_t{s.Elapsed} - s.Allowance;
    if (gap == std::int64_t{exceeded ? s.Balance : -s.Balance})
        FUZZ_CHECK(std::fabs(NumberText::readField(window.fields[1], decimal) - s.Elapsed / 3600.0) <= 0.05 + 1e-9);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace SettingsKeys;
    const Input in = parse(data, size);

    Rig rig;
    rig.clock.date = in.today;
    rig.store.values = {{TimeAllowance, "54000"}, {TimeEllapsed, "5400"}, {LastDay, "0"},
                        {DayFlag, "0"}, {CurrentMonth, NumberText::integer(in.today.month)}};
    UsageMeter meter(rig.window, rig.store, rig.probe, rig.clock, rig.alerts, in.decimal);
    meter.ChkDayMonth();
    meter.GetSettings();
    meter.CmdSetup_Click();

    const std::int16_t dayBefore = meter.state().AcctDay;
    for (int i = 0; i < 3; ++i)
        rig.window.fields[i] = in.fields[i];
    rig.store.saves.clear();
    rig.alerts.calls.clear();
    meter.CmdSave_Click();

    FUZZ_CHECK(rig.window.height == WindowElements::CompactHeight);
    checkSaves(rig.store, in);
    // The resize at the start may warn too; the rejection's beep comes last.
    const bool rejected = !rig.alerts.calls.empty() && rig.alerts.calls.back() == "beep 1";
    bool savedDay = false;
    for (const auto& save : rig.store.saves)
        savedDay = savedDay || save.first == LastDay;
    if (rejected) {
        // The first figure refused gets its figure back: a negative allowance
        // or used time as typed, else the day.
        const bool negative0 = NumberText::readField(in.fields[0], in.decimal) < 0;
        const bool negative1 = !negative0 && NumberText::readField(in.fields[1], in.decimal) < 0;
        if (negative0)
            FUZZ_CHECK(NumberText::readField(rig.window.fields[0], in.decimal) >= 0);
        else if (negative1)
            FUZZ_CHECK(NumberText::readField(rig.window.fields[1], in.decimal) >= 0);
        else
            FUZZ_CHECK(rig.window.fields[2] == NumberText::integer(dayBefore));
        FUZZ_CHECK(!savedDay);
    } else {
        FUZZ_CHECK(savedDay);
        FUZZ_CHECK(meter.state().AcctDay >= 0 && meter.state().AcctDay <= 28);
    }

    meter.CmdSetup_Click();
    checkReopened(meter, rig.store, rig.window, in.decimal);
    return 0;
}
