#include "PanelPublisher.h"

#include "FrmMain.h"
#include "PanelChannel.h"
#include "PanelStatus.h"

#include <cstdio>

PanelPublisher::PanelPublisher(FrmMain& window) : window_(window)
{
    connect(&window, &FrmMain::outlookShown, this, &PanelPublisher::publish);
    publish(window.shownOutlook());
}

PanelPublisher::~PanelPublisher() { PanelChannel::withdraw(); }

void PanelPublisher::publish(const Outlook& outlook)
{
    const PanelStatus status = panelStatus(outlook, window_.meter().state(), window_.meter().online() != 0);
    const QString why = PanelChannel::publish(status);
    // Panels miss the time, the count does not: said once a run of failures.
    if (!why.isEmpty() && !failing_)
        std::fprintf(stderr, "vadizi: could not publish the time for panels in %s: %s\n",
                     qPrintable(PanelChannel::runtimePath(QStringLiteral("panel"))), qPrintable(why));
    failing_ = !why.isEmpty();
}
