#include "Forecast.h"
#include "MeterRun.h"
#include "PanelStatus.h"

#include <QTest>

// Time bought on top of the allowance for one period: the hours given, what
// an addition may do, how the period's allowance and the count follow it,
// where it is stored, and a stored value that does not read.
class TestAddedTime : public QObject {
    Q_OBJECT
private slots:
    void hours_data();
    void hours();
    void additions_data();
    void additions();
    void offline_raisesTheTimeLeftAndIsStoredBesideTheFive();
    void nextPeriod_startsWithoutIt();
    void corrections_neverBelowZero();
    void overTimeExceeded_backToTimeLeftAndTheWarningsRearm();
    void withABillingIncrement_theChargedSecondsCount();
    void unreadValue_countsAsNoneToldOnceNeverWrittenOver_data();
    void unreadValue_countsAsNoneToldOnceNeverWrittenOver();
};

namespace {

using R = AddedTime::Refusal;

// A run of the program on a store of its own, from a start as main() makes it.
struct Run : MeterRun {
    using MeterRun::MeterRun;
    AddedTime::Outcome add(double hours)
    {
        return meter.addTime(AddedTime::secondsOfHours(std::to_string(hours), "."));
    }
};

void june(Rig& rig, const char* allowance, const char* used)
{
    rig.clock.date = {15, 6, 2025};
    rig.store.values = {{"TimeAllowance", allowance}, {"TimeEllapsed", used}, {"CurrentMonth", "6"},
                        {"LastDay", "0"}, {"DayFlag", "0"}};
}

} // namespace

void TestAddedTime::hours_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("decimal");
    QTest::addColumn<bool>("number");
    QTest::addColumn<qint64>("seconds");
    QTest::newRow("point") << "2.5" << "." << true << qint64(9000);
    QTest::newRow("the locale's comma") << "2,5" << "," << true << qint64(9000);
    QTest::newRow("a point under a comma locale") << "2.5" << "," << true << qint64(9000);
    QTest::newRow("negative") << "-0.5" << "." << true << qint64(-1800);
    QTest::newRow("blanks around it") << " 3 " << "." << true << qint64(10800);
    QTest::newRow("half a second rounds to even") << "0.000625" << "." << true << qint64(2);
    QTest::newRow("under half a second is 0") << "0.0001" << "." << true << qint64(0);
    QTest::newRow("beyond any figure stays beyond") << "1e300" << "." << true << qint64(1000000000000000);
    QTest::newRow("far below") << "-1e300" << "." << true << qint64(-1000000000000000);
    QTest::newRow("a word") << "two" << "." << false << qint64(0);
    QTest::newRow("empty") << "" << "." << false << qint64(0);
    QTest::newRow("a unit after it") << "2h" << "." << false << qint64(0);
    QTest::newRow("a comma under a point locale") << "2,5" << "." << false << qint64(0);
}

void TestAddedTime::hours()
{
    QFETCH(QString, text);
    QFETCH(QString, decimal);
    QFETCH(bool, number);
    const auto seconds = AddedTime::secondsOfHours(text.toStdString(), decimal.toStdString());
    QCOMPARE(seconds.has_value(), number);
    if (number)
        QTEST(qint64(*seconds), "seconds");
}

void TestAddedTime::additions_data()
{
    QTest::addColumn<int>("allowance");
    QTest::addColumn<int>("added");
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<int>("refusal");
    QTest::addColumn<int>("after");
    QTest::newRow("a top-up") << 54000 << 0 << qint64(7200) << int(R::None) << 7200;
    QTest::newRow("a second one adds up") << 54000 << 7200 << qint64(3600) << int(R::None) << 10800;
    QTest::newRow("a correction") << 54000 << 7200 << qint64(-3600) << int(R::None) << 3600;
    QTest::newRow("taking back all of it") << 54000 << 7200 << qint64(-7200) << int(R::None) << 0;
    QTest::newRow("more taken back than added") << 54000 << 7200 << qint64(-7201) << int(R::BelowZero) << 7200;
    QTest::newRow("taken back with none added") << 54000 << 0 << qint64(-1) << int(R::BelowZero) << 0;
    QTest::newRow("zero") << 54000 << 0 << qint64(0) << int(R::Zero) << 0;
    QTest::newRow("up to the largest figure") << 54000 << 0 << qint64(2147483647 - 54000) << int(R::None)
                                              << 2147483647 - 54000;
    QTest::newRow("a second past it") << 54000 << 0 << qint64(2147483648 - 54000) << int(R::TooMuch) << 0;
    QTest::newRow("far past it") << 0 << 0 << qint64(1000000000000000) << int(R::TooMuch) << 0;
    QTest::newRow("an unread allowance counts as 0") << -5 << 0 << qint64(2147483647) << int(R::None)
                                                     << 2147483647;
}

void TestAddedTime::additions()
{
    QFETCH(int, allowance);
    QFETCH(int, added);
    QFETCH(qint64, seconds);
    const AddedTime::Outcome o = AddedTime::add(allowance, added, seconds);
    QTEST(int(o.refusal), "refusal");
    QTEST(int(o.added), "after");
    QCOMPARE(AddedTime::add(allowance, added, std::nullopt).refusal, R::NotANumber);
}

void TestAddedTime::offline_raisesTheTimeLeftAndIsStoredBesideTheFive()
{
    Rig rig;
    june(rig, "54000", "39600");
    {
        Run run(rig);
        QCOMPARE(rig.window.caption, std::string("04:00:00 Online time left"));
        rig.store.saves.clear();
        QCOMPARE(run.add(2.5).refusal, R::None);
        QCOMPARE(rig.window.caption, std::string("06:30:00 Online time left"));
        QCOMPARE(run.meter.periodAllowance(), 54000 + 9000);
        // The seconds first, then the period they belong to; none of the five keys.
        const std::vector<std::pair<std::string, std::string>> saves{{"Seconds", "9000"}, {"Period", "2025-06-01"}};
        QVERIFY(rig.store.saves == saves);
        QCOMPARE(rig.window.outlook.forecast, makeForecast(63000, 39600, 0, rig.clock.date).text());
        // The panels' line and its JSON say how much is added.
        const PanelStatus s = panelStatus(rig.window.outlook, run.meter.state(), false);
        QCOMPARE(s.allowance, 63000);
        QCOMPARE(s.added, 9000);
        QVERIFY(PanelRule::json(s).find("\"added\": 9000") != std::string::npos);
        QCOMPARE(run.add(1).added, 12600);
        QCOMPARE(rig.store.values["Seconds"], std::string("12600"));
        // The close saves the monthly allowance as it was, not the period's.
        run.meter.Form_Unload();
        QCOMPARE(rig.store.values["TimeAllowance"], std::string("54000"));
    }
    // The next start shows it, and so does --status from the store alone.
    Run again(rig);
    QCOMPARE(rig.window.caption, std::string("07:30:00 Online time left"));
    MemoryStore copy = rig.store;
    QCOMPARE(storedPanelStatus(copy, rig.clock, ".").added, 12600);
}

void TestAddedTime::nextPeriod_startsWithoutIt()
{
    Rig rig;
    june(rig, "54000", "50400");
    rig.store.values["LastDay"] = "20";
    {
        Run run(rig);
        QCOMPARE(run.add(2).refusal, R::None);
        QCOMPARE(rig.store.values["Period"], std::string("2025-05-21"));
    }
    // Past the account day: a new period, the monthly allowance alone.
    rig.clock.date = {21, 6, 2025};
    {
        Run run(rig);
        QCOMPARE(rig.window.caption, std::string("15:00:00 Online time left"));
        QCOMPARE(run.meter.state().Added, 0);
        // What was added to the last period cannot be taken back from this one.
        rig.store.saves.clear();
        QCOMPARE(run.add(-1).refusal, R::BelowZero);
        QVERIFY(rig.store.saves.empty());
        QCOMPARE(run.add(1).added, 3600);
        QCOMPARE(rig.store.values["Seconds"], std::string("3600"));
        QCOMPARE(rig.store.values["Period"], std::string("2025-06-21"));
    }
    // A program left running across the end of a period: its first tick of
    // the new day counts it without the time added to the old one.
    Rig left;
    june(left, "54000", "0");
    left.clock.date = {31, 5, 2025};
    Run run(left);
    QCOMPARE(run.add(3).refusal, R::None);
    QCOMPARE(left.window.caption, std::string("18:00:00 Online time left"));
    left.clock.date = {1, 6, 2025};
    run.meter.Timer1_Timer();
    QCOMPARE(left.window.caption, std::string("15:00:00 Online time left"));
    // Added after midnight, it goes to the period it was bought in.
    left.clock.date = {2, 6, 2025};
    QCOMPARE(run.add(1).refusal, R::None);
    QCOMPARE(left.store.values["Period"], std::string("2025-06-01"));
    QCOMPARE(left.window.caption, std::string("16:00:00 Online time left"));
}

void TestAddedTime::corrections_neverBelowZero()
{
    Rig rig;
    june(rig, "54000", "0");
    Run run(rig);
    QCOMPARE(run.add(2).added, 7200);
    QCOMPARE(run.add(-0.5).added, 5400);
    QCOMPARE(rig.window.caption, std::string("16:30:00 Online time left"));
    rig.store.saves.clear();
    for (const char* bad : {"-1.6", "0", "x", "1e300"}) {
        const AddedTime::Outcome o = run.meter.addTime(AddedTime::secondsOfHours(bad, "."));
        QVERIFY2(o.refusal != R::None, bad);
        QCOMPARE(o.added, 5400);
    }
    QVERIFY(rig.store.saves.empty());
    QCOMPARE(rig.window.caption, std::string("16:30:00 Online time left"));
}

void TestAddedTime::overTimeExceeded_backToTimeLeftAndTheWarningsRearm()
{
    Rig rig;
    june(rig, "3600", "3500");
    Run run(rig);
    run.connect();
    run.runAt(50);
    run.runAt(200);
    QCOMPARE(rig.window.caption, std::string("00:01:40 Time Exceeded"));
    const auto told = run.notifier.notices.size();
    QCOMPARE(run.notifier.notices.back().summary, std::string("Online time used up"));
    // Two hours bought during the session: back to the time left at once.
    QCOMPARE(run.add(2).refusal, R::None);
    QCOMPARE(rig.window.caption, std::string("01:58:20 Online time left"));
    QCOMPARE(rig.window.state, std::string("Online time left"));
    run.runAt(201);
    QCOMPARE(rig.window.caption, std::string("01:58:19 Online time left"));
    QCOMPARE(run.notifier.notices.size(), told);
    // The crossings are told again, as for a new allowance.
    run.runAt(200 + 3600 - 100 + 1);
    QCOMPARE(run.notifier.notices.size(), told + 1);
    QCOMPARE(run.notifier.notices.back().summary, std::string("Last hour of online time"));
    run.runAt(200 + 7200 - 100 + 1);
    QCOMPARE(run.notifier.notices.back().summary, std::string("Online time used up"));
    // The session's end is stored on the period's allowance.
    run.disconnect();
    QCOMPARE(rig.window.state, std::string("Time Exceeded"));
    QCOMPARE(rig.store.values["TimeEllapsed"], std::string("10801"));
    QCOMPARE(rig.store.values["TimeAllowance"], std::string("3600"));
}

void TestAddedTime::withABillingIncrement_theChargedSecondsCount()
{
    Rig rig;
    june(rig, "3600", "0");
    rig.store.values["BillingIncrement"] = "60/60";
    Run run(rig);
    run.connect();
    run.runAt(61);
    // Two minutes charged.
    QCOMPARE(rig.window.caption, std::string("00:58:00 Online time left"));
    QCOMPARE(run.add(0.5).refusal, R::None);
    QCOMPARE(rig.window.caption, std::string("01:28:00 Online time left"));
    run.runAt(125);
    QCOMPARE(rig.window.caption, std::string("01:27:00 Online time left"));
}

void TestAddedTime::unreadValue_countsAsNoneToldOnceNeverWrittenOver_data()
{
    QTest::addColumn<QString>("seconds");
    QTest::addColumn<QString>("period");
    QTest::newRow("a word") << "lots" << "2025-06-01";
    QTest::newRow("negative") << "-3600" << "2025-06-01";
    QTest::newRow("beyond 32 bits") << "4294967296" << "2025-06-01";
    QTest::newRow("no period") << "3600" << "";
    QTest::newRow("a period of another shape") << "3600" << "1 June";
    QTest::newRow("seconds missing") << "" << "2025-06-01";
}

void TestAddedTime::unreadValue_countsAsNoneToldOnceNeverWrittenOver()
{
    QFETCH(QString, seconds);
    QFETCH(QString, period);
    Rig rig;
    june(rig, "54000", "0");
    if (!seconds.isEmpty())
        rig.store.values["Seconds"] = seconds.toStdString();
    if (!period.isEmpty())
        rig.store.values["Period"] = period.toStdString();
    const auto before = rig.store.values;
    Run run(rig);
    QCOMPARE(rig.window.caption, std::string("15:00:00 Online time left"));
    QCOMPARE(rig.window.troubles.size(), std::size_t{1});
    QVERIFY(rig.window.troubles[0].find("AddedTime/Seconds") != std::string::npos);
    QCOMPARE(run.add(1).refusal, R::Unread);
    run.meter.GetSettings();
    run.connect();
    run.runAt(40);
    run.disconnect();
    run.meter.Form_Unload();
    QCOMPARE(rig.window.troubles.size(), std::size_t{1});
    QCOMPARE(rig.store.values["Seconds"], before.count("Seconds") ? before.at("Seconds") : std::string());
    QCOMPARE(rig.store.values["Period"], before.count("Period") ? before.at("Period") : std::string());
    // Mended by hand, it counts from the next load.
    rig.store.values["Seconds"] = "3600";
    rig.store.values["Period"] = "2025-06-01";
    run.meter.GetSettings();
    QCOMPARE(run.meter.state().Added, 3600);
    QCOMPARE(run.add(1).added, 7200);
}

QTEST_APPLESS_MAIN(TestAddedTime)
#include "tst_AddedTime.moc"
