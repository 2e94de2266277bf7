#include "FittedFont.h"
#include "WindowRig.h"

#include <QFontMetrics>

// The main window by keyboard alone, and at a desktop's larger font: Enter
// and Escape in the setup panel, the focus after a session, the options by
// Tab and Enter; a larger font gets a larger window with whole texts.
class TestKeyboardAndFont : public QObject {
    Q_OBJECT
private slots:
    void init() { WindowRig::resetStore({{"TimeEllapsed", "7200"}, {"CurrentMonth", "6"}}); }
    void cleanup() { rig.window.reset(); }

    void keysInThePanel_data();
    void keysInThePanel();
    void sessionEnd_givesTheFocusToTheSetupButton();
    void optionsButton_isReachedByTabAndOpenedByEnter();
    void largerDesktopFont_growsTheWindowWithWholeTexts_data();
    void largerDesktopFont_growsTheWindowWithWholeTexts();

private:
    WindowRig rig;
    FrmMain& openPanel()
    {
        FrmMain& w = rig.start();
        [&] { QVERIFY(rig.restoreActive()); }();
        QMetaObject::invokeMethod(rig.element<QPushButton>("CmdSetup"), "click");
        return w;
    }
};

// Each a way out of the panel: the fields' figures stay unsaved, the panel
// closes, the setup button has the focus.
void TestKeyboardAndFont::keysInThePanel_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("key");
    QTest::newRow("Escape in a field") << "TxtTTime(1)" << int(Qt::Key_Escape);
    QTest::newRow("Escape on Update") << "CmdSave" << int(Qt::Key_Escape);
    QTest::newRow("Enter on Cancel") << "CmdCancel" << int(Qt::Key_Return);
    QTest::newRow("keypad Enter on Cancel") << "CmdCancel" << int(Qt::Key_Enter);
    QTest::newRow("Space on Cancel") << "CmdCancel" << int(Qt::Key_Space);
}

void TestKeyboardAndFont::keysInThePanel()
{
    QFETCH(QString, from);
    QFETCH(int, key);
    FrmMain& w = openPanel();
    QVERIFY(rig.field(0)->isVisible());
    rig.field(1)->setText(QStringLiteral("9"));
    auto* start = rig.window->findChild<QWidget*>(from);
    start->setFocus();
    QTest::keyClick(start, Qt::Key(key));
    QTRY_VERIFY(!rig.field(0)->isVisible());
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("CmdSetup"));
    QVERIFY(rig.store.savedKeys.empty());
    QCOMPARE(w.meter().state().Elapsed, 7200);
}

void TestKeyboardAndFont::sessionEnd_givesTheFocusToTheSetupButton()
{
    FrmMain& w = rig.start();
    QVERIFY(rig.restoreActive());
    rig.element("CmdSetup")->setFocus();
    rig.probe.steady = ConnectionProbe::True;
    w.Timer1_Timer();
    QVERIFY(!rig.element("CmdSetup")->isEnabled());
    QVERIFY(rig.restoreActive());
    rig.probe.steady = ConnectionProbe::False;
    w.Timer1_Timer();
    QVERIFY(rig.element("CmdSetup")->isEnabled());
    QCOMPARE(QApplication::focusWidget(), rig.element("CmdSetup"));
    // Space on it opens the panel, without a Tab first.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QTRY_VERIFY(rig.field(0)->isVisible());
}

void TestKeyboardAndFont::optionsButton_isReachedByTabAndOpenedByEnter()
{
    openPanel();
    rig.element("CmdSave")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("CmdOptions"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QWidget* dialog = nullptr;
    QTRY_VERIFY((dialog = QApplication::activeModalWidget()) != nullptr);
    QCOMPARE(dialog->objectName(), QStringLiteral("OptionsDialog"));
    dialog->close();
}

void TestKeyboardAndFont::largerDesktopFont_growsTheWindowWithWholeTexts_data()
{
    QTest::addColumn<double>("points");
    QTest::newRow("12 pt") << 12.0;
    QTest::newRow("18 pt") << 18.0;
    QTest::newRow("24 pt") << 24.0;
}

void TestKeyboardAndFont::largerDesktopFont_growsTheWindowWithWholeTexts()
{
    QFETCH(double, points);
    const QFont desktop = QApplication::font();
    QFont usual = desktop;
    usual.setPointSizeF(FittedFont::ReferencePoints);
    QApplication::setFont(usual);
    rig.start();
    QVERIFY(rig.restoreActive());
    const QSize usualSize = rig.window->size();
    const int usualLabelPixels = QFontMetrics(rig.element("Label6")->font()).height();
    rig.window.reset();

    QFont large = usual;
    large.setPointSizeF(points);
    QApplication::setFont(large);
    rig.start();
    QVERIFY(rig.restoreActive());
    rig.window->setOuterHeight(WindowElements::SetupHeight);
    QApplication::setFont(desktop);
    const double scale = points / FittedFont::ReferencePoints;
    QVERIFY2(rig.window->width() >= usualSize.width() * scale - 2,
             qPrintable(QStringLiteral("%1 px wide, %2 at the usual font").arg(rig.window->width()).arg(usualSize.width())));
    // The text grew with it rather than being fitted back to the usual size.
    const int labelPixels = QFontMetrics(rig.element("Label6")->font()).height();
    QVERIFY2(labelPixels >= usualLabelPixels * scale * 0.8,
             qPrintable(QStringLiteral("%1 px text, %2 at the usual font").arg(labelPixels).arg(usualLabelPixels)));
    for (const char* name : {"Label3", "Label4", "Label6", "LabState", "CmdSave", "CmdCancel"}) {
        auto* element = rig.element(name);
        const QString text = element->property("text").toString().remove(QLatin1Char('&'));
        QVERIFY2(QFontMetrics(element->font()).horizontalAdvance(text) <= element->width(), name);
    }
}

VADIZI_WINDOW_TEST_MAIN(TestKeyboardAndFont)
#include "tst_KeyboardAndFont.moc"
