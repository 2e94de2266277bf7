#pragma once

#include <optional>
#include <string>

// The hook for WinMain: the command line read as the Linux program reads
// it, and the exit code of any mode but the window's, which the caller
// starts when this gives nothing. The texts go to the inherited standard
// output and error, or else to the console of the program that started this.
std::optional<int> runCommandLine();
