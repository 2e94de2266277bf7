#include "AddTimeDoor.h"
#include "FrmMain.h"
#include "CommandMain.h"
#include "HistoryWindow.h"
#include "SessionLedger.h"
#include "WinLedgerFile.h"
#include "NotifyIcon.h"
#include "PanelMapping.h"
#include "PanelStatus.h"
#include "RegistrySettingsStore.h"
#include "SystemHangUp.h"
#include "SystemProbe.h"
#include "TrayActions.h"
#include "WinAlerts.h"
#include "UserText.h"
#include "WinCatalogue.h"
#include "WinClock.h"
#include "WinMessageDialog.h"
#include "WinText.h"

#include <commctrl.h>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    WinCatalogue::install();
    if (const std::optional<int> code = runCommandLine())
        return *code;
    // Two copies on one store would each save their own used time over the other's.
    const HANDLE instanceMutex = CreateMutexW(nullptr, FALSE, instanceMutexName().c_str());
    const bool running = instanceMutex && GetLastError() == ERROR_ALREADY_EXISTS;
    // Named by the store too, so that a second start brings its own store's window forward.
    const UINT forwardMessage = RegisterWindowMessageW((instanceMutexName() + L".Forward").c_str());
    if (running) {
        // Started by the user just now, this copy may hand the running one the foreground.
        AllowSetForegroundWindow(ASFW_ANY);
        if (forwardMessage)
            PostMessageW(HWND_BROADCAST, forwardMessage, 0, 0);
        MessageBoxW(nullptr, wideText(UserText::translated("main", QT_TRANSLATE_NOOP("main", "Vadizi is already running."))).c_str(),
                    L"Vadizi", MB_OK | MB_ICONINFORMATION);
        return 1;
    }
    // Made by the copy that holds the mutex alone, so `--status` takes no other's word;
    // it outlives the window, which shows its outlook until it goes.
    PanelMapping panel;

    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);

    FrmMain* window = nullptr;
    std::string earlyFailure; // a save that failed while the window was being made
    RegistrySettingsStore store([&](const std::string& message) {
        if (window)
            window->reportSaveFailure(message);
        else
            earlyFailure = message;
    });
    WinClock clock;
    const auto handle = [&window]() -> void* { return window ? window->handle() : nullptr; };
    WinAlerts alerts(handle);
    // An iconic owner would hide the probe's box with itself: then it stands alone.
    WinMessageDialog dialog([&window]() -> void* {
        return window && !IsIconic(window->handle()) ? window->handle() : nullptr;
    });
    const std::unique_ptr<ConnectionProbe> probe = makeSystemProbe(dialog);
    // Before the window, and after the check for a second copy, whose icon it would take over.
    NotifyIcon tray(instance, RegistrySettingsStore::applicationName(), trayActions([&window] { return window; }));

    // Trouble with the history goes where a shell that started the program
    // can see it, and as a balloon of the icon where a user started from the
    // Start menu sees it; the count goes on without it.
    WinLedgerFile historyFile(WinLedgerFile::defaultPath(RegistrySettingsStore::applicationName()));
    ObservedLedgerFile historyWrites(historyFile);
    WinLedgerClock historyClock;
    SessionLedger history(historyWrites, historyClock, [&probe] { return probe->connectionName(); },
                          [&tray](const std::string& text) {
                              const HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
                              const std::string line = "vadizi: " + text + "\n";
                              DWORD written = 0;
                              if (err && err != INVALID_HANDLE_VALUE)
                                  WriteFile(err, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
                              tray.notify(UserText::translated("HistoryWiring", QT_TRANSLATE_NOOP("HistoryWiring", "Vadizi history")), text, false);
                          });
    FrmMain frmMain(store, *probe, clock, alerts, userDecimalSeparator(), instance, &history);
    if (!frmMain.handle())
        return 1;
    window = &frmMain;
    // After the window, so it goes first and no answer reaches a meter that is gone.
    const std::unique_ptr<LinkHangUp> hangUp = makeSystemHangUp(*probe);
    frmMain.meter().setHangUp(hangUp.get());
    HistoryWindow historyWindow(historyFile, [&frmMain] {
        const UsageState& s = frmMain.meter().state();
        SYSTEMTIME now{};
        GetLocalTime(&now);
        return HistoryWindow::Now{frmMain.meter().periodAllowance(), std::int64_t{s.Elapsed} + s.SessionSecs, s.AcctDay,
                                  {static_cast<std::int16_t>(now.wDay), static_cast<std::int16_t>(now.wMonth),
                                   static_cast<std::int16_t>(now.wYear)}};
    }, instance);
    frmMain.offerHistory([&] { historyWindow.open(frmMain.handle()); });
    frmMain.offerAddTime();
    historyWrites.onWritten([&historyWindow] { historyWindow.ledgerChanged(); });
    frmMain.meter().setNotifier(&tray);
    // Run at every outlook, once a second online: the section is written
    // only when a fact changes, not as the seconds pass.
    std::optional<PanelFile::Read> published;
    frmMain.setOutlookShown([&tray, &panel, &frmMain, &published](const Outlook& outlook) {
        tray.show(outlook);
        std::optional<PanelFile::Read> facts = PanelFile::changedFacts(
            published, outlook, frmMain.meter(), static_cast<std::int64_t>(GetCurrentProcessId()));
        if (!facts)
            return;
        panel.publish(facts->status, facts->session);
        published = std::move(facts);
    });
    const AddTimeDoor addTimeDoor(instance, [&frmMain](std::int64_t seconds) { return frmMain.meter().addTime(seconds); });
    frmMain.show();
    if (!earlyFailure.empty())
        frmMain.reportSaveFailure(earlyFailure);

    // Posted to every top-level window: only the main one acts on it.
    frmMain.onForward(forwardMessage, [&frmMain] { bringForward(frmMain.handle()); });

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (!IsDialogMessageW(frmMain.handle(), &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    window = nullptr;
    if (instanceMutex)
        CloseHandle(instanceMutex);
    return 0;
}
