#pragma once

#include <string>
#include <vector>

// What the program was asked to do, read from its arguments before any
// toolkit is started: a mode that needs no window must not open a display.
// Plain C++, so the Windows program can read its command line the same way.
struct CommandLine {
    enum class Mode { Window, Help, Version, Status, History, AddTime, Error };

    Mode mode = Mode::Window;
    bool json = false;        // --status=json, --history=json
    bool watch = false;       // --watch
    bool allPeriods = false;  // --period=all
    std::string hours;        // --add-time=HOURS, as given
    std::string error;        // why the arguments were refused (mode Error)
};

// One option of ours; the table that --help prints and the parser reads.
struct CommandOption {
    const char* name;      // "--status"
    const char* values;    // "[=json]", "=all", or "" for a bare option
    const char* help;
};

const std::vector<CommandOption>& commandOptions();

// The toolkit's own options (-platform xcb, -display :1 ...) pass through to a
// window start; everything else that is not ours is refused.
CommandLine parseCommandLine(const std::vector<std::string>& args);

std::string usageLine(const std::string& program);
std::string helpText(const std::string& program);
std::string versionText();
