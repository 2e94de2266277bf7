#pragma once

struct CommandLine;

// `--add-time=HOURS`: adds bought hours to this period's allowance (negative:
// takes back hours added by mistake) and prints the new time left. A running
// window is asked through its door and counts them at once; with none, the
// store takes them under the single-instance lock. A refused value exits 2
// with nothing stored.
int runAddTimeCommand(const CommandLine& command, int argc, char* argv[]);
