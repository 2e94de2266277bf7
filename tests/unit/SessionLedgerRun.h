#pragma once

// What the history's tests share: the rules on fakes with a ledger beside
// them, started as the window starts them, and the file read back.

#include "Fakes.h"
#include "LedgerFakes.h"
#include "SessionLedger.h"
#include "UsageMeter.h"

#include <QtGlobal>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

using T = ConnectionProbe;

struct NamedProbe : ScriptedProbe {
    std::string name = "ppp0";
    std::string connectionName() const override { return name; }
};

// A run of the program: the rules on fakes, with or without a history, the
// start-up sequence of the window.
struct Run {
    FakeWindow window;
    MemoryStore& store;
    NamedProbe probe;
    HandClock clock;
    RecordingAlerts alerts;
    HandLedgerClock wall;
    std::vector<std::string> reports;
    std::unique_ptr<SessionLedger> ledger;
    std::unique_ptr<UsageMeter> meter;
    std::uint32_t connectedAt = 0;

    Run(MemoryStore& s, MemoryLedgerFile* file, CalendarDate today = {15, 6, 2026}) : store(s)
    {
        clock.date = today;
        wall.day = today.day;
        wall.month = today.month;
        wall.year = today.year;
        clock.ms = 10'000;
        if (file)
            ledger = std::make_unique<SessionLedger>(*file, wall, [this] { return probe.connectionName(); },
                                                     [this](const std::string& text) { reports.push_back(text); });
        meter = std::make_unique<UsageMeter>(window, store, probe, clock, alerts);
        meter->setSessionLog(ledger.get());
        meter->ChkDayMonth();
        meter->GetSettings();
        meter->logLoaded();
    }
    void tick(std::initializer_list<std::int16_t> answers)
    {
        probe.answers.assign(answers.begin(), answers.end());
        meter->Timer1_Timer();
    }
    // A session of `secs` seconds, one tick a second, left running.
    void online(int secs)
    {
        tick({T::True, T::True});
        connectedAt = clock.ms;
        for (int s = 1; s <= secs + 1; ++s) {
            clock.ms = connectedAt + static_cast<std::uint32_t>(s) * 1000u;
            wall.seconds = 36000 + s;
            tick({T::True, T::True, T::True});
        }
    }
    void drop() { tick({T::False, T::False, T::False, T::False}); }
    void close() { meter->Form_Unload(); }
};

inline std::int64_t stored(MemoryStore& store) { return std::stoll(store.values.at("TimeEllapsed")); }

inline Ledger::ReadResult rowsOf(const MemoryLedgerFile& file)
{
    Ledger::ReadResult read = Ledger::read(file.text);
    if (!read.ok)
        qWarning("%s", read.error.c_str());
    return read;
}

inline std::int64_t lastPeriodUsed(const MemoryLedgerFile& file)
{
    const Ledger::ReadResult read = rowsOf(file);
    return read.rows.empty() ? 0 : Ledger::periods(read.rows).back().used;
}
