#pragma once

#include "PosixLedgerFile.h"
#include "SessionLedger.h"

#include <QPointer>

#include <string>
#include <vector>

class ConnectionProbe;
class FrmMain;
class HistoryView;
class Notifier;

// The running program's history: the file in the user's state folder, the
// ledger the rules write to, and the view the window opens. Trouble with the
// file goes to standard error and, once there is one, as a notification.
class HistoryWiring {
public:
    explicit HistoryWiring(ConnectionProbe& probe);
    ~HistoryWiring();
    HistoryWiring(const HistoryWiring&) = delete;
    HistoryWiring& operator=(const HistoryWiring&) = delete;

    SessionLedger& ledger() { return ledger_; }
    void attach(FrmMain& window, Notifier* notifier);

private:
    void report(const std::string& text);
    void showView();

    PosixLedgerFile file_;
    ObservedLedgerFile writes_{file_}; // the ledger's way to the file, which an open view follows
    PosixLedgerClock clock_;
    SessionLedger ledger_;
    FrmMain* window_ = nullptr;
    Notifier* notifier_ = nullptr;
    std::vector<std::string> unsent_;
    QPointer<HistoryView> view_;
};
