/*
 * Checks which alerts a given time left and status text bring, and which events send them. Below
 * 3600 s the window flashes and below 300 s it also beeps; with the text "Time Exceeded" it
 * flashes without a beep. Alerts carry the flash flag that ticks flip, so the recorded calls show
 * the phase as well as the kind. Running ticks and a resize to minimized send them, offline ticks
 * don't.
 */
#include "Fakes.h"
#include "UsageMeter.h"

#include <QTest>

// The low-time warning, by the time left and the status text.
class TestWarning : public QObject {
    Q_OBJECT
private slots:
    void thresholds_data();
    void thresholds();
    void successiveTicks_alternateTheFlag();
    void resizeBeforeTheFirstTick_passesZero();
    void offline_noWarningFromTheTick();
};

namespace {
std::string joined(const std::vector<std::string>& calls)
{
    std::string out;
    for (const auto& c : calls)
        out += (out.empty() ? "" : ", ") + c;
    return out;
}
} // namespace

void TestWarning::thresholds_data()
{
    QTest::addColumn<int>("secs");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("calls");
    QTest::newRow("3600 left") << 3600 << "Online time left" << "";
    QTest::newRow("3599 left") << 3599 << "Online time left" << "flash 1";
    QTest::newRow("300 left") << 300 << "Online time left" << "flash 1";
    QTest::newRow("299 left") << 299 << "Online time left" << "flash 1, beep 1";
    QTest::newRow("0 left") << 0 << "Online time left" << "flash 1, beep 1";
    // From here secs is time over, not time left: the status text rules out the beep, although 1
    // is far below 300.
    QTest::newRow("1 over") << 1 << "Time Exceeded" << "flash 1";
    QTest::newRow("10 hours over") << 36000 << "Time Exceeded" << "flash 1";
    // The text is compared exactly, so this spelling counts as time left and 299 s beeps.
    QTest::newRow("case matters") << 299 << "time exceeded" << "flash 1, beep 1";
}

void TestWarning::thresholds()
{
    QFETCH(int, secs);
    QFETCH(QString, state);
    Rig rig;
    UsageMeter meter(rig.window, rig.store, rig.probe, rig.clock, rig.alerts);
    meter.state().FlashState = 1;
    meter.CalcTime(secs);
    // Set after CalcTime, so that the row's own text is what the warning reads.
    rig.window.state = state.toStdString();
    meter.ChkWarning();
    QTEST(QString::fromStdString(joined(rig.alerts.calls)), "calls");
}

void TestWarning::successiveTicks_alternateTheFlag()
{
    Rig rig;
    // 200 s is below both limits, so a flash and a beep are due from the first running tick.
    rig.store.values = {{"TimeAllowance", "200"}};
    UsageMeter meter(rig.window, rig.store, rig.probe, rig.clock, rig.alerts);
    meter.GetSettings();
    rig.probe.steady = ConnectionProbe::True;
    meter.Timer1_Timer(); // connect, phase 1; the window was minimized already
    rig.alerts.calls.clear();
    for (int i = 0; i < 4; ++i) {
        rig.clock.advance(1000);
        meter.Timer1_Timer();
    }
    QCOMPARE(QString::fromStdString(joined(rig.alerts.calls)), QString("flash 0, beep 0, flash 1, beep 1, flash 0, beep 0, flash 1, beep 1"));
}

void TestWarning::resizeBeforeTheFirstTick_passesZero()
{
    Rig rig;
    rig.store.values = {{"TimeAllowance", "200"}};
    UsageMeter meter(rig.window, rig.store, rig.probe, rig.clock, rig.alerts);
    meter.GetSettings();
    // No tick has flipped the flag yet, so it is still 0; the 200 s left show as 00:03:20.
    meter.Form_Resize();
    QCOMPARE(rig.window.caption, std::string("00:03:20 Online time left"));
    QCOMPARE(QString::fromStdString(joined(rig.alerts.calls)), QString("flash 0, beep 0"));

    rig.alerts.calls.clear();
    rig.window.minimized = false;
    meter.Form_Resize();
    QCOMPARE(rig.window.caption, std::string("Vadizi Offline"));
    QVERIFY(rig.alerts.calls.empty());
}

void TestWarning::offline_noWarningFromTheTick()
{
    Rig rig;
    rig.store.values = {{"TimeAllowance", "200"}};
    UsageMeter meter(rig.window, rig.store, rig.probe, rig.clock, rig.alerts);
    meter.GetSettings();
    for (int i = 0; i < 3; ++i)
        meter.Timer1_Timer();
    // The same 200 s would flash and beep on a running tick, so the silence comes from being
    // offline and not from the time left.
    QVERIFY(rig.alerts.calls.empty());
}

QTEST_APPLESS_MAIN(TestWarning)
#include "tst_Warning.moc"
