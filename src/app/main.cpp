#include "Catalogue.h"
#include "CommandLine.h"
#include "HistoryCommand.h"
#include "StatusCommand.h"
#include "WindowMode.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

std::string programName(int argc, char* argv[])
{
    const std::string path = argc > 0 && argv[0] ? argv[0] : "vadizi";
    return path.substr(path.find_last_of('/') + 1);
}

int printHelp(const CommandLine&, int argc, char* argv[])
{
    std::fputs(helpText(programName(argc, argv)).c_str(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}

int printVersion(const CommandLine&, int, char*[])
{
    std::puts(versionText().c_str());
    return std::fflush(stdout) == 0 ? 0 : 1;
}

int refuse(const CommandLine& command, int argc, char* argv[])
{
    const std::string program = programName(argc, argv);
    std::fprintf(stderr, "%s: %s\n%s\n", program.c_str(), command.error.c_str(), usageLine(program).c_str());
    return 2;
}

// The window's libraries are loaded only for the window: the console modes
// start in a fraction of the time, as a panel that runs one every second needs.
int runWindow(const CommandLine&, int argc, char* argv[])
{
    std::string error;
    const WindowMode::Run run = WindowMode::load("vadiziRunWindow", error);
    if (!run) {
        std::fprintf(stderr, "%s: %s\n", programName(argc, argv).c_str(), error.c_str());
        return 1;
    }
    return run(argc, argv);
}

// A running window is asked through its door, on the window's own network
// library: the module answers for this mode too, so the front stays light.
int runAddTime(const CommandLine&, int argc, char* argv[])
{
    std::string error;
    const WindowMode::Run run = WindowMode::load("vadiziRunAddTime", error);
    if (!run) {
        std::fprintf(stderr, "%s: %s\n", programName(argc, argv).c_str(), error.c_str());
        return 1;
    }
    return run(argc, argv);
}

// Each mode of the command line and what runs it; only the window opens a display.
using ModeRun = int (*)(const CommandLine&, int argc, char* argv[]);
struct ModeEntry {
    CommandLine::Mode mode;
    ModeRun run;
};
constexpr ModeEntry Modes[] = {
    {CommandLine::Mode::Window, runWindow},
    {CommandLine::Mode::Help, printHelp},
    {CommandLine::Mode::Version, printVersion},
    {CommandLine::Mode::Status, runStatusCommand},
    {CommandLine::Mode::History, runHistoryCommand},
    {CommandLine::Mode::AddTime, runAddTime},
    {CommandLine::Mode::Error, refuse},
};

} // namespace

int main(int argc, char* argv[])
{
    // Before the arguments are read: a refusal is told in the user's language.
    Catalogue::load();
    const CommandLine command = parseCommandLine(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
    for (const ModeEntry& entry : Modes)
        if (entry.mode == command.mode)
            return entry.run(command, argc, argv);
    return refuse(command, argc, argv);
}
