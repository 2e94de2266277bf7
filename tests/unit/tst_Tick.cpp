#include "Fakes.h"
#include "UsageMeter.h"

#include "UserText.h"

#include <QTest>

#include <limits>

using T = ConnectionProbe;

// The once-a-second session tick on a scripted probe and a hand-set counter.
class TestTick : public QObject {
    Q_OBJECT
private slots:
    void callTable_data();
    void callTable();
    void idleTicks_changeOnlyTheFlashPhase();
    void connectStep_effectsAndWhatItLeavesAlone();
    void firstRunningTick_givesZeroSeconds_data();
    void firstRunningTick_givesZeroSeconds();
    void lastSecondsWalk_intoTimeExceeded();
    void captions_minimizedAndOpen();
    void caption_followsTheStatusAndTheCatalogue();
    void disconnect_savesTheSumAndReloads();
    void counterWrap_timesTheSessionWithoutAJump_data();
    void counterWrap_timesTheSessionWithoutAJump();
    void hugeStoredFigures_stopAtTheEdge();
    void nestedTick_isSkipped();
    void crashAtAnySecond_losesAtMostTheCheckpointInterval();
    void setupOpenedMidSession_doesNotCountTheCheckpointTwice();
    void reloadAfterCheckpoint_takesEveryOtherSave_data();
    void reloadAfterCheckpoint_takesEveryOtherSave();
    void failedCheckpoint_isRetriedAndKeptInMemory();
    void close_savesTheSessionSoFar();
    void restAfterTick_data();
    void restAfterTick();
    void restingTicks_keepTheFlashPhaseOfASecondTick_data();
    void restingTicks_keepTheFlashPhaseOfASecondTick();
    void restingWithAPendingSave_retriesOnTheSameTick_data();
    void restingWithAPendingSave_retriesOnTheSameTick();
};

namespace {

// The member order matters: meter works on rig's parts, so rig has to be built first and destroyed
// last.
struct Session {
    Rig rig;
    UsageMeter meter{rig.window, rig.store, rig.probe, rig.clock, rig.alerts};

    explicit Session(std::uint32_t startMs = 5000)
    {
        rig.clock.ms = startMs;
        meter.GetSettings();
    }
    // Replaces any script left over, so this tick reads the given answers in order. The clock
    // stays put; callers that need time to pass set it first.
    void tick(std::initializer_list<std::int16_t> answers)
    {
        rig.probe.answers.assign(answers.begin(), answers.end());
        meter.Timer1_Timer();
    }
    void connect() { tick({T::True, T::True}); }
    // Places the counter absolutely, so repeated calls don't add up: runAt(11000, 5000) sets
    // 16000, and with the session timed from 6000 that is 10 s. connectMs has to be the counter
    // value at connect(). The unsigned sum may pass 0, which the wrap test relies on.
    void runAt(std::uint32_t msAfterConnect, std::uint32_t connectMs)
    {
        rig.clock.ms = connectMs + msAfterConnect;
        tick({T::True, T::True, T::True});
    }
};

} // namespace

// The number of probe calls is checked along with the outcome. Offline, two true answers connect,
// and a first false ends the tick after one call. Online, a true third answer means running even
// after two false ones; a false third needs a false fourth to disconnect, so false then true keeps
// the session but does no running work in that tick.
void TestTick::callTable_data()
{
    QTest::addColumn<int>("online");
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<int>("calls");
    QTest::addColumn<QString>("step");
    const int t = T::True, f = T::False;
    QTest::newRow("idle, offline") << 0 << QList<int>{f} << 1 << "none";
    QTest::newRow("idle, connects") << 0 << QList<int>{t, t} << 2 << "connect";
    QTest::newRow("idle, flickers") << 0 << QList<int>{t, f, t, t} << 4 << "none";
    QTest::newRow("online, running") << 1 << QList<int>{f, f, t} << 3 << "running";
    QTest::newRow("online, drops") << 1 << QList<int>{t, t, f, f} << 4 << "disconnect";
    QTest::newRow("online, drop not confirmed") << 1 << QList<int>{t, t, f, t} << 4 << "none";
}

void TestTick::callTable()
{
    QFETCH(int, online);
    QFETCH(QList<int>, answers);
    Session s;
    if (online)
        s.connect();
    // Connecting has already called the probe and touched the window, so the counters restart here
    // and what follows belongs to the tick under test.
    s.rig.probe.calls = 0;
    s.rig.store.saves.clear();
    s.rig.window.captionSets = 0;
    s.rig.clock.advance(1000);
    s.rig.probe.answers.clear();
    for (int a : answers)
        s.rig.probe.answers.push_back(std::int16_t(a));
    s.meter.Timer1_Timer();

    QTEST(s.rig.probe.calls, "calls");
    QFETCH(QString, step);
    const bool nowOnline = s.meter.online() == 1;
    if (step == "connect")
        QVERIFY(nowOnline && !s.rig.window.setupEnabled);
    else if (step == "running")
        QVERIFY(nowOnline && s.rig.window.captionSets == 1);
    else if (step == "disconnect")
        QVERIFY(!nowOnline && s.rig.window.setupEnabled && s.rig.store.savedKeys() == std::vector<std::string>{"TimeEllapsed"});
    else
        QVERIFY(nowOnline == bool(online) && s.rig.window.captionSets == 0 && s.rig.store.saves.empty());
}

void TestTick::idleTicks_changeOnlyTheFlashPhase()
{
    Session s;
    s.rig.window.caption = "c";
    const FakeWindow before = s.rig.window;
    for (int expected : {1, 0, 1, 0}) {
        s.tick({T::False});
        QCOMPARE(int(s.meter.state().FlashState), expected);
    }
    QCOMPARE(s.rig.window.caption, before.caption);
    QCOMPARE(s.rig.window.time, before.time);
    QCOMPARE(s.rig.window.state, before.state);
    QVERIFY(s.rig.store.saves.empty());
    QVERIFY(s.rig.alerts.calls.empty());
}

void TestTick::connectStep_effectsAndWhatItLeavesAlone()
{
    Session s(123456);
    // The open window and the stale 99 s give the step something to change; a window already
    // minimized would not show the minimize.
    s.rig.window.minimized = false;
    s.rig.window.time = "15:00:00";
    s.meter.state().SessionSecs = 99;
    s.connect();
    QCOMPARE(s.meter.state().SessionSecs, 0);
    QCOMPARE(int(s.meter.online()), 1);
    // The session is timed from one second after the connecting tick: 123456 + 1000.
    QCOMPARE(s.meter.startTick(), 124456);
    QVERIFY(s.rig.window.minimized);
    QVERIFY(!s.rig.window.setupEnabled);
    // Becoming minimized runs the resize handling: the caption shows what the labels hold.
    QCOMPARE(s.rig.window.caption, std::string("15:00:00 Online time left"));
    QCOMPARE(s.rig.window.time, std::string("15:00:00"));
    QCOMPARE(s.rig.window.state, std::string("Online time left"));
    QVERIFY(s.rig.store.saves.empty());
}

// Seconds are cut off, not rounded: 1999 ms is 999 ms of session and gives 0, 2000 gives 1. At 990
// ms the start still lies 10 ms ahead, and the result has to be 0, not a huge unsigned difference.
void TestTick::firstRunningTick_givesZeroSeconds_data()
{
    QTest::addColumn<int>("after");
    QTest::addColumn<int>("secs");
    QTest::newRow("990 ms") << 990 << 0;
    QTest::newRow("1000 ms") << 1000 << 0;
    QTest::newRow("1999 ms") << 1999 << 0;
    QTest::newRow("2000 ms") << 2000 << 1;
    QTest::newRow("11 s") << 11000 << 10;
}

void TestTick::firstRunningTick_givesZeroSeconds()
{
    QFETCH(int, after);
    Session s;
    s.connect();
    s.runAt(std::uint32_t(after), 5000);
    QTEST(s.meter.state().SessionSecs, "secs");
}

// The balance of 10 s is used up at second 10, and exactly 0 still reads as time left. One second
// later the text changes and the time counts upwards, without a sign.
void TestTick::lastSecondsWalk_intoTimeExceeded()
{
    Session s;
    s.rig.store.values = {{"TimeAllowance", "54000"}, {"TimeEllapsed", "53990"}};
    s.meter.GetSettings();
    QCOMPARE(s.meter.state().Balance, 10);
    s.connect();
    s.runAt(11000, 5000); // SessionSecs 10
    QCOMPARE(s.rig.window.caption, std::string("00:00:00 Online time left"));
    s.runAt(12000, 5000); // 11
    QCOMPARE(s.rig.window.caption, std::string("00:00:01 Time Exceeded"));
    QCOMPARE(s.meter.state().TimeText, std::string("00:00:01"));
}

void TestTick::captions_minimizedAndOpen()
{
    Session s;
    s.rig.store.values = {{"TimeAllowance", "54000"}, {"TimeEllapsed", "53990"}};
    s.meter.GetSettings();
    s.connect();
    // A marker text: with the window minimized a running tick writes the caption and leaves the
    // label alone. With the window open the time goes to the label and the caption gets a fixed
    // title.
    s.rig.window.time = "earlier";
    s.runAt(12000, 5000);
    QCOMPARE(s.rig.window.caption, std::string("00:00:01 Time Exceeded"));
    QCOMPARE(s.rig.window.time, std::string("earlier"));

    s.rig.window.minimized = false;
    s.runAt(12000, 5000);
    QCOMPARE(s.rig.window.caption, std::string("Vadizi OnLine"));
    QCOMPARE(s.rig.window.time, std::string("00:00:01"));
}

namespace {

std::string german(const char*, const char* source)
{
    const std::string s = source;
    return s == "Online time left" ? "Restzeit" : s == "Time Exceeded" ? "Zeit überschritten" : std::string();
}

} // namespace

// The caption's status text is looked up only when the status or the
// catalogue changes; each second still shows the one of its moment.
void TestTick::caption_followsTheStatusAndTheCatalogue()
{
    Session s;
    s.rig.store.values = {{"TimeAllowance", "54000"}, {"TimeEllapsed", "53990"}};
    s.meter.GetSettings();
    s.connect();
    s.runAt(10000, 5000);
    QCOMPARE(s.rig.window.caption, std::string("00:00:01 Online time left"));
    UserText::install(german);
    s.runAt(11000, 5000);
    QCOMPARE(s.rig.window.caption, std::string("00:00:00 Restzeit"));
    s.runAt(12000, 5000);
    QCOMPARE(s.rig.window.caption, std::string("00:00:01 Zeit überschritten"));
    UserText::install(nullptr);
    s.runAt(13000, 5000);
    QCOMPARE(s.rig.window.caption, std::string("00:00:02 Time Exceeded"));
}

void TestTick::disconnect_savesTheSumAndReloads()
{
    Session s;
    s.rig.store.values = {{"TimeEllapsed", "600"}};
    s.meter.GetSettings();
    s.connect();
    s.runAt(121000, 5000); // SessionSecs 120
    const std::string caption = s.rig.window.caption;
    // The save uses the seconds of the last running tick, 600 + 120 = 720; counting these 50 s as
    // well would store 770.
    s.rig.clock.advance(50000); // no new reading is taken for the save
    s.tick({T::True, T::True, T::False, T::False});
    QCOMPARE(s.rig.store.values["TimeEllapsed"], std::string("720"));
    QCOMPARE(s.meter.state().Elapsed, 720);
    QCOMPARE(s.meter.state().SessionSecs, 0);
    QCOMPARE(int(s.meter.online()), 0);
    QCOMPARE(s.meter.startTick(), 0);
    QVERIFY(s.rig.window.setupEnabled);
    QCOMPARE(s.rig.window.caption, caption);
    QCOMPARE(s.rig.window.time, std::string("14:48:00"));
}

// Both rows connect about 30 s before the counter's edge, so the 60 steps cross it midway. In the
// second row second 29 reads 0xFFFFFFFF and second 30 reads 999, yet the unsigned difference from
// the start still grows by 1000.
void TestTick::counterWrap_timesTheSessionWithoutAJump_data()
{
    QTest::addColumn<quint32>("connectMs");
    QTest::newRow("across the change of sign") << quint32(0x7FFFFFFFu - 30000u);
    QTest::newRow("across the wrap to 0") << quint32(0xFFFFFFFFu - 30000u);
}

void TestTick::counterWrap_timesTheSessionWithoutAJump()
{
    QFETCH(quint32, connectMs);
    Session s(connectMs);
    s.connect();
    for (std::uint32_t sec = 1; sec <= 60; ++sec) {
        s.runAt(sec * 1000 + 1000, connectMs);
        QCOMPARE(s.meter.state().SessionSecs, std::int32_t(sec));
    }
}

// -2147483648 - 2147483647 does not fit 32 bits, so the balance has to stop at the edge:
// 596523:14:07 is 2147483647 s. Adding the 99 s session on closing must likewise stay at the
// maximum and not wrap to a negative figure.
void TestTick::hugeStoredFigures_stopAtTheEdge()
{
    Session s;
    s.rig.store.values = {{"TimeAllowance", "-2147483648"}, {"TimeEllapsed", "2147483647"}};
    s.meter.GetSettings();
    s.connect();
    s.runAt(100000, 5000);
    QCOMPARE(s.rig.window.caption, std::string("596523:14:07 Time Exceeded"));
    s.meter.Form_Unload();
    QCOMPARE(s.rig.store.values["TimeEllapsed"], std::string("2147483647"));
}

namespace {
// A probe whose every answer runs another tick first, as a timer firing
// inside a modal wait would.
struct ReenteringProbe : ConnectionProbe {
    UsageMeter* meter = nullptr;
    int calls = 0;
    bool restedInside = false;
    // If the probe told of no changes, a rest would be refused anyway and restedInside would prove
    // nothing.
    bool tellsOfChanges() const override { return true; }
    std::int16_t ChkOnline() override
    {
        ++calls;
        // Re-enters on the first answer alone, so a meter that did run the nested tick would fail
        // the checks instead of recursing without end.
        if (calls == 1) {
            meter->Timer1_Timer(); // as the window does for each timer event:
            restedInside = meter->restAfterTick().allowed;
        }
        return False;
    }
};
} // namespace

void TestTick::nestedTick_isSkipped()
{
    Rig rig;
    ReenteringProbe probe;
    UsageMeter meter(rig.window, rig.store, probe, rig.clock, rig.alerts);
    probe.meter = &meter;
    meter.Timer1_Timer();
    // One call and one flip: a nested tick that ran would have asked the probe again and flipped
    // the flag back to 0.
    QCOMPARE(probe.calls, 1);
    QCOMPARE(int(meter.state().FlashState), 1);
    QVERIFY2(!probe.restedInside, "a dropped tick does not stop the timer");
    QVERIFY(meter.restAfterTick().allowed);
}

void TestTick::crashAtAnySecond_losesAtMostTheCheckpointInterval()
{
    Session s;
    s.rig.store.values = {{"TimeEllapsed", "1000"}};
    s.meter.GetSettings();
    s.connect();
    for (std::uint32_t sec = 1; sec <= 200; ++sec) {
        s.runAt(sec * 1000 + 1000, 5000);
        // A crash now leaves whatever the store holds.
        const int stored = std::stoi(s.rig.store.values["TimeEllapsed"]);
        // At 29 s the store still holds 1000 and 29 s would be lost; the checkpoint at 30 s brings
        // it to 1030. The first condition catches a store that runs ahead of the session.
        QVERIFY2(stored <= 1000 + int(sec) && 1000 + int(sec) - stored < UsageMeter::CheckpointSecs,
                 qPrintable(QString("at %1 s the store holds %2").arg(sec).arg(stored)));
    }
    QCOMPARE(s.meter.state().Elapsed, 1000); // memory keeps the period's figure apart from the session
}

void TestTick::setupOpenedMidSession_doesNotCountTheCheckpointTwice()
{
    Session s;
    s.rig.store.values = {{"TimeEllapsed", "1000"}};
    s.meter.GetSettings();
    s.connect();
    s.runAt(31000, 5000); // checkpoint at 30 s
    s.runAt(46000, 5000);
    QCOMPARE(s.rig.store.values["TimeEllapsed"], std::string("1030"));
    // The store now holds 1030, of which 30 s belong to the running session. Taking that as the
    // period's figure would save 1030 + 45 = 1075 at the disconnect; keeping 1000 gives 1045.
    s.meter.GetSettings(); // e.g. the panel opened during the session
    QCOMPARE(s.meter.state().Elapsed, 1000);
    s.tick({T::True, T::True, T::False, T::False});
    QCOMPARE(s.rig.store.values["TimeEllapsed"], std::string("1045"));
}

// With 6 s used a session runs 31 s, so the checkpoint has stored "36"; then
// the panel (open since before the session) reloads, with or without an
// Update. Only the checkpoint itself is ignored by the reload, also when an
// entry happens to store the checkpoint's very text.
void TestTick::reloadAfterCheckpoint_takesEveryOtherSave_data()
{
    QTest::addColumn<QString>("usedField"); // empty: a reload without an Update
    QTest::addColumn<QString>("storedMonth");
    QTest::addColumn<int>("elapsed");
    QTest::addColumn<QString>("storedAtEnd"); // after 45 s of session
    QTest::newRow("reload only") << "" << "6" << 6 << "51";
    // .01 hours is 36 s, the same text the checkpoint stored (6 + 30), so comparing texts can't
    // tell the two apart. The Update has to count as new, which makes the end 36 + 45 = 81 and not
    // 6 + 45 = 51.
    QTest::newRow("Update to the checkpoint's own text") << ".01" << "6" << 36 << "81";
    QTest::newRow("Update to another used time") << ".02" << "6" << 72 << "117";
    QTest::newRow("Update to 0") << "0" << "6" << 0 << "45";
    QTest::newRow("Update in a new month, the rollover's 0") << ".01" << "5" << 0 << "45";
}

void TestTick::reloadAfterCheckpoint_takesEveryOtherSave()
{
    QFETCH(QString, usedField);
    QFETCH(QString, storedMonth);
    QFETCH(int, elapsed);
    QFETCH(QString, storedAtEnd);
    Session s;
    s.rig.store.values = {{"TimeEllapsed", "6"}, {"CurrentMonth", storedMonth.toStdString()}, {"LastDay", "0"}};
    s.meter.GetSettings();
    s.connect();
    s.runAt(31000, 5000);
    QCOMPARE(s.rig.store.values["TimeEllapsed"], std::string("36"));
    if (usedField.isEmpty()) {
        s.meter.GetSettings();
    } else {
        s.rig.window.fields[0] = "0";
        s.rig.window.fields[1] = usedField.toStdString();
        s.rig.window.fields[2] = "0";
        s.meter.CmdSave_Click();
    }
    QCOMPARE(s.meter.state().Elapsed, elapsed);
    s.runAt(46000, 5000);
    s.tick({T::True, T::True, T::False, T::False});
    QCOMPARE(s.rig.store.values["TimeEllapsed"], storedAtEnd.toStdString());
}

void TestTick::failedCheckpoint_isRetriedAndKeptInMemory()
{
    Session s;
    s.connect();
    s.rig.store.failSaves = true;
    s.runAt(31000, 5000); // checkpoint at 30 s fails
    s.rig.clock.advance(1000);
    s.tick({T::True, T::True, T::False, T::False}); // the disconnect save fails too
    QCOMPARE(s.meter.state().Elapsed, 30); // the reload still sees the unsaved session
    s.rig.store.failSaves = false;
    // The counter stands still in this loop: the retry is paced by ticks, and 30 of them are
    // enough to reach it.
    for (int i = 0; i < 30; ++i)
        s.tick({T::False});
    QCOMPARE(s.rig.store.values["TimeEllapsed"], std::string("30"));
}

void TestTick::close_savesTheSessionSoFar()
{
    Session s;
    s.rig.store.values = {{"TimeEllapsed", "600"}, {"TimeAllowance", "3.6"}};
    s.meter.GetSettings();
    s.rig.clock.date = {3, 9};
    s.meter.ChkDayMonth();
    s.connect();
    s.runAt(121000, 5000);
    // Cleared so that the list shows what closing itself writes, and in which order, without saves
    // made earlier in the session.
    s.rig.store.saves.clear();
    s.meter.Form_Unload();
    QCOMPARE(s.rig.store.savedKeys(), (std::vector<std::string>{"TimeAllowance", "CurrentMonth", "TimeEllapsed"}));
    QCOMPARE(s.rig.store.values["TimeAllowance"], std::string("4"));
    QCOMPARE(s.rig.store.values["CurrentMonth"], std::string("9"));
    QCOMPARE(s.rig.store.values["TimeEllapsed"], std::string("720"));
}

// A rest needs a probe that tells of changes and a link that is down. A pending save doesn't
// forbid it but limits it: the retry comes 30 ticks after the failure and the tick in the test
// uses one, leaving 29 * 1000 ms. An allowed rest with 0 has no such deadline.
void TestTick::restAfterTick_data()
{
    QTest::addColumn<bool>("tells");
    QTest::addColumn<bool>("connected");
    QTest::addColumn<bool>("savePending");
    QTest::addColumn<bool>("allowed");
    QTest::addColumn<int>("wakeAfterMs");
    QTest::newRow("offline, changes told") << true << false << false << true << 0;
    QTest::newRow("offline, changes unheard: poll") << false << false << false << false << 0;
    QTest::newRow("online") << true << true << false << false << 0;
    QTest::newRow("offline, a save waits for its retry") << true << false << true << true << 29000;
}

void TestTick::restAfterTick()
{
    QFETCH(bool, tells);
    QFETCH(bool, connected);
    QFETCH(bool, savePending);
    QFETCH(bool, allowed);
    QFETCH(int, wakeAfterMs);

    Session s;
    s.rig.probe.tells = tells;
    s.rig.probe.steady = connected ? T::True : T::False;
    if (savePending) {
        s.rig.store.failSaves = true;
        s.meter.Form_Unload();
    }
    s.meter.Timer1_Timer();
    const UsageMeter::Rest rest = s.meter.restAfterTick();
    QCOMPARE(rest.allowed, allowed);
    QCOMPARE(int(rest.wakeAfterMs), wakeAfterMs);
    QCOMPARE(s.meter.resting(), allowed);
}

void TestTick::restingTicks_keepTheFlashPhaseOfASecondTick_data()
{
    // Milliseconds after the last tick before the rest: a minimize (0: none),
    // then the change that ends the rest.
    QTest::addColumn<int>("minimizeAt");
    QTest::addColumn<int>("changeAt");
    QTest::newRow("change within the first second") << 0 << 500;
    QTest::newRow("change on a second") << 0 << 1000;
    // One millisecond past the second moves the change to the next tick: at 1000 ms the flag has
    // flipped once since the rest began, at 1001 ms twice. Part seconds round up.
    QTest::newRow("change just after a second") << 0 << 1001;
    QTest::newRow("change after three and a half") << 0 << 3500;
    QTest::newRow("change after a long rest") << 0 << 3600 * 1000 + 250;
    QTest::newRow("minimize, then change") << 2500 << 4200;
    // The minimize takes in the tick due at that same moment, so it shows 2 flips. The change's
    // tick then adds its own although no time has passed, 3 in all.
    QTest::newRow("minimize on a second, change at once") << 2000 << 2000;
    QTest::newRow("minimize and change in one second") << 300 << 700;
}

// The resting meter beside one ticked every second: the flag a minimize
// shows and the flag of every tick from the change on are the same.
void TestTick::restingTicks_keepTheFlashPhaseOfASecondTick()
{
    QFETCH(int, minimizeAt);
    QFETCH(int, changeAt);
    const std::uint32_t start = 5000;

    Session rested(start);
    Session ticked(start);
    for (Session* s : {&rested, &ticked}) {
        s->rig.window.state = "Time Exceeded"; // so that a minimize flashes with the flag
        s->rig.probe.tells = true;
        s->tick({T::False});
    }
    QVERIFY(rested.meter.restAfterTick().allowed);

    std::uint32_t next = start + 1000; // the 1-s tick's next moment
    // A minimize on a full second comes after that second's tick and so includes it; a change
    // leaves that tick for the explicit call further down, which would otherwise flip the flag
    // once too often.
    const auto tickUpTo = [&](std::uint32_t moment, bool inclusive) {
        while (next < moment || (inclusive && next == moment)) {
            ticked.rig.clock.ms = next;
            ticked.tick({T::False});
            next += 1000;
        }
    };
    if (minimizeAt > 0) {
        tickUpTo(start + minimizeAt, true);
        ticked.rig.clock.ms = start + minimizeAt;
        rested.rig.clock.ms = start + minimizeAt;
        ticked.rig.alerts.calls.clear();
        rested.rig.alerts.calls.clear();
        ticked.meter.Form_Resize();
        // No tick has run here since the rest began, so the phase has to come from the counter: at
        // 2500 ms 2 flips are owed, rounded down, unlike at a change.
        rested.meter.Form_Resize();
        QCOMPARE(rested.rig.alerts.calls, ticked.rig.alerts.calls);
    }
    // The change's tick stands for the 1-s tick that would have seen it first.
    tickUpTo(start + changeAt, false);
    ticked.rig.clock.ms = next;
    ticked.tick({T::False});
    rested.rig.clock.ms = start + changeAt;
    rested.tick({T::False});
    QCOMPARE(int(rested.meter.state().FlashState), int(ticked.meter.state().FlashState));
    QVERIFY(!rested.meter.resting());
    // Flips counted twice, or carried over past the end of the rest, would show in these following
    // seconds.
    for (int i = 0; i < 3; ++i) {
        ticked.rig.clock.advance(1000);
        ticked.tick({T::False});
        rested.rig.clock.advance(1000);
        rested.tick({T::False});
        QCOMPARE(int(rested.meter.state().FlashState), int(ticked.meter.state().FlashState));
    }
}

// After the failed save and one tick the retry is 29 ticks away. A rest of 28000 ms stands for 28
// of them and falls one short, 29000 reaches it, and a longer rest must not jump over it.
void TestTick::restingWithAPendingSave_retriesOnTheSameTick_data()
{
    QTest::addColumn<int>("wokenAfterMs");
    QTest::addColumn<bool>("saved");
    QTest::newRow("woken for the retry") << 29000 << true;
    QTest::newRow("woken by a change a second before") << 28000 << false;
    QTest::newRow("woken late") << 120000 << true;
}

void TestTick::restingWithAPendingSave_retriesOnTheSameTick()
{
    QFETCH(int, wokenAfterMs);
    QFETCH(bool, saved);

    Session s;
    s.rig.probe.tells = true;
    s.rig.store.values["TimeEllapsed"] = "100";
    s.meter.GetSettings();
    s.rig.store.failSaves = true;
    s.meter.Form_Unload(); // the used time now waits in memory
    s.tick({T::False});
    QCOMPARE(int(s.meter.restAfterTick().wakeAfterMs), 29000);
    s.rig.store.failSaves = false;
    s.rig.clock.advance(std::uint32_t(wokenAfterMs));
    s.tick({T::False});
    // The test puts no allowance into the store itself, so the key's presence shows that the
    // pending save went through.
    QCOMPARE(s.rig.store.values.count("TimeAllowance") == 1, saved);
}

QTEST_APPLESS_MAIN(TestTick)
#include "tst_Tick.moc"
