#include "Fakes.h"
#include "UsageMeter.h"

#include <QTest>

using T = ConnectionProbe;

// A stored allowance or used time whose text does not read as a number (a
// hand edit, a value of another type in the registry): the count goes on
// without it, but nothing of the program's own is written over it.
class TestUnreadFigures : public QObject {
    Q_OBJECT
private slots:
    void unreadFigure_isKeptAndToldOnce_data();
    void unreadFigure_isKeptAndToldOnce();
    void unreadAllowance_neverHangsUp();
    void update_writesTheFigureAndTheCloseThenSavesIt();
};

namespace {

struct NoHangUp : LinkHangUp {
    int calls = 0;
    void hangUp(std::function<void(const Outcome&)>) override { ++calls; }
};

struct Run {
    Rig rig;
    UsageMeter meter{rig.window, rig.store, rig.probe, rig.clock, rig.alerts};
    std::uint32_t connectedAt = 0;

    explicit Run(std::map<std::string, std::string> values)
    {
        rig.store.values = std::move(values);
        rig.clock.ms = 10'000;
        meter.ChkDayMonth();
        meter.GetSettings();
    }
    void tick(std::initializer_list<std::int16_t> answers)
    {
        rig.probe.answers.assign(answers.begin(), answers.end());
        meter.Timer1_Timer();
    }
    // A session of `secs` seconds, one tick a second, then its drop.
    void session(int secs)
    {
        tick({T::True, T::True});
        connectedAt = rig.clock.ms;
        for (int s = 0; s <= secs; ++s) {
            rig.clock.ms = connectedAt + 1000u + static_cast<std::uint32_t>(s) * 1000u;
            tick({T::True, T::True, T::True});
        }
        tick({T::False, T::False, T::False, T::False});
    }
};

} // namespace

void TestUnreadFigures::unreadFigure_isKeptAndToldOnce_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("figure"); // named in the message
    // A REG_DWORD or a list reaches the rules as no text at all.
    QTest::newRow("allowance with a unit") << "TimeAllowance" << "20h" << "allowance";
    QTest::newRow("allowance of another registry type") << "TimeAllowance" << "" << "allowance";
    QTest::newRow("used time with a unit") << "TimeEllapsed" << "10h" << "used time";
    QTest::newRow("used time of another registry type") << "TimeEllapsed" << "" << "used time";
}

void TestUnreadFigures::unreadFigure_isKeptAndToldOnce()
{
    QFETCH(QString, key);
    QFETCH(QString, text);
    QFETCH(QString, figure);
    std::map<std::string, std::string> values{{"TimeAllowance", "54000"}, {"TimeEllapsed", "600"},
                                              {"CurrentMonth", "6"}};
    values[key.toStdString()] = text.toStdString();
    Run run(values);
    QCOMPARE(run.rig.window.troubles.size(), std::size_t{1});
    QVERIFY(run.rig.window.troubles[0].find("the " + figure.toStdString()) != std::string::npos);
    QVERIFY(run.rig.window.troubles[0].find(key.toStdString()) != std::string::npos);

    // Sessions with their checkpoints and drops, the panel opened and
    // cancelled, the close: each load meets the same text, none writes it.
    run.session(65);
    run.meter.CmdSetup_Click();
    run.meter.CmdCancel_Click();
    run.session(3);
    run.meter.Form_Unload();
    QCOMPARE(run.rig.store.values[key.toStdString()], text.toStdString());
    QCOMPARE(run.rig.window.troubles.size(), std::size_t{1});
    // The other figure is saved as ever; the sessions count in this run.
    if (key == "TimeAllowance") {
        QCOMPARE(run.rig.store.values["TimeEllapsed"], std::string("668"));
    } else {
        QCOMPARE(run.rig.store.values["TimeAllowance"], std::string("54000"));
        QCOMPARE(run.meter.state().Elapsed, 68);
    }
}

void TestUnreadFigures::unreadAllowance_neverHangsUp()
{
    Run run({{"TimeAllowance", "20h"}, {"TimeEllapsed", "600"}, {"HangUpAtLimit", "1"}, {"CurrentMonth", "6"}});
    NoHangUp hangUp;
    run.meter.setHangUp(&hangUp);
    RecordingNotifier notifier;
    run.meter.setNotifier(&notifier);
    QVERIFY(run.meter.hangUpAtLimit());
    run.session(40);
    QCOMPARE(hangUp.calls, 0);
    QVERIFY(notifier.notices.empty() || notifier.notices.back().summary != "Online time used up");

    // A readable allowance of 0 is a limit: the first running tick acts on it.
    Run readable({{"TimeAllowance", "0"}, {"TimeEllapsed", "0"}, {"HangUpAtLimit", "1"}, {"CurrentMonth", "6"}});
    readable.meter.setHangUp(&hangUp);
    readable.tick({T::False});
    readable.session(1);
    QCOMPARE(hangUp.calls, 1);
}

void TestUnreadFigures::update_writesTheFigureAndTheCloseThenSavesIt()
{
    Run run({{"TimeAllowance", "20h"}, {"TimeEllapsed", "36000x"}, {"CurrentMonth", "6"}});
    // Both figures in one message, closed once.
    QCOMPARE(run.rig.window.troubles.size(), std::size_t{1});
    QVERIFY(run.rig.window.troubles[0].find("\"20h\"") != std::string::npos);
    QVERIFY(run.rig.window.troubles[0].find("\"36000x\"") != std::string::npos);
    run.meter.CmdSetup_Click();
    run.rig.window.fields[0] = "20";
    run.rig.window.fields[1] = "10";
    run.meter.CmdSave_Click();
    QCOMPARE(run.rig.store.values["TimeAllowance"], std::string("72000"));
    QCOMPARE(run.rig.store.values["TimeEllapsed"], std::string("36000"));
    run.session(5);
    run.meter.Form_Unload();
    QCOMPARE(run.rig.store.values["TimeEllapsed"], std::string("36005"));
    QCOMPARE(run.rig.window.troubles.size(), std::size_t{1});
}

QTEST_GUILESS_MAIN(TestUnreadFigures)
#include "tst_UnreadFigures.moc"
