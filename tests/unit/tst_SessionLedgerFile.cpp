#include "SessionLedgerRun.h"

#include <QTest>

#include <cstring>

Q_DECLARE_METATYPE(CalendarDate)

// The history's file against a count that goes on as without it: every
// kind of broken file, one held at start or gone while running, old
// periods folded, and a clock set back across the account day.
class TestSessionLedgerFile : public QObject {
    Q_OBJECT

private slots:
    void clockSetBack_undoesTheRolloverItShowsWasNeverDue_data();
    void clockSetBack_undoesTheRolloverItShowsWasNeverDue();
    void clockSetBack_withNoRolloverToUndo_startsNoPeriod();
    void brokenFile_isReportedOnceAndNeverTouchesTheCount_data();
    void brokenFile_isReportedOnceAndNeverTouchesTheCount();
    void unwritableFile_keepsItsRowsUntilItCanBeWritten();
    void fileHeldAtStart_isReadOnceFree_data();
    void fileHeldAtStart_isReadOnceFree();
    void oldPeriods_areFoldedAtStart();
    void largeFileAtStart_isCompactedAsTheRunningProgramWould_data();
    void largeFileAtStart_isCompactedAsTheRunningProgramWould();
    void yearOnlineDayAndNight_keepsTheFileReadable();
    void fileGoneWhileRunning_isReportedOnceAndBegunAgain();
};

namespace {

void setDate(Run& run, CalendarDate d)
{
    run.clock.date = d;
    run.wall.day = d.day;
    run.wall.month = d.month;
    run.wall.year = d.year;
}

} // namespace

void TestSessionLedgerFile::clockSetBack_undoesTheRolloverItShowsWasNeverDue_data()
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
void TestSessionLedgerFile::clockSetBack_undoesTheRolloverItShowsWasNeverDue()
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
void TestSessionLedgerFile::clockSetBack_withNoRolloverToUndo_startsNoPeriod()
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

void TestSessionLedgerFile::brokenFile_isReportedOnceAndNeverTouchesTheCount_data()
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

void TestSessionLedgerFile::brokenFile_isReportedOnceAndNeverTouchesTheCount()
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

void TestSessionLedgerFile::unwritableFile_keepsItsRowsUntilItCanBeWritten()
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

void TestSessionLedgerFile::fileHeldAtStart_isReadOnceFree_data()
{
    QTest::addColumn<bool>("newPeriod");
    QTest::newRow("same period") << false;
    QTest::newRow("a new period while held") << true;
}

// Held by a backup or an editor at start (a sharing violation): no history
// turned off, no file set aside; the rows wait, and once the file is free
// it is read first, a session a kill left open closed, and every period
// adds up to what the store held.
void TestSessionLedgerFile::fileHeldAtStart_isReadOnceFree()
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

void TestSessionLedgerFile::oldPeriods_areFoldedAtStart()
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

void TestSessionLedgerFile::largeFileAtStart_isCompactedAsTheRunningProgramWould_data()
{
    QTest::addColumn<int>("periods");
    QTest::addColumn<int>("megabytes");
    QTest::newRow("under the bound, one period") << 1 << 5;
    QTest::newRow("under the bound, three periods") << 3 << 7;
    QTest::newRow("over the bound, one period") << 1 << 9;
    QTest::newRow("over the bound, three periods") << 3 << 9;
}

// Short sessions, as a flapping line leaves them, until the file is that
// long. Under the running program's bound a start keeps every row; over it,
// the start brings the file down to the running program's target and no
// further, every period's sum exact.
void TestSessionLedgerFile::largeFileAtStart_isCompactedAsTheRunningProgramWould()
{
    QFETCH(int, periods);
    QFETCH(int, megabytes);
    std::vector<LedgerRow> rows;
    std::size_t bytes = std::strlen(Ledger::Header) + 1;
    const std::size_t wanted = static_cast<std::size_t>(megabytes) << 20;
    const std::size_t perPeriod = wanted / static_cast<std::size_t>(periods);
    for (int p = 0; p < periods; ++p) {
        LedgerRow opening;
        opening.period = "2026-0" + std::to_string(p + 1) + "-01";
        opening.kind = LedgerRow::Kind::Rollover;
        opening.start = opening.end = opening.period + "T00:00:00+02:00";
        rows.push_back(opening);
        bytes += Ledger::csvLine(opening).size();
        std::int64_t used = 0;
        for (int s = 0; bytes < perPeriod * static_cast<std::size_t>(p + 1); ++s) {
            LedgerRow session;
            session.period = opening.period;
            session.start = opening.period + "T" + std::to_string(10 + s / 3600 % 10) + ":00:00+02:00";
            session.end = session.start;
            session.seconds = 1 + s % 50;
            session.connection = "Mobile broadband " + std::to_string(s % 7);
            session.ended = LedgerRow::End::Dropped;
            session.usedBefore = used;
            used += session.seconds;
            session.usedAfter = used;
            rows.push_back(session);
            bytes += Ledger::csvLine(session).size();
        }
    }
    MemoryLedgerFile file;
    file.exists = true;
    file.text = Ledger::fileText(rows);
    const std::vector<Ledger::Period> before = Ledger::periods(rows);

    HandLedgerClock wall;
    std::vector<std::string> reports;
    SessionLedger ledger(file, wall, [] { return std::string("ppp0"); },
                         [&reports](const std::string& text) { reports.push_back(text); });
    ledger.open();
    QVERIFY(reports.empty());
    QCOMPARE(ledger.periodUsed(), before.back().used);
    const Ledger::ReadResult read = rowsOf(file);
    QVERIFY(read.ok);
    const std::vector<Ledger::Period> after = Ledger::periods(read.rows);
    QCOMPARE(after.size(), before.size());
    for (std::size_t p = 0; p < after.size(); ++p)
        QCOMPARE(after[p].used, before[p].used);
    if (bytes < Ledger::CompactAtBytes) {
        QCOMPARE(read.rows.size(), rows.size());
        QVERIFY(read.rows == rows);
        return;
    }
    QVERIFY2(file.text.size() <= Ledger::CompactToBytes, qPrintable(QString::number(file.text.size())));
    QVERIFY2(file.text.size() + 2 * Ledger::MaxLineBytes > Ledger::CompactToBytes,
             qPrintable(QString::number(file.text.size())));
    // What stays row by row is the file's latest rows, as they were.
    QVERIFY(std::equal(read.rows.end() - 1000, read.rows.end(), rows.end() - 1000));
}

// A window left running a year, online without a break: a checkpoint line
// every 30 s, one session a (28-day) month, a new period at each.
void TestSessionLedgerFile::yearOnlineDayAndNight_keepsTheFileReadable()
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

void TestSessionLedgerFile::fileGoneWhileRunning_isReportedOnceAndBegunAgain()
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

QTEST_APPLESS_MAIN(TestSessionLedgerFile)
#include "tst_SessionLedgerFile.moc"
