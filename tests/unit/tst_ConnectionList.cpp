#include "ConnectionList.h"
#include "Fakes.h"
#include "PanelStatus.h"
#include "UsageMeter.h"

#include <QTest>

#include <optional>
#include <string>
#include <vector>

using Names = std::vector<std::string>;
Q_DECLARE_METATYPE(Names)
Q_DECLARE_METATYPE(std::optional<Names>)

// The stored list of connections to count: which elements are names, and
// how the meter takes the list up, tells of its faults and stores a choice.
class TestConnectionList : public QObject {
    Q_OBJECT
private slots:
    void element_isANameOrIgnored_data();
    void element_isANameOrIgnored();
    void storedList_givesTheChoice_data();
    void storedList_givesTheChoice();
    void ignoredElements_areToldOnceAList();
    void unreadableList_countsNothingAndIsToldOnce();
    void choiceSaved_isStoredAndAppliesAtOnce();
    void choiceWhoseSaveFails_stillAppliesAndIsKept();
    void countedConnection_isNamedInTheOutlookAndThePanel();
};

void TestConnectionList::element_isANameOrIgnored_data()
{
    QTest::addColumn<QByteArray>("element");
    QTest::addColumn<bool>("name");

    QTest::newRow("plain") << QByteArray("Time SIM") << true;
    QTest::newRow("comma, quote, backslash, blanks at the ends") << QByteArray(" a,\"b\\ ") << true;
    QTest::newRow("255 characters") << QByteArray(255, 'x') << true;
    QTest::newRow("256 characters") << QByteArray(256, 'x') << false;
    QTest::newRow("255 two-byte characters") << QByteArray("\xc3\xa9").repeated(255) << true;
    QTest::newRow("256 two-byte characters") << QByteArray("\xc3\xa9").repeated(256) << false;
    QTest::newRow("empty") << QByteArray() << false;
    QTest::newRow("tab") << QByteArray("a\tb") << false;
    QTest::newRow("line break") << QByteArray("a\nb") << false;
    QTest::newRow("NUL") << QByteArray("a\0b", 3) << false;
    QTest::newRow("DEL") << QByteArray("a\x7f") << false;
    QTest::newRow("C1 next line") << QByteArray("a\xc2\x85") << false;
    QTest::newRow("no UTF-8") << QByteArray("a\xff") << false;
    QTest::newRow("cut sequence") << QByteArray("a\xe4\xb8") << false;
}

void TestConnectionList::element_isANameOrIgnored()
{
    QFETCH(QByteArray, element);
    QFETCH(bool, name);
    QCOMPARE(ConnectionList::isName(element.toStdString()), name);
}

void TestConnectionList::storedList_givesTheChoice_data()
{
    QTest::addColumn<std::optional<Names>>("stored");
    QTest::addColumn<bool>("listed");
    QTest::addColumn<Names>("names");
    QTest::addColumn<Names>("ignored");

    QTest::newRow("absent") << std::optional<Names>() << false << Names{} << Names{};
    QTest::newRow("empty list") << std::optional(Names{}) << false << Names{} << Names{};
    QTest::newRow("empty text") << std::optional(Names{""}) << false << Names{} << Names{};
    QTest::newRow("two names in order") << std::optional(Names{"B", "A"}) << true << Names{"B", "A"} << Names{};
    QTest::newRow("an empty element among names")
        << std::optional(Names{"A", "", "B"}) << true << Names{"A", "B"} << Names{""};
    QTest::newRow("nothing but faults: a choice of nothing")
        << std::optional(Names{"", "a\tb"}) << true << Names{} << Names{"", "a\tb"};
}

void TestConnectionList::storedList_givesTheChoice()
{
    QFETCH(std::optional<Names>, stored);
    QFETCH(bool, listed);
    QFETCH(Names, names);
    QFETCH(Names, ignored);

    const ConnectionList::Taken taken = ConnectionList::take(stored);
    QCOMPARE(taken.choice.listed(), listed);
    QCOMPARE(taken.choice.names(), names);
    QCOMPARE(taken.ignored, ignored);
}

void TestConnectionList::ignoredElements_areToldOnceAList()
{
    Rig rig;
    rig.store.lists["Connections"] = {"Time SIM", std::string(300, 'x'), "bad\x1b[31m"};
    UsageMeter meter(rig.window, rig.store, rig.probe, rig.clock, rig.alerts);
    meter.GetSettings();
    // The setup panel and the rollover load the figures again: no new note.
    meter.GetSettings();
    meter.GetSettings();
    QCOMPARE(int(rig.store.told.size()), 1);
    const std::string& note = rig.store.told.front();
    QVERIFY2(note.find("2 elements") != std::string::npos, note.c_str());
    QVERIFY2(note.find('\x1b') == std::string::npos, "the note carries no control character");
    QCOMPARE(rig.probe.choice, ConnectionChoice({"Time SIM"}));

    // Another faulty list is told of again; a sound one, not at all.
    rig.store.lists["Connections"] = {""};
    meter.GetSettings();
    rig.store.lists["Connections"] = {"", "A"};
    meter.GetSettings();
    QCOMPARE(int(rig.store.told.size()), 2);
    rig.store.lists["Connections"] = {"A"};
    meter.GetSettings();
    QCOMPARE(int(rig.store.told.size()), 2);
}

// A list the store holds but cannot read (too large, or of another form)
// still says the user chose: nothing counts, as with a list naming nothing there.
void TestConnectionList::unreadableList_countsNothingAndIsToldOnce()
{
    Rig rig;
    rig.store.unreadLists = {"Connections"};
    UsageMeter meter(rig.window, rig.store, rig.probe, rig.clock, rig.alerts);
    meter.GetSettings();
    meter.GetSettings();
    QCOMPARE(rig.probe.choice, ConnectionChoice(Names{}));
    QVERIFY(!rig.probe.choice.counts(true, {"Home DSL"}));
    QCOMPARE(int(rig.store.told.size()), 1);
    QVERIFY2(rig.store.told.front().find("Connections") != std::string::npos, rig.store.told.front().c_str());
    QVERIFY(rig.store.saves.empty());
    // The user's choice in the dialog replaces it.
    meter.saveConnections(ConnectionChoice({"Home DSL"}));
    rig.store.unreadLists.clear();
    meter.GetSettings();
    QCOMPARE(rig.probe.choice, ConnectionChoice({"Home DSL"}));
}

void TestConnectionList::choiceSaved_isStoredAndAppliesAtOnce()
{
    Rig rig;
    rig.store.values = {{"TimeAllowance", "3600"}, {"BillingIncrement", "60/6"}};
    UsageMeter meter(rig.window, rig.store, rig.probe, rig.clock, rig.alerts);
    meter.GetSettings();
    QVERIFY(!rig.probe.choice.listed());

    // In the middle of a session too: the choice is not the rule it is charged by.
    rig.probe.steady = ConnectionProbe::True;
    meter.Timer1_Timer();
    meter.Timer1_Timer();
    QCOMPARE(int(meter.online()), 1);
    const ConnectionChoice chosen({"Hotel Wi-Fi", "ppp1"});
    meter.saveConnections(chosen);
    QCOMPARE(rig.probe.choice, chosen);
    QCOMPARE(meter.connectionChoice(), chosen);
    QCOMPARE(rig.store.lists["Connections"], (Names{"Hotel Wi-Fi", "ppp1"}));

    meter.saveConnections(ConnectionChoice());
    QVERIFY(!rig.probe.choice.listed());
    QCOMPARE(rig.store.lists["Connections"], Names{});
    // The five figures' keys are not touched by it.
    QCOMPARE(rig.store.savedKeys(), (std::vector<std::string>{"Connections", "Connections"}));
}

void TestConnectionList::choiceWhoseSaveFails_stillAppliesAndIsKept()
{
    Rig rig;
    UsageMeter meter(rig.window, rig.store, rig.probe, rig.clock, rig.alerts);
    meter.GetSettings();
    rig.store.failSaves = true;
    meter.saveConnections(ConnectionChoice({"Time SIM"}));
    QCOMPARE(rig.probe.choice, ConnectionChoice({"Time SIM"}));
    // A later load takes what the user chose, not the store's older list.
    meter.GetSettings();
    QCOMPARE(rig.probe.choice, ConnectionChoice({"Time SIM"}));
    rig.store.failSaves = false;
    for (int tick = 0; tick < 40 && !rig.store.lists.count("Connections"); ++tick) {
        rig.clock.advance(1000);
        meter.Timer1_Timer();
    }
    QCOMPARE(rig.store.lists["Connections"], Names{"Time SIM"});
}

void TestConnectionList::countedConnection_isNamedInTheOutlookAndThePanel()
{
    Rig rig;
    rig.probe.name = "Time SIM";
    UsageMeter meter(rig.window, rig.store, rig.probe, rig.clock, rig.alerts);
    meter.GetSettings();
    meter.Display();
    QCOMPARE(rig.window.outlook.connection, std::string()); // offline: none
    rig.probe.steady = ConnectionProbe::True;
    rig.clock.ms = 5000;
    meter.Timer1_Timer();
    rig.clock.ms = 7000;
    meter.Timer1_Timer();
    QCOMPARE(rig.window.outlook.connection, std::string("Time SIM"));
    const std::string tip = rig.window.outlook.text();
    const std::string last = "\nCounting: Time SIM";
    QVERIFY2(tip.size() > last.size() && tip.compare(tip.size() - last.size(), last.size(), last) == 0, tip.c_str());

    const PanelStatus status = panelStatus(rig.window.outlook, meter.state(), true);
    QVERIFY(PanelRule::json(status).find("\\nCounting: Time SIM\", \"class\"") != std::string::npos);
    const auto session = panelSession(meter);
    QVERIFY(session);
    const auto read = PanelFile::read(PanelFile::write(status, 42, session));
    QVERIFY(read);
    QCOMPARE(read->status, status);
    // What --status works out from the facts names it too.
    QCOMPARE(read->at(rig.clock.tickCount(), rig.clock.today()).connection, std::string("Time SIM"));
}

QTEST_GUILESS_MAIN(TestConnectionList)
#include "tst_ConnectionList.moc"
