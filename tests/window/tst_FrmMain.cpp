#include "BothWindows.h"
#include "WindowRig.h"

#include <QFontInfo>
#include <QScreen>
#include <QWindow>

using Keys = QStringList;

class TestFrmMain : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void startsMinimizedWithTheTimeInTheCaption();
    void restoredIsTheCompactStripAtTheTopLeft();
    // A function ending in _data feeds the one named like it without the ending. QFETCH there
    // finds the columns by name and type, so the two must be changed together.
    void elementsSitAtTheirPlaces_data();
    void elementsSitAtTheirPlaces();
    void elementsCarryTheirTexts();
    void labelsAlignAsTheLayoutGives_data();
    void labelsAlignAsTheLayoutGives();
    void tabOrderWalksThePanel();
    void windowOffersMinimizeAndCloseOnly();
    void titlePanelUsesTheToolTipColours();
    void minimizingShowsTheTimeAndStatus();
    void timeTextsToolTip_isTheForecast();
    void sessionStartMinimizesAndWarnsOnce();
    void heightSetWhileMinimizedWaitsForTheRestore();
    void closeSavesTheFigures_data();
    void closeSavesTheFigures();
    void releaseOnTheSurface_data();
    void releaseOnTheSurface();
    void offlineTimerRests_untilTheProbeTellsOfAChange();

private:
    // Shared by the tests: start() puts a new window into it, and cleanup() takes the window out
    // again.
    WindowRig rig;
    void minimizeFromOutside();
    void restoreFromOutside();
};

namespace {

// Counts the window states the platform reports: its echo of a change the
// code made comes this way, after the change.
struct PlatformStates : QObject {
    // Counts a change to any window state, so the filter must go on only after an earlier restore
    // has settled.
    int reported = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        // spontaneous() is true for events that come from the window system and false for those
        // the program sends itself, which keeps Qt's own notice of a change out of the count.
        if (e->type() == QEvent::WindowStateChange && e->spontaneous())
            ++reported;
        // False passes the event on, so the window still receives the echo it is being tested
        // with.
        return false;
    }
};

} // namespace

// Gives each test the default figures. A test that wants others calls resetStore() again, and must
// do so before rig.start(), as the window shows its figures from the start.
void TestFrmMain::init() { WindowRig::resetStore(); }

void TestFrmMain::cleanup()
{
    // The window goes first, while the fakes it was started on still stand. Whatever it records on
    // its way out is wiped by the lines below.
    rig.window.reset();
    rig.store.savedKeys.clear();
    rig.probe = ScriptedProbe();
    rig.alerts.calls.clear();
    rig.clock = HandClock();
}

// As the window manager does it: the state changes under the widget, through the platform window.
void TestFrmMain::minimizeFromOutside() { rig.window->windowHandle()->setWindowStates(Qt::WindowMinimized); }
void TestFrmMain::restoreFromOutside() { rig.window->windowHandle()->setWindowStates(Qt::WindowNoState); }

void TestFrmMain::startsMinimizedWithTheTimeInTheCaption()
{
    FrmMain& w = rig.start();
    QCOMPARE(rig.timerRanAtStart, 1000);
    QVERIFY(w.isVisible());
    QVERIFY(w.isMinimized());
    // The default store leaves 54000 s to spend, and 54000 / 3600 is 15 h.
    QCOMPARE(rig.caption(), QStringLiteral("15:00:00 Online time left"));
    // The caption's first setting ran ChkWarning, before any tick: flag 0 would flash, 15 h left does not.
    QVERIFY(rig.alerts.calls.empty());
}

void TestFrmMain::restoredIsTheCompactStripAtTheTopLeft()
{
    FrmMain& w = rig.start();
    restoreFromOutside();
    QTRY_VERIFY(!w.isMinimized());
    QCOMPARE(rig.caption(), QStringLiteral("Vadizi Offline"));
    QCOMPARE(rig.element<QLabel>("LabTime")->text(), QStringLiteral("15:00:00"));
    QCOMPARE(rig.element<QLabel>("LabState")->text(), QStringLiteral("Online time left"));
    const QRect outer = rig.outerTwipsInPixels(WindowElements::CompactHeight);
    // The layout's height is that of the whole window, so the frame is part of the comparison. It
    // is retried because the frame's margins may become known only after the window has left the
    // minimized state.
    QTRY_COMPARE(w.frameGeometry().size(), outer.size());
    QCOMPARE(w.frameGeometry().topLeft(), w.screen()->geometry().topLeft());
    QVERIFY2(w.frameGeometry() != w.geometry(), "the platform draws a frame, and it must be accounted for");
    // The strip shows the button, the time and the status whole.
    const QRect client = w.rect();
    for (const char* name : {"CmdSetup", "LabTime", "LabState"})
        QVERIFY2(client.contains(rig.element(name)->geometry()), name);
}

void TestFrmMain::elementsSitAtTheirPlaces_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("pixels"); // at 96 DPI, 15 twips a pixel
    for (const ElementPlace& e : elementPlaces())
        QTest::newRow(e.name) << e.name << QRect(e.left, e.top, e.width, e.height);
}

void TestFrmMain::elementsSitAtTheirPlaces()
{
    QFETCH(QString, name);
    QFETCH(QRect, pixels);
    FrmMain& w = rig.start();
    // At 96 DPI a pixel is 1440 / 96 = 15 twips. At another density the window's own pixels differ
    // from the table, so the row is skipped and does not fail.
    if (w.logicalDpiX() != 96 || w.logicalDpiY() != 96)
        QSKIP("the table is in pixels at 96 DPI");
    QCOMPARE(w.findChild<QWidget*>(name)->geometry(), pixels);
}

// The Win32 window is held to the same under Wine.
void TestFrmMain::labelsAlignAsTheLayoutGives_data()
{
    QTest::addColumn<int>("id");
    // A row carries only the index, and the test reads size and alignment from the layout itself.
    // newRow() takes the name without a length, so the names in the table must end in a zero byte.
    for (int id = 0; id < WindowLayout::ElementCount; ++id)
        if (WindowLayout::Elements[id].kind == WindowLayout::Kind::Label)
            QTest::newRow(WindowLayout::Elements[id].name.data()) << id;
}

// Judges the alignment by what is painted, not by the label's property: the label is drawn to an
// image, the columns that hold ink are marked, and inkPlacement() names the side they lie on. The
// text must be short enough to leave room beside it.
void TestFrmMain::labelsAlignAsTheLayoutGives()
{
    QFETCH(int, id);
    const WindowLayout::Element& e = WindowLayout::Elements[id];
    FrmMain& w = rig.start();
    auto* label = w.findChild<QLabel*>(QString::fromUtf8(e.name.data(), static_cast<qsizetype>(e.name.size())));
    QVERIFY(label);
    label->setText(QString::fromLatin1(ShortLabelText));
    // LabTime as wide as the layout draws it, not as its text.
    label->resize(w.pixels(QRect(0, 0, e.twips.width, e.twips.height)).size());
    const QImage image = label->grab().toImage();
    const QRgb ground = image.pixel(0, 0); // a corner, which no centred line reaches
    // One mark for each pixel column. A single pixel that differs from the ground sets it, at
    // whatever height, so the blended edges of letters count as ink too.
    std::vector<bool> ink(static_cast<std::size_t>(image.width()), false);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != ground)
                ink[static_cast<std::size_t>(x)] = true;
    QCOMPARE(QString::fromStdString(inkPlacement(ink)), QString::fromLatin1(alignmentName(e.align)));
}

void TestFrmMain::elementsCarryTheirTexts()
{
    rig.start();
    // Labels and buttons both have a text property, so reading it by name serves both. The element
    // must exist, and a class without the property would give an empty text.
    const auto text = [&](const char* name) { return rig.window->findChild<QWidget*>(QString::fromLatin1(name))->property("text").toString(); };
    const auto tip = [&](const char* name) { return rig.element(name)->toolTip(); };
    QCOMPARE(text("CmdSave"), QStringLiteral("&Update"));
    QCOMPARE(text("CmdCancel"), QStringLiteral("&Cancel"));
    QCOMPARE(text("Label3"), QStringLiteral("< Time allowance"));
    QCOMPARE(text("Label4"), QStringLiteral("< Time used"));
    QCOMPARE(text("Label6"), QStringLiteral("< End of month day else enter 0"));
    QVERIFY(!text("Labtitle").isEmpty());
    QVERIFY(text("CmdSetup").isEmpty());
    QVERIFY(!rig.element<QPushButton>("CmdSetup")->icon().pixmap(16).isNull());
    QCOMPARE(tip("CmdSetup"), QStringLiteral("Setup or reset times"));
    QCOMPARE(tip("TxtTTime(0)"), QStringLiteral("##.# Monthly time allowance in hours"));
    QCOMPARE(tip("TxtTTime(1)"), QStringLiteral("##.# time used .1hr increment"));
    QCOMPARE(tip("TxtTTime(2)"), QStringLiteral("##.# Last monthly A/C day, 1-28 else 0"));
    for (int i = 0; i < 3; ++i)
        QCOMPARE(rig.field(i)->text(), QStringLiteral("0"));

    auto* time = rig.element<QLabel>("LabTime");
    // families() gives the face that was asked for, installed or not. QFontInfo below tells which
    // face the system really found.
    QCOMPARE(time->font().families().value(0), QStringLiteral("MS Sans Serif"));
    QCOMPARE(time->font().pointSizeF(), 13.5);
    QVERIFY(!QFontInfo(time->font()).family().isEmpty());
    QVERIFY(time->alignment() & Qt::AlignRight);
    // It sizes itself to its text, from its place in the layout.
    QCOMPARE(time->pos(), rig.window->pixels(QRect(480, 105, 1, 1)).topLeft());
    QCOMPARE(time->size(), time->sizeHint());
    // Every fixed text fits its element in the face the window uses.
    for (const char* name : {"LabState", "Label3", "Label4", "Label6", "Labtitle"}) {
        auto* label = rig.element<QLabel>(name);
        QVERIFY2(QFontMetrics(label->font()).horizontalAdvance(label->text()) <= label->width(), name);
    }
}

void TestFrmMain::tabOrderWalksThePanel()
{
    rig.start();
    rig.window->setOuterHeight(WindowElements::SetupHeight);
    QVERIFY(rig.restoreActive());
    rig.field(0)->setFocus();
    QStringList walk;
    for (int i = 0; i < 7; ++i) {
        walk << QApplication::focusWidget()->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    // The options button right after Update: the keyboard reaches the options.
    QCOMPARE(walk,
             (Keys{"TxtTTime(0)", "TxtTTime(1)", "TxtTTime(2)", "CmdCancel", "CmdSave", "CmdOptions", "CmdSetup"}));
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("TxtTTime(0)"));
}

void TestFrmMain::windowOffersMinimizeAndCloseOnly()
{
    FrmMain& w = rig.start();
    const Qt::WindowFlags flags = w.windowFlags();
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    // With equal limits the user cannot drag the window to another size.
    QCOMPARE(w.minimumSize(), w.maximumSize());
    QVERIFY(!w.windowIcon().pixmap(32).isNull());
}

void TestFrmMain::titlePanelUsesTheToolTipColours()
{
    FrmMain& w = rig.start();
    w.setOuterHeight(WindowElements::SetupHeight);
    restoreFromOutside();
    QTRY_VERIFY(!w.isMinimized());
    const QImage image = w.grab().toImage();
    const QColor base = w.palette().color(QPalette::ToolTipBase);
    const QColor ink = w.palette().color(QPalette::ToolTipText);
    // If the two colours were the same, the checks of the fill would pass with no rectangle
    // painted.
    QVERIFY(base != w.palette().color(QPalette::Window));
    const QRect shape = rig.element("Shape1")->geometry();
    const QRect title = rig.element("Labtitle")->geometry();
    // Inside the rectangle, clear of its border and of the title's box, the fill shows.
    QCOMPARE(image.pixelColor(shape.left() + 2, shape.top() + 2), base);
    QCOMPARE(image.pixelColor(shape.right() - 2, shape.bottom() - 2), base);
    // The title lies on it in the tool-tip text colour.
    bool inked = false;
    for (int y = title.top(); y <= title.bottom() && !inked; ++y)
        for (int x = title.left(); x <= title.right() && !inked; ++x) {
            const QColor c = image.pixelColor(x, y);
            // Letter edges are blended with the fill, so a near match is enough. With black ink, a
            // pixel of (15, 15, 15) is 45 away and counts, while (20, 20, 20) is 60 away and does
            // not.
            inked = std::abs(c.red() - ink.red()) + std::abs(c.green() - ink.green()) + std::abs(c.blue() - ink.blue()) < 60;
        }
    QVERIFY(inked);
    // The corner of the title's box shows the fill as well, so the label must not paint a ground
    // of its own.
    QCOMPARE(image.pixelColor(title.left() + 1, title.top() + 1), base);
}

void TestFrmMain::minimizingShowsTheTimeAndStatus()
{
    // 54750 s used of 54000 are 750 s too many, which the caption shows as 00:12:30 without a
    // sign.
    WindowRig::resetStore({{"TimeEllapsed", "54750"}, {"CurrentMonth", "6"}});
    FrmMain& w = rig.start();
    QCOMPARE(rig.caption(), QStringLiteral("00:12:30 Time Exceeded"));
    restoreFromOutside();
    QTRY_COMPARE(rig.caption(), QStringLiteral("Vadizi Offline"));
    // The window was already minimized and over its limit at the start, so what was recorded until
    // now is dropped before the counting begins.
    rig.alerts.calls.clear();

    minimizeFromOutside();
    QTRY_VERIFY(w.isMinimized());
    QCOMPARE(rig.caption(), QStringLiteral("00:12:30 Time Exceeded"));
    // Lets a late report from the platform run. If it caused a second resize, a second flash would
    // stand in the list.
    QCoreApplication::processEvents();
    // One resize for one minimizing: exceeded flashes with the flag before the first tick, 0.
    QCOMPARE(rig.alerts.calls, std::vector<std::string>{"flash 0"});
}

void TestFrmMain::timeTextsToolTip_isTheForecast()
{
    WindowRig::resetStore({{"TimeEllapsed", "27000"}, {"CurrentMonth", "6"}});
    // 27000 s in 15 days are 1800 s a day, so the 27000 s left last 15 days more, to 30 June. The
    // budget counts today as well: 27000 / 16 = 1687.5, cut to 1687 s or 00:28:07.
    rig.clock.date = {15, 6, 2025};
    FrmMain& w = rig.start();
    const auto tip = [&] { return rig.element("LabTime")->toolTip(); };
    QCOMPARE(tip(), QStringLiteral("Runs out at this pace: 30 Jun\nDaily budget: 00:28:07 for 16 days"));

    // The session being timed counts: 16 s less to spend over the same days.
    rig.probe.steady = ConnectionProbe::True;
    w.Timer1_Timer();
    // The session clock starts a second after the tick that connects, so 17 s on the clock are 16
    // s of session. 26984 / 16 = 1686.5, cut to 00:28:06.
    rig.clock.advance(17000);
    w.Timer1_Timer();
    QCOMPARE(tip(), QStringLiteral("Runs out at this pace: 30 Jun\nDaily budget: 00:28:06 for 16 days"));
}

void TestFrmMain::sessionStartMinimizesAndWarnsOnce()
{
    WindowRig::resetStore({{"TimeEllapsed", "52200"}, {"CurrentMonth", "6"}}); // 30 minutes left
    FrmMain& w = rig.start();
    restoreFromOutside();
    QTRY_VERIFY(!w.isMinimized());
    rig.alerts.calls.clear();

    rig.probe.steady = ConnectionProbe::True;
    PlatformStates echoes;
    w.windowHandle()->installEventFilter(&echoes);
    w.Timer1_Timer();
    // Checked without a wait, because minimizing from the code takes effect within the tick. Only
    // the echo comes later.
    QVERIFY(w.isMinimized());
    QCOMPARE(rig.caption(), QStringLiteral("00:30:00 Online time left"));
    QVERIFY(!rig.element("CmdSetup")->isEnabled());
    // The platform's echo of the minimizing does not run the resize again.
    QTRY_VERIFY(echoes.reported > 0);
    QCOMPARE(rig.alerts.calls, std::vector<std::string>{"flash 1"});
    QVERIFY(w.isMinimized());
}

void TestFrmMain::heightSetWhileMinimizedWaitsForTheRestore()
{
    FrmMain& w = rig.start();
    // Asks for the setup height while the window is minimized. The height must be remembered
    // without restoring the window or changing its caption.
    w.meter().CmdSetup_Click();
    // Leaves time for an unwanted restore to come through before the state is checked.
    QTest::qWait(50);
    QVERIFY(w.isMinimized());
    QCOMPARE(rig.caption(), QStringLiteral("15:00:00 Online time left"));
    restoreFromOutside();
    QTRY_VERIFY(!w.isMinimized());
    QTRY_COMPARE(w.frameGeometry().size(), rig.outerTwipsInPixels(WindowElements::SetupHeight).size());
    QCOMPARE(w.frameGeometry().topLeft(), w.screen()->geometry().topLeft());
    // The setup height shows the whole client area of the layout.
    QVERIFY(w.rect().contains(w.pixels(QRect(0, 0, FrmMain::LayoutWidth, FrmMain::LayoutHeight))));
    w.meter().CmdCancel_Click();
    // The window is open by now, so the new height applies at once and needs no retry.
    QCOMPARE(w.frameGeometry().size(), rig.outerTwipsInPixels(WindowElements::CompactHeight).size());
    QCOMPARE(rig.caption(), QStringLiteral("Vadizi Offline"));
}

void TestFrmMain::closeSavesTheFigures_data()
{
    QTest::addColumn<QString>("allowance");
    QTest::addColumn<int>("sessionSecs");
    QTest::addColumn<QString>("savedAllowance");
    QTest::addColumn<QString>("savedElapsed");
    QTest::addColumn<QStringList>("keys");
    const QStringList all{"TimeAllowance", "CurrentMonth", "TimeEllapsed"};
    QTest::newRow("session of 120 s on 600") << "54000" << 120 << "54000" << "720" << all;
    QTest::newRow("no session") << "54000" << -1 << "54000" << "600" << all;
    QTest::newRow("allowance 3.6 written as 4") << "3.6" << -1 << "4" << "600" << all;
    // Only an Update the user makes writes a figure that did not read.
    QTest::newRow("allowance no number left as it is")
        << "abc" << -1 << "abc" << "600" << QStringList{"CurrentMonth", "TimeEllapsed"};
}

void TestFrmMain::closeSavesTheFigures()
{
    QFETCH(QString, allowance);
    QFETCH(int, sessionSecs);
    QFETCH(QString, savedAllowance);
    QFETCH(QString, savedElapsed);
    WindowRig::resetStore({{"TimeAllowance", allowance.toStdString()}, {"TimeEllapsed", "600"}, {"CurrentMonth", "6"}});
    FrmMain& w = rig.start();
    if (sessionSecs >= 0) {
        rig.probe.steady = ConnectionProbe::True;
        w.Timer1_Timer(); // connects; the session clock starts a second later
        rig.clock.advance(1000 + static_cast<std::uint32_t>(sessionSecs) * 1000);
        w.Timer1_Timer();
        QCOMPARE(w.meter().state().SessionSecs, sessionSecs);
    }
    rig.clock.date = {20, 7}; // a close in another month still saves the month last checked
    rig.store.savedKeys.clear();
    QVERIFY(w.close());
    QFETCH(QStringList, keys);
    QCOMPARE(toList(rig.store.savedKeys), keys);
    QCOMPARE(QString::fromStdString(WindowRig::stored("TimeAllowance").value_or("")), savedAllowance);
    QCOMPARE(QString::fromStdString(WindowRig::stored("CurrentMonth").value_or("")), QStringLiteral("6"));
    QCOMPARE(QString::fromStdString(WindowRig::stored("TimeEllapsed").value_or("")), savedElapsed);
    QVERIFY(!rig.timer1()->isActive());
    // A second close (the end of the session after a signal) saves nothing more.
    w.close();
    QCOMPARE(rig.store.savedKeys.size(), static_cast<std::size_t>(keys.size()));
}

void TestFrmMain::releaseOnTheSurface_data()
{
    QTest::addColumn<QString>("over"); // an element's name, or empty for a bare spot of the window
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("online");
    QTest::addColumn<int>("probeCalls");
    QTest::addColumn<bool>("opens");
    // On the bare surface the probe is asked once for each of the three buttons, but only a right
    // release while offline opens the panel. Over a label the release is dropped before the probe
    // is asked, hence 0.
    QTest::newRow("right, offline") << "" << int(Qt::RightButton) << false << 1 << true;
    QTest::newRow("left, offline") << "" << int(Qt::LeftButton) << false << 1 << false;
    QTest::newRow("middle, offline") << "" << int(Qt::MiddleButton) << false << 1 << false;
    QTest::newRow("right, online") << "" << int(Qt::RightButton) << true << 1 << false;
    QTest::newRow("right on the drawn rectangle") << "Shape1" << int(Qt::RightButton) << false << 1 << true;
    QTest::newRow("right over a label") << "LabState" << int(Qt::RightButton) << false << 0 << false;
    QTest::newRow("right over the time") << "LabTime" << int(Qt::RightButton) << false << 0 << false;
    QTest::newRow("right over the credit") << "Labtitle" << int(Qt::RightButton) << false << 0 << false;
}

void TestFrmMain::releaseOnTheSurface()
{
    QFETCH(QString, over);
    QFETCH(int, button);
    QFETCH(bool, online);
    QFETCH(int, probeCalls);
    QFETCH(bool, opens);
    FrmMain& w = rig.start();
    QVERIFY(rig.restoreActive());
    w.setOuterHeight(WindowElements::SetupHeight); // every element in reach
    rig.probe.steady = online ? ConnectionProbe::True : ConnectionProbe::False;
    // Used as it stands when no element is named, so the layout must leave this spot free.
    QPoint at(150, 40);
    if (over == QLatin1String("Shape1"))
        at = rig.element("Shape1")->geometry().topLeft() + QPoint(2, 2); // beside the credit on it
    else if (!over.isEmpty())
        at = rig.element(over.toLatin1().constData())->geometry().center();
    // The window is the target even over a label, and only the position tells the cases apart.
    QTest::mouseClick(&w, Qt::MouseButton(button), {}, at);
    QCOMPARE(rig.probe.calls, probeCalls);
    // Opening fills the fields from the store.
    QCOMPARE(rig.field(0)->text(), opens ? QStringLiteral("15.0") : QStringLiteral("0"));
}

void TestFrmMain::offlineTimerRests_untilTheProbeTellsOfAChange()
{
    WindowRig::resetStore({{"CurrentMonth", "6"}});
    rig.probe.tells = true;
    FrmMain& w = rig.start();
    QTimer* timer = rig.timer1();
    // Finding the timer at rest proves something only if it was running before the tick.
    timer->start(1000);
    w.Timer1_Timer();
    QVERIFY2(!timer->isActive(), "offline, with a probe that tells of changes, the timer rests");

    // The change's tick comes at once, and the 1-s tick from there on.
    rig.probe.steady = ConnectionProbe::True;
    const int before = rig.probe.calls;
    // The tick runs before change() returns, so its effects are checked right away, without an
    // event loop.
    rig.probe.change();
    QCOMPARE(rig.probe.calls, before + 2); // the connect step's two questions
    QVERIFY(!rig.element("CmdSetup")->isEnabled());
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 1000);

    // While the timer runs, news waits for its next tick.
    rig.probe.change();
    QCOMPARE(rig.probe.calls, before + 2);
    w.Timer1_Timer();
    QVERIFY(timer->isActive());

    // A probe that can no longer tell is asked every second again, offline too.
    rig.probe.tells = false;
    rig.probe.steady = ConnectionProbe::False;
    // The first tick without a connection ends the session. The second is a plain offline tick,
    // the kind after which the timer rested above.
    w.Timer1_Timer(); // the drop
    w.Timer1_Timer();
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 1000);
    QVERIFY(rig.element("CmdSetup")->isEnabled());
}

// The class is declared in a source file, so the moc output has to be included here, after the
// declaration it refers to.
VADIZI_WINDOW_TEST_MAIN(TestFrmMain)
#include "tst_FrmMain.moc"
