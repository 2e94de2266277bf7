#include "MeterRun.h"
#include "PanelStatus.h"

#include <QTest>

// The notice that today's share of the time left is used: the share as the
// day's first online second gave it, one notice a day when the day's online
// time passes it, none in the last hour, none again after a restart the same
// day; a new day's share across midnight and across a sleep.
class TestDailyShare : public QObject {
    Q_OBJECT
private slots:
    void passingTheShare_data();
    void passingTheShare();
    void restartTheSameDay_neitherMovesTheShareNorTellsAgain();
    void acrossMidnight_aNewShareFromThatSecond();
    void acrossASleep_theNewDaysShare();
};

namespace {

using T = ConnectionProbe;

struct Run : MeterRun {
    using MeterRun::MeterRun;
    std::vector<std::string> summaries() const
    {
        std::vector<std::string> out;
        for (const auto& n : notifier.notices)
            out.push_back(n.summary);
        return out;
    }
};

constexpr const char* Told = "Today's share of the online time is used";

// 15 June of a 30-day month: 16 days left, today included.
void june(Rig& rig, const char* allowance, const char* used, const char* notice)
{
    rig.clock.date = {15, 6, 2025};
    rig.store.values = {{"TimeAllowance", allowance}, {"TimeEllapsed", used}, {"CurrentMonth", "6"},
                        {"LastDay", "0"}, {"DayFlag", "0"}};
    if (notice)
        rig.store.values["DailyShareNotice"] = notice;
}

} // namespace

void TestDailyShare::passingTheShare_data()
{
    QTest::addColumn<QString>("allowance");
    QTest::addColumn<QString>("notice");
    QTest::addColumn<int>("share");
    QTest::addColumn<QString>("body"); // empty: no notice
    // 54000 / 16 = 3375 s; passed at 3376, then 50624 / 15 = 3374 a day.
    QTest::newRow("on") << "54000" << "1" << 3375
                        << "Online today: 00:56:16, today's share: 00:56:15.\nTomorrow's budget: 00:56:14.";
    QTest::newRow("off by default") << "54000" << "" << 3375 << "";
    QTest::newRow("off") << "54000" << "0" << 3375 << "";
    QTest::newRow("0.6 is no 1") << "54000" << "0.6" << 3375 << "";
    // 3700 / 16 = 231 s: passed with less than an hour left, which its own notice tells.
    QTest::newRow("in the last hour") << "3700" << "1" << 231 << "";
}

void TestDailyShare::passingTheShare()
{
    QFETCH(QString, allowance);
    QFETCH(QString, notice);
    QFETCH(int, share);
    QFETCH(QString, body);
    Rig rig;
    june(rig, allowance.toLatin1().constData(), "0", notice.isEmpty() ? nullptr : notice.toLatin1().constData());
    Run run(rig);
    rig.store.saves.clear();
    run.connect();
    QVERIFY(run.meter.dayShare());
    QCOMPARE(int(run.meter.dayShare()->share), share);
    run.runAt(share);
    QCOMPARE(run.notifier.notices.size(), std::size_t{0});
    for (int secs = share + 1; secs < share + 40; ++secs)
        run.runAt(secs);
    // What a panel reads of it, the session included.
    const PanelStatus line = panelStatus(rig.window.outlook, run.meter.state(), true);
    QCOMPARE(int(line.share), share);
    QCOMPARE(int(PanelRule::onlineToday(line)), share + 39);
    const bool told = !body.isEmpty();
    QCOMPARE(run.summaries(), told ? std::vector<std::string>{Told} : std::vector<std::string>{});
    if (told) {
        QCOMPARE(QString::fromStdString(run.notifier.notices[0].body), body);
        QVERIFY(!run.notifier.notices[0].urgent);
    } else if (notice != "1") {
        // Nothing asked for, nothing kept: the session's seconds save nothing new.
        QCOMPARE(rig.store.values.count("Today"), std::size_t{0});
    }
}

void TestDailyShare::restartTheSameDay_neitherMovesTheShareNorTellsAgain()
{
    Rig rig;
    june(rig, "54000", "0", "1");
    {
        Run run(rig);
        run.connect();
        run.runAt(3376);
        QCOMPARE(run.summaries(), std::vector<std::string>{Told});
        run.disconnect();
        run.meter.Form_Unload();
    }
    QCOMPARE(rig.store.values["Today"], std::string("2025-06-15 3375 0 1"));
    // With no window, --status takes the share the run took and the online time since.
    MemoryStore copy = rig.store;
    const PanelStatus stored = storedPanelStatus(copy, rig.clock, ".");
    QCOMPARE(int(stored.share), 3375);
    QCOMPARE(int(PanelRule::onlineToday(stored)), 3376);
    // Later that day, another run: the share as in the morning, no second notice.
    Run again(rig);
    again.connect();
    QCOMPARE(int(again.meter.dayShare()->share), 3375);
    QCOMPARE(int(again.meter.dayShare()->usedAtStart), 0);
    for (int secs = 0; secs < 60; ++secs)
        again.runAt(secs);
    QVERIFY(again.notifier.notices.empty());

    // A run before the notice was told keeps the morning's share too.
    Rig fresh;
    june(fresh, "54000", "0", "1");
    {
        Run run(fresh);
        run.connect();
        run.runAt(1000);
        run.disconnect();
        run.meter.Form_Unload();
    }
    Run later(fresh);
    later.connect();
    QCOMPARE(int(later.meter.dayShare()->share), 3375);
    later.runAt(2375);
    QVERIFY(later.notifier.notices.empty());
    later.runAt(2377);
    QCOMPARE(later.summaries(), std::vector<std::string>{Told});
}

void TestDailyShare::acrossMidnight_aNewShareFromThatSecond()
{
    Rig rig;
    june(rig, "54000", "0", "1");
    Run run(rig);
    run.connect();
    run.runAt(3376);
    QCOMPARE(run.summaries(), std::vector<std::string>{Told});
    // The session goes on past midnight: the 16th's share from its first second.
    rig.clock.date = {16, 6, 2025};
    run.runAt(3400);
    QCOMPARE(run.meter.dayShare()->day, (CalendarDate{16, 6, 2025}));
    QCOMPARE(int(run.meter.dayShare()->usedAtStart), 3400);
    QCOMPARE(int(run.meter.dayShare()->share), (54000 - 3400) / 15);
    run.runAt(3400 + 3373);
    QCOMPARE(run.notifier.notices.size(), std::size_t{1});
    run.runAt(3400 + 3374);
    QCOMPARE(run.summaries(), (std::vector<std::string>{Told, Told}));
}

void TestDailyShare::acrossASleep_theNewDaysShare()
{
    Rig rig;
    june(rig, "54000", "0", "1");
    Run run(rig);
    run.connect();
    run.runAt(100);
    run.meter.machineSleeps();
    rig.clock.date = {16, 6, 2025};
    rig.clock.advance(8 * 3600 * 1000);
    run.meter.machineWakes();
    rig.probe.answers = {T::True, T::True, T::True};
    run.meter.Timer1_Timer();
    // The time asleep is no online time, of either day.
    QCOMPARE(run.meter.dayShare()->day, (CalendarDate{16, 6, 2025}));
    QCOMPARE(int(run.meter.dayShare()->usedAtStart), 100);
    QCOMPARE(int(run.meter.dayShare()->share), (54000 - 100) / 15);
    QVERIFY(run.notifier.notices.empty());
}

QTEST_APPLESS_MAIN(TestDailyShare)
#include "tst_DailyShare.moc"
