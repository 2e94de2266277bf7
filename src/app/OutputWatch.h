#pragma once

#include <thread>

// Ends a command-line mode that writes for a reader once that reader is gone:
// a thread waits, asleep, for standard output's pipe or socket to report its
// far end closed (POLLERR, POLLHUP), so that a panel that exits or reloads
// takes its `--watch` with it at once, not at the next line written.
class OutputWatch {
public:
    // Whether standard output is open at all; a mode run with it closed must
    // not write into whatever the process opens next in its place.
    static bool outputOpen();

    // Calls QCoreApplication::exit(1) in the main thread when the reader goes.
    OutputWatch();
    ~OutputWatch();
    OutputWatch(const OutputWatch&) = delete;
    OutputWatch& operator=(const OutputWatch&) = delete;

private:
    int stop_[2] = {-1, -1};
    std::thread thread_;
};
