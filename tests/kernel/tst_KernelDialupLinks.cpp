#include "DialupProbe.h"
#include "Fakes.h"
#include "LinuxDialupService.h"
#include "NetworkNamespace.h"
#include "PppdHangUp.h"
#include "SystemProbe.h"
#include "TunLink.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <sys/socket.h>

#include <memory>
#include <vector>

namespace {

// Makes the links a row names, in order, so that each gets a higher index than
// the one before: "ppp:up" (PPP type, up, carrier), "ppp:down" (PPP type, never
// brought up), "ppp:nocarrier" (up, then its descriptor let go), "tun:up" (a
// plain tun, which keeps the type the kernel gives it).
std::vector<TunLink> makeLinks(const QString& plan)
{
    std::vector<TunLink> links;
    // One counter serves both kinds, so the number is the place in the plan: "tun:up ppp:up" makes
    // tun0 and ppp1.
    int n = 0;
    for (const QString& item : plan.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList part = item.split(QLatin1Char(':'));
        const bool ppp = part.at(0) == QLatin1String("ppp");
        const std::string name = (ppp ? "ppp" : "tun") + std::to_string(n++);
        // Growing the vector moves the links; a moved-from TunLink holds no descriptor and is not
        // persistent, so destroying it leaves the device alone.
        links.emplace_back(name, ppp ? std::optional<unsigned short>(ARPHRD_PPP) : std::nullopt);
        if (part.at(1) != QLatin1String("down"))
            links.back().setUp(true);
        if (part.at(1) == QLatin1String("nocarrier"))
            links.back().dropCarrier();
    }
    return links;
}

} // namespace

class TestKernelDialupLinks : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void answer_data();
    void answer();
    void managedLinks_leftOutByTheirKernelNames_data();
    void managedLinks_leftOutByTheirKernelNames();
    void chosenLink_countsWhicheverTheKernelListsFirst_data();
    void chosenLink_countsWhicheverTheKernelListsFirst();
    void followsOneLinkThroughItsLife();
    void anotherLinkUp_takesTheDroppedOnesPlace();
    void overrunListener_stillFollowsTheLink();
};

void TestKernelDialupLinks::initTestCase()
{
    const netns::Entry entry = netns::enterOwn();
    // A skip in initTestCase skips all the tests, which fits a machine without the tun device or
    // the permission; another failure to enter has to fail instead.
    if (entry.skip)
        QSKIP(qPrintable(QString::fromStdString(entry.reason)));
    QVERIFY2(entry.entered, entry.reason.c_str());
    try {
        // Loopback, the lowest index here, up and running throughout: the first
        // link of all is never the first dial-up link.
        netns::setUp("lo", true);
        netns::waitForFlags("lo", IFF_UP | IFF_RUNNING, IFF_UP | IFF_RUNNING);
    } catch (const std::exception& e) {
        QFAIL(e.what());
    }
}

void TestKernelDialupLinks::answer_data()
{
    QTest::addColumn<QString>("links");
    QTest::addColumn<int>("expected");
    QTest::newRow("no dial-up link") << "" << 0;
    QTest::newRow("ppp up and running") << "ppp:up" << -1;
    QTest::newRow("ppp down") << "ppp:down" << 0;
    // A link that is down is no active connection: the first one up decides.
    QTest::newRow("only the second ppp up") << "ppp:down ppp:up" << -1;
    QTest::newRow("only the first ppp up") << "ppp:up ppp:down" << -1;
    QTest::newRow("plain tun up, no ppp") << "tun:up" << 0;
    QTest::newRow("plain tun up before ppp up") << "tun:up ppp:up" << -1;
    QTest::newRow("ppp without carrier") << "ppp:nocarrier" << 0;
    QTest::newRow("ppp without carrier before ppp up") << "ppp:nocarrier ppp:up" << -1;
    QTest::newRow("two down before one up") << "ppp:down ppp:nocarrier ppp:up" << -1;
}

void TestKernelDialupLinks::answer()
{
    QFETCH(QString, links);
    QFETCH(int, expected);

    std::vector<TunLink> made;
    try {
        made = makeLinks(links);
    } catch (const std::exception& e) {
        QFAIL(e.what());
    }
    // The expected answers turn on which link comes first, so the order is checked before it is
    // relied on; with fewer than two links the loop does nothing.
    for (std::size_t i = 1; i < made.size(); ++i)
        QVERIFY2(made[i].index() > made[i - 1].index(), "links made later have higher indexes");

    RecordingDialog dialog;
    const auto probe = makeSystemProbe(dialog);
    QCOMPARE(int(probe->ChkOnline()), expected);
    QCOMPARE(int(probe->ChkOnline()), expected);
    QCOMPARE(int(dialog.shown.size()), 0);
}

void TestKernelDialupLinks::managedLinks_leftOutByTheirKernelNames_data()
{
    // The links are named ppp0, ppp1 ... in the order made.
    QTest::addColumn<QString>("links");
    QTest::addColumn<QStringList>("managed");
    QTest::addColumn<bool>("connected");
    QTest::newRow("the first, up, is the manager's") << "ppp:up ppp:down" << QStringList{"ppp0"} << false;
    // Leaving out ppp0 makes ppp1 the first link that counts, so the plan for which answer()
    // expects 0 gives true here.
    QTest::newRow("the first, down, is the manager's") << "ppp:down ppp:up" << QStringList{"ppp0"} << true;
    QTest::newRow("the second is the manager's") << "ppp:down ppp:up" << QStringList{"ppp1"} << false;
    // "ppp" begins the name ppp0 but does not leave it out: the whole name has to match.
    QTest::newRow("a name that is no link's") << "ppp:up" << QStringList{"ppp", "wwan0"} << true;
}

void TestKernelDialupLinks::managedLinks_leftOutByTheirKernelNames()
{
    QFETCH(QString, links);
    QFETCH(QStringList, managed);
    QFETCH(bool, connected);

    std::vector<TunLink> made;
    try {
        made = makeLinks(links);
    } catch (const std::exception& e) {
        QFAIL(e.what());
    }
    std::vector<std::string> names;
    for (const QString& m : managed)
        names.push_back(m.toStdString());
    LinuxDialupService service;
    const DialupService::Answer answer = service.queryUnmanaged(names, {});
    QCOMPARE(answer.listing, DialupService::Listing::Ok);
    QCOMPARE(answer.firstConnected, connected);
}

void TestKernelDialupLinks::chosenLink_countsWhicheverTheKernelListsFirst_data()
{
    QTest::addColumn<QStringList>("links"); // "name:up" or "name:down", made in this order
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<int>("expected");

    QTest::newRow("ppp0 listed first and up, ppp1 down") << QStringList{"ppp0:up", "ppp1:down"} << "ppp1" << 0;
    QTest::newRow("ppp0 listed first and up, ppp1 up") << QStringList{"ppp0:up", "ppp1:up"} << "ppp1" << -1;
    QTest::newRow("ppp1 listed first and up, ppp0 up") << QStringList{"ppp1:up", "ppp0:up"} << "ppp1" << -1;
    QTest::newRow("ppp1 listed first and down, ppp0 up") << QStringList{"ppp1:down", "ppp0:up"} << "ppp1" << 0;
    QTest::newRow("both chosen, the first down, the second up") << QStringList{"ppp0:down", "ppp1:up"} << "ppp0, ppp1" << -1;
    // pppd's link name, from a pid file of pppd's own making.
    QTest::newRow("by pppd's link name") << QStringList{"ppp0:up", "ppp1:up"} << "Time SIM" << -1;
    QTest::newRow("by a link name of no link") << QStringList{"ppp0:up", "ppp1:up"} << "Other" << 0;
}

void TestKernelDialupLinks::chosenLink_countsWhicheverTheKernelListsFirst()
{
    QFETCH(QStringList, links);
    QFETCH(QString, chosen);
    QFETCH(int, expected);

    std::vector<TunLink> made;
    try {
        for (const QString& link : links) {
            made.emplace_back(link.section(QLatin1Char(':'), 0, 0).toStdString());
            if (link.endsWith(QLatin1String(":up")))
                made.back().setUp(true);
        }
    } catch (const std::exception& e) {
        QFAIL(e.what());
    }
    QTemporaryDir run;
    QVERIFY(run.isValid());
    QFile pidFile(run.filePath(QStringLiteral("ppp-Time SIM.pid")));
    QVERIFY(pidFile.open(QIODevice::WriteOnly));
    pidFile.write("4242\nppp1\n");
    pidFile.close();
    const std::string runPath = run.path().toStdString();
    LinuxDialupService service(LinuxDialupService::openRouteSocket, LinuxDialupService::openLinkWatch,
                               [runPath](const std::vector<std::string>& chosen) {
                                   return PppdHangUp({runPath, "/proc"}).linkNames(chosen);
                               });
    RecordingDialog dialog;
    DialupProbe probe(service, dialog);
    std::vector<std::string> names;
    for (const QString& name : chosen.split(QStringLiteral(", ")))
        names.push_back(name.toStdString());
    probe.setChoice(ConnectionChoice(names));
    QCOMPARE(int(probe.ChkOnline()), expected);
    if (expected)
        QCOMPARE(probe.connectionName(), std::string("ppp1"));
    // The same without a list: the lowest index of those up decides.
    probe.setChoice(ConnectionChoice());
    QCOMPARE(int(probe.ChkOnline()), int(links.filter(QStringLiteral(":up")).isEmpty() ? ConnectionProbe::False
                                                                                     : ConnectionProbe::True));
}

// Two links up, the first goes down while the second stays: the answer
// stays True, and the link it is about (which begins a session of its own
// in the rules) is the second.
void TestKernelDialupLinks::anotherLinkUp_takesTheDroppedOnesPlace()
{
    std::vector<TunLink> made;
    try {
        made = makeLinks(QStringLiteral("ppp:up ppp:up"));
    } catch (const std::exception& e) {
        QFAIL(e.what());
    }
    RecordingDialog dialog;
    const auto probe = makeSystemProbe(dialog);
    QCOMPARE(int(probe->ChkOnline()), int(ConnectionProbe::True));
    QCOMPARE(probe->sessionLink(), made[0].name());
    try {
        made[0].setUp(false);
    } catch (const std::exception& e) {
        QFAIL(e.what());
    }
    QCoreApplication::processEvents();
    QCOMPARE(int(probe->ChkOnline()), int(ConnectionProbe::True));
    QCOMPARE(probe->sessionLink(), made[1].name());
    QCOMPARE(probe->connectionName(), made[1].name());
    try {
        made[1].setUp(false);
    } catch (const std::exception& e) {
        QFAIL(e.what());
    }
    QCoreApplication::processEvents();
    QCOMPARE(int(probe->ChkOnline()), int(ConnectionProbe::False));
    QCOMPARE(int(dialog.shown.size()), 0);
}

void TestKernelDialupLinks::followsOneLinkThroughItsLife()
{
    RecordingDialog dialog;
    const auto probe = makeSystemProbe(dialog);
    // The probe hears the kernel through the event loop, as in the program:
    // each answer is asked after a turn of it, and each change of answer
    // must have been told through `onChange` by then.
    int told = 0;
    probe->onChange([&] { ++told; });
    QList<int> seen;
    QList<int> tellings;
    const auto ask = [&] {
        QCoreApplication::processEvents();
        tellings << told;
        seen << probe->ChkOnline();
    };
    try {
        ask();
        auto link = std::make_unique<TunLink>("ppp0");
        ask();
        link->setUp(true);
        ask();
        link->setUp(false);
        ask();
        link->setUp(true);
        ask();
        link->dropCarrier();
        ask();
        link.reset();
        ask();
        QCOMPARE(::if_nametoindex("ppp0"), 0u);
    } catch (const std::exception& e) {
        QFAIL(e.what());
    }
    QCOMPARE(seen, (QList<int>{0, 0, -1, 0, -1, 0, 0}));
    QCOMPARE(tellings, (QList<int>{0, 0, 1, 2, 3, 4, 4}));
    QCOMPARE(int(dialog.shown.size()), 0);
}

void TestKernelDialupLinks::overrunListener_stillFollowsTheLink()
{
    // A listener with the smallest queue the kernel allows loses most of a
    // burst of changes; the service must notice the loss, not miss the change.
    LinuxDialupService service(LinuxDialupService::openRouteSocket, [] {
        const int fd = LinuxDialupService::openLinkWatch();
        const int least = 1;
        if (fd >= 0)
            ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &least, sizeof least);
        return fd;
    });
    RecordingDialog dialog;
    DialupProbe probe(service, dialog);
    QList<int> seen;
    try {
        TunLink link("ppp0");
        seen << probe.ChkOnline();
        // Nobody asks the probe during the burst, so the changes pile up in the small queue. The
        // setUp after the loop leaves the link in the state opposite to the last answer, so a
        // missed change would show.
        for (int i = 0; i < 40; ++i) {
            link.setUp(true);
            link.setUp(false);
        }
        link.setUp(true);
        // The second question checks that the answer holds once the loss has been dealt with.
        seen << probe.ChkOnline() << probe.ChkOnline();
        for (int i = 0; i < 40; ++i) {
            link.setUp(false);
            link.setUp(true);
        }
        link.setUp(false);
        seen << probe.ChkOnline() << probe.ChkOnline();
    } catch (const std::exception& e) {
        QFAIL(e.what());
    }
    QCOMPARE(seen, (QList<int>{0, -1, -1, 0, 0}));
    QCOMPARE(int(dialog.shown.size()), 0);
}

QTEST_GUILESS_MAIN(TestKernelDialupLinks)
#include "tst_KernelDialupLinks.moc"
