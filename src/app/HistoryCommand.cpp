#include "HistoryCommand.h"

#include "CommandLine.h"
#include "HistoryExport.h"
#include "PosixLedgerFile.h"
#include "QtSettingsStore.h"
#include "QuietMode.h"

#include <QCoreApplication>

#include <cstdio>

int runHistoryCommand(const CommandLine& command, int argc, char* argv[])
{
    quietQtMessages();
    // For the executable's name, which the history's folder follows.
    const QCoreApplication app(argc, argv);
    PosixLedgerFile file(PosixLedgerFile::defaultPath(QtSettingsStore::applicationName().toStdString()));
    return runHistoryExport(HistoryRequest{command.json, command.allPeriods}, file, stdout, stderr);
}
