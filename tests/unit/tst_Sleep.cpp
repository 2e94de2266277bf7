#include "Fakes.h"
#include "LinkHangUp.h"
#include "SessionLog.h"
#include "UsageMeter.h"

#include <QTest>

#include <algorithm>
#include <functional>
#include <sstream>

using T = ConnectionProbe;

// The machine's sleep and wake around the session tick, on a hand-set counter.
class TestSleep : public QObject {
    Q_OBJECT
private slots:
    void script_data();
    void script();
    void warningsAcrossASleep_countOnlineSecondsAlone_data();
    void warningsAcrossASleep_countOnlineSecondsAlone();
    void hangUpAtTheLimit_acrossASleep_comesAtTheOnlineSecond();
    void sleepDuringTheSetupPanel_keepsTheEntries_data();
    void sleepDuringTheSetupPanel_keepsTheEntries();
    void wakeOffline_looksAtTheDateAgain_data();
    void wakeOffline_looksAtTheDateAgain();
};

namespace {

struct RecordingLog : SessionLog {
    std::vector<std::string> told;
    void sessionStarted(std::int64_t usedBefore) override { told.push_back("start " + std::to_string(usedBefore)); }
    void sessionCheckpoint(std::int32_t secs) override { told.push_back("checkpoint " + std::to_string(secs)); }
    void sessionEnded(std::int32_t secs, SessionEnd how) override
    {
        told.push_back("end " + std::to_string(secs) +
                       (how == SessionEnd::Dropped ? " dropped" : how == SessionEnd::Closed ? " closed" : " dropped asleep"));
    }
    void usedTimeSet(std::int64_t before, std::int64_t after) override
    {
        told.push_back("set " + std::to_string(before) + " " + std::to_string(after));
    }
    void periodStarted(std::int64_t, std::int16_t) override { told.push_back("period"); }
    void loaded(std::int64_t, std::int16_t) override {}
};

struct RecordingHangUp : LinkHangUp {
    int calls = 0;
    void hangUp(std::function<void(const Outcome&)>) override { ++calls; }
};

struct Machine {
    Rig rig;
    RecordingLog log;
    RecordingNotifier notifier;
    RecordingHangUp hangUp;
    UsageMeter meter{rig.window, rig.store, rig.probe, rig.clock, rig.alerts};

    Machine(std::uint32_t startMs, std::map<std::string, std::string> values)
    {
        rig.clock.ms = startMs;
        rig.store.values = std::move(values);
        meter.setSessionLog(&log);
        meter.setNotifier(&notifier);
        meter.setHangUp(&hangUp);
        meter.GetSettings();
    }
    void tick(std::initializer_list<std::int16_t> answers)
    {
        rig.clock.advance(1000);
        rig.probe.answers.assign(answers.begin(), answers.end());
        meter.Timer1_Timer();
    }
    void connect() { tick({T::True, T::True}); }
    void run(int ticks)
    {
        for (int i = 0; i < ticks; ++i)
            tick({T::True, T::True, T::True});
    }
    void drop() { tick({T::True, T::True, T::False, T::False}); }
    void offline() { tick({T::False}); }

    // One step of a script: c connect, rN N running ticks, d drop, o an
    // offline tick (each a second after the last), S sleep, W wake, zN the
    // counter moves N seconds with no tick, mN N milliseconds, u the close.
    void step(const std::string& token)
    {
        const char kind = token[0];
        const int n = token.size() > 1 ? std::stoi(token.substr(1)) : 1;
        switch (kind) {
        case 'c': connect(); break;
        case 'r': run(n); break;
        case 'd': drop(); break;
        case 'o': offline(); break;
        case 'S': meter.machineSleeps(); break;
        case 'W': meter.machineWakes(); break;
        case 'z': rig.clock.advance(std::uint32_t(n) * 1000u); break;
        case 'm': rig.clock.advance(std::uint32_t(n)); break;
        case 'u': meter.Form_Unload(); break;
        default: QFAIL(("no such step: " + token).c_str());
        }
    }

    // What each step stored of the used time ("=1004") and told the history,
    // one "token: what" a step that did either, joined by " | ".
    std::string trace(const std::string& script)
    {
        std::istringstream in(script);
        std::string token, out;
        while (in >> token) {
            const std::size_t saves = rig.store.saves.size(), told = log.told.size();
            step(token);
            std::string what;
            for (std::size_t i = saves; i < rig.store.saves.size(); ++i)
                if (rig.store.saves[i].first == "TimeEllapsed")
                    what += " =" + rig.store.saves[i].second;
            for (std::size_t i = told; i < log.told.size(); ++i)
                what += " " + log.told[i];
            if (!what.empty())
                out += (out.empty() ? "" : " | ") + token + ":" + what;
        }
        return out;
    }
};

const std::map<std::string, std::string> Figures{
    {"TimeAllowance", "54000"}, {"TimeEllapsed", "1000"}, {"CurrentMonth", "6"}, {"LastDay", "0"}};

} // namespace

void TestSleep::script_data()
{
    QTest::addColumn<uint>("startMs");
    QTest::addColumn<QString>("increment");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("trace");
    const uint at = 5000;
    const QString second = "1/1";
    // Of a connect tick at t, the session clock starts at t + 1 s: c r5 is 4 s online.
    QTest::newRow("a night asleep is left out")
        << at << second << "c r5 S z36000 W r6 d" << "c: start 1000 | S: =1004 checkpoint 4 | d: =1010 end 10 dropped";
    QTest::newRow("the seconds since the last tick are stored at the sleep")
        << at << second << "c r5 m1500 S z3600 W d" << "c: start 1000 | S: =1005 checkpoint 5 | d: =1005 end 5 dropped asleep";
    QTest::newRow("ticks between the sleep and the wake count nothing")
        << at << second << "c r5 S r20 z3600 r3 W r6 d"
        << "c: start 1000 | S: =1004 checkpoint 4 | d: =1010 end 10 dropped";
    QTest::newRow("dropped while asleep: ends at the sleep")
        << at << second << "c r5 S r2 z3600 d W o" << "c: start 1000 | S: =1004 checkpoint 4 | d: =1004 end 4 dropped asleep";
    QTest::newRow("dropped as it wakes: ends with the seconds up to the sleep")
        << at << second << "c r5 S z3600 W d" << "c: start 1000 | S: =1004 checkpoint 4 | d: =1004 end 4 dropped asleep";
    QTest::newRow("seen up after the wake, then dropped: ends at the drop")
        << at << second << "c r5 S z3600 W r1 d" << "c: start 1000 | S: =1004 checkpoint 4 | d: =1005 end 5 dropped";
    QTest::newRow("a connect while asleep, dropped at the wake: not the last session's sleep")
        << at << second << "c r5 S z60 d c z3600 W d" << "c: start 1000 | S: =1004 checkpoint 4 | d: =1004 end 4 dropped asleep | c: start 1004 | d: =1004 end 0 dropped";
    QTest::newRow("found dead a minute after the wake: that minute counts")
        << at << second << "c r5 S z3600 W r60 d" << "c: start 1000 | S: =1004 checkpoint 4 | r60: =1034 =1064 checkpoint 34 checkpoint 64 | d: =1064 end 64 dropped";
    QTest::newRow("a sleep while offline does nothing")
        << at << second << "o S z3600 W o o" << "";
    QTest::newRow("a wake without a sleep does nothing")
        << at << second << "c r5 W r5 d" << "c: start 1000 | d: =1009 end 9 dropped";
    QTest::newRow("a second sleep before the wake does nothing")
        << at << second << "c r5 S z10 S z3600 W r6 d" << "c: start 1000 | S: =1004 checkpoint 4 | d: =1010 end 10 dropped";
    QTest::newRow("two sleeps in one session")
        << at << second << "c r5 S z3600 W r6 S z7200 W r6 d"
        << "c: start 1000 | S: =1004 checkpoint 4 | S: =1010 checkpoint 10 | d: =1016 end 16 dropped";
    QTest::newRow("a connect while asleep starts at the wake")
        << at << second << "o S c r5 z3600 W r6 d" << "c: start 1000 | d: =1005 end 5 dropped";
    QTest::newRow("closed while asleep: the seconds up to the sleep")
        << at << second << "c r5 S z3600 u" << "c: start 1000 | S: =1004 checkpoint 4 | u: =1004 end 4 closed";
    // The counter wraps to 0 while asleep.
    QTest::newRow("a night across the counter's wrap")
        << uint(0xffffffffu - 8000u) << second << "c r5 S z36000 W r6 d"
        << "c: start 1000 | S: =1004 checkpoint 4 | d: =1010 end 10 dropped";
    // One session goes on: its first increment is not charged again at the wake.
    QTest::newRow("billed by the minute, one session")
        << at << "60/60" << "c r5 S z3600 W r6 d"
        << "c: start 1000 | r5: =1060 checkpoint 60 | S: =1060 checkpoint 60 | d: =1060 end 60 dropped";
    QTest::newRow("billed by the minute, the sleep within a minute of it")
        << at << "60/60" << "c r58 S z3600 W r5 d"
        << "c: start 1000 | r58: =1060 checkpoint 60 | S: =1060 checkpoint 60 | r5: =1120 checkpoint 120 | d: =1120 end 120 dropped";
}

void TestSleep::script()
{
    QFETCH(uint, startMs);
    QFETCH(QString, increment);
    QFETCH(QString, script);
    auto figures = Figures;
    figures["BillingIncrement"] = increment.toStdString();
    Machine m(startMs, figures);
    QTEST(QString::fromStdString(m.trace(script.toStdString())), "trace");
}

// The last hour's warning and its notices follow the seconds online: a night
// asleep neither brings them on at the wake nor moves them.
void TestSleep::warningsAcrossASleep_countOnlineSecondsAlone_data()
{
    QTest::addColumn<int>("leftAtConnect");
    QTest::addColumn<bool>("quietBefore"); // no flash before the crossing
    QTest::addColumn<QString>("summary");
    // Each crosses at the session's 11th second online.
    QTest::newRow("the last hour") << 3610 << true << "Last hour of online time";
    QTest::newRow("the last five minutes") << 310 << false << "Last five minutes of online time";
    QTest::newRow("used up") << 10 << false << "Online time used up";
}

void TestSleep::warningsAcrossASleep_countOnlineSecondsAlone()
{
    QFETCH(int, leftAtConnect);
    QFETCH(bool, quietBefore);
    Machine m(5000, {{"TimeAllowance", "54000"}, {"TimeEllapsed", std::to_string(54000 - leftAtConnect)}});
    m.connect();
    m.run(5); // 4 s online
    m.meter.machineSleeps();
    m.rig.clock.advance(36000 * 1000u);
    m.meter.machineWakes();
    m.rig.alerts.calls.clear();
    m.run(6); // 10 s online
    QVERIFY2(m.notifier.notices.empty(), m.notifier.notices.empty() ? "" : m.notifier.notices[0].summary.c_str());
    QCOMPARE(m.rig.alerts.calls.empty(), quietBefore);
    m.run(1);
    QCOMPARE(m.notifier.notices.size(), std::size_t(1));
    QTEST(QString::fromStdString(m.notifier.notices[0].summary), "summary");
    QVERIFY(!m.rig.alerts.calls.empty());
}

void TestSleep::hangUpAtTheLimit_acrossASleep_comesAtTheOnlineSecond()
{
    Machine m(5000, {{"TimeAllowance", "54000"}, {"TimeEllapsed", "53990"}, {"HangUpAtLimit", "1"}});
    m.connect();
    m.run(5); // 4 s online, 6 left
    m.meter.machineSleeps();
    m.rig.clock.advance(36000 * 1000u);
    m.meter.machineWakes();
    m.run(5);
    QCOMPARE(m.hangUp.calls, 0);
    QCOMPARE(m.rig.window.caption, std::string("00:00:01 Online time left"));
    m.run(1);
    QCOMPARE(m.hangUp.calls, 1);
    QCOMPARE(m.rig.window.caption, std::string("00:00:00 Online time left"));
}

// A sleep and a wake with the panel open leave what the user typed, and the
// panel's save after the wake stores it as without them.
void TestSleep::sleepDuringTheSetupPanel_keepsTheEntries_data()
{
    QTest::addColumn<bool>("sessionUp");
    QTest::addColumn<QStringList>("savedAtTheSleep");
    QTest::newRow("offline") << false << QStringList{};
    QTest::newRow("a session came up with the panel open") << true << QStringList{"TimeEllapsed=1004"};
}

void TestSleep::sleepDuringTheSetupPanel_keepsTheEntries()
{
    QFETCH(bool, sessionUp);
    Machine m(5000, Figures);
    m.offline();
    m.meter.CmdSetup_Click();
    m.rig.window.fields[0] = "20";
    m.rig.window.fields[1] = "2";
    m.rig.window.fields[2] = "20";
    if (sessionUp) {
        m.connect();
        m.run(5);
    }
    m.rig.store.saves.clear();
    m.meter.machineSleeps();
    QStringList saved;
    for (const auto& [key, text] : m.rig.store.saves)
        saved << QString::fromStdString(key + "=" + text);
    QTEST(saved, "savedAtTheSleep");
    m.rig.clock.advance(3600 * 1000u);
    m.meter.machineWakes();
    m.run(2);
    QCOMPARE(m.rig.window.height, int(WindowElements::SetupHeight));
    QCOMPARE(m.rig.window.fields[0], std::string("20"));
    QCOMPARE(m.rig.window.fields[1], std::string("2"));
    QCOMPARE(m.rig.window.fields[2], std::string("20"));
    m.meter.CmdSave_Click();
    QCOMPARE(m.rig.store.values["TimeAllowance"], std::string("72000"));
    QCOMPARE(m.rig.store.values["TimeEllapsed"], std::string("7200"));
    QCOMPARE(m.rig.store.values["LastDay"], std::string("20"));
}

QTEST_APPLESS_MAIN(TestSleep)
#include "tst_Sleep.moc"

void TestSleep::wakeOffline_looksAtTheDateAgain_data()
{
    QTest::addColumn<QString>("accountDay");
    QTest::addColumn<int>("wokeDay");
    QTest::addColumn<int>("wokeMonth");
    QTest::addColumn<QString>("used"); // stored after the wake
    QTest::newRow("across the month's end") << "0" << 1 << 7 << "0";
    QTest::newRow("across the account day") << "10" << 11 << 6 << "0";
    QTest::newRow("across a midnight within the period") << "0" << 11 << 6 << "1000";
    QTest::newRow("the same day") << "0" << 10 << 6 << "1000";
}

// Offline on the 10th of June, asleep, woken on another day: the timers
// stood still asleep, so the wake itself starts a period that began meanwhile.
void TestSleep::wakeOffline_looksAtTheDateAgain()
{
    QFETCH(QString, accountDay);
    QFETCH(int, wokeDay);
    QFETCH(int, wokeMonth);
    auto figures = Figures;
    figures["LastDay"] = accountDay.toStdString();
    figures["DayFlag"] = "0";
    Machine m(5000, figures);
    m.rig.clock.date = {10, 6};
    m.meter.ChkDayMonth();
    m.meter.GetSettings();
    m.offline();
    QCOMPARE(m.rig.store.values.at("TimeEllapsed"), std::string("1000"));
    m.meter.machineSleeps();
    m.rig.clock.date = {static_cast<std::int16_t>(wokeDay), static_cast<std::int16_t>(wokeMonth)};
    m.meter.machineWakes();
    QFETCH(QString, used);
    QCOMPARE(QString::fromStdString(m.rig.store.values.at("TimeEllapsed")), used);
    const bool newPeriod = used == "0";
    QCOMPARE(std::count(m.log.told.begin(), m.log.told.end(), "period"), newPeriod ? 1 : 0);
    QCOMPARE(m.rig.window.time, std::string(newPeriod ? "15:00:00" : "14:43:20"));
}
