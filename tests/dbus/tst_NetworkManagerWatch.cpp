// NetworkManager's saved connections as the options dialog offers them, read
// from python3-dbusmock's NetworkManager on a system bus of the test's own:
// their ids and types, followed as profiles are added and deleted.

#include "NetworkManagerWatch.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QProcess>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

class TestNetworkManagerWatch : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void savedConnections_offeredByIdAndType();
    void manyProfiles_everyOneRead();

private:
    // A profile added through the manager's own Settings.AddConnection; its path.
    QString addProfile(const QString& id, const QString& type);
    void deleteProfile(const QString& path);

    QTemporaryDir folder;
    QProcess daemon;
    QProcess service;
    QString address;
};

void TestNetworkManagerWatch::initTestCase()
{
    if (QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty())
        QSKIP("dbus-daemon is not installed (tools/deps test)");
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
    // The mock logs every call; unread, its pipe would fill and stop it.
    service.setStandardOutputFile(QProcess::nullDevice());
    service.setStandardErrorFile(folder.filePath(QStringLiteral("networkmanager.log")));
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

using Profile = QMap<QString, QVariantMap>;

QString TestNetworkManagerWatch::addProfile(const QString& id, const QString& type)
{
    static int n = 0;
    qDBusRegisterMetaType<Profile>();
    Profile settings;
    settings[QStringLiteral("connection")] = QVariantMap{
        {QStringLiteral("id"), id},
        {QStringLiteral("type"), type},
        {QStringLiteral("uuid"), QStringLiteral("00000000-0000-0000-0000-%1").arg(++n, 12, 10, QLatin1Char('0'))}};
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.NetworkManager"), QStringLiteral("/org/freedesktop/NetworkManager/Settings"),
        QStringLiteral("org.freedesktop.NetworkManager.Settings"), QStringLiteral("AddConnection"));
    call << QVariant::fromValue(settings);
    const QDBusMessage reply = QDBusConnection(QStringLiteral("nm")).call(call);
    if (reply.type() != QDBusMessage::ReplyMessage)
        qWarning("%s", qPrintable(reply.errorMessage()));
    return reply.type() == QDBusMessage::ReplyMessage ? reply.arguments().value(0).value<QDBusObjectPath>().path()
                                                      : QString();
}

void TestNetworkManagerWatch::deleteProfile(const QString& path)
{
    const QDBusMessage reply = QDBusConnection(QStringLiteral("nm")).call(QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.NetworkManager"), path,
        QStringLiteral("org.freedesktop.NetworkManager.Settings.Connection"), QStringLiteral("Delete")));
    QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);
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
    deleteProfile(sim);
    QTRY_COMPARE(watch.savedConnections(), (std::vector<NamedConnection>{{"Hotel Wi-Fi, 2 h", "802-11-wireless"}}));
}

// Far more profiles than the bus lets one connection wait for replies at
// once (128 by default): every one is read, and the list the options offer
// goes from what it was to all of them in one step.
void TestNetworkManagerWatch::manyProfiles_everyOneRead()
{
    constexpr int Profiles = 200;
    std::vector<NamedConnection> expected;
    {
        NetworkManagerWatch before(QDBusConnection(QStringLiteral("nm")));
        QTRY_VERIFY(!before.savedConnections().empty());
        expected = before.savedConnections();
    }
    for (int i = 0; i < Profiles; ++i) {
        const QString id = QStringLiteral("Profile %1").arg(i, 3, 10, QLatin1Char('0'));
        QVERIFY2(!addProfile(id, QStringLiteral("gsm")).isEmpty(), qPrintable(id));
        expected.push_back({id.toStdString(), "gsm"});
    }
    NetworkManagerWatch watch(QDBusConnection(QStringLiteral("nm")));
    std::vector<std::size_t> sizes;
    QTRY_VERIFY_WITH_TIMEOUT(([&] {
                                 const std::size_t now = watch.savedConnections().size();
                                 if (sizes.empty() || sizes.back() != now)
                                     sizes.push_back(now);
                                 return now >= expected.size();
                             }()),
                             60000);
    QCOMPARE(watch.savedConnections(), expected);
    QCOMPARE(sizes.back(), expected.size());
    QVERIFY2(sizes.size() <= 2, qPrintable(QStringLiteral("the list was built %1 times").arg(sizes.size())));
}

QTEST_GUILESS_MAIN(TestNetworkManagerWatch)
#include "tst_NetworkManagerWatch.moc"
