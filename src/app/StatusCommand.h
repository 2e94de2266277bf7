#pragma once

struct CommandLine;

// `--status[=json] [--watch]`: prints what a panel shows and exits (33 in the
// last five minutes and once the allowance is used up). It needs no display,
// takes no lock and writes nothing: it reads what a running window published,
// else the store, as a start would see it.
int runStatusCommand(const CommandLine& command, int argc, char* argv[]);
