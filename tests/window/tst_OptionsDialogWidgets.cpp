#include "OptionsDialog.h"
#include "WindowRig.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QPointer>

// The options dialog as the user reaches it: from the setup panel of the
// real window, on the real settings file.
class TestOptionsDialog : public QObject {
    Q_OBJECT
private slots:
    void cleanup();

    void buttonShowsWithThePanelOnly();
    void chosenSchemeAndHangUpAreStored_data();
    void chosenSchemeAndHangUpAreStored();
    void customEntryThatIsNoIncrement_keepsTheDialogOpen();
    void cancel_storesNothing();
    void storedBadIncrement_isNotedAndOfferedForMending();
    void panelFiguresAreUntouched();
    void connectionsChosen_areStoredAndApplyAtOnce();
    void dailyShareNotice_offByDefaultStoredWhenTicked();

private:
    // Watched: closed, the dialog deletes itself.
    QPointer<OptionsDialog> open(WindowRig& rig);
    void clickOk(OptionsDialog* dialog);
    WindowRig rig;
};

// Removes dialogs that a test left open, then the window. This runs after a failed check too, so
// it cannot count on the dialog being closed.
void TestOptionsDialog::cleanup()
{
    // A dialog takes the top-level popups it owns (its combo box's list) with
    // it, and they may come later in the same list.
    QList<QPointer<QWidget>> windows;
    for (QWidget* w : QApplication::topLevelWidgets())
        windows.append(w);
    // A QPointer turns null when its widget is destroyed, so entries that went with an earlier
    // dialog are skipped and not deleted twice.
    for (const QPointer<QWidget>& w : std::as_const(windows))
        if (w && qobject_cast<OptionsDialog*>(w.data()))
            delete w.data();
    rig.window.reset();
}

// The list offers what the platform names, keeps a chosen one that is not
// there, takes a name typed by hand, and says when nothing chosen is there.
void TestOptionsDialog::connectionsChosen_areStoredAndApplyAtOnce()
{
    WindowRig::resetStore({{"TimeEllapsed", "600"}, {"CurrentMonth", "6"}});
    QVERIFY(QtSettingsStore().SaveList("Settings", "Connections", {"Gone", "Time SIM"}));
    rig.probe.named = {{"Home DSL", "pppoe"}, {"Time SIM", "gsm"}, {"ppp0", "PPP link"}};
    QPointer<OptionsDialog> dialog = open(rig);
    QVERIFY(dialog);
    QCOMPARE(rig.probe.choice, ConnectionChoice({"Gone", "Time SIM"}));
    auto* list = dialog->findChild<QListWidget*>("Connections");
    auto* only = dialog->findChild<QRadioButton*>("CountOnly");
    auto* every = dialog->findChild<QRadioButton*>("CountEvery");
    auto* typed = dialog->findChild<QLineEdit*>("AddName");
    auto* add = dialog->findChild<QPushButton*>("AddConnection");
    auto* note = dialog->findChild<QLabel*>("CountNote");
    QVERIFY(list && only && every && typed && add && note);
    QVERIFY(only->isChecked());
    QStringList shown;
    QStringList checked;
    for (int i = 0; i < list->count(); ++i) {
        shown << list->item(i)->text();
        if (list->item(i)->checkState() == Qt::Checked)
            checked << list->item(i)->text();
    }
    QCOMPARE(shown, (QStringList{"Home DSL (pppoe)", "Time SIM (gsm)", "ppp0 (PPP link)", "Gone (not there now)"}));
    QCOMPARE(checked, (QStringList{"Time SIM (gsm)", "Gone (not there now)"}));
    QVERIFY(note->text().isEmpty());

    // The SIM unchecked, a name with a comma and a quote typed between blanks,
    // which are no part of it: nothing chosen is there.
    list->item(1)->setCheckState(Qt::Unchecked);
    QTest::keyClicks(typed, "  Hotel, \"Wi-Fi\" ");
    QTest::mouseClick(add, Qt::LeftButton);
    QCOMPARE(list->count(), 5);
    QCOMPARE(list->item(4)->text(), QStringLiteral("Hotel, \"Wi-Fi\" (not there now)"));
    QTest::keyClicks(typed, " Gone  ");
    QTest::mouseClick(add, Qt::LeftButton);
    QCOMPARE(list->count(), 5);
    QVERIFY2(note->text().contains("nothing is counted"), qPrintable(note->text()));
    clickOk(dialog);
    QTRY_VERIFY(!dialog);
    const std::vector<std::string> stored{"Gone", "Hotel, \"Wi-Fi\""};
    QCOMPARE(QtSettingsStore().GetList("Settings", "Connections"), std::optional(stored));
    QCOMPARE(rig.probe.choice, ConnectionChoice(stored));

    // Every dial-up connection again: the empty list, and no choice.
    QTest::mouseClick(rig.element<QPushButton>("CmdOptions"), Qt::LeftButton);
    dialog = rig.window->findChild<OptionsDialog*>();
    QVERIFY(dialog);
    dialog->findChild<QRadioButton*>("CountEvery")->setChecked(true);
    QVERIFY(!dialog->findChild<QListWidget*>("Connections")->isEnabled());
    clickOk(dialog);
    QCOMPARE(QtSettingsStore().GetList("Settings", "Connections"), std::optional(std::vector<std::string>{}));
    QVERIFY(!rig.probe.choice.listed());
    QCOMPARE(WindowRig::stored("TimeEllapsed"), std::optional<std::string>("600"));
}

// Returns null if the button or the dialog does not show, and the caller has to check. QVERIFY
// cannot be used in here, because on failure it returns without a value.
QPointer<OptionsDialog> TestOptionsDialog::open(WindowRig& r)
{
    FrmMain& w = r.start();
    r.restoreActive();
    QTest::mouseClick(r.element<QPushButton>("CmdSetup"), Qt::LeftButton);
    auto* button = r.element<QPushButton>("CmdOptions");
    if (!button || !button->isVisible())
        return nullptr;
    // The click returns with the dialog still up, so the dialog must not run a blocking loop of
    // its own.
    QTest::mouseClick(button, Qt::LeftButton);
    auto* dialog = w.findChild<OptionsDialog*>();
    return dialog && dialog->isVisible() ? dialog : nullptr;
}

void TestOptionsDialog::clickOk(OptionsDialog* dialog)
{
    auto* box = dialog->findChild<QDialogButtonBox*>();
    // A failure here leaves only this helper. The test is marked as failed, but its caller goes
    // on.
    QVERIFY(box);
    QTest::mouseClick(box->button(QDialogButtonBox::Ok), Qt::LeftButton);
}

// The day's share notice: off on a store that never had it, stored as 1 or
// 0 once the user chose, and shown as stored; the real settings file holds it.
void TestOptionsDialog::dailyShareNotice_offByDefaultStoredWhenTicked()
{
    WindowRig::resetStore({{"TimeEllapsed", "600"}, {"CurrentMonth", "6"}});
    for (const bool tick : {true, false}) {
        const QPointer<OptionsDialog> dialog = open(rig);
        QVERIFY(dialog);
        auto* box = dialog->findChild<QCheckBox*>("DailyShareNotice");
        QVERIFY(box);
        QCOMPARE(box->text(), QStringLiteral("&Tell me when today's share of the time left is used"));
        QCOMPARE(box->isChecked(), !tick);
        QVERIFY(box->focusPolicy() & Qt::TabFocus);
        QTest::mouseClick(box, Qt::LeftButton);
        clickOk(dialog);
        QTRY_VERIFY(dialog.isNull());
        QCOMPARE(WindowRig::stored("DailyShareNotice"), std::optional<std::string>(tick ? "1" : "0"));
        QCOMPARE(rig.window->meter().dailyShareNotice(), tick);
        rig.window->close();
    }
}

void TestOptionsDialog::buttonShowsWithThePanelOnly()
{
    WindowRig::resetStore();
    FrmMain& w = rig.start();
    rig.restoreActive();
    auto* button = rig.element<QPushButton>("CmdOptions");
    QVERIFY(button);
    QVERIFY(!button->isVisible());
    QTest::mouseClick(rig.element<QPushButton>("CmdSetup"), Qt::LeftButton);
    QVERIFY(button->isVisible());
    // It lies over the credit panel, clear of the credit line, and takes the click.
    const QRect shape = rig.element("Shape1")->geometry();
    QVERIFY(shape.contains(button->geometry()));
    QVERIFY(!rig.element("Labtitle")->geometry().intersects(button->geometry()));
    // childAt() gives the topmost child at the spot, so this fails if the rectangle is stacked
    // above the button.
    QCOMPARE(w.childAt(button->geometry().center()), button);
    QTest::mouseClick(rig.element<QPushButton>("CmdCancel"), Qt::LeftButton);
    QVERIFY(!button->isVisible());
}

void TestOptionsDialog::chosenSchemeAndHangUpAreStored_data()
{
    QTest::addColumn<QString>("scheme"); // the item's label, or a custom text
    QTest::addColumn<bool>("hangUp");
    QTest::addColumn<QString>("stored");
    QTest::newRow("per started minute") << "Per started minute (60/60)" << false << "60/60";
    QTest::newRow("60/6 with hang-up") << "First minute, then per 6 s (60/6)" << true << "60/6";
    QTest::newRow("30/6") << "First 30 s, then per 6 s (30/6)" << false << "30/6";
    QTest::newRow("custom 45/15") << "45/15" << true << "45/15";
}

void TestOptionsDialog::chosenSchemeAndHangUpAreStored()
{
    QFETCH(QString, scheme);
    QFETCH(bool, hangUp);
    QFETCH(QString, stored);
    WindowRig::resetStore({{"TimeEllapsed", "600"}, {"CurrentMonth", "6"}});
    const QPointer<OptionsDialog> dialog = open(rig);
    QVERIFY(dialog);
    auto* combo = dialog->findChild<QComboBox*>("Scheme");
    auto* custom = dialog->findChild<QLineEdit*>("Custom");
    // findText() looks for the whole label. "45/15" is no label and gives -1, which selects the
    // last item, the one for a custom entry, and the only one that enables the text field.
    const int item = combo->findText(scheme);
    combo->setCurrentIndex(item >= 0 ? item : combo->count() - 1);
    QCOMPARE(custom->isEnabled(), item < 0);
    if (item < 0) {
        custom->clear();
        QTest::keyClicks(custom, scheme);
    }
    if (hangUp)
        QTest::mouseClick(dialog->findChild<QCheckBox*>("HangUpAtLimit"), Qt::LeftButton);
    clickOk(dialog);
    QTRY_VERIFY(dialog.isNull());
    QCOMPARE(WindowRig::stored("BillingIncrement"), std::optional<std::string>(stored.toStdString()));
    QCOMPARE(WindowRig::stored("HangUpAtLimit"), std::optional<std::string>(hangUp ? "1" : "0"));
    // The running meter must have taken the choice as well, without a restart of the window.
    QCOMPARE(QString::fromStdString(rig.window->meter().billingIncrement().text()), stored);
    QCOMPARE(rig.window->meter().hangUpAtLimit(), hangUp);
    QCOMPARE(WindowRig::stored("TimeEllapsed"), std::optional<std::string>("600"));

    // Opened again, it shows what is stored.
    QVERIFY(QMetaObject::invokeMethod(rig.element<QPushButton>("CmdOptions"), "click"));
    auto* again = rig.window->findChild<OptionsDialog*>();
    QVERIFY(again);
    // The text field shows the stored increment for a listed scheme too, not just for a custom
    // one.
    QCOMPARE(again->findChild<QLineEdit*>("Custom")->text(), stored);
    QCOMPARE(again->findChild<QCheckBox*>("HangUpAtLimit")->isChecked(), hangUp);
}

void TestOptionsDialog::customEntryThatIsNoIncrement_keepsTheDialogOpen()
{
    WindowRig::resetStore();
    const QPointer<OptionsDialog> dialog = open(rig);
    QVERIFY(dialog);
    auto* combo = dialog->findChild<QComboBox*>("Scheme");
    combo->setCurrentIndex(combo->count() - 1);
    auto* custom = dialog->findChild<QLineEdit*>("Custom");
    // A zero first part, a missing second part, a first part that is too large, and no number at
    // all. The same dialog takes them in turn, so a refusal must leave it fit for use.
    for (const char* text : {"0/6", "60/", "7200/1", "abc"}) {
        custom->clear();
        QTest::keyClicks(custom, text);
        clickOk(dialog);
        QVERIFY2(dialog->isVisible(), text);
        QVERIFY(dialog->findChild<QLabel*>("Note")->isVisible());
    }
    // The key must be absent altogether, not stored with an empty or default value.
    QCOMPARE(WindowRig::stored("BillingIncrement"), std::nullopt);
}

void TestOptionsDialog::cancel_storesNothing()
{
    WindowRig::resetStore();
    const QPointer<OptionsDialog> dialog = open(rig);
    QVERIFY(dialog);
    auto* combo = dialog->findChild<QComboBox*>("Scheme");
    combo->setCurrentIndex(1);
    // Both settings are changed first, so that there is something for Cancel to discard.
    QTest::mouseClick(dialog->findChild<QCheckBox*>("HangUpAtLimit"), Qt::LeftButton);
    QTest::mouseClick(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel), Qt::LeftButton);
    QTRY_VERIFY(dialog.isNull());
    QCOMPARE(WindowRig::stored("BillingIncrement"), std::nullopt);
    QCOMPARE(WindowRig::stored("HangUpAtLimit"), std::nullopt);
    QCOMPARE(rig.window->meter().billingIncrement(), BillingIncrement{});
}

void TestOptionsDialog::storedBadIncrement_isNotedAndOfferedForMending()
{
    // A second part of 0 is no valid increment. It has to be in the store before the window
    // starts, as the button's tip already names it when the dialog opens.
    WindowRig::resetStore({{"BillingIncrement", "60/0"}});
    const QPointer<OptionsDialog> dialog = open(rig);
    QVERIFY(dialog);
    QVERIFY(rig.element<QPushButton>("CmdOptions")->toolTip().contains("60/0"));
    auto* note = dialog->findChild<QLabel*>("Note");
    QVERIFY(note->isVisible());
    QVERIFY(note->text().contains("60/0"));
    // Counting by the second meanwhile; the dialog offers that, and OK mends the store.
    QCOMPARE(dialog->findChild<QComboBox*>("Scheme")->currentIndex(), 0);
    // Nothing was chosen, so OK writes the first item, 1/1, over the bad value. The tip must drop
    // its note in the running window.
    clickOk(dialog);
    QTRY_VERIFY(dialog.isNull());
    QCOMPARE(WindowRig::stored("BillingIncrement"), std::optional<std::string>("1/1"));
    QVERIFY(!rig.element<QPushButton>("CmdOptions")->toolTip().contains("60/0"));
}

// A stored increment changes what a session costs, not the figures the panel shows.
void TestOptionsDialog::panelFiguresAreUntouched()
{
    // 5400 s are 1.5 h, and 54000 - 5400 = 48600 s leave 13:30:00. The stored total is shown as it
    // is, whatever the increment.
    WindowRig::resetStore({{"TimeEllapsed", "5400"}, {"CurrentMonth", "6"}, {"BillingIncrement", "60/60"}});
    rig.start();
    rig.restoreActive();
    QTest::mouseClick(rig.element<QPushButton>("CmdSetup"), Qt::LeftButton);
    QCOMPARE(rig.field(0)->text(), QStringLiteral("15.0"));
    QCOMPARE(rig.field(1)->text(), QStringLiteral("1.5"));
    QCOMPARE(rig.element<QLabel>("LabTime")->text(), QStringLiteral("13:30:00"));
}

VADIZI_WINDOW_TEST_MAIN(TestOptionsDialog)
#include "tst_OptionsDialogWidgets.moc"
