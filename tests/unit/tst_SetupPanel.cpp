#include "Fakes.h"
#include "UsageMeter.h"

#include <QTest>

// The setup panel's reads and writes on a fake window and a memory store.
class TestSetupPanel : public QObject {
    Q_OBJECT
private slots:
    void open_fillsTheFields_data();
    void open_fillsTheFields();
    void update_data();
    void update();
    void rejectedDay_beepsAndKeepsTheOtherSaves();
    void dayFlagOrder_followsThisDay_data();
    void dayFlagOrder_followsThisDay();
    void saveOnALaterDay_resetsThroughTheRolloverCheck();
    void commaLocale_unchangedFieldKeepsItsValue();
    void untouchedFields_saveTheirSeconds_data();
    void untouchedFields_saveTheirSeconds();
    void negativeFigure_isRefusedAndGivenBack_data();
    void negativeFigure_isRefusedAndGivenBack();
    void cancel_onlyHidesThePanel();
    void mouseUp_data();
    void mouseUp();
};

namespace {
struct Panel {
    Rig rig;
    UsageMeter meter;
    explicit Panel(const char* decimal = ".")
        : meter(rig.window, rig.store, rig.probe, rig.clock, rig.alerts, decimal)
    {
        rig.window.minimized = false;
    }
    // Saves without opening the panel first, so the fields hold exactly the given texts and the
    // rollover check that opening makes does not run. A test that wants to see the panel close has
    // to set the height itself.
    void update(const QString& allowance, const QString& used, const QString& day)
    {
        rig.window.fields[0] = allowance.toStdString();
        rig.window.fields[1] = used.toStdString();
        rig.window.fields[2] = day.toStdString();
        meter.CmdSave_Click();
    }
    // The marker tells a key that was never written from one saved as empty text, which an empty
    // day field produces.
    QString stored(const char* key) const
    {
        const auto it = rig.store.values.find(key);
        return it == rig.store.values.end() ? QStringLiteral("<absent>") : QString::fromStdString(it->second);
    }
};
} // namespace

void TestSetupPanel::open_fillsTheFields_data()
{
    QTest::addColumn<QString>("allowance");
    QTest::addColumn<QString>("used");
    QTest::addColumn<QString>("day");
    QTest::addColumn<QString>("f0");
    QTest::addColumn<QString>("f1");
    QTest::addColumn<QString>("f2");
    QTest::newRow("defaults") << "54000" << "0" << "0" << "15.0" << "0.0" << "0";
    QTest::newRow("7.5 h shows its tenths") << "27000" << "5400" << "12" << "7.5" << "1.5" << "12";
    QTest::newRow("5939 s rounds to a tenth") << "3996" << "5939" << "0" << "1.1" << "1.6" << "0";
    QTest::newRow("time exceeded") << "54000" << "60000" << "0" << "15.0" << "16.7" << "0";
    QTest::newRow("100 hours") << "360000" << "360000" << "0" << "100.0" << "100.0" << "0";
}

void TestSetupPanel::open_fillsTheFields()
{
    QFETCH(QString, allowance);
    QFETCH(QString, used);
    QFETCH(QString, day);
    Panel p;
    p.rig.store.values = {{"TimeAllowance", allowance.toStdString()}, {"TimeEllapsed", used.toStdString()},
                          {"LastDay", day.toStdString()}};
    p.meter.CmdSetup_Click();
    QCOMPARE(p.rig.window.height, int(WindowElements::SetupHeight));
    QCOMPARE(p.rig.window.caption, std::string("Vadizi Offline"));
    QTEST(QString::fromStdString(p.rig.window.fields[0]), "f0");
    QTEST(QString::fromStdString(p.rig.window.fields[1]), "f1");
    QTEST(QString::fromStdString(p.rig.window.fields[2]), "f2");
    QCOMPARE(p.rig.window.focused, 0);
}

void TestSetupPanel::update_data()
{
    QTest::addColumn<QString>("f0");
    QTest::addColumn<QString>("f1");
    QTest::addColumn<QString>("f2");
    QTest::addColumn<QString>("allowance");
    QTest::addColumn<QString>("used");
    QTest::addColumn<QString>("lastDay");
    QTest::addColumn<int>("acctDay");
    QTest::newRow("7.5 h") << "7.5" << "1" << "0" << "27000" << "3600" << "0" << 0;
    // An allowance that comes to 0 is not saved at all, whereas a used time of 0 is, as in the row
    // for 1..5.
    QTest::newRow("allowance 0 leaves it") << "0" << "1" << "0" << "<absent>" << "3600" << "0" << 0;
    QTest::newRow("allowance empty leaves it") << "" << "1" << "0" << "<absent>" << "3600" << "0" << 0;
    QTest::newRow("allowance lone point leaves it") << "." << "1" << "0" << "<absent>" << "3600" << "0" << 0;
    // .001 * 3600 = 3.6 is saved with its fraction; rounding to whole seconds happens only when
    // the text is loaded.
    QTest::newRow(".001 h used") << "15" << ".001" << "0" << "54000" << "3.6" << "0" << 0;
    QTest::newRow("1.11 h used") << "15" << "1.11" << "0" << "54000" << "3996" << "0" << 0;
    QTest::newRow("1..5 reads 1") << "1..5" << "0" << "0" << "3600" << "0" << "0" << 0;
    QTest::newRow("day 28") << "15" << "1" << "28" << "54000" << "3600" << "28" << 28;
    // The day is saved as typed and rounded only in the meter's state, halves going to even: 27.6
    // becomes 28 and 2.5 becomes 2.
    QTest::newRow("day 27.6 kept as typed") << "15" << "1" << "27.6" << "54000" << "3600" << "27.6" << 28;
    QTest::newRow("day 2.5 to even") << "15" << "1" << "2.5" << "54000" << "3600" << "2.5" << 2;
    QTest::newRow("day 05 kept as typed") << "15" << "1" << "05" << "54000" << "3600" << "05" << 5;
    // The empty text is saved, but a load can't read it, so the meter keeps its earlier day, here
    // 0.
    QTest::newRow("day empty") << "15" << "1" << "" << "54000" << "3600" << "" << 0;
}

void TestSetupPanel::update()
{
    QFETCH(QString, f0);
    QFETCH(QString, f1);
    QFETCH(QString, f2);
    Panel p;
    p.rig.clock.date = {15, 6};
    p.rig.store.values = {{"CurrentMonth", "6"}};
    // Makes the 15th the day of the last check, so the check after the save sees no new day and
    // leaves the entered used time alone.
    p.meter.ChkDayMonth();
    p.rig.window.height = WindowElements::SetupHeight;
    p.update(f0, f1, f2);
    QCOMPARE(p.rig.window.height, int(WindowElements::CompactHeight));
    QTEST(p.stored("TimeAllowance"), "allowance");
    QTEST(p.stored("TimeEllapsed"), "used");
    QTEST(p.stored("LastDay"), "lastDay");
    QTEST(int(p.meter.state().AcctDay), "acctDay");
    QVERIFY(p.rig.alerts.calls.empty());
}

void TestSetupPanel::rejectedDay_beepsAndKeepsTheOtherSaves()
{
    for (const char* day : {"28.4", "29", "-1", "1e9"}) {
        Panel p;
        p.rig.store.values = {{"LastDay", "12"}};
        p.meter.GetSettings();
        const std::string timeBefore = p.rig.window.time;
        p.rig.window.height = WindowElements::SetupHeight;
        p.update("2", "1", day);
        QCOMPARE(p.rig.window.fields[2], std::string("12"));
        QCOMPARE(p.rig.alerts.calls, std::vector<std::string>{"beep 1"});
        // Which field went back and what it takes, for a screen reader only.
        QCOMPARE(p.rig.window.announced,
                 std::vector<std::string>{
                     "The account day was not taken: enter a day from 1 to 28, or 0 for the end of the month."});
        QCOMPARE(p.rig.store.savedKeys(), (std::vector<std::string>{"TimeAllowance", "TimeEllapsed"}));
        QCOMPARE(p.rig.window.height, int(WindowElements::CompactHeight));
        QCOMPARE(p.meter.state().Allowance, 54000); // no reload
        QCOMPARE(p.rig.window.time, timeBefore);
    }
}

void TestSetupPanel::dayFlagOrder_followsThisDay_data()
{
    QTest::addColumn<QString>("day");
    QTest::addColumn<QString>("used");
    QTest::addColumn<QStringList>("order");
    // The typed day is compared with the day of the last check, here 15. From 15 up, DayFlag=0 is
    // saved before LastDay and leaves this month's reset still to come; below 15, LastDay goes
    // first and DayFlag=1 marks the reset as done.
    const QStringList flagFirst{"TimeAllowance", "TimeEllapsed", "DayFlag=0", "LastDay"};
    const QStringList dayFirst{"TimeAllowance", "TimeEllapsed", "LastDay", "DayFlag=1"};
    QTest::newRow("15 on the 15th") << "15" << "1" << flagFirst;
    QTest::newRow("20 on the 15th") << "20" << "1" << flagFirst;
    QTest::newRow("14 on the 15th") << "14" << "1" << dayFirst;
    QTest::newRow("0 on the 15th") << "0" << "1" << dayFirst;
    // A used time of 0 saves a DayFlag=0 of its own, and day 20 then brings the usual one, hence
    // the key twice.
    QTest::newRow("used 0 clears the flag first")
        << "20" << "0" << QStringList{"TimeAllowance", "TimeEllapsed", "DayFlag=0", "DayFlag=0", "LastDay"};
}

void TestSetupPanel::dayFlagOrder_followsThisDay()
{
    QFETCH(QString, day);
    QFETCH(QString, used);
    Panel p;
    p.rig.clock.date = {15, 6};
    p.rig.store.values = {{"CurrentMonth", "6"}, {"LastDay", "15"}, {"DayFlag", "1"}};
    p.meter.ChkDayMonth();
    p.rig.store.saves.clear();
    p.update("15", used, day);
    // On the day of the last check the check after the save resets nothing,
    // so these are all the saves.
    QStringList order;
    for (const auto& [key, text] : p.rig.store.saves)
        order << QString::fromStdString(key == "DayFlag" ? key + "=" + text : key);
    QTEST(order, "order");
}

void TestSetupPanel::saveOnALaterDay_resetsThroughTheRolloverCheck()
{
    Panel p;
    p.rig.clock.date = {10, 6};
    p.rig.store.values = {{"CurrentMonth", "6"}, {"LastDay", "15"}, {"DayFlag", "0"}};
    p.meter.ChkDayMonth();
    p.rig.clock.date = {20, 6}; // no restart since the 10th
    // Opening the panel would have rolled over before the entry, but update() skips that. Day 15
    // is still ahead of the 10th, the last day checked, so the flag is saved as 0; the check that
    // follows runs on the 20th, finds day 15 passed and resets.
    p.update("15", "2", "15");
    QCOMPARE(p.stored("DayFlag"), QStringLiteral("1"));
    QCOMPARE(p.stored("TimeEllapsed"), QStringLiteral("0")); // the used time just entered included
    QCOMPARE(p.meter.state().Elapsed, 0);
}

void TestSetupPanel::commaLocale_unchangedFieldKeepsItsValue()
{
    Panel p(",");
    p.rig.store.values = {{"TimeEllapsed", "5400"}, {"CurrentMonth", "6"}};
    p.meter.ChkDayMonth();
    p.meter.CmdSetup_Click();
    QCOMPARE(p.rig.window.fields[1], std::string("1,5"));
    // The field has to be read with the same comma it was written with: 1.5 * 3600 = 5400.
    // Stopping at the comma would store 3600.
    p.meter.CmdSave_Click();
    QCOMPARE(p.stored("TimeEllapsed"), QStringLiteral("5400"));
}

void TestSetupPanel::untouchedFields_saveTheirSeconds_data()
{
    QTest::addColumn<QString>("decimal");
    QTest::addColumn<QString>("allowance"); // stored before the panel opens
    QTest::addColumn<QString>("used");
    QTest::addColumn<QString>("f0");        // typed over the field; empty: left as filled
    QTest::addColumn<QString>("f1");
    QTest::addColumn<QStringList>("saves"); // the Update's saves before the day's
    QTest::newRow("7.5 h and 5939 s untouched")
        << "." << "27000" << "5939" << "" << "" << QStringList{"TimeAllowance=27000", "TimeEllapsed=5939"};
    QTest::newRow("1.11 h untouched") << "." << "3996" << "0" << "" << "1" << QStringList{"TimeAllowance=3996", "TimeEllapsed=3600"};
    QTest::newRow("time exceeded, untouched")
        << "." << "3600" << "5939" << "" << "" << QStringList{"TimeAllowance=3600", "TimeEllapsed=5939"};
    QTest::newRow("used 0 untouched clears the flag")
        << "." << "54000" << "0" << "" << "" << QStringList{"TimeAllowance=54000", "TimeEllapsed=0", "DayFlag=0"};
    QTest::newRow("an edit reads as typed") << "." << "27000" << "5939" << "8" << "1.5"
                                            << QStringList{"TimeAllowance=28800", "TimeEllapsed=5400"};
    // The text is what the user sees: typed back as shown, it means what it showed.
    QTest::newRow("the shown text typed again") << "." << "27000" << "5939" << "7.5" << "1.6"
                                                << QStringList{"TimeAllowance=27000", "TimeEllapsed=5939"};
    QTest::newRow("comma locale, untouched")
        << "," << "27000" << "5939" << "" << "" << QStringList{"TimeAllowance=27000", "TimeEllapsed=5939"};
    QTest::newRow("comma locale, typed comma") << "," << "27000" << "5939" << "2,5" << "0,5"
                                               << QStringList{"TimeAllowance=9000", "TimeEllapsed=1800"};
}

void TestSetupPanel::untouchedFields_saveTheirSeconds()
{
    QFETCH(QString, decimal);
    QFETCH(QString, allowance);
    QFETCH(QString, used);
    QFETCH(QString, f0);
    QFETCH(QString, f1);
    const std::string mark = decimal.toStdString();
    Panel p(mark.c_str());
    p.rig.clock.date = {15, 6};
    p.rig.store.values = {{"TimeAllowance", allowance.toStdString()}, {"TimeEllapsed", used.toStdString()},
                          {"CurrentMonth", "6"}, {"LastDay", "20"}};
    p.meter.CmdSetup_Click();
    if (!f0.isEmpty())
        p.rig.window.fields[0] = f0.toStdString();
    if (!f1.isEmpty())
        p.rig.window.fields[1] = f1.toStdString();
    p.rig.store.saves.clear();
    p.meter.CmdSave_Click();
    QStringList order;
    for (const auto& [key, text] : p.rig.store.savesOfTheFive())
        order << QString::fromStdString(key + "=" + text);
    QFETCH(QStringList, saves);
    // Day 20 on the 15th: the flag first, as the day rules give.
    const QStringList daySaves{"DayFlag=0", "LastDay=20"};
    QCOMPARE(order, saves + daySaves);
    QVERIFY(p.rig.alerts.calls.empty());
}

void TestSetupPanel::negativeFigure_isRefusedAndGivenBack_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("saved"); // the keys saved before the refusal
    QTest::addColumn<QString>("givenBack");
    QTest::addColumn<QString>("spoken");
    const QString allowance = "The time allowance was not taken: enter 0 or more hours.";
    const QString used = "The time used was not taken: enter 0 or more hours.";
    QTest::newRow("allowance -5") << 0 << "-5" << QStringList{} << "7.5" << allowance;
    QTest::newRow("allowance -.1") << 0 << " -.1" << QStringList{} << "7.5" << allowance;
    QTest::newRow("used -1") << 1 << "-1" << QStringList{"TimeAllowance"} << "1.6" << used;
    QTest::newRow("used -1e3") << 1 << "-1e3" << QStringList{"TimeAllowance"} << "1.6" << used;
}

void TestSetupPanel::negativeFigure_isRefusedAndGivenBack()
{
    QFETCH(int, field);
    QFETCH(QString, text);
    Panel p;
    p.rig.store.values = {{"TimeAllowance", "27000"}, {"TimeEllapsed", "5939"}, {"CurrentMonth", "6"}};
    p.meter.CmdSetup_Click();
    const std::string timeBefore = p.rig.window.time;
    p.rig.window.fields[field] = text.toStdString();
    p.rig.store.saves.clear();
    p.meter.CmdSave_Click();
    QStringList keys;
    for (const auto& [key, saved] : p.rig.store.saves)
        keys << QString::fromStdString(key);
    QTEST(keys, "saved");
    QCOMPARE(p.rig.alerts.calls, std::vector<std::string>{"beep 1"});
    QTEST(QString::fromStdString(p.rig.window.fields[field]), "givenBack");
    QCOMPARE(p.rig.window.announced.size(), std::size_t{1});
    QTEST(QString::fromStdString(p.rig.window.announced[0]), "spoken");
    QCOMPARE(p.rig.window.height, int(WindowElements::CompactHeight));
    QCOMPARE(p.rig.window.time, timeBefore);
    QCOMPARE(p.stored("TimeAllowance"), QStringLiteral("27000"));
    QCOMPARE(p.stored("TimeEllapsed"), QStringLiteral("5939"));
    // The field given back is the figure again, to the second.
    p.meter.CmdSave_Click();
    QCOMPARE(p.stored("TimeEllapsed"), QStringLiteral("5939"));
}

void TestSetupPanel::cancel_onlyHidesThePanel()
{
    Panel p;
    p.meter.CmdSetup_Click();
    p.rig.window.fields[0] = "99";
    // Taken after opening, which reads the store itself, so the comparison covers the cancel
    // alone.
    const int readsBefore = p.rig.store.reads;
    p.meter.CmdCancel_Click();
    QCOMPARE(p.rig.window.height, int(WindowElements::CompactHeight));
    QCOMPARE(p.rig.window.fields[0], std::string("99"));
    QVERIFY(p.rig.store.saves.empty());
    QCOMPARE(p.rig.store.reads, readsBefore);
}

void TestSetupPanel::mouseUp_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("online");
    QTest::addColumn<bool>("opens");
    QTest::newRow("right, offline") << 2 << false << true;
    QTest::newRow("right, online") << 2 << true << false;
    QTest::newRow("left, offline") << 1 << false << false;
    QTest::newRow("middle, offline") << 4 << false << false;
}

void TestSetupPanel::mouseUp()
{
    QFETCH(int, button);
    QFETCH(bool, online);
    Panel p;
    p.rig.probe.steady = online ? ConnectionProbe::True : ConnectionProbe::False;
    p.meter.Form_MouseUp(std::int16_t(button));
    // The probe is asked once for each click, even for the left and middle buttons, where its
    // answer makes no difference.
    QCOMPARE(p.rig.probe.calls, 1);
    QTEST(p.rig.window.height == WindowElements::SetupHeight, "opens");
}

QTEST_APPLESS_MAIN(TestSetupPanel)
#include "tst_SetupPanel.moc"
