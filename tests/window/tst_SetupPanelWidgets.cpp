#include "BothWindows.h"
#include "Module1.h"
#include "WindowRig.h"

#include <QClipboard>
#include <QInputMethodEvent>
#include <QSignalSpy>

using Keys = QStringList;

// Presses keys on whatever has the focus at each step, as a user does:
// plain characters, or <BS> <Enter> <Esc> <Tab> <Left> <Home> <Del> <Space>
// with the texts an X server gives them, <Alt+U> <Alt+C> (access keys),
// <Ctrl+k> (k a letter or Enter), <U+hhhh> (a key that types that character),
// <Paste:text> (Ctrl+V). With no focus anywhere, keys go to the active window.
void press(const Keys& keys)
{
    struct Named { Qt::Key key; QString text; };
    // Keys without a character of their own, Left and Home, carry an empty text, while Backspace,
    // Enter, Esc, Tab and Delete carry control characters. The table is built once, on the first
    // call.
    static const QHash<QString, Named> named = {
        {"<BS>", {Qt::Key_Backspace, "\b"}}, {"<Enter>", {Qt::Key_Return, "\r"}}, {"<Esc>", {Qt::Key_Escape, "\x1b"}},
        {"<Tab>", {Qt::Key_Tab, "\t"}},      {"<Left>", {Qt::Key_Left, ""}},     {"<Home>", {Qt::Key_Home, ""}},
        {"<Del>", {Qt::Key_Delete, "\x7f"}}, {"<Space>", {Qt::Key_Space, " "}},
    };
    for (const QString& key : keys) {
        // Looked up again for each step, because Enter, Tab or an access key may have moved the
        // focus. One step of plain characters goes wholly to the widget found here.
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
        // A failure here returns from press() alone. The calling test goes on, though it is
        // already marked as failed.
        QVERIFY(target);
        if (key.startsWith(QLatin1String("<Alt+"))) {
            // "<Alt+" is five characters long, so index 5 is the letter: U in "<Alt+U>".
            QTest::keyClick(target, key.at(5).toLatin1(), Qt::AltModifier);
        } else if (key == QLatin1String("<Ctrl+Enter>")) {
            // This case must come before the general "<Ctrl+" one, which would take the E of Enter
            // for the letter and send Ctrl+E.
            QTest::sendKeyEvent(QTest::Press, target, Qt::Key_Return, QStringLiteral("\r"), Qt::ControlModifier);
            QTest::sendKeyEvent(QTest::Release, target, Qt::Key_Return, QStringLiteral("\r"), Qt::ControlModifier);
        } else if (key.startsWith(QLatin1String("<Ctrl+"))) {
            // A letter with Ctrl types its control character.
            const int letter = key.at(6).toLatin1() - 'A';
            // The letter must be upper case, as it is counted from 'A'. "<Ctrl+H>" gives letter 7,
            // so the key is Key_H and the text is character 8, the same code that Backspace types.
            const auto k = static_cast<Qt::Key>(Qt::Key_A + letter);
            const QString text(QChar(letter + 1));
            QTest::sendKeyEvent(QTest::Press, target, k, text, Qt::ControlModifier);
            QTest::sendKeyEvent(QTest::Release, target, k, text, Qt::ControlModifier);
        } else if (named.contains(key)) {
            // A lookup in a const QHash returns a value, not a reference into the table. Binding
            // it to a const reference keeps that value alive to the end of this branch.
            const Named& k = named[key];
            QTest::sendKeyEvent(QTest::Press, target, k.key, k.text, Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, target, k.key, k.text, Qt::NoModifier);
        } else if (key.startsWith(QLatin1String("<U+"))) {
            // Exactly four hex digits are read after "<U+": "<U+00E9>" gives "00E9" and so the
            // character 0xE9. The key itself is sent as unknown, so the field can go by the text
            // alone.
            const QString text(QChar(key.mid(3, 4).toUShort(nullptr, 16)));
            QTest::sendKeyEvent(QTest::Press, target, Qt::Key_unknown, text, Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, target, Qt::Key_unknown, text, Qt::NoModifier);
        } else if (key.startsWith(QLatin1String("<Paste:"))) {
            // "<Paste:" is seven characters long and chopped(1) drops the closing ">", so
            // "<Paste:12>" puts "12" on the clipboard. This replaces whatever the test had placed
            // there before.
            QGuiApplication::clipboard()->setText(key.mid(7).chopped(1));
            QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
        } else {
            // A name in angle brackets that matched no case above also ends here and is typed out
            // character by character, brackets included.
            QTest::keyClicks(target, key);
        }
    }
}

class TestSetupPanel : public QObject {
    Q_OBJECT
private slots:
    void cleanup();

    void openingFillsTheFields_data();
    void openingFillsTheFields();
    void updateSavesInOrder_data();
    void updateSavesInOrder();
    void cancelOnlyHidesThePanel();
    void keyboardAloneRunsTheFlow();
    void enterWalksDownThePanel();
    void focusSelectsTheFirstFourCharacters_data();
    void focusSelectsTheFirstFourCharacters();
    void typedKeysAreFiltered_data();
    void typedKeysAreFiltered();
    void composedCharactersAreFiltered_data();
    void composedCharactersAreFiltered();
    void keyFilterKeepsDigitsPointBackspaceEnter_data();
    void keyFilterKeepsDigitsPointBackspaceEnter();
    void hiddenPanelTakesNoKeys_data();
    void hiddenPanelTakesNoKeys();
    void panelOpenAtSessionStartKeepsWorking();
    void disabledCmdSetupPassesTheFocusOn_data();
    void disabledCmdSetupPassesTheFocusOn();

private:
    // Shared by all tests of this class. The window in it is made anew by start(), while the
    // store, alerts and probe stay and have to be put back by cleanup().
    WindowRig rig;
    FrmMain& openPanel(const std::vector<std::pair<std::string, std::string>>& stored);
};

// Qt Test calls this after each test function and after each row of its data, also when the row
// failed, so a row starts without the window or records of the one before.
void TestSetupPanel::cleanup()
{
    // The window goes first, so that anything it might still save or sound while closing is wiped
    // by the lines below. References returned by start() or openPanel() end here.
    rig.window.reset();
    rig.store.savedKeys.clear();
    rig.alerts.calls.clear();
    rig.probe = ScriptedProbe();
}

FrmMain& TestSetupPanel::openPanel(const std::vector<std::pair<std::string, std::string>>& stored)
{
    // The store must be filled before start(), since the window takes its counted time and its
    // remaining time from it without the panel being opened.
    WindowRig::resetStore(stored);
    FrmMain& w = rig.start();
    // QVERIFY leaves its function with a plain return, which a function returning a reference does
    // not allow. The lambda gives it a void function to leave; a failure is still recorded against
    // the test.
    [&] { QVERIFY(rig.restoreActive()); }();
    QTest::mouseClick(rig.element("CmdSetup"), Qt::LeftButton);
    return w;
}

void TestSetupPanel::openingFillsTheFields_data()
{
    QTest::addColumn<QString>("allowance");
    QTest::addColumn<QString>("elapsed");
    QTest::addColumn<QString>("lastDay");
    QTest::addColumn<Keys>("fields");
    QTest::newRow("7.5 h shows as 7.5") << "27000" << "0" << "0" << Keys{"7.5", "0.0", "0"};
    QTest::newRow("100 h, five characters") << "360000" << "360000" << "0" << Keys{"100.0", "100.0", "0"};
    QTest::newRow("60000 s over 54000") << "54000" << "60000" << "0" << Keys{"15.0", "16.7", "0"};
    QTest::newRow("5400 s with time left") << "54000" << "5400" << "0" << Keys{"15.0", "1.5", "0"};
    QTest::newRow("5400 s exceeded") << "3600" << "5400" << "0" << Keys{"1.0", "1.5", "0"};
    QTest::newRow("account day 12") << "54000" << "0" << "12" << Keys{"15.0", "0.0", "12"};
}

void TestSetupPanel::openingFillsTheFields()
{
    QFETCH(QString, allowance);
    QFETCH(QString, elapsed);
    QFETCH(QString, lastDay);
    QFETCH(Keys, fields);
    FrmMain& w = openPanel({{"TimeAllowance", allowance.toStdString()}, {"TimeEllapsed", elapsed.toStdString()},
                            {"LastDay", lastDay.toStdString()}, {"DayFlag", "1"}, {"CurrentMonth", "6"}});
    // The outer height tells whether the panel is open: SetupHeight when it is, CompactHeight when
    // it is not. The constants are in twips and are converted to pixels for the comparison.
    QCOMPARE(w.frameGeometry().height(), rig.outerTwipsInPixels(WindowElements::SetupHeight).height());
    QCOMPARE(rig.caption(), QStringLiteral("Vadizi Offline"));
    QCOMPARE((Keys{rig.field(0)->text(), rig.field(1)->text(), rig.field(2)->text()}), fields);
    QCOMPARE(QApplication::focusWidget(), rig.field(0));
    // Four characters are selected, not the whole text: for "100.0" the selection is "100." and
    // the last 0 stays outside it.
    QCOMPARE(rig.field(0)->selectedText(), fields[0].left(4));
}

void TestSetupPanel::updateSavesInOrder_data()
{
    QTest::addColumn<Keys>("allowance"); // keys typed into each field, over its selected text
    QTest::addColumn<Keys>("used");
    QTest::addColumn<Keys>("day");
    QTest::addColumn<Keys>("saves");    // the Update's saves, in order
    QTest::addColumn<Keys>("stored");   // TimeAllowance, TimeEllapsed, LastDay, DayFlag afterwards
    QTest::addColumn<bool>("beep");
    QTest::addColumn<QString>("dayField");
    QTest::addColumn<QString>("labTime");

    // An accepted day that is still ahead or is today, the 15th, saves DayFlag 0 before LastDay.
    // One already past, or 0 or empty, saves LastDay first and then DayFlag 1. The two lists hold
    // these two orders; mid(1) drops the allowance when it is not saved, and mid(0, 2) drops the
    // day when it is rejected.
    const Keys TA_TE_LD_DF{"TimeAllowance", "TimeEllapsed", "LastDay", "DayFlag"};
    const Keys TA_TE_DF_LD{"TimeAllowance", "TimeEllapsed", "DayFlag", "LastDay"};
    // Stored before each row: 36000 s allowed, 1800 used, account day 7 (its reset done).
    QTest::newRow("7.5 h stored as 27000") << Keys{"7.5"} << Keys{"1"} << Keys{"5"} << TA_TE_LD_DF
                                           << Keys{"27000", "3600", "5", "1"} << false << "5" << "06:30:00";
    QTest::newRow("allowance 0 leaves the store") << Keys{"0"} << Keys{"1"} << Keys{"5"} << TA_TE_LD_DF.mid(1)
                                                  << Keys{"36000", "3600", "5", "1"} << false << "5" << "09:00:00";
    QTest::newRow("empty allowance leaves the store") << Keys{"<BS>"} << Keys{"1"} << Keys{"5"} << TA_TE_LD_DF.mid(1)
                                                      << Keys{"36000", "3600", "5", "1"} << false << "5" << "09:00:00";
    QTest::newRow("lone point leaves the store") << Keys{"."} << Keys{"1"} << Keys{"5"} << TA_TE_LD_DF.mid(1)
                                                 << Keys{"36000", "3600", "5", "1"} << false << "5" << "09:00:00";
    QTest::newRow("1..5 reads 1") << Keys{"1..5"} << Keys{"1"} << Keys{"5"} << TA_TE_LD_DF
                                  << Keys{"3600", "3600", "5", "1"} << false << "5" << "00:00:00";
    // .001 h is 3.6 s, stored with its fraction. 36000 - 3.6 leaves 35996.4 s, and the label drops
    // the .4 to show 09:59:56.
    QTest::newRow(".001 h used is 3.6 s") << Keys{"10"} << Keys{".001"} << Keys{"5"} << TA_TE_LD_DF
                                          << Keys{"36000", "3.6", "5", "1"} << false << "5" << "09:59:56";
    // DayFlag is saved twice here: once because the used time is 0, right after TimeEllapsed, and
    // once more for day 20, which is still to come.
    QTest::newRow("used 0 clears the flag too")
        << Keys{"10"} << Keys{"0"} << Keys{"20"} << Keys{"TimeAllowance", "TimeEllapsed", "DayFlag", "DayFlag", "LastDay"}
        << Keys{"36000", "0", "20", "0"} << false << "20" << "10:00:00";
    QTest::newRow("day 28") << Keys{"10"} << Keys{"1"} << Keys{"28"} << TA_TE_DF_LD << Keys{"36000", "3600", "28", "0"}
                            << false << "28" << "09:00:00";
    // The limit of 28 applies to the number as typed: 27.6 passes and is stored unrounded, while
    // 28.4 in the next row is refused although it would round to 28.
    QTest::newRow("day 27.6 stored as typed") << Keys{"10"} << Keys{"1"} << Keys{"27.6"} << TA_TE_DF_LD
                                              << Keys{"36000", "3600", "27.6", "0"} << false << "27.6" << "09:00:00";
    // A refused day comes after the two times are saved, so those stay changed. The field returns
    // to the stored 7 and the label keeps 09:30:00 instead of the 09:00:00 that the new figures
    // would give.
    QTest::newRow("day 28.4 rejected") << Keys{"10"} << Keys{"1"} << Keys{"28.4"} << TA_TE_LD_DF.mid(0, 2)
                                       << Keys{"36000", "3600", "7", "1"} << true << "7" << "09:30:00";
    QTest::newRow("day 29 rejected") << Keys{"10"} << Keys{"1"} << Keys{"29"} << TA_TE_LD_DF.mid(0, 2)
                                     << Keys{"36000", "3600", "7", "1"} << true << "7" << "09:30:00";
    QTest::newRow("day 2.5 is day 2") << Keys{"10"} << Keys{"1"} << Keys{"2.5"} << TA_TE_LD_DF
                                      << Keys{"36000", "3600", "2.5", "1"} << false << "2.5" << "09:00:00";
    QTest::newRow("empty day") << Keys{"10"} << Keys{"1"} << Keys{"<BS>"} << TA_TE_LD_DF
                               << Keys{"36000", "3600", "", "1"} << false << "" << "09:00:00";
    QTest::newRow("day 15, today") << Keys{"10"} << Keys{"1"} << Keys{"15"} << TA_TE_DF_LD
                                   << Keys{"36000", "3600", "15", "0"} << false << "15" << "09:00:00";
    QTest::newRow("day 20, to come") << Keys{"10"} << Keys{"1"} << Keys{"20"} << TA_TE_DF_LD
                                     << Keys{"36000", "3600", "20", "0"} << false << "20" << "09:00:00";
    QTest::newRow("day 14, gone") << Keys{"10"} << Keys{"1"} << Keys{"14"} << TA_TE_LD_DF
                                  << Keys{"36000", "3600", "14", "1"} << false << "14" << "09:00:00";
    QTest::newRow("day 0, calendar month") << Keys{"10"} << Keys{"1"} << Keys{"0"} << TA_TE_LD_DF
                                           << Keys{"36000", "3600", "0", "1"} << false << "0" << "09:00:00";
}

void TestSetupPanel::updateSavesInOrder()
{
    QFETCH(Keys, allowance);
    QFETCH(Keys, used);
    QFETCH(Keys, day);
    QFETCH(Keys, saves);
    QFETCH(Keys, stored);
    QFETCH(bool, beep);
    QFETCH(QString, dayField);
    QFETCH(QString, labTime);
    // The hand clock says the 15th of June.
    FrmMain& w = openPanel({{"TimeAllowance", "36000"}, {"TimeEllapsed", "1800"}, {"LastDay", "7"}, {"DayFlag", "1"},
                            {"CurrentMonth", "6"}});
    // 36000 - 1800 leaves 34200 s, which is 9.5 hours. The label must show this before the Update,
    // so that a later 09:30:00 can be recognized as unchanged.
    QCOMPARE(rig.element<QLabel>("LabTime")->text(), QStringLiteral("09:30:00"));
    // No field is emptied first. Moving into a field selects its text, so the first key typed
    // replaces it, and Enter carries the focus on to the next field.
    press(allowance + Keys{"<Enter>"} + used + Keys{"<Enter>"} + day + Keys{"<Enter>"});
    QCOMPARE(QApplication::focusWidget(), rig.element("CmdCancel"));
    // Drops what was recorded while starting, opening and typing, so that the comparisons below
    // see the Update's own saves and beep.
    rig.store.savedKeys.clear();
    rig.alerts.calls.clear();

    QTest::mouseClick(rig.element("CmdSave"), Qt::LeftButton);
    QCOMPARE(toList(rig.store.savedKeys), saves);
    const Keys after{QString::fromStdString(WindowRig::stored("TimeAllowance").value_or("<absent>")),
                     QString::fromStdString(WindowRig::stored("TimeEllapsed").value_or("<absent>")),
                     QString::fromStdString(WindowRig::stored("LastDay").value_or("<absent>")),
                     QString::fromStdString(WindowRig::stored("DayFlag").value_or("<absent>"))};
    QCOMPARE(after, stored);
    QCOMPARE(rig.alerts.calls, beep ? std::vector<std::string>{"beep 1"} : std::vector<std::string>{});
    QCOMPARE(rig.field(2)->text(), dayField);
    QCOMPARE(rig.element<QLabel>("LabTime")->text(), labTime);
    // The panel closes first, whatever follows.
    QCOMPARE(w.frameGeometry().height(), rig.outerTwipsInPixels(WindowElements::CompactHeight).height());
    QCOMPARE(rig.caption(), QStringLiteral("Vadizi Offline"));
}

void TestSetupPanel::cancelOnlyHidesThePanel()
{
    FrmMain& w = openPanel({{"TimeEllapsed", "5400"}, {"CurrentMonth", "6"}});
    press({"20", "<Enter>", "3"});
    rig.store.savedKeys.clear();
    QTest::keyClick(&w, Qt::Key_C, Qt::AltModifier);
    // An access key presses its button the animated way, a moment later.
    QTRY_COMPARE(w.frameGeometry().height(), rig.outerTwipsInPixels(WindowElements::CompactHeight).height());
    // Cancel leaves the typed texts in the hidden fields. They are not written to the store, and
    // the next opening overwrites them with the stored figures.
    QVERIFY(rig.store.savedKeys.empty());
    QCOMPARE(rig.field(0)->text(), QStringLiteral("20"));
    QCOMPARE(rig.field(1)->text(), QStringLiteral("3"));
    // Opening again fills the fields from the store; the edits are gone.
    QTest::mouseClick(rig.element("CmdSetup"), Qt::LeftButton);
    QCOMPARE(rig.field(0)->text(), QStringLiteral("15.0"));
    QCOMPARE(rig.field(1)->text(), QStringLiteral("1.5"));
}

void TestSetupPanel::keyboardAloneRunsTheFlow()
{
    WindowRig::resetStore({{"CurrentMonth", "6"}});
    FrmMain& w = rig.start();
    QVERIFY(rig.restoreActive());
    // Eight presses bound the search, so a CmdSetup that Tab cannot reach fails the comparison
    // below instead of looping forever.
    for (int i = 0; i < 8 && QApplication::focusWidget() != rig.element("CmdSetup"); ++i)
        QTest::keyClick(&w, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), rig.element("CmdSetup"));
    press({"<Space>"});
    QCOMPARE(QApplication::focusWidget(), rig.field(0));
    press({"12", "<Enter>", "3", "<Enter>", "5"});
    QTest::keyClick(&w, Qt::Key_U, Qt::AltModifier);
    // Alt+U clicks its button a moment later, so the first stored value is waited for. 12 h is
    // 43200 s and 3 h is 10800 s, which leaves 32400 s, shown as 09:00:00.
    QTRY_COMPARE(WindowRig::stored("TimeAllowance").value_or(""), std::string("43200"));
    QCOMPARE(WindowRig::stored("TimeEllapsed").value_or(""), std::string("10800"));
    QCOMPARE(WindowRig::stored("LastDay").value_or(""), std::string("5"));
    QCOMPARE(rig.element<QLabel>("LabTime")->text(), QStringLiteral("09:00:00"));
}

void TestSetupPanel::enterWalksDownThePanel()
{
    FrmMain& w = openPanel({{"TimeEllapsed", "5400"}, {"CurrentMonth", "6"}});
    QSignalSpy entered(rig.field(0), &QLineEdit::returnPressed);
    rig.store.savedKeys.clear();
    press({"<Enter>"});
    QCOMPARE(QApplication::focusWidget(), rig.field(1));
    QCOMPARE(rig.field(1)->selectedText(), QStringLiteral("1.5"));
    QCOMPARE(entered.count(), 1); // Enter reached the field it was typed in
    press({"<Enter>"});
    QCOMPARE(QApplication::focusWidget(), rig.field(2));
    press({"<Enter>"});
    QCOMPARE(QApplication::focusWidget(), rig.element("CmdCancel"));
    // Enter on the last field triggers nothing: the panel stays open, nothing is saved.
    QCOMPARE(w.frameGeometry().height(), rig.outerTwipsInPixels(WindowElements::SetupHeight).height());
    QVERIFY(rig.store.savedKeys.empty());
    // Each field had its text selected when Enter was pressed. The texts must survive, so Enter
    // neither replaces a selection nor adds a character.
    QCOMPARE((Keys{rig.field(0)->text(), rig.field(1)->text(), rig.field(2)->text()}), (Keys{"15.0", "1.5", "0"}));
}

void TestSetupPanel::focusSelectsTheFirstFourCharacters_data()
{
    QTest::addColumn<QString>("arrival");
    QTest::addColumn<int>("field");
    QTest::newRow("opening the panel") << "open" << 0;
    QTest::newRow("Enter in the field above") << "enter" << 1;
    QTest::newRow("Tab") << "tab" << 1;
    QTest::newRow("a click") << "click" << 2;
}

void TestSetupPanel::focusSelectsTheFirstFourCharacters()
{
    QFETCH(QString, arrival);
    QFETCH(int, field);
    openPanel({{"TimeAllowance", "360000"}, {"TimeEllapsed", "360000"}, {"LastDay", "28"}, {"DayFlag", "1"},
               {"CurrentMonth", "6"}});
    // The "open" row needs no step here, because opening the panel has already put the focus in
    // the first field.
    if (arrival == QLatin1String("enter"))
        press({"<Enter>"});
    else if (arrival == QLatin1String("tab"))
        press({"<Tab>"});
    else if (arrival == QLatin1String("click"))
        QTest::mouseClick(rig.field(field), Qt::LeftButton, {}, rig.field(field)->rect().center() + QPoint(8, 0));
    QCOMPARE(QApplication::focusWidget(), rig.field(field));
    const QString before = rig.field(field)->text();
    // In the click row the selection must outlast the mouse press and release, which in a plain
    // line edit would set the cursor and select nothing.
    QCOMPARE(rig.field(field)->selectedText(), before.left(4));
    press({"5"});
    // The new character replaces just the selected four: "100.0" becomes "50", with the trailing 0
    // left over, while "28" is wholly selected and becomes "5".
    QCOMPARE(rig.field(field)->text(), QStringLiteral("5") + before.mid(4));
}

// The table the Win32 window answers under Wine as well.
void TestSetupPanel::typedKeysAreFiltered_data()
{
    QTest::addColumn<Keys>("keys"); // pressed into the emptied allowance field
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("focus");
    for (const FieldKeyCase& c : fieldKeyCases()) {
        Keys keys;
        for (const std::string& key : c.keys)
            keys << QString::fromStdString(key);
        QTest::newRow(c.name) << keys << c.clipboard << c.text << c.focus;
    }
}

void TestSetupPanel::typedKeysAreFiltered()
{
    QFETCH(Keys, keys);
    QFETCH(QString, clipboard);
    QFETCH(QString, text);
    QFETCH(QString, focus);
    openPanel({{"CurrentMonth", "6"}});
    // No allowance is given to the store, so the field opens with "15.0". Its four characters are
    // exactly the selection, and one Backspace empties it; a longer text such as "100.0" would
    // leave a character behind.
    press({"<BS>"});
    QCOMPARE(rig.field(0)->text(), QString());
    QGuiApplication::clipboard()->setText(clipboard);
    press(keys);
    QCOMPARE(rig.field(0)->text(), text);
    // The next line dereferences the focus widget, so a window left without any focus has to stop
    // the test here.
    QVERIFY(QApplication::focusWidget());
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
}

void TestSetupPanel::composedCharactersAreFiltered_data()
{
    QTest::addColumn<QString>("commit");
    QTest::addColumn<QString>("text");
    QTest::newRow("a digit") << "7" << "7";
    QTest::newRow("a composed letter") << QString(QChar(0xE9)) << "";
    // One unwanted character refuses the whole commit: the 1 of "1a" is not kept either.
    QTest::newRow("digits with a letter") << "1a" << "";
}

// An input method hands the field whole characters without key presses.
void TestSetupPanel::composedCharactersAreFiltered()
{
    QFETCH(QString, commit);
    QFETCH(QString, text);
    openPanel({{"CurrentMonth", "6"}});
    press({"<BS>"});
    QInputMethodEvent event;
    event.setCommitString(commit);
    // sendEvent delivers before it returns, so the text can be checked at once. No key press is
    // involved, which means the field has to filter this path as well as the typed one.
    QApplication::sendEvent(rig.field(0), &event);
    QCOMPARE(rig.field(0)->text(), text);
}

void TestSetupPanel::keyFilterKeepsDigitsPointBackspaceEnter_data()
{
    QTest::addColumn<QString>("decimal"); // the locale's separator
    QTest::addColumn<int>("also");        // the one code it keeps beside the point, or the point
    QTest::newRow("point") << "." << int('.');
    QTest::newRow("comma") << "," << int(',');
    QTest::newRow("middle dot, in the single-byte set") << QString(QChar(0xB7)) << 0xB7;
    QTest::newRow("Arabic separator, beyond it: the point alone") << QString(QChar(0x66B)) << int('.');
    QTest::newRow("two characters: the point alone") << ",," << int('.');
    QTest::newRow("a control character: the point alone") << "\t" << int('.');
}

void TestSetupPanel::keyFilterKeepsDigitsPointBackspaceEnter()
{
    QFETCH(QString, decimal);
    QFETCH(int, also);
    const std::int16_t key = decimalKey(decimal.toStdString());
    for (int code = -1; code <= 300; ++code) {
        std::int16_t KeyAscii = static_cast<std::int16_t>(code);
        ChkNumKey(KeyAscii, key);
        const bool kept = (code >= '0' && code <= '9') || code == '.' || code == also || code == 8 || code == 13;
        QCOMPARE(KeyAscii, static_cast<std::int16_t>(kept ? code : 0));
    }
}

// Two hours counted and account day 12 stand in the store; the panel has
// never been opened, so its fields still hold their start texts "0".
void TestSetupPanel::hiddenPanelTakesNoKeys_data()
{
    // The start texts make a stray Update visible: a used time of 0 would be saved over the 7200 s
    // and a day of 0 over the 12.
    QTest::addColumn<Keys>("keys");
    QTest::newRow("Alt+U") << Keys{"<Alt+U>"};
    QTest::newRow("Alt+C, Alt+U") << Keys{"<Alt+C>", "<Alt+U>"};
    QTest::newRow("figures, Enter, Alt+U") << Keys{"5", "<Enter>", "0", "<Alt+U>"};
    QTest::newRow("Tab and Enter") << Keys{"<Tab>", "<Enter>", "<Tab>", "<Enter>", "<Tab>", "<Enter>", "<Tab>", "<Enter>"};
    QTest::newRow("Tab and Space") << Keys{"<Tab>", "<Tab>", "<Tab>", "<Tab>", "<Tab>", "<Space>"};
}

void TestSetupPanel::hiddenPanelTakesNoKeys()
{
    QFETCH(Keys, keys);
    WindowRig::resetStore({{"TimeEllapsed", "7200"}, {"LastDay", "12"}, {"DayFlag", "1"}, {"CurrentMonth", "6"}});
    FrmMain& w = rig.start();
    QVERIFY(rig.restoreActive());
    press(keys);
    // An access key holds its button down until it clicks, a moment later.
    QVERIFY(!rig.element<QPushButton>("CmdSave")->isDown());
    QVERIFY(!rig.element<QPushButton>("CmdCancel")->isDown());
    QVERIFY(rig.store.savedKeys.empty());
    QCOMPARE(WindowRig::stored("TimeEllapsed").value_or(""), std::string("7200"));
    QCOMPARE(WindowRig::stored("LastDay").value_or(""), std::string("12"));
    // The running count in memory is checked besides the store, since an Update could change it
    // there as well.
    QCOMPARE(w.meter().state().Elapsed, 7200);
}

// A session minimizes the window but leaves the panel open: once the user
// restores the window, Update works as before.
void TestSetupPanel::panelOpenAtSessionStartKeepsWorking()
{
    FrmMain& w = openPanel({{"TimeEllapsed", "7200"}, {"CurrentMonth", "6"}});
    rig.probe.steady = ConnectionProbe::True;
    // The tick is called directly, with the probe already reporting a connection, so the session
    // starts now instead of at the timer's next turn.
    w.Timer1_Timer();
    QVERIFY(w.isMinimized());
    // isVisibleTo asks whether the field would show along with its window, so the answer does not
    // depend on the window being minimized.
    QVERIFY(rig.field(1)->isVisibleTo(&w));
    QVERIFY(rig.restoreActive());
    // Restoring goes through the window manager and may take some time, so the height is polled.
    // It must return to that of the open panel.
    QTRY_COMPARE(w.frameGeometry().height(), rig.outerTwipsInPixels(WindowElements::SetupHeight).height());
    // Taking the focus selects the text, so the 3 typed next replaces the 2.0 that stands for 7200
    // s, and the Update stores 3 * 3600 = 10800.
    rig.field(1)->setFocus();
    press({"3"});
    QTest::keyClick(&w, Qt::Key_U, Qt::AltModifier);
    QTRY_COMPARE(WindowRig::stored("TimeEllapsed").value_or(""), std::string("10800"));
    QTRY_COMPARE(w.frameGeometry().height(), rig.outerTwipsInPixels(WindowElements::CompactHeight).height());
}

// The table the Win32 window answers under Wine as well.
void TestSetupPanel::disabledCmdSetupPassesTheFocusOn_data()
{
    QTest::addColumn<bool>("panelOpen");
    QTest::addColumn<bool>("bySession");
    QTest::addColumn<QString>("focus");
    for (const SetupFocusCase& c : setupFocusCases())
        QTest::newRow(c.name) << c.panelOpen << c.bySession << c.focus;
}

void TestSetupPanel::disabledCmdSetupPassesTheFocusOn()
{
    QFETCH(bool, panelOpen);
    QFETCH(bool, bySession);
    QFETCH(QString, focus);
    WindowRig::resetStore({{"CurrentMonth", "6"}});
    FrmMain& w = rig.start();
    QVERIFY(rig.restoreActive());
    auto* setup = rig.element<QPushButton>("CmdSetup");
    if (panelOpen)
        QTest::mouseClick(setup, Qt::LeftButton);
    // Opening the panel moved the focus to its first field, so it is put back on CmdSetup. The
    // test is about a button that is disabled while it holds the focus.
    setup->setFocus(Qt::OtherFocusReason);
    QCOMPARE(QApplication::focusWidget(), setup);
    if (bySession) {
        // The window is minimized before the session begins, so CmdSetup is disabled while the
        // window is away. The focus is judged once it is restored and active again.
        w.showMinimized();
        QTRY_VERIFY(w.isMinimized());
        rig.probe.steady = ConnectionProbe::True;
        w.Timer1_Timer();
        QVERIFY(rig.restoreActive());
    } else {
        w.setCmdSetupEnabled(false);
    }
    QVERIFY(!setup->isEnabled());
    // With no widget focused, "(none)" stands in for the name, so the table can expect that
    // outcome too and no null pointer is followed.
    QCOMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QStringLiteral("(none)"),
             focus);
    // Focus that arrives because CmdSetup was disabled selects the first four characters just as
    // Enter, Tab or a click does.
    if (focus.startsWith(QLatin1String("TxtTTime")))
        QCOMPARE(rig.field(0)->selectedText(), rig.field(0)->text().left(4));
}

VADIZI_WINDOW_TEST_MAIN(TestSetupPanel)
#include "tst_SetupPanelWidgets.moc"
