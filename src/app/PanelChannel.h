#pragma once

#include "PanelStatus.h"

#include <QString>

#include <optional>

// How a running window tells other processes what a panel shows: a small
// file in the user's runtime folder, replaced whole at each change, so a
// reader never meets half of it and needs no bus.
namespace PanelChannel {

// <runtime folder>/<executable name>.<suffix>
QString runtimePath(const QString& suffix);

// Empty when the text is in place, else why not.
QString publish(const PanelStatus& status);
void withdraw();

// What the window running for this store published, when one runs: the file
// must name the process that holds the single-instance lock, and that
// process must be alive, so a killed window's last word is not taken.
std::optional<PanelStatus> fromRunningWindow();

} // namespace PanelChannel
