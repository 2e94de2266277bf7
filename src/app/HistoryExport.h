#pragma once

#include "LedgerFile.h"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

// `vadizi --history[=json] [--period=all]`: the session history
// on standard output. It only reads: no window, no lock, no write, no display.
struct HistoryRequest {
    bool json = false;
    bool allPeriods = false;
};

// Writes the rows the request asks for to `out`, problems to `err`; the
// process's exit code: 0, or 1 when the file cannot be read or the output
// cannot be written.
int runHistoryExport(const HistoryRequest& request, LedgerFile& file, std::FILE* out, std::FILE* err);

