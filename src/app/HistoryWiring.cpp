#include "HistoryWiring.h"

#include "ConnectionProbe.h"
#include "FrmMain.h"
#include "HistoryView.h"
#include "Notifier.h"
#include "QtSettingsStore.h"

#include <QCoreApplication>
#include <QDate>

#include <cstdio>

HistoryWiring::HistoryWiring(ConnectionProbe& probe)
    : file_(PosixLedgerFile::defaultPath(QtSettingsStore::applicationName().toStdString())),
      ledger_(writes_, clock_, [&probe] { return probe.connectionName(); },
              [this](const std::string& text) { report(text); })
{
    writes_.onWritten([this] {
        if (view_)
            view_->followLedger(writes_.lastWriteAppended());
    });
}

HistoryWiring::~HistoryWiring() { delete view_.data(); }

void HistoryWiring::report(const std::string& text)
{
    std::fprintf(stderr, "vadizi: %s\n", text.c_str());
    if (notifier_)
        notifier_->notify(QCoreApplication::translate("HistoryWiring", "Vadizi history").toStdString(), text, false);
    else
        unsent_.push_back(text);
}

void HistoryWiring::attach(FrmMain& window, Notifier* notifier)
{
    window_ = &window;
    notifier_ = notifier;
    if (notifier_)
        for (const std::string& text : unsent_)
            notifier_->notify(QCoreApplication::translate("HistoryWiring", "Vadizi history").toStdString(), text, false);
    unsent_.clear();
    QObject::connect(&window, &FrmMain::historyRequested, &window, [this] { showView(); });
}

void HistoryWiring::showView()
{
    if (!view_) {
        // A window of the main one's: closing the main window still ends the
        // program, as it only counts windows that have no parent.
        view_ = new HistoryView(file_, [this] {
            const UsageState& s = window_->meter().state();
            const QDate today = QDate::currentDate();
            HistoryView::Now now;
            now.allowance = window_->meter().periodAllowance();
            now.used = std::int64_t{s.Elapsed} + s.SessionSecs;
            now.acctDay = s.AcctDay;
            now.today = {static_cast<std::int16_t>(today.day()), static_cast<std::int16_t>(today.month()),
                         static_cast<std::int16_t>(today.year())};
            return now;
        }, window_);
        view_->setAttribute(Qt::WA_DeleteOnClose);
    }
    // A view not shown yet reads the file as it shows; one shown follows it.
    view_->show();
    view_->raise();
    view_->activateWindow();
}
