/*
 * Turns the arguments into an exit code: 2 for arguments that do not parse, the export's own
 * result for a history request, and no value when history was not asked for.
 */
#include "HistoryExport.h"

#include "PosixLedgerFile.h"

std::optional<int> historyExportRequested(int argc, char* argv[])
{
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i)
        args.emplace_back(argv[i]);
    std::string error;
    const std::optional<HistoryRequest> request = historyRequest(args, error);
    if (!error.empty()) {
        std::fprintf(stderr, "vadizi: %s\n", error.c_str());
        return 2;
    }
    if (!request)
        return std::nullopt;
    PosixLedgerFile file(PosixLedgerFile::defaultPath());
    return runHistoryExport(*request, file, stdout, stderr);
}
