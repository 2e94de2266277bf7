#pragma once

struct CommandLine;

// `--history[=json] [--period=all]`: prints the stored online sessions.
int runHistoryCommand(const CommandLine& command, int argc, char* argv[]);
