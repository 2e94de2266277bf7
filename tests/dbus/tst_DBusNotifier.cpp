// The notification sender against a notification service mocked by
// python3-dbusmock on a session bus of the test's own.

#include "DBusNotifier.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString Service = QStringLiteral("org.freedesktop.Notifications");
const QString Path = QStringLiteral("/org/freedesktop/Notifications");

// The arguments of one Notify call in the order they are sent, without the actions at index 5.
struct Call {
    QString app;
    uint replaces = 0;
    QString icon, summary, body;
    QVariantMap hints;
    int expires = 0;
};

} // namespace

class TestDBusNotifier : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void notices_carryTheirTextsAndReplaceTheEarlier();
    void withoutService_nothingChanges();

private:
    bool startService();
    void stopService();
    QList<Call> calls();

    // Holds the bus socket. Declared before the processes, so it is destroyed after them.
    QTemporaryDir folder;
    QProcess daemon;
    QProcess service;
    QString address;
};

// Brings up a private bus without a notification service; each test starts or stops the mock
// itself. A skip here skips every test.
void TestDBusNotifier::initTestCase()
{
    if (QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty())
        QSKIP("dbus-daemon is not installed (tools/deps test)");
    const QStringList probe{QStringLiteral("-c"), QStringLiteral("import dbusmock")};
    // The import alone is the check: a missing interpreter gives a nonzero result too, and so also
    // skips.
    if (QProcess::execute(QStringLiteral("/usr/bin/python3"), probe) != 0)
        QSKIP("python3-dbusmock is not installed (tools/deps test)");
    // With --nofork the daemon stays this QProcess's own child, so `terminate` reaches it at the
    // end.
    daemon.start(QStringLiteral("dbus-daemon"),
                 {QStringLiteral("--nofork"), QStringLiteral("--config-file=" VADIZI_BUS_CONFIG),
                  QStringLiteral("--address=unix:path=") + folder.filePath(QStringLiteral("bus")),
                  QStringLiteral("--print-address=1")});
    QVERIFY(daemon.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(daemon.canReadLine(), 20000);
    // The daemon's first output line is the address, used by the test's connection here and by the
    // mock's environment in `startService`.
    address = QString::fromUtf8(daemon.readLine()).trimmed();
    QVERIFY(QDBusConnection::connectToBus(address, QStringLiteral("private")).isConnected());
}

void TestDBusNotifier::cleanupTestCase()
{
    stopService();
    QDBusConnection::disconnectFromBus(QStringLiteral("private"));
    daemon.terminate();
    daemon.waitForFinished();
}

bool TestDBusNotifier::startService()
{
    // Only these two variables reach the mock, so it joins the test's bus and not the desktop's
    // session.
    QProcessEnvironment env;
    env.insert(QStringLiteral("PATH"), qEnvironmentVariable("PATH"));
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address);
    service.setProcessEnvironment(env);
    service.start(QStringLiteral("/usr/bin/python3"),
                  {QStringLiteral("-m"), QStringLiteral("dbusmock"), QStringLiteral("--template"),
                   QStringLiteral("notification_daemon")});
    const QDBusConnection bus(QStringLiteral("private"));
    // A running process may not have claimed its name yet; a notification sent before that would
    // find no service. Hence the wait for the name, up to 30 seconds.
    return QTest::qWaitFor([&] {
        return service.state() == QProcess::Running && bus.interface()->isServiceRegistered(Service).value();
    }, 30000);
}

void TestDBusNotifier::stopService()
{
    if (service.state() == QProcess::NotRunning)
        return;
    service.terminate();
    service.waitForFinished();
}

// Each Notify the service had, from the mock's record.
QList<Call> TestDBusNotifier::calls()
{
    QDBusMessage ask = QDBusMessage::createMethodCall(Service, Path, QStringLiteral("org.freedesktop.DBus.Mock"),
                                                      QStringLiteral("GetMethodCalls"));
    ask << QStringLiteral("Notify");
    const QDBusMessage reply = QDBusConnection(QStringLiteral("private")).call(ask);
    QList<Call> list;
    // An error reply gives an empty list, so a polling caller simply tries again until its
    // timeout.
    if (reply.type() != QDBusMessage::ReplyMessage)
        return list;
    const QDBusArgument records = reply.arguments().value(0).value<QDBusArgument>();
    records.beginArray();
    while (!records.atEnd()) {
        // One record is a structure of a time stamp and the call's argument list; the stamp is
        // read only to get past it.
        quint64 stamp = 0;
        QVariantList args;
        records.beginStructure();
        records >> stamp >> args;
        records.endStructure();
        const auto arg = [&](int i) { return args.value(i); };
        Call c;
        c.app = arg(0).toString();
        c.replaces = arg(1).toUInt();
        c.icon = arg(2).toString();
        c.summary = arg(3).toString();
        c.body = arg(4).toString();
        // The hints are a nested map that arrives still marshalled, so they are streamed out, not
        // converted like the plain values.
        arg(6).value<QDBusArgument>() >> c.hints;
        c.expires = arg(7).toInt();
        list << c;
    }
    records.endArray();
    return list;
}

// Sends two notifications through one notifier and checks that the second names the first one's id
// as the one it replaces.
void TestDBusNotifier::notices_carryTheirTextsAndReplaceTheEarlier()
{
    QVERIFY(startService());
    DBusNotifier notifier(QDBusConnection(QStringLiteral("private")));
    notifier.notify("Last hour of online time", "00:59:59 Online time left\nsecond line", false);
    // The id comes with the service's answer. Without this wait the second notification could
    // leave before there is an id to replace.
    QTRY_VERIFY_WITH_TIMEOUT(notifier.shownId() != 0, 20000);
    const uint first = notifier.shownId();
    notifier.notify("Online time used up", "00:00:01 Time Exceeded", true);
    QTRY_COMPARE_WITH_TIMEOUT(calls().size(), 2, 20000);

    const QList<Call> told = calls();
    QCOMPARE(told[0].app, QStringLiteral("Vadizi"));
    QCOMPARE(told[0].icon, QStringLiteral("vadizi"));
    QCOMPARE(told[0].replaces, 0u);
    QCOMPARE(told[0].summary, QStringLiteral("Last hour of online time"));
    QCOMPARE(told[0].body, QStringLiteral("00:59:59 Online time left\nsecond line"));
    // The `false` passed to `notify` arrives as urgency 1, normal; the `true` of the second call
    // as 2, critical.
    QCOMPARE(told[0].hints.value(QStringLiteral("urgency")).toInt(), 1);
    QCOMPARE(told[0].hints.value(QStringLiteral("desktop-entry")).toString(), QStringLiteral("vadizi"));
    // In the notification protocol -1 leaves the time on screen to the service.
    QCOMPARE(told[0].expires, -1);
    QCOMPARE(told[1].replaces, first);
    QCOMPARE(told[1].hints.value(QStringLiteral("urgency")).toInt(), 2);
    // Ends the mock together with its record of calls, so the next test counts from zero.
    stopService();
}

void TestDBusNotifier::withoutService_nothingChanges()
{
    // Does nothing after a passed test; a check that failed earlier returns before its own
    // `stopService`, and then the mock is still running here.
    stopService();
    DBusNotifier notifier(QDBusConnection(QStringLiteral("private")));
    // The bus answers that no one holds the name; the answer changes nothing.
    notifier.notify("Last hour of online time", "body", false);
    QVERIFY(startService());
    // A service that comes later gets the next notification as a new one.
    notifier.notify("Online time used up", "body", true);
    // One call, not two: the notification sent while nobody held the name never reached this mock.
    QTRY_COMPARE_WITH_TIMEOUT(calls().size(), 1, 20000);
    // Zero means nothing is replaced, as the unanswered first notification left no id.
    QCOMPARE(calls()[0].replaces, 0u);
}

// Runs on a core application, which needs no display but has the event loop that the waits above
// turn.
QTEST_GUILESS_MAIN(TestDBusNotifier)
#include "tst_DBusNotifier.moc"
