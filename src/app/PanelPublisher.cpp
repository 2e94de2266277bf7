#include "PanelPublisher.h"

#include "FrmMain.h"
#include "PanelChannel.h"

#include <QCoreApplication>

#include <cstdio>

// The process id is asked once: it goes into every text, and the comparison
// runs every second.
PanelPublisher::PanelPublisher(FrmMain& window) : window_(window), pid_(QCoreApplication::applicationPid())
{
    connect(&window, &FrmMain::outlookShown, this, &PanelPublisher::publish);
    update();
}

PanelPublisher::~PanelPublisher() { PanelChannel::withdraw(); }

void PanelPublisher::update() { publish(window_.shownOutlook()); }

// Run at every outlook the window shows, once a second while online: it
// compares and, unless a fact changed, asks the system for nothing.
void PanelPublisher::publish(const Outlook& outlook)
{
    std::optional<PanelFile::Read> facts = PanelFile::changedFacts(published_, outlook, window_.meter(), pid_);
    if (!facts)
        return;
    const QString why = PanelChannel::publish(facts->status, facts->session);
    // A failed publish waits for the next change, not the next second.
    published_ = std::move(facts);
    // Panels miss the time, the count does not: said once a run of failures.
    if (!why.isEmpty() && !failing_)
        std::fprintf(stderr, "vadizi: could not publish the time for panels in %s: %s\n",
                     qPrintable(PanelChannel::runtimePath(QStringLiteral("panel"))), qPrintable(why));
    failing_ = !why.isEmpty();
}
