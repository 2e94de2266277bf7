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
    const UsageMeter& meter = window_.meter();
    const bool online = meter.online() != 0;
    // While a session runs its facts are figures (its texts follow from
    // them), so a passing second is told from them before any text is copied.
    PanelFile::Read facts{panelFigures(meter.state(), online), panelSession(meter), pid_};
    if (published_ && facts.session && PanelFile::sameFacts(*published_, facts))
        return;
    facts.status = panelStatus(outlook, meter.state(), online);
    if (published_ && PanelFile::sameFacts(*published_, facts))
        return;
    const QString why = PanelChannel::publish(facts.status, facts.session);
    // A failed publish waits for the next change, not the next second.
    published_ = std::move(facts);
    // Panels miss the time, the count does not: said once a run of failures.
    if (!why.isEmpty() && !failing_)
        std::fprintf(stderr, "vadizi: could not publish the time for panels in %s: %s\n",
                     qPrintable(PanelChannel::runtimePath(QStringLiteral("panel"))), qPrintable(why));
    failing_ = !why.isEmpty();
}
