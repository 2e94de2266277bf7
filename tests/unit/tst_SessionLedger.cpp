#include "SessionLedgerRun.h"

#include <QTest>

// The history as the rules feed it: one row per session, setup change and
// new period, each period adding up to the stored used time, and a kill
// against a count that goes on as without it.
class TestSessionLedger : public QObject {
    Q_OBJECT

private slots:
    void sessionsAndCorrections_addUpToTheStoredUsedTime();
    void kill_losesAtMostTheCheckpointInterval_data();
    void kill_losesAtMostTheCheckpointInterval();
    void setupAndRollover_areRowsOfTheirOwn();
    void setupOpenedInANewPeriod_rollsOverBeforeTheEntry();
    void setupSavedDuringASession_keepsThePeriodsSum_data();
    void setupSavedDuringASession_keepsThePeriodsSum();
    void setupSavedAfterASession_keepsWhatTheCountHolds_data();
    void setupSavedAfterASession_keepsWhatTheCountHolds();
    void desktopSessionEnd_endsTheSessionAsALogOut();
    void sessionAcrossASleep_endsWhereItsSecondsEnd_data();
    void sessionAcrossASleep_endsWhereItsSecondsEnd();
    void anotherLinkInItsPlace_isASessionOfItsOwn();
    void timeAdded_isARowOfItsOwnThatUsesNoTime();
};

void TestSessionLedger::sessionsAndCorrections_addUpToTheStoredUsedTime()
{
    MemoryStore store;
    // CurrentMonth matches the June date a Run starts with by default, so start-up finds no new
    // month and adds no rollover row.
    store.values = {{"TimeEllapsed", "600"}, {"CurrentMonth", "6"}};
    MemoryLedgerFile file;
    {
        Run run(store, &file);
        run.online(95);
        run.drop();
        // The comma and the quotes are characters that a comma-separated row has to escape; the
        // name must come back whole from the parsed row.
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
    // The correction holds only the gap: 1000 now stored, less the 735 (600 + 95 + 40) that the
    // rows add up to.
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
    // The row may lag behind the true session by less than one checkpoint interval, but it must
    // not run ahead of it.
    QVERIFY(secs - left.rows[0].seconds < UsageMeter::CheckpointSecs);
    QVERIFY(left.rows[0].seconds <= secs);

    Run next(store, &file);
    const Ledger::ReadResult read = rowsOf(file);
    QCOMPARE(read.rows.size(), std::size_t{1});
    // The next start finds the row still open and closes it as killed with the seconds it had; no
    // time is made up for what came after the last checkpoint.
    QVERIFY(read.rows[0].ended == LedgerRow::End::Killed);
    QCOMPARE(read.rows[0].seconds, left.rows[0].seconds);
    // The history lost what the count lost, not more: no correction was needed.
    QCOMPARE(lastPeriodUsed(file), stored(store));
    // With one line for one row, the start has left no outdated checkpoint line of the session
    // behind.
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
        // Field 1 is the used time in hours, so 2 is saved as 7200 seconds. The entry replaces the
        // 50 seconds counted so far instead of adding to them, and the 10 that follow give 7210.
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
    // The run goes on from the 5th to the 15th without a restart, so no start-up check sees the
    // new date and opening the panel is the first to notice it.
    run.clock.date = {15, 6, 2026};
    run.wall.day = 15;
    run.meter->CmdSetup_Click();
    QCOMPARE(stored(store), std::int64_t{0});
    run.window.fields[1] = "1";
    run.window.fields[2] = "10";
    run.meter->CmdSave_Click();
    QCOMPARE(stored(store), std::int64_t{3600});
    const Ledger::ReadResult read = rowsOf(file);
    // Row 0 is the correction for the 900 seconds that the new history first met.
    QCOMPARE(read.rows.size(), std::size_t{3});
    QVERIFY(read.rows[1].kind == LedgerRow::Kind::Rollover);
    QCOMPARE(read.rows[1].usedBefore, std::int64_t{900});
    QCOMPARE(read.rows[1].period, std::string("2026-06-11"));
    QVERIFY(read.rows[2].kind == LedgerRow::Kind::Setup);
    QCOMPARE(read.rows[2].usedBefore, std::int64_t{0});
    QCOMPARE(read.rows[2].usedAfter, std::int64_t{3600});
    QCOMPARE(lastPeriodUsed(file), std::int64_t{3600});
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

void TestSessionLedger::setupSavedAfterASession_keepsWhatTheCountHolds_data()
{
    QTest::addColumn<QString>("entered"); // the used-time field at Update; empty: as it was filled
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("setupRows");
    QTest::newRow("untouched keeps the session") << QString() << 639 << 0;
    QTest::newRow("typed over, the entry wins") << "1.0" << 3600 << 1;
    QTest::newRow("emptied, the time is cleared") << "0" << 0 << 1;
}

// The panel opened offline at 600 s, a session of 39 s ran and dropped while
// it stood open, then Update: a field the user left as it was filled means
// the used time the count holds now, not the figure it was filled from.
void TestSessionLedger::setupSavedAfterASession_keepsWhatTheCountHolds()
{
    QFETCH(QString, entered);
    QFETCH(int, stored);
    QFETCH(int, setupRows);
    MemoryStore store;
    store.values = {{"TimeEllapsed", "600"}, {"CurrentMonth", "6"}};
    MemoryLedgerFile file;
    Run run(store, &file);
    run.meter->CmdSetup_Click();
    QCOMPARE(run.window.fields[1], std::string("0.2"));
    run.online(39);
    run.drop();
    QCOMPARE(::stored(store), std::int64_t{639});
    if (!entered.isNull())
        run.window.fields[1] = entered.toStdString();
    run.meter->CmdSave_Click();
    QCOMPARE(::stored(store), std::int64_t{stored});
    run.close();
    const Ledger::ReadResult read = rowsOf(file);
    QVERIFY(read.ok);
    int setups = 0;
    for (const LedgerRow& r : read.rows)
        setups += r.kind == LedgerRow::Kind::Setup;
    QCOMPARE(setups, setupRows);
    QCOMPARE(lastPeriodUsed(file), std::int64_t{stored});
}

void TestSessionLedger::sessionAcrossASleep_endsWhereItsSecondsEnd_data()
{
    QTest::addColumn<int>("upAfterWake"); // running ticks after the wake that see the link up
    QTest::addColumn<QString>("end");
    QTest::addColumn<int>("seconds");
    // Up at 10:00:00; asleep at 10:00:06 for an hour.
    QTest::newRow("gone at the wake: ends at the sleep") << 0 << "T10:00:06" << 5;
    QTest::newRow("seen up after the wake: ends at its drop") << 3 << "T11:00:09" << 8;
}

void TestSessionLedger::sessionAcrossASleep_endsWhereItsSecondsEnd()
{
    QFETCH(int, upAfterWake);
    QFETCH(QString, end);
    QFETCH(int, seconds);
    MemoryStore store;
    store.values = {{"TimeEllapsed", "0"}, {"CurrentMonth", "6"}};
    MemoryLedgerFile file;
    Run run(store, &file);
    run.wall.seconds = 36000;
    run.online(4);
    run.wall.seconds = 36006;
    run.clock.ms += 1000;
    run.meter->machineSleeps();
    run.wall.seconds += 3600;
    run.clock.ms += 3'600'000;
    run.meter->machineWakes();
    for (int s = 0; s < upAfterWake; ++s) {
        run.clock.ms += 1000;
        run.wall.seconds += 1;
        run.tick({T::True, T::True, T::True});
    }
    run.drop();
    const Ledger::ReadResult read = rowsOf(file);
    QVERIFY(read.ok);
    QCOMPARE(read.rows.size(), std::size_t{1});
    QCOMPARE(read.rows[0].start, std::string("2026-06-15T10:00:00+02:00"));
    QCOMPARE(read.rows[0].end, "2026-06-15" + end.toStdString() + "+02:00");
    QCOMPARE(read.rows[0].seconds, std::int64_t{seconds});
    QVERIFY(read.rows[0].ended == LedgerRow::End::Dropped);
}

// Two chosen links up; the first drops while the second stays: the first's
// session ends at that tick, and the second is counted from the next one as
// a session of its own, its row naming it.
void TestSessionLedger::anotherLinkInItsPlace_isASessionOfItsOwn()
{
    MemoryStore store;
    store.values = {{"TimeEllapsed", "100"}, {"CurrentMonth", "6"}};
    MemoryLedgerFile file;
    Run run(store, &file);
    run.probe.name = run.probe.link = "ppp0";
    run.online(10);
    run.probe.name = run.probe.link = "ppp1";
    run.clock.ms += 1000;
    run.tick({T::True, T::True, T::True});
    QCOMPARE(run.meter->online(), std::int16_t{0});
    QCOMPARE(::stored(store), std::int64_t{110});
    run.online(5);
    run.drop();
    const Ledger::ReadResult read = rowsOf(file);
    QVERIFY(read.ok);
    std::vector<std::string> sessions;
    for (const LedgerRow& r : read.rows)
        if (r.kind == LedgerRow::Kind::Session)
            sessions.push_back(r.connection + " " + std::to_string(r.seconds) + " " + Ledger::endName(r.ended));
    QCOMPARE(sessions, (std::vector<std::string>{"ppp0 10 dropped", "ppp1 5 dropped"}));
    QCOMPARE(::stored(store), std::int64_t{115});
    QCOMPARE(lastPeriodUsed(file), std::int64_t{115});
}

// Each addition and correction is a row of its own with the seconds and the
// period's allowance after it; the period's rows still add up to the used
// time, through a restart that reads them back and a session after them.
void TestSessionLedger::timeAdded_isARowOfItsOwnThatUsesNoTime()
{
    MemoryStore store;
    store.values = {{"TimeAllowance", "54000"}, {"TimeEllapsed", "0"}, {"CurrentMonth", "6"}};
    MemoryLedgerFile file;
    {
        Run run(store, &file);
        run.online(50);
        run.drop();
        QCOMPARE(run.meter->addTime(7200).refusal, AddedTime::Refusal::None);
        QCOMPARE(run.meter->addTime(-1800).refusal, AddedTime::Refusal::None);
        QCOMPARE(run.meter->addTime(-99999).refusal, AddedTime::Refusal::BelowZero);
        run.close();
    }
    {
        // A restart reads the rows back: no correction, and the next session goes on from 50.
        Run again(store, &file);
        again.online(10);
        again.drop();
        again.close();
    }
    const Ledger::ReadResult read = rowsOf(file);
    QVERIFY(read.ok);
    using K = LedgerRow::Kind;
    std::vector<K> kinds;
    for (const LedgerRow& r : read.rows)
        kinds.push_back(r.kind);
    QVERIFY(kinds == (std::vector<K>{K::Session, K::Added, K::Added, K::Session}));
    QCOMPARE(read.rows[1].seconds, std::int64_t{7200});
    QCOMPARE(read.rows[1].usedAfter, std::int64_t{61200});
    QCOMPARE(read.rows[2].seconds, std::int64_t{-1800});
    QCOMPARE(read.rows[2].usedBefore, std::int64_t{61200});
    QCOMPARE(read.rows[2].usedAfter, std::int64_t{59400});
    QCOMPARE(lastPeriodUsed(file), std::int64_t{60});
    QCOMPARE(stored(store), std::int64_t{60});
    // The next period: the added time ends with the old one, in a row of its
    // own before the rollover, and the new period starts without it.
    {
        Run july(store, &file, {2, 7, 2026});
        QCOMPARE(july.meter->state().Added, 0);
        july.close();
    }
    const Ledger::ReadResult after = rowsOf(file);
    QVERIFY(after.ok);
    QCOMPARE(after.rows.size(), std::size_t{6});
    QCOMPARE(after.rows[4].kind, K::Added);
    QCOMPARE(after.rows[4].period, read.rows[0].period);
    QCOMPARE(after.rows[4].seconds, std::int64_t{-5400});
    QCOMPARE(after.rows[4].usedAfter, std::int64_t{54000});
    QCOMPARE(after.rows[5].kind, K::Rollover);
    QCOMPARE(after.rows[5].usedBefore, std::int64_t{60});
    // The CSV export names the kind, and the file reads back as written.
    QVERIFY(Ledger::csvLine(read.rows[1]).find(",added,") != std::string::npos);
    QCOMPARE(Ledger::read(Ledger::fileText(read.rows)).rows, read.rows);
}

void TestSessionLedger::desktopSessionEnd_endsTheSessionAsALogOut()
{
    MemoryStore store;
    store.values = {{"TimeEllapsed", "0"}, {"CurrentMonth", "6"}};
    MemoryLedgerFile file;
    Run run(store, &file);
    run.online(12);
    // Has to come before close(), which ends the session; without it the row would say Closed, as
    // in the first test.
    run.meter->logDesktopSessionEnding();
    run.close();
    const Ledger::ReadResult read = rowsOf(file);
    QCOMPARE(read.rows.size(), std::size_t{1});
    QVERIFY(read.rows[0].ended == LedgerRow::End::LoggedOut);
    QCOMPARE(read.rows[0].seconds, stored(store));
}

QTEST_APPLESS_MAIN(TestSessionLedger)
#include "tst_SessionLedger.moc"
