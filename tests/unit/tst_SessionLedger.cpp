#include "Fakes.h"
#include "LedgerFakes.h"
#include "SessionLedger.h"
#include "UsageMeter.h"

#include <QTest>

#include <memory>

using T = ConnectionProbe;

Q_DECLARE_METATYPE(CalendarDate)

// The history as the rules feed it: one row per session, setup change and
// new period, each period adding up to the stored used time; a kill, and
// every kind of broken file, against a count that goes on as without it.
class TestSessionLedger : public QObject {
    Q_OBJECT
private slots:
    void sessionsAndCorrections_addUpToTheStoredUsedTime();
    void kill_losesAtMostTheCheckpointInterval_data();
    void kill_losesAtMostTheCheckpointInterval();
    void setupAndRollover_areRowsOfTheirOwn();
    void setupOpenedInANewPeriod_rollsOverBeforeTheEntry();
    void clockSetBack_undoesTheRolloverItShowsWasNeverDue_data();
    void clockSetBack_undoesTheRolloverItShowsWasNeverDue();
    void clockSetBack_withNoRolloverToUndo_startsNoPeriod();
    void setupSavedDuringASession_keepsThePeriodsSum_data();
    void setupSavedDuringASession_keepsThePeriodsSum();
    void brokenFile_isReportedOnceAndNeverTouchesTheCount_data();
    void brokenFile_isReportedOnceAndNeverTouchesTheCount();
    void unwritableFile_keepsItsRowsUntilItCanBeWritten();
    void fileHeldAtStart_isReadOnceFree_data();
    void fileHeldAtStart_isReadOnceFree();
    void oldPeriods_areFoldedAtStart();
    void yearOnlineDayAndNight_keepsTheFileReadable();
    void fileGoneWhileRunning_isReportedOnceAndBegunAgain();
    void desktopSessionEnd_endsTheSessionAsALogOut();
};

namespace {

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

std::int64_t stored(MemoryStore& store) { return std::stoll(store.values.at("TimeEllapsed")); }

Ledger::ReadResult rowsOf(const MemoryLedgerFile& file)
{
    Ledger::ReadResult read = Ledger::read(file.text);
    if (!read.ok)
        qWarning("%s", read.error.c_str());
    return read;
}

std::int64_t lastPeriodUsed(const MemoryLedgerFile& file)
{
    const Ledger::ReadResult read = rowsOf(file);
    return read.rows.empty() ? 0 : Ledger::periods(read.rows).back().used;
}

} // namespace

void TestSessionLedger::sessionsAndCorrections_addUpToTheStoredUsedTime()
{
    MemoryStore store;
    store.values = {{"TimeEllapsed", "600"}, {"CurrentMonth", "6"}};
    MemoryLedgerFile file;
    {
        Run run(store, &file);
        run.online(95);
        run.drop();
        run.probe.name = "Home, \"fast\"";
        run.online(40);
        run.close();
        QVERIFY(run.reports.empty());
    }
    const Ledger::ReadResult read = rowsOf(file);
    QVERIFY(read.ok);
    QCOMPARE(read.rows.size(), std::size_t{3});
    // The used time the history first met is a row of its own.
    QVERIFY(read.rows[0].kind == LedgerRow::Kind::Correction);
    QCOMPARE(read.rows[0].seconds, std::int64_t{600});
    QVERIFY(read.rows[1].kind == LedgerRow::Kind::Session);
    QCOMPARE(read.rows[1].seconds, std::int64_t{95});
    QCOMPARE(read.rows[1].connection, std::string("ppp0"));
    QVERIFY(read.rows[1].ended == LedgerRow::End::Dropped);
    QCOMPARE(read.rows[1].usedBefore, std::int64_t{600});
    QCOMPARE(read.rows[2].seconds, std::int64_t{40});
    QCOMPARE(read.rows[2].connection, std::string("Home, \"fast\""));
    QVERIFY(read.rows[2].ended == LedgerRow::End::Closed);
    QCOMPARE(read.rows[2].period, std::string("2026-06-01"));
    QCOMPARE(stored(store), std::int64_t{735});
    QCOMPARE(lastPeriodUsed(file), stored(store));

    // The used time changed behind the history's back (edited by hand, or a
    // copy that ran without it): the next start makes it add up again.
    store.values["TimeEllapsed"] = "1000";
    Run again(store, &file);
    QCOMPARE(lastPeriodUsed(file), std::int64_t{1000});
    QVERIFY(rowsOf(file).rows.back().kind == LedgerRow::Kind::Correction);
    QCOMPARE(rowsOf(file).rows.back().seconds, std::int64_t{265});
}

void TestSessionLedger::kill_losesAtMostTheCheckpointInterval_data()
{
    QTest::addColumn<int>("secs");
    for (int s : {0, 1, 29, 30, 31, 59, 60, 95, 601})
        QTest::newRow(qPrintable(QString::number(s) + " s")) << s;
}

void TestSessionLedger::kill_losesAtMostTheCheckpointInterval()
{
    QFETCH(int, secs);
    MemoryStore store;
    store.values = {{"TimeEllapsed", "0"}, {"CurrentMonth", "6"}};
    MemoryLedgerFile file;
    {
        Run run(store, &file);
        run.online(secs);
        // Killed: no drop, no close.
    }
    const Ledger::ReadResult left = rowsOf(file);
    QCOMPARE(left.rows.size(), std::size_t{1});
    QVERIFY(left.rows[0].ended == LedgerRow::End::Open);
    QVERIFY(secs - left.rows[0].seconds < UsageMeter::CheckpointSecs);
    QVERIFY(left.rows[0].seconds <= secs);

    Run next(store, &file);
    const Ledger::ReadResult read = rowsOf(file);
    QCOMPARE(read.rows.size(), std::size_t{1});
    QVERIFY(read.rows[0].ended == LedgerRow::End::Killed);
    QCOMPARE(read.rows[0].seconds, left.rows[0].seconds);
    // The history lost what the count lost, not more: no correction was needed.
    QCOMPARE(lastPeriodUsed(file), stored(store));
    QCOMPARE(read.lines, std::size_t{1});
}

void TestSessionLedger::setupAndRollover_areRowsOfTheirOwn()
{
    MemoryStore store;
    store.values = {{"TimeEllapsed", "0"}, {"CurrentMonth", "6"}};
    MemoryLedgerFile file;
    {
        Run run(store, &file);
        run.online(50);
        run.drop();
        run.meter->CmdSetup_Click();
        run.window.fields[1] = "2";
        run.meter->CmdSave_Click();
        QCOMPARE(stored(store), std::int64_t{7200});
        run.online(10);
        run.close();
    }
    QCOMPARE(lastPeriodUsed(file), std::int64_t{7210});
    // Next month: the rollover opens a period of its own, from 0.
    Run july(store, &file, {2, 7, 2026});
    july.online(31);
    july.drop();
    const Ledger::ReadResult read = rowsOf(file);
    QVERIFY(read.ok);
    std::vector<LedgerRow::Kind> kinds;
    for (const LedgerRow& r : read.rows)
        kinds.push_back(r.kind);
    using K = LedgerRow::Kind;
    QVERIFY(kinds == (std::vector<K>{K::Session, K::Setup, K::Session, K::Rollover, K::Session}));
    QCOMPARE(read.rows[1].usedBefore, std::int64_t{50});
    QCOMPARE(read.rows[1].usedAfter, std::int64_t{7200});
    QCOMPARE(read.rows[3].usedBefore, std::int64_t{7210});
    QCOMPARE(read.rows[3].period, std::string("2026-07-01"));
    const std::vector<Ledger::Period> periods = Ledger::periods(read.rows);
    QCOMPARE(periods.size(), std::size_t{2});
    QCOMPARE(periods[0].used, std::int64_t{7210});
    QCOMPARE(periods[1].used, std::int64_t{31});
    QCOMPARE(stored(store), std::int64_t{31});
}

void TestSessionLedger::setupOpenedInANewPeriod_rollsOverBeforeTheEntry()
{
    // Account day 10, last checked on the 5th, the panel opened on the 15th:
    // opening it starts the period that began on the 11th, so the used time
    // the user then enters belongs to the new period, and both are rows.
    MemoryStore store;
    store.values = {{"TimeEllapsed", "900"}, {"CurrentMonth", "6"}, {"LastDay", "10"}, {"DayFlag", "0"}};
    MemoryLedgerFile file;
    Run run(store, &file, {5, 6, 2026});
    run.clock.date = {15, 6, 2026};
    run.wall.day = 15;
    run.meter->CmdSetup_Click();
    QCOMPARE(stored(store), std::int64_t{0});
    run.window.fields[1] = "1";
    run.window.fields[2] = "10";
    run.meter->CmdSave_Click();
    QCOMPARE(stored(store), std::int64_t{3600});
    const Ledger::ReadResult read = rowsOf(file);
    QCOMPARE(read.rows.size(), std::size_t{3});
    QVERIFY(read.rows[1].kind == LedgerRow::Kind::Rollover);
    QCOMPARE(read.rows[1].usedBefore, std::int64_t{900});
    QCOMPARE(read.rows[1].period, std::string("2026-06-11"));
    QVERIFY(read.rows[2].kind == LedgerRow::Kind::Setup);
    QCOMPARE(read.rows[2].usedBefore, std::int64_t{0});
    QCOMPARE(read.rows[2].usedAfter, std::int64_t{3600});
    QCOMPARE(lastPeriodUsed(file), std::int64_t{3600});
}

namespace {

void setDate(Run& run, CalendarDate d)
{
    run.clock.date = d;
    run.wall.day = d.day;
    run.wall.month = d.month;
    run.wall.year = d.year;
}

} // namespace

void TestSessionLedger::clockSetBack_undoesTheRolloverItShowsWasNeverDue_data()
{
    QTest::addColumn<int>("acctDay");
    QTest::addColumn<CalendarDate>("real");   // the date, before and after the wrong reading
    QTest::addColumn<CalendarDate>("wrong");  // a day into a period not yet due
    QTest::addColumn<QString>("period");      // of the rows after the undo
    QTest::addColumn<QString>("month");       // "CurrentMonth" after the undo
    QTest::newRow("calendar month, a dual boot over January's end")
        << 0 << CalendarDate{31, 1, 2025} << CalendarDate{1, 2, 2025} << "2025-01-01" << "1";
    QTest::newRow("account day 15, over the 15th")
        << 15 << CalendarDate{15, 3, 2025} << CalendarDate{16, 3, 2025} << "2025-02-16" << "3";
}

// 50000 s used; the clock reads a day of the next period for a while, with a
// session then, and goes back: the rollover it made is undone, the session
// counts on top of the used time it had wiped, a correction row says so and
// the rows still add up; the real next period starts as ever.
void TestSessionLedger::clockSetBack_undoesTheRolloverItShowsWasNeverDue()
{
    QFETCH(int, acctDay);
    QFETCH(CalendarDate, real);
    QFETCH(CalendarDate, wrong);
    QFETCH(QString, period);
    QFETCH(QString, month);
    MemoryStore store;
    store.values = {{"TimeEllapsed", "50000"}, {"CurrentMonth", std::to_string(real.month)},
                    {"LastDay", std::to_string(acctDay)}, {"DayFlag", "0"}};
    MemoryLedgerFile file;
    Run run(store, &file, real);
    setDate(run, wrong);
    run.tick({T::False});
    QCOMPARE(stored(store), std::int64_t{0});
    run.online(100);
    run.drop();
    QCOMPARE(stored(store), std::int64_t{100});

    setDate(run, real);
    run.tick({T::False});
    QCOMPARE(stored(store), std::int64_t{50100});
    QCOMPARE(store.values["CurrentMonth"], month.toStdString());
    QCOMPARE(run.window.time, std::string("01:05:00"));
    const Ledger::ReadResult read = rowsOf(file);
    QVERIFY(read.rows.back().kind == LedgerRow::Kind::Correction);
    QCOMPARE(read.rows.back().seconds, std::int64_t{50000});
    QCOMPARE(read.rows.back().period, period.toStdString());
    QCOMPARE(lastPeriodUsed(file), std::int64_t{50100});

    // Another drop on the real date starts nothing; a restart neither.
    run.online(10);
    run.drop();
    QCOMPARE(stored(store), std::int64_t{50110});
    run.close();
    {
        Run again(store, &file, real);
        QCOMPARE(stored(store), std::int64_t{50110});
        QCOMPARE(lastPeriodUsed(file), std::int64_t{50110});
        again.close();
    }
    // The day the period is due, it starts.
    Run due(store, &file, wrong);
    QCOMPARE(stored(store), std::int64_t{0});
    QCOMPARE(lastPeriodUsed(file), std::int64_t{0});
}

// A clock that reads a day before the latest one seen, with no rollover in
// between, never starts a period: the month recorded stays, and the close
// records the latest month, not the one the clock shows.
void TestSessionLedger::clockSetBack_withNoRolloverToUndo_startsNoPeriod()
{
    MemoryStore store;
    store.values = {{"TimeEllapsed", "50000"}, {"CurrentMonth", "2"}, {"DayFlag", "0"}};
    MemoryLedgerFile file;
    {
        Run run(store, &file, {10, 2, 2025});
        setDate(run, {31, 1, 2025});
        run.tick({T::False});
        run.online(20);
        run.drop();
        QCOMPARE(stored(store), std::int64_t{50020});
        run.close();
    }
    QCOMPARE(store.values["CurrentMonth"], std::string("2"));
    Run later(store, &file, {30, 1, 2025});
    QCOMPARE(stored(store), std::int64_t{50020});
    QCOMPARE(lastPeriodUsed(file), std::int64_t{50020});
}

void TestSessionLedger::setupSavedDuringASession_keepsThePeriodsSum_data()
{
    QTest::addColumn<int>("updateAt");   // seconds into the session
    QTest::addColumn<QString>("entered"); // hours in the used-time field
    QTest::addColumn<int>("stored");     // after 52 s, closed
    QTest::newRow("before the first checkpoint, unchanged") << 10 << "1.0" << 3652;
    QTest::newRow("after the first checkpoint, unchanged") << 31 << "1.0" << 3652;
    QTest::newRow("after the first checkpoint, changed") << 31 << "2.0" << 7252;
    QTest::newRow("after the first checkpoint, zero") << 31 << "0" << 52;
    QTest::newRow("between two checkpoints, halved") << 45 << "0.5" << 1852;
}

// The panel opened offline, the link comes up, Update is pressed while the
// session is timed: the rows of the period still add up to the stored used
// time, and the next start needs no correction.
void TestSessionLedger::setupSavedDuringASession_keepsThePeriodsSum()
{
    QFETCH(int, updateAt);
    QFETCH(QString, entered);
    QFETCH(int, stored);
    MemoryStore store;
    store.values = {{"TimeEllapsed", "3600"}, {"CurrentMonth", "6"}};
    MemoryLedgerFile file;
    {
        Run run(store, &file);
        run.meter->CmdSetup_Click();
        run.tick({T::True, T::True});
        const std::uint32_t connectedAt = run.clock.ms;
        for (int sec = 0; sec <= 52; ++sec) {
            run.clock.ms = connectedAt + 1000u + static_cast<std::uint32_t>(sec) * 1000u;
            run.wall.seconds = 36000 + sec;
            run.tick({T::True, T::True, T::True});
            if (sec == updateAt) {
                run.window.fields[1] = entered.toStdString();
                run.meter->CmdSave_Click();
            }
        }
        run.close();
        QCOMPARE(::stored(store), std::int64_t{stored});
        QCOMPARE(run.ledger->periodUsed(), std::int64_t{stored});
    }
    QCOMPARE(lastPeriodUsed(file), std::int64_t{stored});
    const std::size_t rows = rowsOf(file).rows.size();
    Run next(store, &file);
    QCOMPARE(rowsOf(file).rows.size(), rows);
    QVERIFY(rowsOf(file).rows.back().kind != LedgerRow::Kind::Correction);
}

void TestSessionLedger::brokenFile_isReportedOnceAndNeverTouchesTheCount_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<bool>("setAside");
    QTest::newRow("unreadable") << "unreadable" << true;
    QTest::newRow("corrupt") << "corrupt" << true;
    QTest::newRow("another program's file") << "foreign" << true;
    QTest::newRow("corrupt, cannot be set aside") << "stuck" << false;
    QTest::newRow("full") << "full" << false;
    QTest::newRow("cannot be rewritten") << "norewrite" << false;
}

void TestSessionLedger::brokenFile_isReportedOnceAndNeverTouchesTheCount()
{
    QFETCH(QString, fault);
    QFETCH(bool, setAside);
    const std::string killedRow =
        "2026-06-01,session,2026-06-15T09:00:00+02:00,2026-06-15T09:30:00+02:00,1800,ppp0,open,0,1800\n";
    const auto script = [](Run& run) {
        run.online(70);
        run.drop();
        run.meter->CmdSetup_Click();
        run.window.fields[1] = "3";
        run.meter->CmdSave_Click();
        run.online(45);
        run.close();
    };
    MemoryStore plain;
    plain.values = {{"TimeEllapsed", "1800"}, {"CurrentMonth", "6"}};
    MemoryStore withFile = plain;
    {
        Run run(plain, nullptr);
        script(run);
    }

    MemoryLedgerFile file;
    file.exists = true;
    file.text = std::string(Ledger::Header) + "\n" + killedRow;
    const std::string original = fault == "foreign" ? "[Settings]\nTimeEllapsed=1\n" : fault == "corrupt" || fault == "stuck" ? file.text + "2026-06-01,session,garbage\n" : file.text;
    file.text = original;
    file.failRead = fault == "unreadable";
    file.failAside = fault == "stuck";
    file.failAppend = fault == "full";
    file.failReplace = fault == "norewrite";
    std::vector<std::string> reports;
    {
        Run run(withFile, &file);
        script(run);
        reports = run.reports;
    }
    QCOMPARE(withFile.saves, plain.saves);
    QCOMPARE(withFile.values, plain.values);
    QCOMPARE(reports.size(), std::size_t{1});
    QVERIFY(QString::fromStdString(reports[0]).contains("history.csv"));
    if (setAside) {
        QCOMPARE(file.asides.size(), std::size_t{1});
        QCOMPARE(file.asides[0], original);
        QVERIFY(QString::fromStdString(reports[0]).contains("broken-1"));
        // A new file is begun, and it adds up from the start.
        QCOMPARE(lastPeriodUsed(file), stored(withFile));
    } else {
        QVERIFY(file.asides.empty());
        if (fault == "stuck")
            QCOMPARE(file.text, original); // left as it was, never written over
    }
}

void TestSessionLedger::unwritableFile_keepsItsRowsUntilItCanBeWritten()
{
    MemoryStore store;
    store.values = {{"TimeEllapsed", "0"}, {"CurrentMonth", "6"}};
    MemoryLedgerFile file;
    Run run(store, &file);
    file.failAppend = true;
    run.online(100);
    run.drop();
    run.online(5);
    QCOMPARE(run.reports.size(), std::size_t{1});
    QVERIFY(!file.exists);
    file.failAppend = false;
    run.drop();
    const Ledger::ReadResult read = rowsOf(file);
    QVERIFY(read.ok);
    // The first session's checkpoints waited as one line, replaced each time.
    QCOMPARE(read.lines, std::size_t{2});
    QCOMPARE(read.rows.size(), std::size_t{2});
    QCOMPARE(read.rows[0].seconds, std::int64_t{100});
    QCOMPARE(read.rows[1].seconds, std::int64_t{5});
    QCOMPARE(lastPeriodUsed(file), stored(store));
    QCOMPARE(run.reports.size(), std::size_t{1});
}

void TestSessionLedger::fileHeldAtStart_isReadOnceFree_data()
{
    QTest::addColumn<bool>("newPeriod");
    QTest::newRow("same period") << false;
    QTest::newRow("a new period while held") << true;
}

// Held by a backup or an editor at start (a sharing violation): no history
// turned off, no file set aside; the rows wait, and once the file is free
// it is read first, a session a kill left open closed, and every period
// adds up to what the store held.
void TestSessionLedger::fileHeldAtStart_isReadOnceFree()
{
    QFETCH(bool, newPeriod);
    MemoryStore store;
    store.values = {{"TimeEllapsed", "700"}, {"CurrentMonth", "6"}};
    MemoryLedgerFile file;
    file.exists = true;
    file.text = std::string(Ledger::Header) + "\n"
                "2026-06-01,session,2026-06-02T10:00:00+02:00,2026-06-02T10:05:00+02:00,300,ppp0,dropped,0,300\n"
                "2026-06-01,session,2026-06-03T10:00:00+02:00,2026-06-03T10:05:00+02:00,300,ppp0,open,300,600\n";
    file.busy = true;
    Run run(store, &file);
    QCOMPARE(run.reports.size(), std::size_t{1});
    QVERIFY(run.reports[0].find("in use by another program") != std::string::npos);
    run.online(95);
    run.drop();
    // The ledger alone is told of the new period: the count's own rollover is not under test.
    if (newPeriod)
        run.ledger->periodStarted(stored(store), 0);
    QVERIFY(file.asides.empty());
    QVERIFY(run.ledger->writable());

    file.busy = false;
    run.online(40);
    run.drop();
    QCOMPARE(run.reports.size(), std::size_t{1});
    QVERIFY(file.asides.empty());
    const Ledger::ReadResult read = rowsOf(file);
    QVERIFY(read.ok);
    const std::vector<Ledger::Period> periods = Ledger::periods(read.rows);
    QCOMPARE(periods.size(), std::size_t(newPeriod ? 2 : 1));
    QCOMPARE(read.rows[1].ended, LedgerRow::End::Killed);
    // 600 in the file, 100 the store held beyond it, then 95 and 40 counted.
    QCOMPARE(periods.front().used, std::int64_t(newPeriod ? 795 : 835));
    const std::int64_t since = newPeriod ? 40 : stored(store);
    QCOMPARE(periods.back().used, since);
    QCOMPARE(run.ledger->periodUsed(), since);
    std::size_t corrections = 0;
    for (const LedgerRow& row : read.rows)
        corrections += row.kind == LedgerRow::Kind::Correction;
    QCOMPARE(corrections, std::size_t{1});
}

void TestSessionLedger::oldPeriods_areFoldedAtStart()
{
    MemoryStore store;
    store.values = {{"TimeEllapsed", "0"}, {"CurrentMonth", "6"}};
    MemoryLedgerFile file;
    for (int month = 1; month <= 30; ++month) {
        store.values["CurrentMonth"] = "0";
        Run run(store, &file, {1, static_cast<std::int16_t>((month - 1) % 12 + 1), static_cast<std::int16_t>(2024 + (month - 1) / 12)});
        run.online(month * 10);
        run.close();
    }
    const Ledger::ReadResult read = rowsOf(file);
    QVERIFY(read.ok);
    const std::vector<Ledger::Period> periods = Ledger::periods(read.rows);
    QCOMPARE(periods.size(), std::size_t{30});
    // The last start saw 30 periods and folded the oldest 6 (of 29 then).
    std::size_t summaries = 0;
    for (const LedgerRow& r : read.rows)
        summaries += r.kind == LedgerRow::Kind::Summary;
    QCOMPARE(summaries, std::size_t{5});
    QCOMPARE(read.rows[0].seconds, std::int64_t{10});
    QCOMPARE(periods.back().used, stored(store));
    QCOMPARE(periods.back().used, std::int64_t{300});
}

// A window left running a year, online without a break: a checkpoint line
// every 30 s, one session a (28-day) month, a new period at each.
void TestSessionLedger::yearOnlineDayAndNight_keepsTheFileReadable()
{
    MemoryLedgerFile file;
    HandLedgerClock wall;
    std::vector<std::string> reports;
    const auto report = [&reports](const std::string& text) { reports.push_back(text); };
    std::size_t largest = 0;
    {
        SessionLedger ledger(file, wall, [] { return std::string("ppp0"); }, report);
        for (int month = 1; month <= 12; ++month) {
            wall.month = month;
            wall.day = 1;
            wall.seconds = 0;
            ledger.periodStarted(month == 1 ? 0 : 28 * 86400, 1);
            ledger.sessionStarted(0);
            for (std::int32_t secs = 30; secs <= 28 * 86400; secs += 30) {
                wall.day = 1 + secs / 86400 % 28;
                wall.seconds = secs % 86400;
                if (secs == 28 * 86400)
                    ledger.sessionEnded(secs, SessionLog::SessionEnd::Dropped);
                else
                    ledger.sessionCheckpoint(secs);
                largest = std::max(largest, file.text.size());
            }
        }
    }
    QVERIFY2(largest <= Ledger::CompactAtBytes + SessionLedger::MaxWaitingLines * Ledger::MaxLineBytes,
             qPrintable(QString::number(largest)));
    const Ledger::ReadResult read = rowsOf(file);
    QVERIFY(read.ok);
    const std::vector<Ledger::Period> periods = Ledger::periods(read.rows);
    QCOMPARE(periods.size(), std::size_t{12});
    for (const Ledger::Period& period : periods)
        QCOMPARE(period.used, std::int64_t{28 * 86400});
    QCOMPARE(read.rows.back().ended, LedgerRow::End::Dropped);

    // The next start takes the file as it is.
    SessionLedger next(file, wall, [] { return std::string("ppp0"); }, report);
    next.open();
    QVERIFY(file.asides.empty());
    QCOMPARE(next.periodUsed(), std::int64_t{28 * 86400});
    QVERIFY(reports.empty());
}

void TestSessionLedger::fileGoneWhileRunning_isReportedOnceAndBegunAgain()
{
    MemoryStore store;
    store.values = {{"TimeEllapsed", "0"}, {"CurrentMonth", "6"}};
    MemoryLedgerFile file;
    Run run(store, &file);
    run.online(40);
    run.drop();
    QVERIFY(run.reports.empty());
    file.exists = false;
    file.text.clear();
    run.online(35);
    QCOMPARE(run.reports.size(), std::size_t{1});
    QVERIFY(QString::fromStdString(run.reports[0]).contains("was gone"));
    run.drop();
    file.exists = false;
    file.text.clear();
    run.online(5);
    run.drop();
    QCOMPARE(run.reports.size(), std::size_t{1});
    QCOMPARE(rowsOf(file).rows.size(), std::size_t{1});

    // The next start makes the new file add up to the count again.
    Run next(store, &file);
    QCOMPARE(lastPeriodUsed(file), stored(store));
    QCOMPARE(stored(store), std::int64_t{80});
    QVERIFY(next.reports.empty());
}

void TestSessionLedger::desktopSessionEnd_endsTheSessionAsALogOut()
{
    MemoryStore store;
    store.values = {{"TimeEllapsed", "0"}, {"CurrentMonth", "6"}};
    MemoryLedgerFile file;
    Run run(store, &file);
    run.online(12);
    run.meter->logDesktopSessionEnding();
    run.close();
    const Ledger::ReadResult read = rowsOf(file);
    QCOMPARE(read.rows.size(), std::size_t{1});
    QVERIFY(read.rows[0].ended == LedgerRow::End::LoggedOut);
    QCOMPARE(read.rows[0].seconds, stored(store));
}

QTEST_APPLESS_MAIN(TestSessionLedger)
#include "tst_SessionLedger.moc"
