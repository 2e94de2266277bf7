#pragma once

#include "PanelStatus.h"

#include <QString>

#include <optional>

// How a running window tells other processes what a panel shows: a small
// file in the user's runtime folder, replaced whole at each change other
// than the passing seconds, so a reader never meets half of it and needs no
// bus; the reader works out each second from it.
namespace PanelChannel {

// The user's runtime folder, asked once a process, so a missing one is told
// of once; empty where it will not do.
QString runtimeFolder();
// <runtime folder>/<executable name>.<suffix>
QString runtimePath(const QString& suffix);

// Empty when the text is in place, else why not.
QString publish(const PanelStatus& status, const std::optional<PanelSession>& session);
void withdraw();

// What the window running for this store published, when one runs: only a
// plain file, written by the process that holds the single-instance lock
// now, so neither a killed window's last word nor one whose process id went
// to another program is taken.
std::optional<PanelFile::Read> fromRunningWindow();

} // namespace PanelChannel
