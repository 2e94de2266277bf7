#include "Fakes.h"
#include "UsageMeter.h"

#include <QTest>

using T = ConnectionProbe;

// The billing increment and the hang-up at the limit, as the session tick
// applies them.
class TestOptions : public QObject {
    Q_OBJECT
private slots:
    void storedAtTheDrop_isTheChargedTime_data();
    void storedAtTheDrop_isTheChargedTime();
    void closeAndCheckpoint_storeTheChargedTime();
    void killAtAnySecond_losesLessThanTheCheckpointInterval_data();
    void killAtAnySecond_losesLessThanTheCheckpointInterval();
    void chargedTime_drivesTheCaptionAndTheWarning();
    void badIncrement_countsBySecondAndSaysSo_data();
    void badIncrement_countsBySecondAndSaysSo();
    void optionsSavedMidSession_applyFromTheNextOne();
    void hangUp_whenTimeLeftReachesZero_once();
    void hangUp_whoseAnswerIsNo_isToldPlainly();
    void hangUp_whenASessionStartsWithNoneLeft_data();
    void hangUp_whenASessionStartsWithNoneLeft();
    void hangUp_offOrUnclear_leavesTheLinkAlone_data();
    void hangUp_offOrUnclear_leavesTheLinkAlone();
    void hangUp_withNothingToEndIt_saysSo();
    void optionStoredAsNumber_readsAsThatNumber_data();
    void optionStoredAsNumber_readsAsThatNumber();
    void hangUp_exactlyOne_data();
    void hangUp_exactlyOne();
    void hangUpChangedMidSession_holdsAtOnce_data();
    void hangUpChangedMidSession_holdsAtOnce();
};

namespace {

using Values = std::map<std::string, std::string>;

// Keeps the callback instead of answering, so a test decides when the hang-up succeeds or fails by
// calling pending itself. A further request replaces the callback kept before.
struct RecordingHangUp : LinkHangUp {
    int calls = 0;
    std::function<void(const Outcome&)> pending;
    void hangUp(std::function<void(const Outcome&)> done) override
    {
        ++calls;
        pending = std::move(done);
    }
};

// The order of the members matters: meter is built from parts of rig and is given pointers to
// notifier and hangUp, so it must be declared after them. It is then also destroyed before them.
struct Session {
    Rig rig;
    RecordingNotifier notifier;
    RecordingHangUp hangUp;
    UsageMeter meter{rig.window, rig.store, rig.probe, rig.clock, rig.alerts};
    static constexpr std::uint32_t ConnectMs = 5000;

    explicit Session(std::map<std::string, std::string> values)
    {
        rig.store.values = std::move(values);
        rig.clock.ms = ConnectMs;
        meter.setNotifier(&notifier);
        meter.setHangUp(&hangUp);
        // The store must be filled by now, since this call loads the allowance, the used time and
        // the options the tests depend on.
        meter.GetSettings();
    }
    void tick(std::initializer_list<std::int16_t> answers)
    {
        rig.probe.answers.assign(answers.begin(), answers.end());
        meter.Timer1_Timer();
    }
    void offlineTick() { tick({T::False}); }
    // Puts the clock back to ConnectMs even after an earlier session, so the seconds given to
    // runTo start again from the new connect tick.
    void connect()
    {
        rig.clock.ms = ConnectMs;
        tick({T::True, T::True});
    }
    // A running tick `secs` seconds into the session.
    void runTo(int secs)
    {
        // Second 0 of the session is the first running tick, 1000 ms after the connect tick:
        // runTo(0) sets 6000 ms and charges nothing, while runTo(1) sets 7000 ms and begins the
        // first increment.
        rig.clock.ms = ConnectMs + 1000 + std::uint32_t(secs) * 1000;
        tick({T::True, T::True, T::True});
    }
    // Leaves the clock alone, so the session ends with the seconds of the last runTo and the
    // stored figure can be worked out from that.
    void drop() { tick({T::True, T::True, T::False, T::False}); }
    // Indexing the map adds an empty entry when the key is absent, which is why this cannot be
    // const. The tests that call it load TimeEllapsed beforehand.
    std::string stored() { return rig.store.values["TimeEllapsed"]; }
    std::vector<std::string> summaries() const
    {
        std::vector<std::string> s;
        for (const auto& n : notifier.notices)
            s.push_back(n.summary);
        return s;
    }
};

} // namespace

void TestOptions::storedAtTheDrop_isTheChargedTime_data()
{
    QTest::addColumn<QString>("increment"); // empty: no key
    QTest::addColumn<int>("secs");
    QTest::addColumn<QString>("stored");
    QTest::newRow("no key: by the second") << "" << 61 << "1061";
    QTest::newRow("1/1") << "1/1" << 61 << "1061";
    QTest::newRow("60/60, 5 s") << "60/60" << 5 << "1060";
    QTest::newRow("60/60, 61 s") << "60/60" << 61 << "1120";
    QTest::newRow("60/6, 61 s") << "60/6" << 61 << "1066";
    QTest::newRow("30/6, 31 s") << "30/6" << 31 << "1036";
    QTest::newRow("60/1, 61 s") << "60/1" << 61 << "1061";
    // A session the connect step saw costs its first increment however
    // soon it drops: before its first second, or before any running tick (-1).
    QTest::newRow("60/60, dropped before a second") << "60/60" << 0 << "1060";
    QTest::newRow("60/60, dropped before a running tick") << "60/60" << -1 << "1060";
    QTest::newRow("30/6, dropped before a running tick") << "30/6" << -1 << "1030";
    QTest::newRow("no key, dropped before a running tick") << "" << -1 << "1000";
}

void TestOptions::storedAtTheDrop_isTheChargedTime()
{
    QFETCH(QString, increment);
    QFETCH(int, secs);
    QFETCH(QString, stored);
    std::map<std::string, std::string> values{{"TimeEllapsed", "1000"}, {"CurrentMonth", "6"}};
    // An empty column leaves the key out altogether, which is a different case from storing an
    // empty value.
    if (!increment.isEmpty())
        values["BillingIncrement"] = increment.toStdString();
    Session s(values);
    s.offlineTick();
    s.connect();
    for (int sec = 0; sec <= secs; ++sec)
        s.runTo(sec);
    s.drop();
    QCOMPARE(s.stored(), stored.toStdString());
    // The reload takes the stored figure as it is: the charge is not made twice.
    QCOMPARE(s.meter.state().Elapsed, stored.toInt());
    // With the session back at zero, the reloaded Elapsed is the whole used time and the ended
    // session is not added to it again.
    QCOMPARE(s.meter.state().SessionSecs, 0);
}

void TestOptions::closeAndCheckpoint_storeTheChargedTime()
{
    Session s(Values{{"TimeEllapsed", "1000"}, {"BillingIncrement", "60/60"}});
    s.connect();
    // The session is billed a minute from the start, and saved at once.
    s.runTo(0);
    QCOMPARE(s.stored(), std::string("1060"));
    s.runTo(1);
    QCOMPARE(s.stored(), std::string("1060"));
    s.runTo(2);
    s.meter.Form_Unload();
    QCOMPARE(s.stored(), std::string("1060"));
    s.runTo(61);
    s.meter.Form_Unload();
    QCOMPARE(s.stored(), std::string("1120"));
}

void TestOptions::killAtAnySecond_losesLessThanTheCheckpointInterval_data()
{
    QTest::addColumn<QString>("increment");
    for (const char* scheme : {"1/1", "60/60", "60/6", "30/6", "60/1", "1/60", "3600/3600"})
        QTest::newRow(scheme) << scheme;
}

// Checks after each tick that the store never runs ahead of the charge and lags by less than
// CheckpointSecs. Large steps are the hard case: 3600/3600 owes 4600 from second 1, so a jump like
// that has to be saved on the tick that makes it.
void TestOptions::killAtAnySecond_losesLessThanTheCheckpointInterval()
{
    QFETCH(QString, increment);
    // Dereferenced without a check, so each scheme in the table must be one that parse accepts.
    const auto rule = *BillingIncrement::parse(increment.toStdString());
    Session s(Values{{"TimeEllapsed", "1000"}, {"BillingIncrement", increment.toStdString()}});
    s.connect();
    for (int sec = 0; sec <= 400; ++sec) {
        s.runTo(sec);
        // A kill now leaves whatever the store holds.
        const int stored = std::stoi(s.stored());
        const int owed = 1000 + rule.charge(sec);
        QVERIFY2(stored <= owed && owed - stored < UsageMeter::CheckpointSecs,
                 qPrintable(QString("at %1 s the store holds %2 of %3").arg(sec).arg(stored).arg(owed)));
    }
}

void TestOptions::chargedTime_drivesTheCaptionAndTheWarning()
{
    // 70 s left: under 60/60 the second minute begun leaves none.
    Session s(Values{{"TimeAllowance", "1070"}, {"TimeEllapsed", "1000"}, {"BillingIncrement", "60/60"}});
    s.connect();
    // One second costs a full minute: 70 - 60 leaves 10 s. At 61 s the charge is 120, which is 50
    // s past the allowance.
    s.runTo(1);
    QCOMPARE(s.rig.window.caption, std::string("00:00:10 Online time left"));
    s.runTo(61);
    QCOMPARE(s.rig.window.caption, std::string("00:00:50 Time Exceeded"));
    QCOMPARE(s.summaries().back(), std::string("Online time used up"));
    QVERIFY(s.rig.window.outlook.state == Outlook::State::Exceeded);
}

void TestOptions::badIncrement_countsBySecondAndSaysSo_data()
{
    QTest::addColumn<QString>("increment");
    QTest::newRow("zero") << "0/60";
    QTest::newRow("beyond an hour") << "60/7200";
    QTest::newRow("a word") << "minute";
    QTest::newRow("one number") << "60";
}

// An increment that cannot be used falls back to the default one, which charges 5 s as 5, and the
// note in the window quotes the stored text. Saving valid options clears the note and replaces
// that text.
void TestOptions::badIncrement_countsBySecondAndSaysSo()
{
    QFETCH(QString, increment);
    Session s(Values{{"TimeEllapsed", "1000"}, {"BillingIncrement", increment.toStdString()}});
    QVERIFY(s.rig.window.optionsNote.find(increment.toStdString()) != std::string::npos);
    QCOMPARE(s.meter.billingIncrement(), BillingIncrement{});
    s.connect();
    s.runTo(5);
    s.drop();
    QCOMPARE(s.stored(), std::string("1005"));
    // The stored text is the user's to mend; nothing writes over it.
    QCOMPARE(s.rig.store.values["BillingIncrement"], increment.toStdString());

    s.meter.saveOptions({60, 6}, false);
    QCOMPARE(s.rig.window.optionsNote, std::string());
    QCOMPARE(s.rig.store.values["BillingIncrement"], std::string("60/6"));
}

// The running session keeps the increment it started with, so 10 s are stored as 1010 and not
// 1060. After the drop the new one is in force, and a single second adds 60 to give 1070.
void TestOptions::optionsSavedMidSession_applyFromTheNextOne()
{
    Session s(Values{{"TimeEllapsed", "1000"}});
    s.connect();
    s.runTo(5);
    s.meter.saveOptions({60, 60}, true);
    s.runTo(10);
    s.drop();
    QCOMPARE(s.stored(), std::string("1010"));
    // The inner parentheses keep the comma in the braces from splitting the macro's arguments.
    QCOMPARE(s.meter.billingIncrement(), (BillingIncrement{60, 60}));
    QVERIFY(s.meter.hangUpAtLimit());
    s.connect();
    s.runTo(1);
    s.drop();
    QCOMPARE(s.stored(), std::string("1070"));
}

void TestOptions::hangUp_whenTimeLeftReachesZero_once()
{
    Session s(Values{{"TimeAllowance", "1010"}, {"TimeEllapsed", "1000"}, {"HangUpAtLimit", "1"}});
    s.offlineTick();
    s.connect();
    for (int sec = 0; sec < 10; ++sec)
        s.runTo(sec);
    QCOMPARE(s.hangUp.calls, 0);
    s.runTo(10); // 00:00:00 left
    QCOMPARE(s.hangUp.calls, 1);
    QCOMPARE(s.notifier.notices.back().summary, std::string("Online time used up"));
    QVERIFY(s.notifier.notices.back().body.find("Hanging up") != std::string::npos);
    // The caption's "00:00:00 Online time left" is no line of a notice of the time used up.
    QVERIFY2(s.notifier.notices.back().body.find("Online time left") == std::string::npos,
             s.notifier.notices.back().body.c_str());
    QVERIFY(s.notifier.notices.back().body.find("Used up; new period on") != std::string::npos);
    s.hangUp.pending({true, ""});
    // The link takes a moment to go; one attempt per session however long.
    for (int sec = 11; sec < 20; ++sec)
        s.runTo(sec);
    QCOMPARE(s.hangUp.calls, 1);
    // It ends as a drop does, and the caption tells why.
    s.drop();
    QCOMPARE(s.stored(), std::string("1019"));
    QCOMPARE(s.rig.window.state, std::string("Time Exceeded"));
    QCOMPARE(s.rig.window.caption, std::string("00:00:09 Time Exceeded"));
    QVERIFY(s.rig.window.setupEnabled);
}

void TestOptions::hangUp_whoseAnswerIsNo_isToldPlainly()
{
    Session s(Values{{"TimeAllowance", "1005"}, {"TimeEllapsed", "1000"}, {"HangUpAtLimit", "1"}});
    s.offlineTick();
    s.connect();
    s.runTo(5);
    QCOMPARE(s.hangUp.calls, 1);
    s.hangUp.pending({false, "NetworkManager answered: not authorized."});
    QCOMPARE(s.notifier.notices.back().summary, std::string("Cannot hang up"));
    QVERIFY(s.notifier.notices.back().body.find("not authorized") != std::string::npos);
    // Refused once, it is not asked again this session; the count goes on.
    s.runTo(30);
    // The count goes on after the refusal: 30 s used of the 5 s that were left shows as 25 s
    // exceeded.
    QCOMPARE(s.hangUp.calls, 1);
    QCOMPARE(s.rig.window.caption, std::string("00:00:25 Time Exceeded"));
    s.runTo(31);
    s.drop();
    // A drop of the user's own leaves the caption as every drop does.
    QCOMPARE(s.rig.window.caption, std::string("00:00:26 Time Exceeded"));
    s.connect();
    s.runTo(0);
    QCOMPARE(s.hangUp.calls, 2); // a new session is a new attempt
}

void TestOptions::hangUp_whenASessionStartsWithNoneLeft_data()
{
    QTest::addColumn<bool>("seenOfflineFirst");
    QTest::addColumn<int>("elapsed");
    QTest::addColumn<int>("calls");
    // The rows turn on whether the meter saw the link down first. A session dialled after that is
    // hung up even if it starts with nothing left, but a link already up and already over is left
    // alone. With 1490 used the 10 s left run out during the session, so that one is hung up too.
    QTest::newRow("dialled while running, none left") << true << 2000 << 1;
    QTest::newRow("dialled while running, exactly none left") << true << 1500 << 1;
    QTest::newRow("up before the start, already over") << false << 2000 << 0;
    QTest::newRow("up before the start, time left runs out") << false << 1490 << 1;
}

void TestOptions::hangUp_whenASessionStartsWithNoneLeft()
{
    QFETCH(bool, seenOfflineFirst);
    QFETCH(int, elapsed);
    QFETCH(int, calls);
    Session s(Values{
        {"TimeAllowance", "1500"}, {"TimeEllapsed", std::to_string(elapsed)}, {"HangUpAtLimit", "1"}});
    if (seenOfflineFirst)
        s.offlineTick();
    s.connect();
    for (int sec = 0; sec <= 20; ++sec)
        s.runTo(sec);
    QCOMPARE(s.hangUp.calls, calls);
}

void TestOptions::hangUp_offOrUnclear_leavesTheLinkAlone_data()
{
    QTest::addColumn<QString>("value"); // empty: no key
    QTest::newRow("no key") << "";
    QTest::newRow("0") << "0";
    QTest::newRow("2") << "2";
    QTest::newRow("a word") << "yes";
    QTest::newRow("0.6 is not rounded to 1") << "0.6";
    QTest::newRow("1.4 is not rounded to 1") << "1.4";
}

void TestOptions::hangUp_offOrUnclear_leavesTheLinkAlone()
{
    QFETCH(QString, value);
    std::map<std::string, std::string> values{{"TimeAllowance", "1005"}, {"TimeEllapsed", "1000"}};
    if (!value.isEmpty())
        values["HangUpAtLimit"] = value.toStdString();
    Session s(values);
    s.offlineTick();
    s.connect();
    for (int sec = 0; sec <= 10; ++sec)
        s.runTo(sec);
    QCOMPARE(s.hangUp.calls, 0);
    // The notice about the used-up time does not depend on the option, and no failed hang-up is
    // reported when none was wanted.
    QCOMPARE(s.summaries(), std::vector<std::string>{"Online time used up"});
}

// A number of the store's own kind (what an administrator's .reg file or a
// policy writes) is the option's number; anything that does not read as one
// is told once a run, however often the figures are loaded.
void TestOptions::optionStoredAsNumber_readsAsThatNumber_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");  // the stored text, if no number
    QTest::addColumn<int>("number");    // the stored number, if no text
    QTest::addColumn<QString>("increment");
    QTest::addColumn<bool>("hangUp");
    QTest::addColumn<bool>("told");
    QTest::newRow("hang-up number 1") << "HangUpAtLimit" << "" << 1 << "1/1" << true << false;
    QTest::newRow("hang-up number 0") << "HangUpAtLimit" << "" << 0 << "1/1" << false << false;
    QTest::newRow("hang-up number 2") << "HangUpAtLimit" << "" << 2 << "1/1" << false << true;
    QTest::newRow("hang-up text 1") << "HangUpAtLimit" << "1" << -1 << "1/1" << true << false;
    QTest::newRow("hang-up text yes") << "HangUpAtLimit" << "yes" << -1 << "1/1" << false << true;
    QTest::newRow("hang-up text 0.6") << "HangUpAtLimit" << "0.6" << -1 << "1/1" << false << true;
    QTest::newRow("hang-up no text (another type)") << "HangUpAtLimit" << "" << -1 << "1/1" << false << true;
    QTest::newRow("increment number 60") << "BillingIncrement" << "" << 60 << "60/60" << false << false;
    QTest::newRow("increment number 3600") << "BillingIncrement" << "" << 3600 << "3600/3600" << false << false;
    QTest::newRow("increment number 0") << "BillingIncrement" << "" << 0 << "1/1" << false << true;
    QTest::newRow("increment number 7200") << "BillingIncrement" << "" << 7200 << "1/1" << false << true;
    QTest::newRow("increment text 60/6") << "BillingIncrement" << "60/6" << -1 << "60/6" << false << false;
    QTest::newRow("increment text a word") << "BillingIncrement" << "minute" << -1 << "1/1" << false << true;
}

void TestOptions::optionStoredAsNumber_readsAsThatNumber()
{
    QFETCH(QString, key);
    QFETCH(QString, text);
    QFETCH(int, number);
    Rig rig;
    rig.store.values = {{"TimeAllowance", "1005"}, {"TimeEllapsed", "1000"}};
    if (number >= 0)
        rig.store.numbers[key.toStdString()] = number;
    else
        rig.store.values[key.toStdString()] = text.toStdString();
    UsageMeter meter(rig.window, rig.store, rig.probe, rig.clock, rig.alerts);
    meter.GetSettings();
    meter.GetSettings();
    QTEST(QString::fromStdString(meter.billingIncrement().text()), "increment");
    QTEST(meter.hangUpAtLimit(), "hangUp");
    QFETCH(bool, told);
    QCOMPARE(int(rig.window.troubles.size()), told ? 1 : 0);
    if (told)
        QVERIFY2(rig.window.troubles[0].find(key.toStdString()) != std::string::npos, rig.window.troubles[0].c_str());
    // Nothing writes over what the user left.
    QCOMPARE(rig.store.saves.size(), std::size_t(0));
}

void TestOptions::hangUp_withNothingToEndIt_saysSo()
{
    Session s(Values{{"TimeAllowance", "1005"}, {"TimeEllapsed", "1000"}, {"HangUpAtLimit", "1"}});
    // Takes away the recorder the constructor attached. The option is still on, so reaching the
    // limit gives the usual notice first and then one saying that the hang-up cannot be done.
    s.meter.setHangUp(nullptr);
    s.offlineTick();
    s.connect();
    for (int sec = 0; sec <= 10; ++sec)
        s.runTo(sec);
    const std::vector<std::string> told = s.summaries();
    QCOMPARE(told, (std::vector<std::string>{"Online time used up", "Cannot hang up"}));
}

void TestOptions::hangUp_exactlyOne_data()
{
    QTest::addColumn<QString>("value");
    QTest::newRow("1") << "1";
    QTest::newRow("1.0") << "1.0";
    QTest::newRow("blanks around 1") << " 1 ";
}

void TestOptions::hangUp_exactlyOne()
{
    QFETCH(QString, value);
    Session s(Values{{"TimeAllowance", "1005"}, {"TimeEllapsed", "1000"}, {"HangUpAtLimit", value.toStdString()}});
    s.offlineTick();
    s.connect();
    for (int sec = 0; sec <= 10; ++sec)
        s.runTo(sec);
    QCOMPARE(s.hangUp.calls, 1);
}

void TestOptions::hangUpChangedMidSession_holdsAtOnce_data()
{
    QTest::addColumn<bool>("before");
    QTest::addColumn<bool>("after");
    QTest::newRow("ticked while online") << false << true;
    QTest::newRow("unticked while online") << true << false;
}

// Ticked or unticked while online, before the limit; the increment saved
// with it waits for the next session.
void TestOptions::hangUpChangedMidSession_holdsAtOnce()
{
    QFETCH(bool, before);
    QFETCH(bool, after);
    Session s(Values{{"TimeAllowance", "1010"}, {"TimeEllapsed", "1000"}, {"HangUpAtLimit", before ? "1" : "0"}});
    s.offlineTick();
    s.connect();
    s.runTo(5);
    s.meter.saveOptions({60, 60}, after);
    QCOMPARE(s.meter.hangUpAtLimit(), after);
    for (int sec = 6; sec <= 12; ++sec)
        s.runTo(sec);
    QCOMPARE(s.hangUp.calls, after ? 1 : 0);
    QCOMPARE(s.meter.billingIncrement(), BillingIncrement{});
    if (after)
        s.hangUp.pending({true, ""});
    s.drop();
    QCOMPARE(s.stored(), std::string("1012"));
    QCOMPARE(s.meter.billingIncrement(), (BillingIncrement{60, 60}));
}

// This main creates no application object, so the tests must not need an event loop. The include
// after it is required because a Q_OBJECT class is defined in a source file.
QTEST_APPLESS_MAIN(TestOptions)
#include "tst_Options.moc"
