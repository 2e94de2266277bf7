#include "DialupProbe.h"
#include "Fakes.h"
#include "MergedDialupService.h"

#include <QTest>

#include <string>
#include <vector>

using Listing = DialupService::Listing;
Q_DECLARE_METATYPE(Listing)

namespace {

// The manager's list as the test sets it.
struct ListedManager : ConnectionManager {
    std::vector<ManagedConnection> connections;
    std::vector<std::string> interfaces;
    std::vector<std::string> ids; // beside connections
    std::string connectionId(std::size_t index) const override { return index < ids.size() ? ids[index] : std::string(); }
    const std::vector<ManagedConnection>& activeConnections() const override { return connections; }
    const std::vector<std::string>& managedInterfaces() const override { return interfaces; }
};

// Kernel PPP links by index, each named and up or not; or a listing that fails.
struct ListedLinks : UnmanagedLinks {
    struct Link {
        std::string name;
        bool up;
    };
    // The order matters: queryUnmanaged answers from the first link that is not left out and does
    // not sort.
    std::vector<Link> links; // lowest index first
    bool fails = false;
    std::vector<std::string> askedToLeaveOut;

    std::string first;

    DialupService::Answer queryUnmanaged(const std::vector<std::string>& managed, const ConnectionChoice& choice) override
    {
        askedToLeaveOut = managed;
        first.clear();
        if (fails)
            return {Listing::Failed, false};
        for (const Link& l : links)
            if (std::find(managed.begin(), managed.end(), l.name) == managed.end() && choice.counts(true, {l.name})) {
                first = l.name;
                return {Listing::Ok, l.up};
            }
        return {Listing::Ok, false};
    }
    std::string firstUnmanagedName() const override { return first; }
};

// "gsm:2:ppp0" is a gsm connection in state 2 on ppp0; "ppp1+" a kernel link that is up.
std::vector<ManagedConnection> connections(const QStringList& rows)
{
    std::vector<ManagedConnection> list;
    for (const QString& row : rows) {
        const QStringList parts = row.split(QLatin1Char(':'));
        // Missing parts fall back to an empty text and to state 0, so "gsm:2" gives a connection
        // without interfaces.
        ManagedConnection c{parts.value(0).toStdString(), parts.value(1).toUInt(), {}};
        if (parts.size() > 2)
            c.interfaces.push_back(parts.at(2).toStdString());
        list.push_back(c);
    }
    return list;
}

// The plus sign is cut from the name and becomes the flag: "ppp1+" gives ppp1, up, and "ppp0"
// gives ppp0, down.
std::vector<ListedLinks::Link> links(const QStringList& rows)
{
    std::vector<ListedLinks::Link> list;
    for (const QString& row : rows)
        list.push_back({row.chopped(row.endsWith(QLatin1Char('+')) ? 1 : 0).toStdString(), row.endsWith(QLatin1Char('+'))});
    return list;
}

} // namespace

// The one list: the manager's dial-up connections in its order, then the
// kernel's PPP links it does not run; the first one decides.
class TestMergedDialupService : public QObject {
    Q_OBJECT
private slots:
    void firstOfTheOneListDecides_data();
    void firstOfTheOneListDecides();
    void chosenByName_anyKind_data();
    void chosenByName_anyKind();
    void kernelLeavesOutTheManagersLinks_data();
    void kernelLeavesOutTheManagersLinks();
};

// The expected number is -1 for connected and 0 otherwise; `message` tells whether the failure
// dialog appears.
void TestMergedDialupService::firstOfTheOneListDecides_data()
{
    QTest::addColumn<QStringList>("manager");
    QTest::addColumn<QStringList>("kernel");
    QTest::addColumn<bool>("kernelFails");
    QTest::addColumn<int>("expected");
    QTest::addColumn<bool>("message");

    QTest::newRow("nothing anywhere") << QStringList{} << QStringList{} << false << 0 << false;
    for (const char* kind : {"gsm", "cdma", "pppoe", "bluetooth", "adsl"}) {
        const QString k = QString::fromLatin1(kind);
        QTest::newRow(qPrintable(k + " activated")) << QStringList{k + ":2"} << QStringList{} << false << -1 << false;
    }
    // "GSM" must not match "gsm", and an empty kind is not dial-up either.
    for (const char* kind : {"802-11-wireless", "802-3-ethernet", "vpn", "wireguard", "GSM", ""}) {
        const QString k = QString::fromLatin1(kind);
        QTest::newRow(qPrintable("not dial-up: '" + k + "' activated"))
            << QStringList{k + ":2"} << QStringList{} << false << 0 << false;
    }
    // Among states 0 to 4 only 2 counts as connected; the rows above cover 2.
    for (int state : {0, 1, 3, 4})
        QTest::newRow(qPrintable(QStringLiteral("gsm in state %1").arg(state)))
            << QStringList{QStringLiteral("gsm:%1").arg(state)} << QStringList{} << false << 0 << false;
    // The first dial-up connection decides even when it is not activated; the search does not go
    // on to a later one that is.
    QTest::newRow("two dial-up, only the second activated") << QStringList{"gsm:1", "cdma:2"} << QStringList{} << false << 0 << false;
    QTest::newRow("two dial-up, only the first activated") << QStringList{"gsm:2", "cdma:1"} << QStringList{} << false << -1 << false;
    // Wi-Fi is not a dial-up kind, so it is passed over and does not decide.
    QTest::newRow("Wi-Fi first, then an activated modem") << QStringList{"802-11-wireless:2", "gsm:2"} << QStringList{} << false << -1 << false;
    // The manager's entries come before the kernel's, so a modem in state 1 hides a kernel link
    // that is up.
    QTest::newRow("manager's activating modem before an up kernel link")
        << QStringList{"gsm:1"} << QStringList{"ppp0+"} << false << 0 << false;
    QTest::newRow("manager's activated modem before a down kernel link")
        << QStringList{"gsm:2"} << QStringList{"ppp0"} << false << -1 << false;
    QTest::newRow("no dial-up at the manager: the kernel's up link")
        << QStringList{"802-11-wireless:2"} << QStringList{"ppp0+"} << false << -1 << false;
    QTest::newRow("no manager: the kernel's first link, down") << QStringList{} << QStringList{"ppp0", "ppp1+"} << false << 0 << false;
    // The VPN is not dial-up and its ppp0 is withheld from the kernel's list, so nothing is left
    // to decide.
    QTest::newRow("a VPN's own PPP link is the manager's") << QStringList{"vpn:2:ppp0"} << QStringList{"ppp0+"} << false << 0 << false;
    QTest::newRow("the kernel link after the VPN's") << QStringList{"vpn:2:ppp0"} << QStringList{"ppp0+", "ppp1"} << false << 0 << false;
    // ppp0 is left out and ppp1 decides. If ppp0 were still counted, being down it would give 0.
    QTest::newRow("an up kernel link after the VPN's") << QStringList{"vpn:2:ppp0"} << QStringList{"ppp0", "ppp1+"} << false << -1 << false;
    // The manager's connection has already decided, so the failed kernel listing brings no
    // message.
    QTest::newRow("kernel fails, the manager answers") << QStringList{"pppoe:2"} << QStringList{} << true << -1 << false;
    // With no dial-up connection at the manager the kernel's answer is needed, and its failure
    // reaches the user.
    QTest::newRow("kernel fails, no dial-up at the manager") << QStringList{"vpn:2"} << QStringList{} << true << 0 << true;
}

void TestMergedDialupService::firstOfTheOneListDecides()
{
    QFETCH(QStringList, manager);
    QFETCH(QStringList, kernel);
    QFETCH(bool, kernelFails);
    QFETCH(int, expected);
    QFETCH(bool, message);

    ListedManager nm;
    nm.connections = connections(manager);
    // The manager offers its interfaces as one flat list, so they are collected from all
    // connections, whatever their kind or state.
    for (const ManagedConnection& c : nm.connections)
        nm.interfaces.insert(nm.interfaces.end(), c.interfaces.begin(), c.interfaces.end());
    ListedLinks links;
    // Qualified because the local variable hides the function of the same name.
    links.links = ::links(kernel);
    links.fails = kernelFails;
    MergedDialupService merged(nm, links);
    RecordingDialog dialog;
    DialupProbe probe(merged, dialog);

    QCOMPARE(int(probe.ChkOnline()), expected);
    QCOMPARE(int(dialog.shown.size()), message ? 1 : 0);
}

// "Home DSL=pppoe:2" is a PPPoE connection named Home DSL, activated. A list
// keeps only what it names, whatever its kind; the first one kept decides.
void TestMergedDialupService::chosenByName_anyKind_data()
{
    QTest::addColumn<QStringList>("manager");
    QTest::addColumn<QStringList>("kernel");
    QTest::addColumn<QStringList>("chosen"); // "-": no list
    QTest::addColumn<int>("expected");
    QTest::addColumn<QString>("counted"); // the name the answer is about

    const QStringList none{"-"};
    QTest::newRow("no list: PPPoE counts") << QStringList{"Home DSL=pppoe:2"} << QStringList{} << none << -1 << "Home DSL";
    QTest::newRow("no list: Wi-Fi never") << QStringList{"Hotel=802-11-wireless:2"} << QStringList{} << none << 0 << "";
    QTest::newRow("the SIM chosen: PPPoE up is left out")
        << QStringList{"Home DSL=pppoe:2"} << QStringList{} << QStringList{"Time SIM"} << 0 << "";
    QTest::newRow("the SIM chosen, after the PPPoE")
        << QStringList{"Home DSL=pppoe:2", "Time SIM=gsm:2"} << QStringList{} << QStringList{"Time SIM"} << -1 << "Time SIM";
    QTest::newRow("the SIM chosen, activating, PPPoE up")
        << QStringList{"Home DSL=pppoe:2", "Time SIM=gsm:1"} << QStringList{} << QStringList{"Time SIM"} << 0 << "Time SIM";
    QTest::newRow("a Wi-Fi pass named counts")
        << QStringList{"Office=802-11-wireless:2", "Hotel Wi-Fi=802-11-wireless:2"} << QStringList{}
        << QStringList{"Hotel Wi-Fi"} << -1 << "Hotel Wi-Fi";
    QTest::newRow("a VPN named counts") << QStringList{"Work=vpn:2"} << QStringList{} << QStringList{"Work"} << -1 << "Work";
    QTest::newRow("the manager's order decides, not the list's")
        << QStringList{"A=gsm:1", "B=802-11-wireless:2"} << QStringList{} << QStringList{"B", "A"} << 0 << "A";
    QTest::newRow("a kernel link chosen after an unnamed modem")
        << QStringList{"Home DSL=pppoe:2"} << QStringList{"ppp0+", "ppp1+"} << QStringList{"ppp1"} << -1 << "ppp1";
    QTest::newRow("the kernel link chosen is down")
        << QStringList{} << QStringList{"ppp0+", "ppp1"} << QStringList{"ppp1"} << 0 << "ppp1";
    QTest::newRow("a list naming nothing there") << QStringList{"Home DSL=pppoe:2"} << QStringList{"ppp0+"}
                                                 << QStringList{"Gone"} << 0 << "";
    QTest::newRow("a list of no names counts nothing")
        << QStringList{"Home DSL=pppoe:2"} << QStringList{"ppp0+"} << QStringList{} << 0 << "";
    QTest::newRow("an empty id is no name") << QStringList{"=gsm:2"} << QStringList{} << QStringList{"x"} << 0 << "";
    QTest::newRow("names are exact") << QStringList{"Time SIM=gsm:2"} << QStringList{} << QStringList{"time sim", "Time SIM "}
                                     << 0 << "";
}

void TestMergedDialupService::chosenByName_anyKind()
{
    QFETCH(QStringList, manager);
    QFETCH(QStringList, kernel);
    QFETCH(QStringList, chosen);
    QFETCH(int, expected);
    QFETCH(QString, counted);

    ListedManager nm;
    QStringList rows;
    for (const QString& row : manager) {
        nm.ids.push_back(row.section(QLatin1Char('='), 0, 0).toStdString());
        rows << row.section(QLatin1Char('='), 1);
    }
    nm.connections = connections(rows);
    ListedLinks links;
    links.links = ::links(kernel);
    MergedDialupService merged(nm, links);
    if (chosen != QStringList{"-"}) {
        std::vector<std::string> names;
        for (const QString& n : chosen)
            names.push_back(n.toStdString());
        merged.setChoice(ConnectionChoice(names));
    }
    RecordingDialog dialog;
    DialupProbe probe(merged, dialog);

    QCOMPARE(int(probe.ChkOnline()), expected);
    QCOMPARE(QString::fromStdString(merged.firstName()), counted);
    if (expected)
        QCOMPARE(QString::fromStdString(probe.connectionName()), counted);
}

void TestMergedDialupService::kernelLeavesOutTheManagersLinks_data()
{
    QTest::addColumn<QStringList>("manager");
    QTest::addColumn<QStringList>("leftOut");

    QTest::newRow("no manager") << QStringList{} << QStringList{};
    QTest::newRow("a VPN's link") << QStringList{"vpn:2:ppp0"} << QStringList{"ppp0"};
    // Asked even when the manager's modem decides, and about every kind's links.
    QTest::newRow("the modem decides") << QStringList{"gsm:2:ppp1", "802-3-ethernet:2:eth0", "vpn:1:ppp0"}
                                       << QStringList{"ppp1", "eth0", "ppp0"};
}

// Compares the names in order, so they must reach the kernel side just as the manager lists them.
void TestMergedDialupService::kernelLeavesOutTheManagersLinks()
{
    QFETCH(QStringList, manager);
    QFETCH(QStringList, leftOut);

    ListedManager nm;
    nm.connections = connections(manager);
    for (const ManagedConnection& c : nm.connections)
        nm.interfaces.insert(nm.interfaces.end(), c.interfaces.begin(), c.interfaces.end());
    ListedLinks links;
    // A marker that a query overwrites. Without it, the "no manager" row could not tell being
    // asked with an empty list from not being asked.
    links.askedToLeaveOut = {"not asked"};
    MergedDialupService merged(nm, links);
    // The answer is ignored; only the names passed on matter here.
    merged.query();

    QStringList asked;
    for (const std::string& name : links.askedToLeaveOut)
        asked << QString::fromStdString(name);
    QCOMPARE(asked, leftOut);
}

QTEST_GUILESS_MAIN(TestMergedDialupService)
#include "tst_MergedDialupService.moc"
