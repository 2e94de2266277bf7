#include "FrmMain.h"
#include "HistoryExport.h"
#include "HistoryWiring.h"
#include "QtMessageDialog.h"
#include "QtSettingsStore.h"
#include "SignalRelay.h"
#include "SystemClock.h"
#include "SystemProbe.h"
#include "DesktopAlerts.h"
#include "DesktopServices.h"

#include <QApplication>
#include <QLocale>
#include <QLockFile>
#include <QMessageBox>
#include <QSessionManager>
#include <QStandardPaths>
#include <QSystemTrayIcon>

#include <cstdio>

namespace {

// On Wayland a client cannot learn that its window is minimized, and the
// caption depends on it; XWayland can tell.
void preferX11()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
}

// Two copies on one store would each save their own used time over the
// other's. A copy that was killed leaves its lock behind; QLockFile finds
// its process gone and takes the lock over.
bool claimInstance(QLockFile& lock)
{
    lock.setStaleLockTime(0);
    if (lock.tryLock(0))
        return true;
    // A runtime folder that cannot hold the lock is no reason not to run.
    return lock.error() != QLockFile::LockFailedError;
}

void tellAlreadyRunning()
{
    const QString text = QStringLiteral("Vadizi is already running.");
    std::fprintf(stderr, "%s: %s\n", qPrintable(QCoreApplication::applicationName()), qPrintable(text));
    const QString platform = QGuiApplication::platformName();
    if (platform != QLatin1String("offscreen") && platform != QLatin1String("minimal"))
        QMessageBox::information(nullptr, QStringLiteral("Vadizi"), text);
}

} // namespace

int main(int argc, char* argv[])
{
    if (const std::optional<int> code = historyExportRequested(argc, argv))
        return *code;
    preferX11();
    QApplication app(argc, argv);
    const QString name = QtSettingsStore::applicationName();
    QCoreApplication::setApplicationName(name);
    QCoreApplication::setOrganizationName(name);

    QLockFile lock(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + QLatin1Char('/') + name
                   + QStringLiteral(".lock"));
    if (!claimInstance(lock)) {
        tellAlreadyRunning();
        return 1;
    }

    QtSettingsStore store;
    SystemClock clock;
    DesktopAlerts alerts;
    QtMessageDialog dialog;
    const std::unique_ptr<ConnectionProbe> probe = makeSystemProbe(dialog);

    HistoryWiring history(*probe);
    FrmMain window(store, *probe, clock, alerts, QLocale::system().decimalPoint(), nullptr, &history.ledger());
    alerts.setWindow(&window);
    dialog.setParentWindow(&window);

    // Qt asks once per process whether a tray is there, so a tray that
    // comes later is not seen until the next start.
    const DesktopServices desktop = desktopServices();
    window.meter().setNotifier(desktop.notifier.get());
    history.attach(window, desktop.notifier.get());
    if (desktop.trayWanted && QSystemTrayIcon::isSystemTrayAvailable())
        window.addTrayItem();

    // A signal, the end of the desktop session and a quit from anywhere all
    // close the window the normal way, so that its figures are saved.
    const auto closeWindow = [&window] {
        window.close();
        QCoreApplication::quit();
    };
    SignalRelay signals_;
    QObject::connect(&signals_, &SignalRelay::received, &window, closeWindow);
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &window, [&window, &history](QSessionManager&) {
        history.ledger().desktopSessionEnding();
        window.close();
    });
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &window, [&window] { window.close(); });

    window.showMinimized();
    return app.exec();
}
