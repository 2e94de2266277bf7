/*
 * Checks how GetSettings turns the stored texts into allowance, used time, balance and the shown
 * state, and how CalcTime splits seconds. A test fills the store of a Rig, builds a UsageMeter on
 * the Rig's fakes and compares the meter's state and the fake window with the expected figures.
 * The meter keeps its values between loads, so what an unreadable text leads to depends on whether
 * a good one was loaded before it.
 */
#include "Fakes.h"
#include "UsageMeter.h"

#include <QTest>

#include <limits>

// Loading the figures from the store and showing them.
class TestSettingsLoad : public QObject {
    Q_OBJECT
private slots:
    void load_data();
    void load();
    void unreadableText_keepsTheEarlierValue_data();
    void unreadableText_keepsTheEarlierValue();
    void commaWrittenUnderAnotherLocale_readsTheSame();
    void load_leavesSessionCaptionAndStoreAlone();
    void calcTime_data();
    void calcTime();
};

void TestSettingsLoad::load_data()
{
    QTest::addColumn<QString>("allowance"); // empty: key absent
    QTest::addColumn<QString>("elapsed");
    QTest::addColumn<int>("wantAllowance");
    QTest::addColumn<int>("wantElapsed");
    QTest::addColumn<int>("wantBalance");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("time");
    QTest::newRow("empty store") << "" << "" << 54000 << 0 << 54000 << "Online time left" << "15:00:00";
    QTest::newRow("used equals allowance counts as exceeded") << "54000" << "54000" << 54000 << 54000 << 0
                                                              << "Time Exceeded" << "00:00:00";
    // The balance is a positive amount in both directions; the state text alone tells 61 seconds
    // over from 61 seconds left.
    QTest::newRow("61 s over") << "54000" << "54061" << 54000 << 54061 << 61 << "Time Exceeded" << "00:01:01";
    QTest::newRow("allowance 0") << "0" << "" << 0 << 0 << 0 << "Time Exceeded" << "00:00:00";
    // A fresh meter has 0 as its earlier value, and the unreadable word leaves that in place. The
    // default of 54000 stands in only for an absent key.
    QTest::newRow("allowance not a number at start") << "lots" << "600" << 0 << 600 << 600 << "Time Exceeded"
                                                    << "00:10:00";
    QTest::newRow("3.6 rounds to 4") << "" << "3.6" << 54000 << 4 << 53996 << "Online time left" << "14:59:56";
    // Halves go to the even neighbour, so 2.5 gives 2 rather than 3.
    QTest::newRow("2.5 rounds to 2") << "" << "2.5" << 54000 << 2 << 53998 << "Online time left" << "14:59:58";
    // The true difference, 4294967295, does not fit in 32 bits and is held at 2147483647, which is
    // 596523 h, 14 min and 7 s.
    QTest::newRow("difference beyond 32 bits stops at the edge")
        << "-2147483648" << "2147483647" << std::numeric_limits<int>::min() << 2147483647 << 2147483647
        << "Time Exceeded" << "596523:14:07";
}

void TestSettingsLoad::load()
{
    QFETCH(QString, allowance);
    QFETCH(QString, elapsed);
    Rig rig;
    if (!allowance.isEmpty())
        rig.store.values["TimeAllowance"] = allowance.toStdString();
    if (!elapsed.isEmpty())
        rig.store.values["TimeEllapsed"] = elapsed.toStdString();
    UsageMeter meter(rig.window, rig.store, rig.probe, rig.clock, rig.alerts);
    meter.GetSettings();

    QTEST(meter.state().Allowance, "wantAllowance");
    QTEST(meter.state().Elapsed, "wantElapsed");
    QTEST(meter.state().Balance, "wantBalance");
    QTEST(QString::fromStdString(rig.window.state), "state");
    QTEST(QString::fromStdString(rig.window.time), "time");
}

void TestSettingsLoad::unreadableText_keepsTheEarlierValue_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    QTest::newRow("allowance word") << "TimeAllowance" << "abc";
    // Unlike in load_data, the empty text is really stored here: the key is present but holds
    // nothing, so the earlier value applies and not the default.
    QTest::newRow("allowance empty") << "TimeAllowance" << "";
    QTest::newRow("used beyond 32 bits") << "TimeEllapsed" << "9999999999";
    QTest::newRow("used NaN") << "TimeEllapsed" << "NaN";
    QTest::newRow("day 40000") << "LastDay" << "40000";
    QTest::newRow("day empty") << "LastDay" << "";
}

void TestSettingsLoad::unreadableText_keepsTheEarlierValue()
{
    QFETCH(QString, key);
    QFETCH(QString, text);
    Rig rig;
    rig.store.values = {{"TimeAllowance", "36000"}, {"TimeEllapsed", "600"}, {"LastDay", "15"}};
    UsageMeter meter(rig.window, rig.store, rig.probe, rig.clock, rig.alerts);
    meter.GetSettings();
    rig.store.values[key.toStdString()] = text.toStdString();
    // The second load on the same meter is the point: the first one set 36000, 600 and 15, and the
    // bad text must leave all three, and so the balance of 36000 - 600 = 35400, as they were.
    meter.GetSettings();

    QCOMPARE(meter.state().Allowance, 36000);
    QCOMPARE(meter.state().Elapsed, 600);
    QCOMPARE(int(meter.state().AcctDay), 15);
    QCOMPARE(meter.state().Balance, 35400);
}

void TestSettingsLoad::commaWrittenUnderAnotherLocale_readsTheSame()
{
    for (const char* decimal : {".", ","}) {
        Rig rig;
        rig.store.values = {{"TimeAllowance", "3600.4"}, {"TimeEllapsed", "3,6"}};
        UsageMeter meter(rig.window, rig.store, rig.probe, rig.clock, rig.alerts, decimal);
        meter.GetSettings();
        // The point in 3600.4 is understood under both decimal marks. The used time 3,6 rounds to
        // 4 where the comma is the mark; otherwise it can't be read and the fresh meter's 0 stays.
        QCOMPARE(meter.state().Allowance, 3600);
        // A comma is only a decimal mark where the locale says so.
        QCOMPARE(meter.state().Elapsed, std::string(decimal) == "," ? 4 : 0);
    }
}

void TestSettingsLoad::load_leavesSessionCaptionAndStoreAlone()
{
    Rig rig;
    UsageMeter meter(rig.window, rig.store, rig.probe, rig.clock, rig.alerts);
    // Planted values that this store would not lead to, so a load that touched the session or its
    // text would show.
    meter.state().SessionSecs = 42;
    meter.state().TimeText = "01:02:03";
    rig.window.caption = "before";
    meter.GetSettings();
    QCOMPARE(meter.state().SessionSecs, 42);
    QCOMPARE(meter.state().TimeText, std::string("01:02:03"));
    QCOMPARE(rig.window.caption, std::string("before"));
    QVERIFY(rig.store.saves.empty());
}

void TestSettingsLoad::calcTime_data()
{
    QTest::addColumn<int>("secs");
    QTest::addColumn<int>("h");
    QTest::addColumn<int>("m");
    QTest::addColumn<int>("s");
    QTest::newRow("3661") << 3661 << 1 << 1 << 1;
    QTest::newRow("100 hours") << 360000 << 100 << 0 << 0;
    QTest::newRow("59") << 59 << 0 << 0 << 59;
    // For negative seconds the minutes are not reduced by the hours: -3661 / 60, cut toward zero,
    // gives -61 beside the -1 hour. Positive ones are reduced, so 3661 gives 1, 1 and 1.
    QTest::newRow("minus 1 h 1 min 1 s") << -3661 << -1 << -61 << -1;
    QTest::newRow("-59") << -59 << 0 << 0 << -59;
    QTest::newRow("int32 max") << std::numeric_limits<int>::max() << 596523 << 14 << 7;
    QTest::newRow("int32 min") << std::numeric_limits<int>::min() << -596523 << -35791394 << -8;
}

void TestSettingsLoad::calcTime()
{
    QFETCH(int, secs);
    Rig rig;
    UsageMeter meter(rig.window, rig.store, rig.probe, rig.clock, rig.alerts);
    meter.CalcTime(secs);
    QTEST(meter.state().Hours, "h");
    QTEST(meter.state().Minutes, "m");
    QTEST(meter.state().Seconds, "s");
}

QTEST_APPLESS_MAIN(TestSettingsLoad)
#include "tst_SettingsLoad.moc"
