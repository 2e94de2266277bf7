#include "Fakes.h"
#include "UsageMeter.h"

#include <QDate>
#include <QTest>

// The account-period rollover on a memory store, with any day set.
class TestRollover : public QObject {
    Q_OBJECT
private slots:
    void table_data();
    void table();
    void datedStarts_data();
    void datedStarts();
    void fieldsTakeTheReadsAndToday();
    void unreadableTexts_keepEarlierFields();
    void unreadPeriodKey_startsNoPeriodAndIsToldOnce_data();
    void unreadPeriodKey_startsNoPeriodAndIsToldOnce();
    void unreadMonth_setupSaveMakesItThisMonth();
    void failedSave_isSkippedAndTheRestRun();
    void accountDayWalk_resetsOncePerPeriod();
    void calendarMonth_sameMonthOfALaterYear_savesNothing();
};

namespace {

// Replaces the whole store. An empty argument leaves its key out, which is how a row tests a
// missing entry. The used time starts at 5000, so a reset to 0 shows.
void setStore(MemoryStore& store, const QString& month, const QString& day, const QString& flag)
{
    store.values = {{"TimeEllapsed", "5000"}};
    if (!month.isEmpty())
        store.values["CurrentMonth"] = month.toStdString();
    if (!day.isEmpty())
        store.values["LastDay"] = day.toStdString();
    if (!flag.isEmpty())
        store.values["DayFlag"] = flag.toStdString();
}

QString savesOf(const MemoryStore& store)
{
    QStringList out;
    for (const auto& [key, text] : store.savesOfTheFive())
        out << QString::fromStdString(key + "=" + text);
    return out.join(QLatin1Char(' '));
}

} // namespace

void TestRollover::table_data()
{
    QTest::addColumn<QString>("storedMonth"); // empty: key absent
    QTest::addColumn<QString>("acctDay");
    QTest::addColumn<QString>("dayFlag");
    QTest::addColumn<int>("today");
    QTest::addColumn<int>("month");
    QTest::addColumn<QString>("saves");
    const QString reset = "TimeEllapsed=0 CurrentMonth=6 DayFlag=0";
    QTest::newRow("empty store: calendar reset") << "" << "" << "" << 15 << 6 << reset;
    QTest::newRow("1 calendar, new month") << "5" << "0" << "1" << 1 << 6 << reset;
    QTest::newRow("2 calendar, same month") << "6" << "0" << "0" << 30 << 6 << "";
    QTest::newRow("3 account day passed, flag 0") << "6" << "15" << "0" << 16 << 6 << "DayFlag=1 TimeEllapsed=0";
    QTest::newRow("4 new month on or before the day, flag 1") << "5" << "15" << "1" << 10 << 6
                                                             << "DayFlag=0 CurrentMonth=6";
    QTest::newRow("4 on the day itself") << "5" << "15" << "1" << 15 << 6 << "DayFlag=0 CurrentMonth=6";
    QTest::newRow("5 same month, on the day") << "6" << "15" << "0" << 15 << 6 << "";
    QTest::newRow("6 same month, past the day, flag 1") << "6" << "15" << "1" << 20 << 6 << "";
    QTest::newRow("6 flag 2 meets neither reset") << "6" << "15" << "2" << 20 << 6 << "";
    // May's period ended on the 15th with no check after it: the one that
    // began on the 16th starts at this check.
    QTest::newRow("7 new month, before the day, flag 0: a period began unseen")
        << "5" << "15" << "0" << 10 << 6 << "DayFlag=0 TimeEllapsed=0 CurrentMonth=6";
    QTest::newRow("8 new month, past the day: a period began unseen")
        << "5" << "15" << "1" << 20 << 6 << "DayFlag=1 TimeEllapsed=0 CurrentMonth=6";
    QTest::newRow("flag 2 counts as done: arms as 1 does") << "5" << "15" << "2" << 10 << 6
                                                           << "DayFlag=0 CurrentMonth=6";
    QTest::newRow("flag 2 a period further back: resets") << "4" << "15" << "2" << 10 << 6
                                                          << "DayFlag=0 TimeEllapsed=0 CurrentMonth=6";
    QTest::newRow("month 13 names no period: resets") << "13" << "15" << "1" << 10 << 6
                                                      << "DayFlag=0 TimeEllapsed=0 CurrentMonth=6";
    QTest::newRow("day outside 1-28 takes the same rows") << "6" << "31" << "0" << 30 << 6 << "";
    QTest::newRow("day not a number: no period checked") << "5" << "x" << "1" << 10 << 6 << "";
    QTest::newRow("month written 6.0 reads as 6") << "6.0" << "0" << "0" << 3 << 6 << "";
}

void TestRollover::table()
{
    QFETCH(QString, storedMonth);
    QFETCH(QString, acctDay);
    QFETCH(QString, dayFlag);
    QFETCH(int, today);
    QFETCH(int, month);
    Rig rig;
    setStore(rig.store, storedMonth, acctDay, dayFlag);
    rig.clock.date = {std::int16_t(today), std::int16_t(month)};
    UsageMeter meter(rig.window, rig.store, rig.probe, rig.clock, rig.alerts);
    meter.ChkDayMonth();
    // QTEST fetches the "saves" column itself, so that column has no QFETCH above.
    QTEST(savesOf(rig.store), "saves");
}

// Sequences of starts, each a run that checks, loads and exits on its date,
// the used time standing at 7200 s before each start (a day's use). A start
// is written "date used month flag", the figures as the store holds them
// after that run's exit.
void TestRollover::datedStarts_data()
{
    QTest::addColumn<int>("acctDay");
    QTest::addColumn<QString>("before"); // "month flag" before the first start
    QTest::addColumn<QStringList>("starts");

    // February has no 29th here, so the new period begins on 1 March. The stored month is 2 with
    // flag 0, so the check resets but leaves the flag at 0, and 29 March can reset again.
    QTest::newRow("account day 28, common year: March 1st resets")
        << 28 << "1 0"
        << QStringList{"2025-01-28 7200 1 0", "2025-01-29 0 1 1", "2025-02-01 7200 2 0", "2025-02-28 7200 2 0",
                       "2025-03-01 0 3 0", "2025-03-28 7200 3 0", "2025-03-29 0 3 1"};
    // Here 29 February is past the day and takes the reset with flag 1, so 1 March only clears the
    // flag and keeps the 7200.
    QTest::newRow("account day 28, leap year: the 29th resets")
        << 28 << "2 0" << QStringList{"2024-02-28 7200 2 0", "2024-02-29 0 2 1", "2024-03-01 7200 3 0"};
    // 28 February only arms the flag, as January's reset was done. 1 March finds it still 0 in a
    // new month and resets; 31 March is past day 30 and resets for the next period.
    QTest::newRow("account day 30 beyond February's end")
        << 30 << "1 1" << QStringList{"2025-02-28 7200 2 0", "2025-03-01 0 3 0", "2025-03-31 0 3 1"};
    QTest::newRow("account day 15, armed, next start past the following day")
        << 15 << "12 1" << QStringList{"2025-01-10 7200 1 0", "2025-02-20 0 2 1", "2025-02-25 7200 2 1",
                                       "2025-03-10 7200 3 0", "2025-03-16 0 3 1"};
    QTest::newRow("account day 15, reset done, next start past the following day")
        << 15 << "1 1" << QStringList{"2025-02-20 0 2 1", "2025-03-15 7200 3 0"};
    // Flag 1 in January covers the period up to 15 February. By 10 March the one begun on 16
    // February has gone unchecked, hence a reset with flag 0, then another on 16 March.
    QTest::newRow("account day 15, reset done, next start a month later before the day")
        << 15 << "1 1" << QStringList{"2025-03-10 0 3 0", "2025-03-16 0 3 1"};
    QTest::newRow("account day 15, pending reset found the same month (unchanged)")
        << 15 << "6 0" << QStringList{"2025-06-20 0 6 1", "2025-06-30 7200 6 1", "2025-07-15 7200 7 0"};
    // January has to count as the month right after December: 15 January keeps the time and only
    // arms the flag for the 16th.
    QTest::newRow("account day 15 across a year end")
        << 15 << "12 0" << QStringList{"2024-12-20 0 12 1", "2025-01-15 7200 1 0", "2025-01-16 0 1 1"};
    QTest::newRow("account day 15, a year end unseen")
        << 15 << "12 1" << QStringList{"2024-12-20 7200 12 1", "2025-01-20 0 1 1"};
    QTest::newRow("account day 1 across a year end")
        << 1 << "11 1"
        << QStringList{"2024-12-01 7200 12 0", "2024-12-02 0 12 1", "2025-01-01 7200 1 0", "2025-01-02 0 1 1"};
    // Only the month number is stored, so January 2026 looks like January 2025 and the time is
    // kept.
    QTest::newRow("calendar month across a year end; same month a year on kept")
        << 0 << "12 0" << QStringList{"2024-12-31 7200 12 0", "2025-01-01 0 1 0", "2026-01-05 7200 1 0"};
    // 5 July is before the day but in the stored month, so flag 1 stays and the time is not reset.
    QTest::newRow("clock set back within the period")
        << 10 << "7 1" << QStringList{"2024-07-05 7200 7 1"};
    // With 1 stored, December reads as eleven months on rather than one back. The 31st is also
    // past the day, so the time is reset and the flag set.
    QTest::newRow("clock set back over a year end: a later month to the store")
        << 15 << "1 0" << QStringList{"2024-12-31 0 12 1"};
}

void TestRollover::datedStarts()
{
    QFETCH(int, acctDay);
    QFETCH(QString, before);
    QFETCH(QStringList, starts);
    Rig rig;
    rig.store.values = {{"LastDay", std::to_string(acctDay)},
                        {"CurrentMonth", before.section(QLatin1Char(' '), 0, 0).toStdString()},
                        {"DayFlag", before.section(QLatin1Char(' '), 1, 1).toStdString()}};
    for (const QString& start : starts) {
        const QStringList f = start.split(QLatin1Char(' '));
        const QDate d = QDate::fromString(f[0], Qt::ISODate);
        // Put back before each start, so a 0 afterwards comes from this start's own check and not
        // from an earlier one.
        rig.store.values["TimeEllapsed"] = "7200";
        rig.clock.date = {std::int16_t(d.day()), std::int16_t(d.month()), std::int16_t(d.year())};
        // A new meter for each start: nothing held in memory may carry over, just as when the
        // program is run again.
        UsageMeter meter(rig.window, rig.store, rig.probe, rig.clock, rig.alerts);
        // The check has to come before GetSettings, which then loads the time that the check may
        // have reset; Form_Unload finally writes the figures back.
        meter.ChkDayMonth();
        meter.GetSettings();
        QVERIFY2(meter.state().Elapsed == f[1].toInt(), qPrintable(start));
        meter.Form_Unload();
        const QString got = QString::fromStdString(rig.store.values["TimeEllapsed"] + " "
                                                   + rig.store.values["CurrentMonth"] + " "
                                                   + rig.store.values["DayFlag"]);
        // The date is put in front again so that the whole text can be compared with the start as
        // written, and a failure shows the date with the figures.
        QCOMPARE(f[0] + QLatin1Char(' ') + got, start);
    }
}

void TestRollover::fieldsTakeTheReadsAndToday()
{
    Rig rig;
    // Row 4 of the table: the check saves CurrentMonth=6 and DayFlag=0, while the fields keep the
    // 5 and 1 it read.
    setStore(rig.store, "5", "15", "1");
    rig.clock.date = {10, 6};
    UsageMeter meter(rig.window, rig.store, rig.probe, rig.clock, rig.alerts);
    meter.ChkDayMonth();
    const UsageState& s = meter.state();
    QCOMPARE(int(s.StoredMonth), 5); // the read, not the month just saved
    QCOMPARE(int(s.AcctDay), 15);
    QCOMPARE(int(s.DayFlag), 1);
    QCOMPARE(int(s.ThisDay), 10);
    QCOMPARE(int(s.ThisMonth), 6);
    QCOMPARE(s.Elapsed, 0); // the used time in memory is not the check's
}

void TestRollover::unreadableTexts_keepEarlierFields()
{
    Rig rig;
    // The first check gives the fields known values, which the second must then leave alone.
    setStore(rig.store, "6", "15", "1");
    UsageMeter meter(rig.window, rig.store, rig.probe, rig.clock, rig.alerts);
    meter.ChkDayMonth();
    // Three kinds of bad text: a word, a number too big for 16 bits (the limit is 32767) and an
    // empty string.
    rig.store.values = {{"CurrentMonth", "junk"}, {"LastDay", "99999"}, {"DayFlag", ""}};
    meter.ChkDayMonth();
    QCOMPARE(int(meter.state().StoredMonth), 6);
    QCOMPARE(int(meter.state().AcctDay), 15);
    QCOMPARE(int(meter.state().DayFlag), 1);
}

// A month, day or flag that does not read (a hand-edited text; the empty
// text the registry gives for a number, a list or an overlong value) is no
// new period: a whole run, started twice, saves none of the five keys and
// says so once.
void TestRollover::unreadPeriodKey_startsNoPeriodAndIsToldOnce_data()
{
    QTest::addColumn<QString>("storedMonth");
    QTest::addColumn<QString>("acctDay");
    QTest::addColumn<QString>("dayFlag");
    QTest::addColumn<QString>("unreadKey");
    QTest::newRow("month a word, calendar month") << "abc" << "0" << "0" << "CurrentMonth";
    QTest::newRow("month no text, calendar month") << "" << "0" << "0" << "CurrentMonth";
    QTest::newRow("month unexpanded, account day") << "%ALLOW%" << "15" << "1" << "CurrentMonth";
    QTest::newRow("month no text, account day") << "" << "15" << "0" << "CurrentMonth";
    QTest::newRow("day a word") << "5" << "x" << "1" << "LastDay";
    QTest::newRow("flag no text") << "5" << "15" << "" << "DayFlag";
}

void TestRollover::unreadPeriodKey_startsNoPeriodAndIsToldOnce()
{
    QFETCH(QString, storedMonth);
    QFETCH(QString, acctDay);
    QFETCH(QString, dayFlag);
    QFETCH(QString, unreadKey);
    Rig rig;
    rig.store.values = {{"TimeAllowance", "54000"}, {"TimeEllapsed", "5000"}, {"CurrentMonth", storedMonth.toStdString()},
                        {"LastDay", acctDay.toStdString()}, {"DayFlag", dayFlag.toStdString()}};
    rig.clock.date = {20, 6}; // every row would start a period, read as 0
    for (int run = 0; run < 2; ++run) {
        UsageMeter meter(rig.window, rig.store, rig.probe, rig.clock, rig.alerts);
        meter.ChkDayMonth();
        meter.GetSettings();
        QCOMPARE(meter.state().Elapsed, 5000);
        meter.ChkDayMonth();
        meter.GetSettings();
        meter.Form_Unload();
    }
    // The close saves the figures as they stood, and nothing of the period.
    for (const auto& [key, text] : rig.store.savesOfTheFive())
        QVERIFY2(key == "TimeAllowance" || (key == "TimeEllapsed" && text == "5000"), savesOf(rig.store).toUtf8());
    QCOMPARE(rig.store.values["TimeEllapsed"], std::string("5000"));
    QCOMPARE(rig.store.values["CurrentMonth"], storedMonth.toStdString());
    // Once a run, naming the key.
    QCOMPARE(int(rig.window.troubles.size()), 2);
    QVERIFY2(rig.window.troubles[0].find(unreadKey.toStdString()) != std::string::npos, rig.window.troubles[0].c_str());
    QCOMPARE(rig.window.troubles[0], rig.window.troubles[1]);
}

void TestRollover::unreadMonth_setupSaveMakesItThisMonth()
{
    Rig rig;
    rig.store.values = {{"TimeEllapsed", "5000"}, {"CurrentMonth", "abc"}, {"LastDay", "0"}, {"DayFlag", "0"}};
    rig.clock.date = {20, 6};
    UsageMeter meter(rig.window, rig.store, rig.probe, rig.clock, rig.alerts);
    meter.ChkDayMonth();
    meter.GetSettings();
    meter.CmdSetup_Click();
    meter.CmdSave_Click();
    QCOMPARE(rig.store.values["CurrentMonth"], std::string("6"));
    QCOMPARE(rig.store.values["TimeEllapsed"], std::string("5000"));
    // A month read again starts nothing either.
    meter.ChkDayMonth();
    QCOMPARE(rig.store.values["TimeEllapsed"], std::string("5000"));
}

void TestRollover::failedSave_isSkippedAndTheRestRun()
{
    Rig rig;
    rig.store.failSaves = true;
    UsageMeter meter(rig.window, rig.store, rig.probe, rig.clock, rig.alerts);
    meter.ChkDayMonth(); // row 1 on an empty store; no save lands
    QVERIFY(rig.store.saves.empty());
    // This test sets no date; the 6 comes from the date the rig's clock starts with.
    QCOMPARE(int(meter.state().ThisMonth), 6);
    // The texts that did not land are still what the program goes by...
    meter.GetSettings();
    QCOMPARE(meter.state().Elapsed, 0);
    // ...and reach the store once it takes saves again.
    rig.store.failSaves = false;
    meter.Form_Unload();
    QCOMPARE(rig.store.values["DayFlag"], std::string("0"));
    QCOMPARE(rig.store.values["CurrentMonth"], std::string("6"));
}

// Account day 15: the reset comes once each period, the first check after
// the 15th; used time grows between the checks.
void TestRollover::accountDayWalk_resetsOncePerPeriod()
{
    Rig rig;
    rig.store.values = {{"LastDay", "15"}, {"DayFlag", "0"}, {"CurrentMonth", "6"}};
    UsageMeter meter(rig.window, rig.store, rig.probe, rig.clock, rig.alerts);
    // One check: the date to set and the three texts expected in the store after it. The steps
    // build on each other, as the flag and month left by one decide what the next does, so their
    // order matters.
    struct Step {
        std::int16_t day, month;
        const char* usedAfter;
        const char* flag;
        const char* storedMonth;
    };
    const Step walk[] = {
        {10, 6, "900", "0", "6"}, // before the day: nothing
        {16, 6, "0", "1", "6"},   // after it: reset, done for this period
        {20, 6, "900", "1", "6"}, // nothing more this month
        {10, 7, "900", "0", "7"}, // new month on or before the day: armed
        {15, 7, "900", "0", "7"},
        {16, 7, "0", "1", "7"},   // reset again
    };
    // Unlike datedStarts, one meter lives through the whole walk, so the check must read the date
    // and the store afresh each time.
    for (const Step& s : walk) {
        // Stands for time used since the last check; a 0 after the check can then only be its
        // reset.
        rig.store.values["TimeEllapsed"] = "900";
        rig.clock.date = {s.day, s.month};
        meter.ChkDayMonth();
        const QByteArray where = QByteArray::number(s.day) + "/" + QByteArray::number(s.month);
        QVERIFY2(rig.store.values["TimeEllapsed"] == s.usedAfter, where);
        QVERIFY2(rig.store.values["DayFlag"] == s.flag, where);
        QVERIFY2(rig.store.values["CurrentMonth"] == s.storedMonth, where);
    }
}

void TestRollover::calendarMonth_sameMonthOfALaterYear_savesNothing()
{
    Rig rig;
    // Last checked in June 2025; the store keeps no year, so 2 June 2026 looks the same.
    rig.store.values = {{"LastDay", "0"}, {"CurrentMonth", "6"}, {"TimeEllapsed", "900"}};
    rig.clock.date = {2, 6, 2026};
    UsageMeter meter(rig.window, rig.store, rig.probe, rig.clock, rig.alerts);
    meter.ChkDayMonth();
    QVERIFY(rig.store.savesOfTheFive().empty());
}

QTEST_APPLESS_MAIN(TestRollover)
#include "tst_Rollover.moc"
