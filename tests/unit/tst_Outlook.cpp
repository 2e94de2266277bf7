#include "Fakes.h"
#include "PanelStatus.h"
#include "UsageMeter.h"

#include <QTest>

using T = ConnectionProbe;
using State = Outlook::State;

Q_DECLARE_METATYPE(CalendarDate)

// What the logic tells the desktop beside the window: the outlook (state,
// time and status, forecast) and a notification at each crossing of a
// running session into the last hour, the last five minutes and past the
// allowance.
class TestOutlook : public QObject {
    Q_OBJECT
private slots:
    void crossings_data();
    void crossings();
    void aNewSession_onlyTakesItsLevel();
    void outlook_followsLoadsAndRunningTicks();
    void idleTicksAndUnchangedLoads_tellNothing();
    void withoutNotifier_theSessionRunsAsBefore();
    void sessionAcrossTheAccountDay_speaksOfItsOwnPeriod_data();
    void sessionAcrossTheAccountDay_speaksOfItsOwnPeriod();
};

namespace {

constexpr std::int32_t Allowance = 54000;

struct Session {
    Rig rig;
    RecordingNotifier notifier;
    UsageMeter meter{rig.window, rig.store, rig.probe, rig.clock, rig.alerts};
    std::uint32_t connectMs = 0;

    explicit Session(std::int32_t left, bool withNotifier = true)
    {
        rig.clock.date = {15, 6, 2025};
        rig.store.values = {{"TimeAllowance", std::to_string(Allowance)},
                            {"TimeEllapsed", std::to_string(Allowance - left)}};
        if (withNotifier)
            meter.setNotifier(&notifier);
        meter.GetSettings();
    }
    void connect()
    {
        connectMs = rig.clock.ms;
        rig.probe.answers = {T::True, T::True};
        meter.Timer1_Timer();
    }
    // A running tick `secs` seconds into the session.
    void runAt(std::int32_t secs)
    {
        rig.clock.ms = connectMs + 1000 + static_cast<std::uint32_t>(secs) * 1000;
        rig.probe.answers = {T::True, T::True, T::True};
        meter.Timer1_Timer();
    }
    void disconnect()
    {
        rig.probe.answers = {T::True, T::True, T::False, T::False};
        meter.Timer1_Timer();
    }
    QStringList summaries() const
    {
        QStringList list;
        for (const auto& n : notifier.notices)
            list << QString::fromStdString(n.summary);
        return list;
    }
};

} // namespace

void TestOutlook::crossings_data()
{
    QTest::addColumn<int>("left");          // at the load before the session
    QTest::addColumn<QList<int>>("ticks");  // seconds into the session of each running tick
    QTest::addColumn<QStringList>("told");
    QTest::addColumn<bool>("urgent");
    QTest::addColumn<QString>("body");      // of the last notice: the caption, then the forecast

    // 15 June of a calendar-month period: 16 days left, today included.
    const QList<int> fiveTicks{0, 1, 2, 3, 4, 5};
    const QString lastHour = "00:59:59 Online time left\nRuns out at this pace: 17 Jun\n"
                             "Daily budget: 00:03:44 for 16 days";
    const QString overTime = "00:00:01 Time Exceeded\nUsed up; new period on 1 Jul";
    QTest::newRow("into the last hour") << 3603 << fiveTicks << QStringList{"Last hour of online time"} << false
                                        << lastHour;
    QTest::newRow("from exactly an hour") << 3600 << QList<int>{0, 1, 2} << QStringList{"Last hour of online time"}
                                          << false << lastHour;
    QTest::newRow("into the last five minutes")
        << 303 << fiveTicks << QStringList{"Last five minutes of online time"} << true
        << "00:04:59 Online time left\nRuns out at this pace: 16 Jun\nDaily budget: 00:00:18 for 16 days";
    QTest::newRow("past the allowance") << 3 << fiveTicks << QStringList{"Online time used up"} << true << overTime;
    QTest::newRow("started inside the last hour") << 3590 << fiveTicks << QStringList{} << false << QString();
    QTest::newRow("started used up") << -100 << fiveTicks << QStringList{} << false << QString();
    QTest::newRow("plenty left") << 7200 << fiveTicks << QStringList{} << false << QString();
    QTest::newRow("a jump over two steps tells the later")
        << 3603 << QList<int>{0, 3400, 3401} << QStringList{"Last five minutes of online time"} << true
        << "00:03:23 Online time left\nRuns out at this pace: 16 Jun\nDaily budget: 00:00:12 for 16 days";
    QTest::newRow("the whole way down, one each")
        << 3601 << QList<int>{0, 1, 2, 3000, 3301, 3302, 3600, 3601, 3602}
        << QStringList{"Last hour of online time", "Last five minutes of online time", "Online time used up"} << true
        << overTime;
}

void TestOutlook::crossings()
{
    QFETCH(int, left);
    QFETCH(QList<int>, ticks);
    QFETCH(QStringList, told);
    Session s(left);
    s.connect();
    for (int t : ticks)
        s.runAt(t);
    QCOMPARE(s.summaries(), told);
    // A screen reader hears each crossing once, with what the notice says.
    QStringList spoken;
    for (const auto& n : s.notifier.notices)
        spoken << QString::fromStdString(n.summary + "\n" + n.body);
    QStringList announced;
    for (const auto& a : s.rig.window.announced)
        announced << QString::fromStdString(a);
    QCOMPARE(announced, spoken);
    if (!told.isEmpty()) {
        QTEST(s.notifier.notices.back().urgent, "urgent");
        // The time and status as that tick's caption has them, then the forecast.
        QTEST(QString::fromStdString(s.notifier.notices.back().body), "body");
    }
}

void TestOutlook::aNewSession_onlyTakesItsLevel()
{
    Session s(7200);
    s.connect();
    s.runAt(0);
    s.disconnect();
    // Between sessions the used time is set to leave less than an hour, as
    // the setup panel does: the next session's first tick only takes that in.
    s.rig.store.values["TimeEllapsed"] = std::to_string(Allowance - 3000);
    s.meter.GetSettings();
    s.connect();
    for (int t : {0, 1, 2})
        s.runAt(t);
    QCOMPARE(s.summaries(), QStringList{});
}

void TestOutlook::outlook_followsLoadsAndRunningTicks()
{
    Session s(3601);
    // 50399 s used in the 15 days to 15 June, 3601 s left for 16 days.
    QCOMPARE(s.rig.window.outlooks, 1);
    QCOMPARE(s.rig.window.outlook,
             (Outlook{State::Offline, "01:00:01", "Online time left",
                      "Runs out at this pace: 17 Jun\nDaily budget: 00:03:45 for 16 days",
                      "Runs out at this pace: 17 Jun\nDaily budget: 00:03 for 16 days", ""}));

    s.connect();
    s.runAt(0);
    QCOMPARE(s.rig.window.outlook.state, State::Online);
    QCOMPARE(s.rig.window.outlook.time, std::string("01:00:01"));
    s.runAt(2);
    const Outlook lastHour = s.rig.window.outlook;
    QCOMPARE(lastHour.state, State::LastHour);
    QCOMPARE(lastHour.time + " " + lastHour.status, std::string("00:59:59 Online time left"));
    QCOMPARE(s.rig.window.caption, std::string("00:59:59 Online time left"));
    // The session being timed counts in the forecast: 3599 s left.
    QCOMPARE(lastHour.forecast, std::string("Runs out at this pace: 17 Jun\nDaily budget: 00:03:44 for 16 days"));
    s.runAt(3602);
    QCOMPARE(s.rig.window.outlook.state, State::Exceeded);
    QCOMPARE(s.rig.window.outlook.status, std::string("Time Exceeded"));
    s.disconnect();
    QCOMPARE(s.rig.window.outlook.state, State::Exceeded); // used up, offline
    QCOMPARE(s.rig.window.outlook.forecast, std::string("Used up; new period on 1 Jul"));
}

void TestOutlook::idleTicksAndUnchangedLoads_tellNothing()
{
    Session s(7200);
    const int told = s.rig.window.outlooks;
    for (int i = 0; i < 5; ++i) {
        s.rig.probe.answers = {T::False};
        s.meter.Timer1_Timer();
    }
    s.meter.GetSettings();
    s.meter.refreshOutlook();
    QCOMPARE(s.rig.window.outlooks, told);
    // A new day while offline changes the forecast, and so the outlook.
    s.rig.clock.date = {16, 6, 2025};
    s.meter.refreshOutlook();
    QCOMPARE(s.rig.window.outlooks, told + 1);
    QCOMPARE(s.rig.window.outlook.forecast,
             std::string("Runs out at this pace: 19 Jun\nDaily budget: 00:08:00 for 15 days"));
}

void TestOutlook::withoutNotifier_theSessionRunsAsBefore()
{
    Session s(303, false);
    s.connect();
    for (int t : {0, 1, 2, 3, 4, 5})
        s.runAt(t);
    QCOMPARE(s.rig.window.caption, std::string("00:04:58 Online time left"));
    QVERIFY(s.notifier.notices.empty());
    // Without a notification service the crossing is still spoken.
    QCOMPARE(s.rig.window.announced.size(), std::size_t{1});
    QVERIFY(s.rig.window.announced[0].starts_with("Last five minutes of online time\n00:04:59 Online time left"));
}

void TestOutlook::sessionAcrossTheAccountDay_speaksOfItsOwnPeriod_data()
{
    QTest::addColumn<int>("acctDay");
    QTest::addColumn<CalendarDate>("before"); // the session starts on this day...
    QTest::addColumn<CalendarDate>("after");  // ...and runs into the next period's first
    QTest::addColumn<QString>("during");      // the forecast after the account day, online
    QTest::addColumn<QString>("dropped");     // and once the drop has started the new period
    // 50000 s used, 10 s online: 3990 s left of the old period, seen from its
    // last day; the new one begins from 0 only at the drop.
    QTest::newRow("calendar month") << 0 << CalendarDate{31, 1, 2025} << CalendarDate{1, 2, 2025}
                                    << "Runs out at this pace: not this period\nDaily budget: 01:06:30 for 1 day"
                                    << "Runs out at this pace: not this period\nDaily budget: 00:32:08 for 28 days";
    QTest::newRow("account day 15") << 15 << CalendarDate{15, 3, 2025} << CalendarDate{16, 3, 2025}
                                    << "Runs out at this pace: not this period\nDaily budget: 01:06:30 for 1 day"
                                    << "Runs out at this pace: not this period\nDaily budget: 00:29:01 for 31 days";
}

// The tool tip, the tray and the panels take the outlook: one period in it,
// the one whose used time it shows.
void TestOutlook::sessionAcrossTheAccountDay_speaksOfItsOwnPeriod()
{
    QFETCH(int, acctDay);
    QFETCH(CalendarDate, before);
    QFETCH(CalendarDate, after);
    Session s(Allowance - 50000);
    s.rig.store.values["LastDay"] = std::to_string(acctDay);
    s.rig.store.values["CurrentMonth"] = std::to_string(before.month);
    s.rig.store.values["DayFlag"] = "0";
    s.rig.clock.date = before;
    s.meter.ChkDayMonth();
    s.meter.GetSettings();
    QCOMPARE(s.rig.store.values["TimeEllapsed"], std::string("50000"));
    s.connect();
    s.runAt(5);
    s.rig.clock.date = after;
    s.runAt(10);
    QTEST(QString::fromStdString(s.rig.window.outlook.forecast), "during");
    QCOMPARE(QString::fromStdString(s.rig.window.outlook.time + " " + s.rig.window.outlook.status),
             QString("01:06:30 Online time left"));
    // A panel works the second out from what the window published, and
    // speaks of the same period as the window.
    const auto published = PanelFile::read(PanelFile::write(
        panelStatus(s.rig.window.outlook, s.meter.state(), true), 42, panelSession(s.meter)));
    QVERIFY(published);
    QTEST(QString::fromStdString(published->at(s.rig.clock.ms, after).forecast), "during");
    s.disconnect();
    QCOMPARE(s.rig.store.values["TimeEllapsed"], std::string("0"));
    QTEST(QString::fromStdString(s.rig.window.outlook.forecast), "dropped");
}

QTEST_APPLESS_MAIN(TestOutlook)
#include "tst_Outlook.moc"
