#include "OptionsDialog.h"
#include "WindowRig.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QPointer>

#include <functional>

// The figures the setup panel and the options dialog store, in the real
// window on the real settings file: what an Update without an edit keeps,
// what it refuses, and the hang-up choice made while a session is timed.
class TestSetupFigures : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void untouchedUpdateKeepsEveryFigure_data();
    void untouchedUpdateKeepsEveryFigure();
    void untouchedUpdateAfterASession_keepsTheSession();
    void negativeFigureIsRefused_data();
    void negativeFigureIsRefused();
    void hangUpChosenDuringASession_holdsAtOnce_data();
    void hangUpChosenDuringASession_holdsAtOnce();
    void hangUpStoredAsAFraction_isOff();

private:
    void openPanel(const std::vector<std::pair<std::string, std::string>>& stored);
    // Runs the session to `secs` seconds, one tick a second.
    void runTo(int secs);
    WindowRig rig;
    int sessionSecs_ = -1;
};

namespace {
struct CountingHangUp : LinkHangUp {
    int calls = 0;
    void hangUp(std::function<void(const Outcome&)> done) override
    {
        ++calls;
        done({true, ""});
    }
};
} // namespace

void TestSetupFigures::cleanup()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<OptionsDialog*>(w))
            delete w;
    rig.window.reset();
    rig.alerts.calls.clear();
    rig.probe = ScriptedProbe();
    rig.clock = HandClock();
    sessionSecs_ = -1;
}

void TestSetupFigures::openPanel(const std::vector<std::pair<std::string, std::string>>& stored)
{
    WindowRig::resetStore(stored);
    rig.start();
    QVERIFY(rig.restoreActive());
    QTest::mouseClick(rig.element("CmdSetup"), Qt::LeftButton);
}

void TestSetupFigures::runTo(int secs)
{
    rig.probe.steady = ConnectionProbe::True;
    if (sessionSecs_ < 0) {
        rig.window->Timer1_Timer(); // connects; the session clock starts a second later
        rig.clock.advance(1000);
        sessionSecs_ = 0;
    }
    for (; sessionSecs_ < secs; ++sessionSecs_) {
        rig.clock.advance(1000);
        rig.window->Timer1_Timer();
    }
}

void TestSetupFigures::untouchedUpdateKeepsEveryFigure_data()
{
    QTest::addColumn<QString>("allowance");
    QTest::addColumn<QString>("used");
    QTest::addColumn<QString>("shown"); // the two figure fields
    QTest::newRow("7.5 h, 5939 s") << "27000" << "5939" << "7.5 1.6";
    QTest::newRow("1.11 h, exceeded by 1 s") << "3996" << "3997" << "1.1 1.1";
    QTest::newRow("nothing used") << "54000" << "0" << "15.0 0.0";
}

void TestSetupFigures::untouchedUpdateKeepsEveryFigure()
{
    QFETCH(QString, allowance);
    QFETCH(QString, used);
    openPanel({{"TimeAllowance", allowance.toStdString()}, {"TimeEllapsed", used.toStdString()},
               {"CurrentMonth", "6"}, {"LastDay", "20"}, {"DayFlag", "0"}});
    QTEST(rig.field(0)->text() + " " + rig.field(1)->text(), "shown");
    const QString timeBefore = rig.element<QLabel>("LabTime")->text();
    QTest::mouseClick(rig.element("CmdSave"), Qt::LeftButton);
    QCOMPARE(QString::fromStdString(WindowRig::stored("TimeAllowance").value_or("")), allowance);
    QCOMPARE(QString::fromStdString(WindowRig::stored("TimeEllapsed").value_or("")), used);
    QCOMPARE(WindowRig::stored("DayFlag"), std::optional<std::string>("0"));
    QCOMPARE(rig.element<QLabel>("LabTime")->text(), timeBefore);
    // Each Update alike: the figures never walk.
    QTest::mouseClick(rig.element("CmdSetup"), Qt::LeftButton);
    QTest::mouseClick(rig.element("CmdSave"), Qt::LeftButton);
    QCOMPARE(QString::fromStdString(WindowRig::stored("TimeEllapsed").value_or("")), used);
}

// Offline at 600 s the panel opens (0.2), a session of 40 s runs and drops
// while it stands open (the window minimizes with it), the window is
// restored and Update pressed untouched: the session stays in the store.
void TestSetupFigures::untouchedUpdateAfterASession_keepsTheSession()
{
    openPanel({{"TimeAllowance", "54000"}, {"TimeEllapsed", "600"}, {"CurrentMonth", "6"}, {"LastDay", "0"},
               {"DayFlag", "0"}});
    QCOMPARE(rig.field(1)->text(), QStringLiteral("0.2"));
    runTo(40);
    rig.probe.steady = ConnectionProbe::False;
    rig.window->Timer1_Timer();
    QCOMPARE(WindowRig::stored("TimeEllapsed"), std::optional<std::string>("640"));
    QVERIFY(rig.restoreActive());
    QVERIFY(rig.element("CmdSave")->isVisible());
    QCOMPARE(rig.field(1)->text(), QStringLiteral("0.2"));
    QTest::mouseClick(rig.element("CmdSave"), Qt::LeftButton);
    QCOMPARE(WindowRig::stored("TimeEllapsed"), std::optional<std::string>("640"));
}

void TestSetupFigures::negativeFigureIsRefused_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("givenBack");
    QTest::newRow("allowance") << 0 << "7.5";
    QTest::newRow("used time") << 1 << "1.6";
}

// Neither typing nor a paste can put a minus there, nor any text set on the
// field from outside; the window's own filling can.
void TestSetupFigures::negativeFigureIsRefused()
{
    QFETCH(int, field);
    openPanel({{"TimeAllowance", "27000"}, {"TimeEllapsed", "5939"}, {"CurrentMonth", "6"}});
    rig.field(field)->setText(QStringLiteral("-5"));
    QCOMPARE(rig.field(field)->text(), QStringLiteral("5"));
    rig.window->setFieldText(field, "-5");
    rig.store.savedKeys.clear();
    QTest::mouseClick(rig.element("CmdSave"), Qt::LeftButton);
    QCOMPARE(rig.alerts.calls, std::vector<std::string>{"beep 1"});
    QTEST(rig.field(field)->text(), "givenBack");
    QCOMPARE(WindowRig::stored("TimeAllowance"), std::optional<std::string>("27000"));
    QCOMPARE(WindowRig::stored("TimeEllapsed"), std::optional<std::string>("5939"));
    QCOMPARE(rig.caption(), QStringLiteral("Vadizi Offline"));
}

void TestSetupFigures::hangUpChosenDuringASession_holdsAtOnce_data()
{
    QTest::addColumn<bool>("before");
    QTest::newRow("ticked while online") << false;
    QTest::newRow("unticked while online") << true;
}

// The panel is open when the link comes up; the dialog's OK comes 3 s in,
// 2 s before the allowance runs out.
void TestSetupFigures::hangUpChosenDuringASession_holdsAtOnce()
{
    QFETCH(bool, before);
    openPanel({{"TimeAllowance", "1005"}, {"TimeEllapsed", "1000"}, {"CurrentMonth", "6"},
               {"HangUpAtLimit", before ? "1" : "0"}});
    CountingHangUp hangUp;
    rig.window->meter().setHangUp(&hangUp);
    runTo(3);
    QCOMPARE(rig.window->meter().hangUpAtLimit(), before);
    auto* button = rig.element<QPushButton>("CmdOptions");
    QVERIFY(button && button->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
    const QPointer<OptionsDialog> dialog = rig.window->findChild<OptionsDialog*>();
    QVERIFY(dialog);
    QTest::mouseClick(dialog->findChild<QCheckBox*>("HangUpAtLimit"), Qt::LeftButton);
    QTest::mouseClick(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    QTRY_VERIFY(dialog.isNull());
    QCOMPARE(WindowRig::stored("HangUpAtLimit"), std::optional<std::string>(before ? "0" : "1"));
    runTo(10);
    QCOMPARE(hangUp.calls, before ? 0 : 1);
    rig.window->meter().setHangUp(nullptr);
}

void TestSetupFigures::hangUpStoredAsAFraction_isOff()
{
    WindowRig::resetStore({{"TimeAllowance", "1005"}, {"TimeEllapsed", "1000"}, {"CurrentMonth", "6"},
                           {"HangUpAtLimit", "0.6"}});
    rig.start();
    CountingHangUp hangUp;
    rig.window->meter().setHangUp(&hangUp);
    rig.window->Timer1_Timer(); // offline first: the link is dialled while it runs
    runTo(10);
    QCOMPARE(hangUp.calls, 0);
    QVERIFY(!rig.window->meter().hangUpAtLimit());
    rig.window->meter().setHangUp(nullptr);
}

VADIZI_WINDOW_TEST_MAIN(TestSetupFigures)
#include "tst_SetupFigures.moc"
