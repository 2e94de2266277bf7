#include "Fakes.h"
#include "UsageMeter.h"

#include <QDate>
#include <QTest>

#include <memory>

using T = ConnectionProbe;

// A program left running while the local date changes: at the first moment
// no session is timed it checks the account period, with what a restart
// then would have done to the store, the figures and the captions.
class TestDateChange : public QObject {
    Q_OBJECT
private slots:
    void offlineTick_actsAsARestart_data();
    void offlineTick_actsAsARestart();
    void sessionAcrossMidnight_countsInThePeriodItBegan();
    void connectOnTheFirstTickOfTheDay_timesTheNewPeriod();
    void openSetupPanel_waitsForItsClose();
    void setupPanelOpenedOnANewDate_showsTheNewPeriod();
};

namespace {

constexpr int Allowance = 54000;

CalendarDate date(const QString& iso)
{
    const QDate d = QDate::fromString(iso, Qt::ISODate);
    return {std::int16_t(d.day()), std::int16_t(d.month()), std::int16_t(d.year())};
}

// One run of the program on a rig: the start's own steps, then ticks.
struct Run {
    Rig& rig;
    std::unique_ptr<UsageMeter> meter;

    Run(Rig& r, const QString& day) : rig(r)
    {
        rig.clock.date = date(day);
        meter = std::make_unique<UsageMeter>(rig.window, rig.store, rig.probe, rig.clock, rig.alerts);
        meter->ChkDayMonth();
        meter->GetSettings();
        meter->Form_Resize();
    }
    void tick(std::initializer_list<std::int16_t> answers)
    {
        rig.clock.advance(1000);
        rig.probe.answers.assign(answers.begin(), answers.end());
        meter->Timer1_Timer();
    }
};

void fill(MemoryStore& store, int acctDay, const QString& before)
{
    const QStringList f = before.split(QLatin1Char(' '));
    store.values = {{"TimeAllowance", std::to_string(Allowance)}, {"LastDay", std::to_string(acctDay)},
                    {"CurrentMonth", f[0].toStdString()}, {"DayFlag", f[1].toStdString()},
                    {"TimeEllapsed", f[2].toStdString()}};
}

} // namespace

void TestDateChange::offlineTick_actsAsARestart_data()
{
    QTest::addColumn<int>("acctDay");
    QTest::addColumn<QString>("before"); // "month flag used"
    QTest::addColumn<QString>("started");
    QTest::addColumn<QString>("changedTo");
    QTest::addColumn<bool>("open");
    QTest::addColumn<int>("used"); // after the change
    QTest::newRow("calendar month, midnight into July")
        << 0 << "6 0 7200" << "2025-06-30" << "2025-07-01" << false << 0;
    QTest::newRow("calendar month, window open") << 0 << "6 0 7200" << "2025-06-30" << "2025-07-01" << true << 0;
    QTest::newRow("calendar month, a day on") << 0 << "6 0 7200" << "2025-06-10" << "2025-06-11" << false << 7200;
    QTest::newRow("calendar month, across a year end")
        << 0 << "12 0 7200" << "2024-12-31" << "2025-01-01" << false << 0;
    QTest::newRow("account day 15, the day after it") << 15 << "6 0 7200" << "2025-06-15" << "2025-06-16" << false << 0;
    QTest::newRow("account day 15, armed at the start, days on")
        << 15 << "5 1 7200" << "2025-06-10" << "2025-06-20" << false << 0;
    QTest::newRow("account day 15, a new month before the day arms only")
        << 15 << "6 1 7200" << "2025-06-30" << "2025-07-01" << false << 7200;
    QTest::newRow("account day 28, common February into March")
        << 28 << "2 0 7200" << "2025-02-28" << "2025-03-01" << false << 0;
    QTest::newRow("account day 28, leap February's 29th")
        << 28 << "2 0 7200" << "2024-02-28" << "2024-02-29" << false << 0;
    QTest::newRow("used up, then a new period") << 0 << "6 0 60000" << "2025-06-30" << "2025-07-01" << false << 0;
    // Started inside the period begun on the 16th: the day before belongs to
    // an earlier period, and going back into it resets nothing.
    QTest::newRow("clock set back a day") << 15 << "6 1 7200" << "2025-06-16" << "2025-06-15" << false << 7200;
    // Back over the account day: the period the start began was never due,
    // and the used time it wiped comes back.
    QTest::newRow("clock set back over the account day") << 15 << "6 0 7200" << "2025-06-16" << "2025-06-15" << false << 7200;
}

void TestDateChange::offlineTick_actsAsARestart()
{
    QFETCH(int, acctDay);
    QFETCH(QString, before);
    QFETCH(QString, started);
    QFETCH(QString, changedTo);
    QFETCH(bool, open);
    QFETCH(int, used);

    Rig running;
    fill(running.store, acctDay, before);
    Run run(running, started);
    run.tick({T::False});
    if (open) {
        running.window.minimized = false;
        run.meter->Form_Resize();
    }
    running.clock.date = date(changedTo);
    run.tick({T::False});

    Rig restarted;
    fill(restarted.store, acctDay, before);
    {
        Run first(restarted, started);
        first.meter->Form_Unload();
    }
    restarted.window.minimized = !open; // as the user then has it
    Run second(restarted, changedTo);

    QCOMPARE(run.meter->state().Elapsed, used);
    QCOMPARE(running.store.values, restarted.store.values);
    QCOMPARE(running.window.caption, restarted.window.caption);
    QCOMPARE(running.window.time, restarted.window.time);
    QCOMPARE(running.window.state, restarted.window.state);
    QCOMPARE(running.window.outlook, restarted.window.outlook);
    const std::string minimized = running.window.time + " " + running.window.state;
    QCOMPARE(running.window.caption, open ? std::string("Vadizi Offline") : minimized);
}

// A session that crosses into July counts in June, as a restart after it
// would count it; the drop stores it, then July's period starts.
void TestDateChange::sessionAcrossMidnight_countsInThePeriodItBegan()
{
    Rig rig;
    fill(rig.store, 0, "6 0 7200");
    Run run(rig, "2025-06-30");
    run.tick({T::True, T::True});
    for (int i = 0; i < 60; ++i)
        run.tick({T::True, T::True, T::True});
    rig.clock.date = date("2025-07-01");
    for (int i = 0; i < 60; ++i)
        run.tick({T::True, T::True, T::True});
    const std::int32_t session = run.meter->state().SessionSecs;
    QCOMPARE(session, 119);
    // The checkpoints go on counting into June's figure.
    QCOMPARE(rig.store.values["CurrentMonth"], std::string("6"));
    QCOMPARE(rig.store.values["TimeEllapsed"], std::to_string(7200 + session / 30 * 30));
    rig.store.saves.clear();
    run.tick({T::True, T::True, T::False, T::False});
    using Saves = std::vector<std::pair<std::string, std::string>>;
    QCOMPARE(rig.store.savesOfTheFive(), (Saves{{"TimeEllapsed", std::to_string(7200 + session)}, {"TimeEllapsed", "0"},
                                     {"CurrentMonth", "7"}, {"DayFlag", "0"}}));
    QCOMPARE(run.meter->state().Elapsed, 0);
    QCOMPARE(rig.window.caption, std::string("15:00:00 Online time left"));
    QVERIFY(rig.window.setupEnabled);
}

// The check comes before the connect step, so a session begun on the new
// day's first tick is timed against the new period.
void TestDateChange::connectOnTheFirstTickOfTheDay_timesTheNewPeriod()
{
    Rig rig;
    rig.probe.tells = true;
    fill(rig.store, 15, "6 0 7200");
    Run run(rig, "2025-06-15");
    run.tick({T::False});
    QVERIFY(run.meter->restAfterTick().allowed);
    rig.clock.date = date("2025-06-16");
    rig.clock.advance(3'600'000);
    run.tick({T::True, T::True});
    QCOMPARE(run.meter->online(), std::int16_t(1));
    QCOMPARE(run.meter->state().Elapsed, 0);
    QCOMPARE(rig.store.values["DayFlag"], std::string("1"));
    run.tick({T::True, T::True, T::True});
    QCOMPARE(rig.window.caption, std::string("15:00:00 Online time left"));
}

// The panel shows the used time it opened with; a reset under it would be
// undone by its save. Its cancel runs the check the ticks left out.
void TestDateChange::openSetupPanel_waitsForItsClose()
{
    Rig rig;
    fill(rig.store, 0, "6 0 7200");
    Run run(rig, "2025-06-30");
    run.meter->CmdSetup_Click();
    rig.clock.date = date("2025-07-01");
    rig.store.saves.clear();
    run.tick({T::False});
    QVERIFY(rig.store.saves.empty());
    QCOMPARE(rig.window.fields[1], std::string("2.0"));
    run.meter->CmdCancel_Click();
    QCOMPARE(rig.store.values["TimeEllapsed"], std::string("0"));
    QCOMPARE(rig.store.values["CurrentMonth"], std::string("7"));
    QCOMPARE(run.meter->state().Elapsed, 0);
    QCOMPARE(rig.window.time, std::string("15:00:00"));
}

// Opened after a date change that no tick has met yet, the panel shows the
// new period's figures, not the ones its save would carry into it.
void TestDateChange::setupPanelOpenedOnANewDate_showsTheNewPeriod()
{
    Rig rig;
    fill(rig.store, 15, "6 0 7200");
    Run run(rig, "2025-06-15");
    rig.clock.date = date("2025-06-16");
    run.meter->CmdSetup_Click();
    QCOMPARE(rig.window.fields[1], std::string("0.0"));
    QCOMPARE(rig.store.values["DayFlag"], std::string("1"));
}

QTEST_APPLESS_MAIN(TestDateChange)
#include "tst_DateChange.moc"
