#include "HistoryCommand.h"

#include "CommandLine.h"
#include "HistoryExport.h"
#include "PosixLedgerFile.h"
#include "QuietMode.h"

#include <cstdio>

int runHistoryCommand(const CommandLine& command, int, char*[])
{
    quietQtMessages();
    PosixLedgerFile file(PosixLedgerFile::defaultPath());
    return runHistoryExport(HistoryRequest{command.json, command.allPeriods}, file, stdout, stderr);
}
