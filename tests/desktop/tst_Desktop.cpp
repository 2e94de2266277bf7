// The real vadizi under a real X server and window manager, seen and driven
// from outside through X properties and messages, as a desktop would. The
// whole test runs in a network namespace of its own, so its PPP link is the
// only one, and the user's own links and settings are never touched.

#include "PppLink.h"
#include "XSession.h"

#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <memory>

using Store = QMap<QString, QString>;

namespace {

// 3150 by 990 twips, the compact outer size, and 2790, the setup height, at
// the 96 DPI that Qt takes under an X server without an Xft.dpi setting.
constexpr int OuterWidth = 210;
constexpr int CompactHeight = 66;
constexpr int SetupHeight = 186;

QString thisMonth() { return QString::number(QDate::currentDate().month()); }

// Seconds left (or over) in a caption such as "00:29:58 Online time left".
std::optional<int> shownSeconds(const QString& title, const QString& status)
{
    static const QRegularExpression pattern(QStringLiteral("^(\\d\\d+):(\\d\\d):(\\d\\d) (.*)$"));
    const auto m = pattern.match(title);
    if (!m.hasMatch() || m.captured(4) != status)
        return std::nullopt;
    return m.captured(1).toInt() * 3600 + m.captured(2).toInt() * 60 + m.captured(3).toInt();
}

} // namespace

class TestDesktop : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase() { x.stop(); }
    void init();
    void cleanup();

    void startsIconicAndTitlesFollowTheState();
    void sessionFlashesAndAPoliteCloseSavesIt();
    void sigtermDuringASessionSavesIt();
    void secondStartEndsAtOnce();
    void setupPanelFromOutside();
    void hiddenPanelTakesNoKeys_data();
    void hiddenPanelTakesNoKeys();
    void probeErrorShowsWhileMinimized();
    void correctionAfterTheCheckpointIsKept();

private:
    // `preload`: a library the program is started with (LD_PRELOAD).
    QProcess* startVadizi(const QString& preload = {});
    Window windowOf(QProcess* copy);
    // Restores the window as a task bar does; 0 unless it settles as the compact strip.
    Window restoredStrip(QProcess* copy);
    bool endsWithin(QProcess* copy);
    QString storeFile() const { return folder->path() + QStringLiteral("/config/vadizi.conf"); }
    void writeStore(const Store& values) const;
    Store readStore() const;

    XSession x;
    std::unique_ptr<QTemporaryDir> folder;
    std::vector<std::unique_ptr<QProcess>> copies;
    QTemporaryDir wmConfig;
};

void TestDesktop::initTestCase()
{
    if (const QString why = enterOwnNetworkNamespace(); !why.isEmpty())
        QSKIP(qPrintable(QStringLiteral("the desktop test %1").arg(why)));
    const QString error = x.start(wmConfig.path());
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void TestDesktop::init()
{
    folder = std::make_unique<QTemporaryDir>();
    QVERIFY(folder->isValid());
    QVERIFY(QDir(folder->path()).mkpath(QStringLiteral("config")));
    QVERIFY(QDir(folder->path()).mkpath(QStringLiteral("run")));
    QVERIFY(QFile::setPermissions(folder->path() + QStringLiteral("/run"),
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
}

void TestDesktop::cleanup()
{
    for (auto& copy : copies) {
        if (copy->state() != QProcess::NotRunning) {
            copy->kill();
            copy->waitForFinished();
        }
    }
    copies.clear();
    folder.reset();
}

QProcess* TestDesktop::startVadizi(const QString& preload)
{
    auto copy = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "SESSION_MANAGER"})
        env.remove(QLatin1String(name));
    env.insert(QStringLiteral("DISPLAY"), x.display());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), folder->path() + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder->path() + QStringLiteral("/run"));
    // Bus addresses where none listens: the user's own bus gets no tray item
    // or notification from the test, no bus is started for its display, and
    // the host's NetworkManager is not asked about its connections.
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
               QStringLiteral("unix:path=") + folder->path() + QStringLiteral("/run/no-bus"));
    env.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"),
               QStringLiteral("unix:path=") + folder->path() + QStringLiteral("/run/no-system-bus"));
    if (!preload.isEmpty())
        env.insert(QStringLiteral("LD_PRELOAD"), preload);
    copy->setProcessEnvironment(env);
    copy->start(QStringLiteral(VADIZI_BINARY), {});
    copies.push_back(std::move(copy));
    return copies.back().get();
}

Window TestDesktop::windowOf(QProcess* copy)
{
    Window w = 0;
    XSession::waitFor([&] { return (w = x.windowOf(copy->processId())) != 0 && x.wmState(w) != 0; });
    return w;
}

Window TestDesktop::restoredStrip(QProcess* copy)
{
    const Window w = windowOf(copy);
    if (!w)
        return 0;
    x.restore(w);
    // The window manager animates the restore; the strip is where it ends.
    const bool settled = XSession::waitFor([&] {
        return x.title(w) == QLatin1String("Vadizi Offline") && x.outerGeometry(w) == QRect(0, 0, OuterWidth, CompactHeight);
    });
    return settled ? w : 0;
}

bool TestDesktop::endsWithin(QProcess* copy)
{
    return XSession::waitFor([&] { return copy->state() == QProcess::NotRunning; });
}

void TestDesktop::writeStore(const Store& values) const
{
    QFile file(storeFile());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[Settings]\n");
    for (auto it = values.begin(); it != values.end(); ++it)
        file.write((it.key() + QLatin1Char('=') + it.value() + QLatin1Char('\n')).toUtf8());
}

Store TestDesktop::readStore() const
{
    Store values;
    QFile file(storeFile());
    if (!file.open(QIODevice::ReadOnly))
        return values;
    bool inSettings = false;
    for (const QByteArray& raw : file.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.startsWith(QLatin1Char('[')))
            inSettings = line == QLatin1String("[Settings]");
        else if (inSettings && line.contains(QLatin1Char('=')))
            values.insert(line.section(QLatin1Char('='), 0, 0), line.section(QLatin1Char('='), 1));
    }
    return values;
}

void TestDesktop::startsIconicAndTitlesFollowTheState()
{
    QProcess* vadizi = startVadizi();
    const Window w = windowOf(vadizi);
    QVERIFY(w);
    QCOMPARE(x.wmState(w), static_cast<unsigned long>(IconicState));
    QTRY_COMPARE(x.title(w), QStringLiteral("15:00:00 Online time left"));

    // A fixed size and no maximizing, whatever buttons the frame draws.
    QVERIFY(x.minMaxSizeFixed(w));
    QVERIFY(x.hasAtom(w, "_NET_WM_ALLOWED_ACTIONS", "_NET_WM_ACTION_MINIMIZE"));
    QVERIFY(x.hasAtom(w, "_NET_WM_ALLOWED_ACTIONS", "_NET_WM_ACTION_CLOSE"));
    QVERIFY(!x.hasAtom(w, "_NET_WM_ALLOWED_ACTIONS", "_NET_WM_ACTION_MAXIMIZE_HORZ"));
    QVERIFY(!x.hasAtom(w, "_NET_WM_ALLOWED_ACTIONS", "_NET_WM_ACTION_MAXIMIZE_VERT"));
    QVERIFY(!x.hasAtom(w, "_NET_WM_ALLOWED_ACTIONS", "_NET_WM_ACTION_RESIZE"));
    QVERIFY(x.cardinals(w, "_NET_WM_ICON", XA_CARDINAL).size() > 2);

    x.restore(w);
    QVERIFY(XSession::waitFor([&] { return x.wmState(w) == NormalState; }));
    QTRY_COMPARE(x.title(w), QStringLiteral("Vadizi Offline"));
    // The frame moves while the window manager animates the restore.
    QTRY_COMPARE(x.outerGeometry(w), QRect(0, 0, OuterWidth, CompactHeight));

    x.minimize(w);
    QVERIFY(XSession::waitFor([&] { return x.wmState(w) == IconicState; }));
    QTRY_COMPARE(x.title(w), QStringLiteral("15:00:00 Online time left"));
    x.restore(w);
    QTRY_COMPARE(x.title(w), QStringLiteral("Vadizi Offline"));
    QTRY_COMPARE(x.outerGeometry(w), QRect(0, 0, OuterWidth, CompactHeight));

    x.requestClose(w);
    QVERIFY(endsWithin(vadizi));
    QCOMPARE(vadizi->exitStatus(), QProcess::NormalExit);
    QCOMPARE(vadizi->exitCode(), 0);
    const Store stored = readStore();
    QCOMPARE(stored.value("TimeAllowance"), QStringLiteral("54000"));
    QCOMPARE(stored.value("CurrentMonth"), thisMonth());
    QCOMPARE(stored.value("TimeEllapsed"), QStringLiteral("0"));
}

void TestDesktop::sessionFlashesAndAPoliteCloseSavesIt()
{
    writeStore({{"TimeAllowance", "54000"}, {"TimeEllapsed", "52200"}, {"CurrentMonth", thisMonth()}});
    PppLink link;
    QVERIFY2(link.isUp(), qPrintable(link.error()));
    QElapsedTimer running;
    running.start();
    QProcess* vadizi = startVadizi();
    const Window w = windowOf(vadizi);
    QVERIFY(w);

    // Half an hour left: the attention look goes on and off with the ticks.
    int rises = 0, falls = 0, demands = 0, stops = 0;
    bool urgent = x.urgent(w);
    bool demanding = x.hasAtom(w, "_NET_WM_STATE", "_NET_WM_STATE_DEMANDS_ATTENTION");
    int left = 1800;
    QVERIFY2(XSession::waitFor(
                 [&] {
                     if (const auto shown = shownSeconds(x.title(w), QStringLiteral("Online time left")))
                         left = std::min(left, *shown);
                     const bool nowUrgent = x.urgent(w);
                     if (nowUrgent != urgent)
                         ++(nowUrgent ? rises : falls);
                     urgent = nowUrgent;
                     const bool nowDemanding = x.hasAtom(w, "_NET_WM_STATE", "_NET_WM_STATE_DEMANDS_ATTENTION");
                     if (nowDemanding != demanding)
                         ++(nowDemanding ? demands : stops);
                     demanding = nowDemanding;
                     return rises >= 2 && falls >= 2 && demands >= 1 && stops >= 1;
                 },
                 60000),
             qPrintable(QStringLiteral("urgency rose %1, fell %2 times; attention asked %3, dropped %4 times")
                            .arg(rises).arg(falls).arg(demands).arg(stops)));
    QVERIFY2(left < 1800, "the caption counts the session down");

    x.requestClose(w);
    QVERIFY(endsWithin(vadizi));
    QCOMPARE(vadizi->exitCode(), 0);
    const Store stored = readStore();
    QCOMPARE(stored.value("TimeAllowance"), QStringLiteral("54000"));
    QCOMPARE(stored.value("CurrentMonth"), thisMonth());
    // At least what the caption showed, at most the time the program ran.
    QVERIFY2(stored.value("TimeEllapsed").toInt() >= 54000 - left,
             qPrintable(QStringLiteral("%1 saved, %2 s were left at the last look").arg(stored.value("TimeEllapsed")).arg(left)));
    QVERIFY2(stored.value("TimeEllapsed").toLongLong() <= 52200 + running.elapsed() / 1000,
             qPrintable(QStringLiteral("%1 saved after %2 ms").arg(stored.value("TimeEllapsed")).arg(running.elapsed())));
}

void TestDesktop::sigtermDuringASessionSavesIt()
{
    // 3.6 reads as 4 and only the close writes it back so.
    writeStore({{"TimeAllowance", "3.6"}, {"TimeEllapsed", "0"}, {"CurrentMonth", thisMonth()}});
    PppLink link;
    QVERIFY2(link.isUp(), qPrintable(link.error()));
    QElapsedTimer running;
    running.start();
    QProcess* vadizi = startVadizi();
    const Window w = windowOf(vadizi);
    QVERIFY(w);
    int over = 0;
    QVERIFY(XSession::waitFor([&] {
        over = shownSeconds(x.title(w), QStringLiteral("Time Exceeded")).value_or(0);
        return over >= 2;
    }));
    ::kill(static_cast<pid_t>(vadizi->processId()), SIGTERM);
    QVERIFY(endsWithin(vadizi));
    QCOMPARE(vadizi->exitStatus(), QProcess::NormalExit);
    const Store stored = readStore();
    QCOMPARE(stored.value("TimeAllowance"), QStringLiteral("4"));
    QCOMPARE(stored.value("CurrentMonth"), thisMonth());
    QVERIFY2(stored.value("TimeEllapsed").toInt() >= 4 + over, qPrintable(stored.value("TimeEllapsed")));
    QVERIFY2(stored.value("TimeEllapsed").toLongLong() <= running.elapsed() / 1000,
             qPrintable(QStringLiteral("%1 saved after %2 ms").arg(stored.value("TimeEllapsed")).arg(running.elapsed())));
}

void TestDesktop::secondStartEndsAtOnce()
{
    writeStore({{"TimeAllowance", "36000"}, {"TimeEllapsed", "600"}, {"CurrentMonth", thisMonth()}});
    QProcess* first = startVadizi();
    QVERIFY(windowOf(first));
    QFile file(storeFile());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    const QDateTime modified = QFileInfo(file).lastModified();
    file.close();

    QProcess* second = startVadizi();
    const Window box = windowOf(second);
    QVERIFY2(box, "the second copy tells the user in a message box");
    QCOMPARE(x.title(box), QStringLiteral("Vadizi"));
    x.requestClose(box);
    QVERIFY(endsWithin(second));
    QCOMPARE(second->exitCode(), 1);
    QVERIFY(QString::fromLocal8Bit(second->readAllStandardError()).contains(QStringLiteral("Vadizi is already running")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
    QCOMPARE(QFileInfo(file).lastModified(), modified);
    file.close();

    // A copy that was killed leaves its lock behind; the next start is not refused.
    first->kill();
    QVERIFY(endsWithin(first));
    QProcess* third = startVadizi();
    const Window w = windowOf(third);
    QVERIFY(w);
    QTRY_COMPARE(x.title(w), QStringLiteral("09:50:00 Online time left"));
    x.requestClose(w);
    QVERIFY(endsWithin(third));
    QCOMPARE(third->exitCode(), 0);
}

void TestDesktop::setupPanelFromOutside()
{
    writeStore({{"CurrentMonth", thisMonth()}});
    QProcess* vadizi = startVadizi();
    const Window w = restoredStrip(vadizi);
    QVERIFY(w);

    // A right click on the window's own surface, clear of every element, while offline.
    const QString id = QString::number(w);
    QVERIFY(x.xdotool({"mousemove", "--window", id, "150", "5", "click", "3"}));
    QTRY_COMPARE(x.outerGeometry(w).height(), SetupHeight);
    QCOMPARE(x.outerGeometry(w).topLeft(), QPoint(0, 0));
    // Keys typed before the window manager has given the window the focus go
    // elsewhere, as a user's would.
    QTRY_COMPARE_WITH_TIMEOUT(x.inputFocus(), w, 20000);
    QVERIFY(x.xdotool({"type", "--delay", "40", "20"}));
    QVERIFY(x.xdotool({"key", "Return"}));
    QVERIFY(x.xdotool({"type", "--delay", "40", "1.5"}));
    QVERIFY(x.xdotool({"key", "Return"}));
    QVERIFY(x.xdotool({"type", "--delay", "40", "5"}));
    QVERIFY(x.xdotool({"key", "alt+u"}));

    // The Update stores its texts one after another: wait for the last of
    // them before reading the rest, or a loaded machine reads between two.
    const QString flag = QDate::currentDate().day() <= 5 ? QStringLiteral("0") : QStringLiteral("1");
    Store stored;
    QTRY_VERIFY_WITH_TIMEOUT((stored = readStore(), stored.value("LastDay") == QStringLiteral("5")
                                                        && stored.value("DayFlag") == flag),
                             10000);
    QCOMPARE(stored.value("TimeAllowance"), QStringLiteral("72000"));
    QCOMPARE(stored.value("TimeEllapsed"), QStringLiteral("5400"));
    QTRY_COMPARE(x.outerGeometry(w).height(), CompactHeight);
    QCOMPARE(x.title(w), QStringLiteral("Vadizi Offline"));

    x.minimize(w);
    QTRY_COMPARE(x.title(w), QStringLiteral("18:30:00 Online time left"));
    x.requestClose(w);
    QVERIFY(endsWithin(vadizi));
    QCOMPARE(readStore().value("TimeEllapsed"), QStringLiteral("5400"));
}

// Two hours counted and account day 12 stand in the store; the panel has
// never been opened, so its fields still hold their start texts "0". Keys
// typed on the compact strip must not reach the hidden panel.
void TestDesktop::hiddenPanelTakesNoKeys_data()
{
    QTest::addColumn<QStringList>("keys"); // as xdotool names them
    QTest::newRow("Alt+U") << QStringList{"alt+u"};
    QTest::newRow("Alt+C, Alt+U") << QStringList{"alt+c", "alt+u"};
    QTest::newRow("figures, Enter, Alt+U") << QStringList{"5", "Return", "0", "alt+u"};
    QTest::newRow("Tab and Enter") << QStringList{"Tab", "Return", "Tab", "Return", "Tab", "Return", "Tab", "Return"};
    QTest::newRow("Tab and Space") << QStringList{"Tab", "Tab", "Tab", "Tab", "Tab", "space"};
}

void TestDesktop::hiddenPanelTakesNoKeys()
{
    QFETCH(QStringList, keys);
    const Store seeded{{"TimeAllowance", "54000"}, {"TimeEllapsed", "7200"}, {"LastDay", "12"},
                       {"DayFlag", "1"}, {"CurrentMonth", thisMonth()}};
    writeStore(seeded);
    QProcess* vadizi = startVadizi();
    const Window w = restoredStrip(vadizi);
    QVERIFY(w);
    for (const QString& key : keys)
        QVERIFY(x.xdotool({"key", key}));

    // A round through the window manager gives a pressed button time to act.
    x.minimize(w);
    QTRY_COMPARE(x.title(w), QStringLiteral("13:00:00 Online time left"));
    x.restore(w);
    QTRY_COMPARE(x.title(w), QStringLiteral("Vadizi Offline"));
    x.requestClose(w);
    QVERIFY(endsWithin(vadizi));
    QCOMPARE(vadizi->exitCode(), 0);
    QCOMPARE(readStore(), seeded);
}

// The probe cannot list the links, so every tick asks for the error box,
// and the ticks wait until the user closes it: it must show although the
// main window, its owner otherwise, is minimized.
void TestDesktop::probeErrorShowsWhileMinimized()
{
    const Store seeded{{"TimeAllowance", "54000"}, {"TimeEllapsed", "600"}, {"CurrentMonth", thisMonth()}};
    writeStore(seeded);
    QProcess* vadizi = startVadizi(QStringLiteral(VADIZI_NO_NETLINK));
    const Window w = windowOf(vadizi);
    QVERIFY(w);
    const auto shownBox = [&](Window other) {
        Window box = 0;
        XSession::waitFor([&] {
            for (const Window candidate : x.windowsOf(vadizi->processId()))
                if (candidate != other && x.title(candidate) == QLatin1String("Error") && x.viewable(candidate))
                    box = candidate;
            return box != 0;
        });
        return box;
    };
    const Window box = shownBox(0);
    QVERIFY2(box, "no box titled Error on the screen");
    QCOMPARE(x.wmState(w), static_cast<unsigned long>(IconicState));
    QCOMPARE(x.title(w), QStringLiteral("14:50:00 Online time left"));
    // Not owned by the minimized window, which the window manager would hide it with.
    QCOMPARE(x.windowProperty(box, "WM_TRANSIENT_FOR", XA_WINDOW), std::nullopt);

    // Closed, it comes back with the next tick: the ticks go on.
    QVERIFY(x.xdotool({"windowactivate", "--sync", QString::number(box), "key", "Return"}));
    QVERIFY2(shownBox(box), "no second box");
    QCOMPARE(x.wmState(w), static_cast<unsigned long>(IconicState));

    ::kill(static_cast<pid_t>(vadizi->processId()), SIGTERM);
    QVERIFY(endsWithin(vadizi));
    QCOMPARE(vadizi->exitStatus(), QProcess::NormalExit);
    QCOMPARE(readStore(), seeded);
}

// With 6 s used the panel is open when a session starts; its checkpoint
// stores "36". The user then types .01 hours, 36 s, as the used time: that
// entry is what the store holds, and the session's end adds to it.
void TestDesktop::correctionAfterTheCheckpointIsKept()
{
    writeStore({{"TimeAllowance", "54000"}, {"TimeEllapsed", "6"}, {"CurrentMonth", thisMonth()}});
    QProcess* vadizi = startVadizi();
    const Window w = restoredStrip(vadizi);
    QVERIFY(w);
    const QString id = QString::number(w);
    QVERIFY(x.xdotool({"mousemove", "--window", id, "150", "5", "click", "3"}));
    QTRY_COMPARE(x.outerGeometry(w).height(), SetupHeight);

    QElapsedTimer online;
    online.start();
    auto link = std::make_unique<PppLink>();
    QVERIFY2(link->isUp(), qPrintable(link->error()));
    QVERIFY(XSession::waitFor([&] { return x.wmState(w) == IconicState; }));
    // A tick that comes late may make the checkpoint 37; the entry then
    // differs from it, and the end must still build on the entry.
    QVERIFY(XSession::waitFor([&] { return readStore().value("TimeEllapsed").toInt() >= 36; }, 60000));

    x.restore(w);
    QTRY_COMPARE(x.outerGeometry(w), QRect(0, 0, OuterWidth, SetupHeight));
    // A click in the used-time field selects its text; typing replaces it.
    QVERIFY(x.xdotool({"mousemove", "--window", id, "18", "87", "click", "1"}));
    QVERIFY(x.xdotool({"type", "--delay", "40", ".01"}));
    QVERIFY(x.xdotool({"key", "alt+u"}));
    QTRY_COMPARE(x.outerGeometry(w).height(), CompactHeight);
    link.reset();

    // Whether the drop is seen first or the close: 36 and the session's 30 s
    // and more, and never more than the session lasted.
    x.requestClose(w);
    QVERIFY(endsWithin(vadizi));
    const qint64 onlineMs = online.elapsed();
    QCOMPARE(vadizi->exitCode(), 0);
    const int stored = readStore().value("TimeEllapsed").toInt();
    QVERIFY2(stored >= 36 + 30 && stored <= 36 + onlineMs / 1000,
             qPrintable(QStringLiteral("%1 stored after %2 ms online").arg(stored).arg(onlineMs)));
}

QTEST_GUILESS_MAIN(TestDesktop)
#include "tst_Desktop.moc"
