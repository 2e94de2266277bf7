#include "HistoryCommand.h"

#include <cstdio>

// This build keeps no ledger of sessions yet, so there is nothing to print;
// saying so beats an empty list that reads as "no sessions".
int runHistoryCommand(const CommandLine&, int, char*[])
{
    std::fputs("vadizi: --history: this build keeps no session history\n", stderr);
    return 1;
}
