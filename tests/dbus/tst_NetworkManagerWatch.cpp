// NetworkManager's saved connections as the options dialog offers them, read
// from python3-dbusmock's NetworkManager on a system bus of the test's own:
// their ids and types, followed as profiles are added and deleted.

#include "NetworkManagerWatch.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

class TestNetworkManagerWatch : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void savedConnections_offeredByIdAndType();

private:
    // A profile added through the manager's own Settings.AddConnection; its path.
    QString addProfile(const QString& id, const QString& type);
    QString gdbus(const QStringList& args);

    QTemporaryDir folder;
    QProcess daemon;
    QProcess service;
    QString address;
};

void TestNetworkManagerWatch::initTestCase()
{
    if (QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("gdbus")).isEmpty())
        QSKIP("dbus-daemon and gdbus are not installed (tools/deps test)");
    if (QProcess::execute(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QStringLiteral("import dbusmock")}) != 0)
        QSKIP("python3-dbusmock is not installed (tools/deps test)");
    daemon.start(QStringLiteral("dbus-daemon"),
                 {QStringLiteral("--nofork"), QStringLiteral("--config-file=" VADIZI_SYSTEM_BUS_CONFIG),
                  QStringLiteral("--address=unix:path=") + folder.filePath(QStringLiteral("bus")),
                  QStringLiteral("--print-address=1")});
    QVERIFY(daemon.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(daemon.canReadLine(), 20000);
    address = QString::fromUtf8(daemon.readLine()).trimmed();
    QProcessEnvironment env;
    env.insert(QStringLiteral("PATH"), qEnvironmentVariable("PATH"));
    env.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), address);
    service.setProcessEnvironment(env);
    service.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-m"), QStringLiteral("dbusmock"),
                                                       QStringLiteral("--system"), QStringLiteral("--template"),
                                                       QStringLiteral("networkmanager")});
    QVERIFY(service.waitForStarted());
    QVERIFY(QDBusConnection::connectToBus(address, QStringLiteral("nm")).isConnected());
    QTRY_VERIFY_WITH_TIMEOUT(QDBusConnection(QStringLiteral("nm")).interface()->isServiceRegistered(
                                 QStringLiteral("org.freedesktop.NetworkManager")),
                             30000);
}

void TestNetworkManagerWatch::cleanupTestCase()
{
    service.kill();
    service.waitForFinished();
    QDBusConnection::disconnectFromBus(QStringLiteral("nm"));
    daemon.terminate();
    daemon.waitForFinished();
}

QString TestNetworkManagerWatch::gdbus(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral("gdbus"), QStringList{QStringLiteral("call"), QStringLiteral("--address"), address,
                                                 QStringLiteral("--dest"), QStringLiteral("org.freedesktop.NetworkManager")}
                                         + args);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString TestNetworkManagerWatch::addProfile(const QString& id, const QString& type)
{
    static int n = 0;
    const QString settings = QStringLiteral("{'connection': {'id': <'%1'>, 'type': <'%2'>, 'uuid': <'%3'>}}")
                                 .arg(id, type, QStringLiteral("00000000-0000-0000-0000-%1").arg(++n, 12, 10, QLatin1Char('0')));
    const QString out = gdbus({QStringLiteral("--object-path"), QStringLiteral("/org/freedesktop/NetworkManager/Settings"),
                               QStringLiteral("--method"), QStringLiteral("org.freedesktop.NetworkManager.Settings.AddConnection"),
                               settings});
    return QRegularExpression(QStringLiteral("'(/[^']*)'")).match(out).captured(1);
}

void TestNetworkManagerWatch::savedConnections_offeredByIdAndType()
{
    const QString sim = addProfile(QStringLiteral("Time SIM"), QStringLiteral("gsm"));
    QVERIFY(!sim.isEmpty());
    // Read when the watch starts, then followed.
    NetworkManagerWatch watch(QDBusConnection(QStringLiteral("nm")));
    QTRY_COMPARE(watch.savedConnections(), (std::vector<NamedConnection>{{"Time SIM", "gsm"}}));
    QVERIFY(!addProfile(QStringLiteral("Hotel Wi-Fi, 2 h"), QStringLiteral("802-11-wireless")).isEmpty());
    QTRY_COMPARE(watch.savedConnections(),
                 (std::vector<NamedConnection>{{"Time SIM", "gsm"}, {"Hotel Wi-Fi, 2 h", "802-11-wireless"}}));
    gdbus({QStringLiteral("--object-path"), sim, QStringLiteral("--method"),
           QStringLiteral("org.freedesktop.NetworkManager.Settings.Connection.Delete")});
    QTRY_COMPARE(watch.savedConnections(), (std::vector<NamedConnection>{{"Hotel Wi-Fi, 2 h", "802-11-wireless"}}));
}

QTEST_GUILESS_MAIN(TestNetworkManagerWatch)
#include "tst_NetworkManagerWatch.moc"
