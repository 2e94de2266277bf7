#include "WindowMode.h"

#include "AddTimeCommand.h"
#include "Catalogue.h"
#include "CommandLine.h"
#include "FrmMain.h"
#include "InstanceDoor.h"
#include "InstanceLock.h"
#include "LogindSleepWatch.h"
#include "PanelChannel.h"
#include "PanelPublisher.h"
#include "PanelStatus.h"
#include "PlatformChoice.h"
#include "HistoryWiring.h"
#include "QtMessageDialog.h"
#include "QtSettingsStore.h"
#include "SignalRelay.h"
#include "SystemClock.h"
#include "SystemHangUp.h"
#include "SystemProbe.h"
#include "DesktopAlerts.h"
#include "DesktopServices.h"
#include "SessionBus.h"
#include "TrayItem.h"

#include <QApplication>
#include <QLocale>
#include <QMessageBox>
#include <QSessionManager>

#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include <malloc.h>

namespace {

void preferX11(int argc, char* argv[])
{
    const auto platform = preferredQtPlatform(std::span<char* const>(argv, static_cast<std::size_t>(argc)),
                                              std::getenv("QT_QPA_PLATFORM"), std::getenv("DISPLAY"));
    if (platform)
        qputenv("QT_QPA_PLATFORM", QByteArray::fromStdString(*platform));
}

// Why this start ends: on standard error, and in a box where a display shows one.
void tell(const QString& text, QMessageBox::Icon icon)
{
    std::fprintf(stderr, "%s: %s\n", qPrintable(QCoreApplication::applicationName()), qPrintable(text));
    const QString platform = QGuiApplication::platformName();
    if (platform != QLatin1String("offscreen") && platform != QLatin1String("minimal"))
        QMessageBox(icon, QStringLiteral("Vadizi"), text, QMessageBox::Ok).exec();
}

} // namespace

int vadiziRunWindow(int argc, char* argv[])
{
    preferX11(argc, argv);
    SessionBus::settle();
    QApplication app(argc, argv);
    Catalogue::install(app);
    const QString name = QtSettingsStore::applicationName();
    QCoreApplication::setApplicationName(name);
    QCoreApplication::setOrganizationName(name);

    InstanceLock lock;
    const QString door = PanelChannel::runtimePath(QStringLiteral("door"));
    switch (lock.claim()) {
    case InstanceLock::Claim::Ours:
        break;
    case InstanceLock::Claim::Held:
        InstanceDoor::knock(door);
        tell(QCoreApplication::translate("main", "Vadizi is already running."), QMessageBox::Information);
        return 1;
    case InstanceLock::Claim::Impossible:
        tell(QCoreApplication::translate("main", "Vadizi does not start: it cannot make sure that it runs only once for "
                                                 "these settings, as no folder takes its lock (%1).").arg(lock.why()),
             QMessageBox::Critical);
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
    // Made after the window, so it goes first and no answer reaches a meter that is gone.
    const std::unique_ptr<LinkHangUp> hangUp = makeSystemHangUp(*probe);
    window.meter().setHangUp(hangUp.get());

    // Whether a tray is there is asked once, so a tray that comes later is
    // not seen until the next start.
    const DesktopServices desktop = desktopServices();
    window.meter().setNotifier(desktop.notifier.get());
    history.attach(window, desktop.notifier.get());
    // The start's read of a long history freed all it took, but the allocator
    // keeps such memory for the process unless told to give it back.
    malloc_trim(0);
    if (desktop.trayWanted && TrayItem::trayAvailable())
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

    InstanceDoor forward(door);
    forward.setAddTime([&window](std::int64_t seconds) {
        const AddedTime::Outcome o = window.meter().addTime(seconds);
        const PanelStatus now = panelStatus(window.shownOutlook(), window.meter().state(), window.meter().online() != 0);
        return InstanceDoor::Answer{int(o.refusal), o.added, PanelRule::text(now)};
    });
    QObject::connect(&forward, &InstanceDoor::knocked, &window, [&window] {
        window.showNormal();
        window.raise();
        window.activateWindow();
    });
    const PanelPublisher publisher(window);
    // The session so far is stored before the machine sleeps, and the time
    // asleep is not counted.
    const LogindSleepWatch sleepWatch([&window] { window.meter().machineSleeps(); },
                                      [&window] { window.machineWakes(); });

    window.showMinimized();
    return app.exec();
}


int vadiziRunAddTime(int argc, char* argv[])
{
    // The module's own copy of the catalogue: the front's is not shared with it.
    Catalogue::load();
    const CommandLine command = parseCommandLine(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
    return runAddTimeCommand(command, argc, argv);
}
