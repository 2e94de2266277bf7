#pragma once

#include <optional>

// The hook for WinMain: the exit code when the command line asks for the
// session history, which goes to the inherited standard output.
std::optional<int> historyExportRequested();
