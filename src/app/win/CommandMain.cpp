#include "CommandMain.h"

#include "AddTimeDoor.h"
#include "AddedTime.h"
#include "CommandLine.h"
#include "HistoryExport.h"
#include "PanelMapping.h"
#include "PanelStatus.h"
#include "RegistrySettingsStore.h"
#include "WinClock.h"
#include "WinLedgerFile.h"
#include "UserText.h"
#include "WinText.h"

#include <windows.h>
#include <shellapi.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <vector>

namespace {

// The inherited handle where it is a pipe, a file or a console, else the
// console of the program that started this one, if it has one.
std::FILE* standardStream(DWORD which)
{
    HANDLE handle = GetStdHandle(which);
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE || GetFileType(handle) == FILE_TYPE_UNKNOWN) {
        if (!AttachConsole(ATTACH_PARENT_PROCESS) && GetLastError() != ERROR_ACCESS_DENIED)
            return nullptr;
        handle = CreateFileW(L"CONOUT$", GENERIC_WRITE, FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
        if (handle == INVALID_HANDLE_VALUE)
            return nullptr;
    }
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_BINARY | _O_WRONLY);
    return fd < 0 ? nullptr : _fdopen(fd, "wb");
}

struct Streams {
    std::FILE* out;
    std::FILE* err;
};

bool print(std::FILE* out, const std::string& text)
{
    return out && std::fputs(text.c_str(), out) >= 0 && std::fflush(out) == 0;
}

int printHelp(const CommandLine&, const std::string& program, Streams s)
{
    return print(s.out, helpText(program)) ? 0 : 1;
}

int printVersion(const CommandLine&, const std::string&, Streams s)
{
    return print(s.out, versionText() + "\n") ? 0 : 1;
}

int refuse(const CommandLine& command, const std::string& program, Streams s)
{
    print(s.err, program + ": " + command.error + "\n" + usageLine(program) + "\n");
    return 2;
}

int exportHistory(const CommandLine& command, const std::string&, Streams s)
{
    if (!s.out)
        return 1;
    WinLedgerFile file(WinLedgerFile::defaultPath(RegistrySettingsStore::applicationName()));
    return runHistoryExport(HistoryRequest{command.json, command.allPeriods}, file, s.out, s.err ? s.err : s.out);
}

// What the running window published, else the registry's figures after the
// rollover a start would make, which this never saves.
PanelFile::Read factsNow(const std::string& decimal, long* sequence)
{
    if (std::optional<PanelFile::Read> shown = PanelMapping::fromRunningWindow(sequence))
        return *std::move(shown);
    RegistrySettingsStore store;
    WinClock clock;
    PanelFile::Read stored;
    stored.status = storedPanelStatus(store, clock, decimal);
    return stored;
}

// With --watch each line a moment this long after the second it tells, so
// that a session's end, which the window publishes a little after its tick,
// is read before a second the session never had.
constexpr std::uint32_t LagMs = 300;

// With --watch: while a session runs, a line at each of its seconds worked out
// from the figures read last, and the section looked at again only when its
// count moves; otherwise a look each second at the count, or, with no window,
// at the registry, which a save with no window changes.
int printStatus(const CommandLine& command, const std::string&, Streams s)
{
    const std::string decimal = userDecimalSeparator();
    const auto line = [&](const PanelStatus& status) {
        return (command.json ? PanelRule::json(status) : PanelRule::text(status)) + "\n";
    };
    WinClock clock;
    if (!command.watch) {
        const PanelStatus status = factsNow(decimal, nullptr).at(clock.tickCount(), clock.today());
        return print(s.out, line(status)) ? PanelRule::exitCode(status) : 1;
    }
    std::string last;
    long sequence = -1;
    PanelFile::Read facts = factsNow(decimal, &sequence);
    CalendarDate today = clock.today();
    std::uint32_t dateAt = clock.tickCount();
    for (;;) {
        const std::uint32_t now = clock.tickCount() - LagMs;
        const std::string text = line(facts.at(now, today));
        if (text != last) {
            if (!print(s.out, text))
                return 1; // nobody reads any more
            last = text;
        }
        Sleep(facts.session ? facts.session->msToNextSecond(now) : 1000);
        if (clock.tickCount() - dateAt >= 60000) {
            dateAt = clock.tickCount();
            today = clock.today();
        }
        const std::optional<long> count = PanelMapping::sequence();
        if (!count || *count != sequence)
            facts = factsNow(decimal, &sequence);
    }
}

// The running window counts the hours at once; with none, the registry
// takes them while this holds the instance mutex, so no window starts on
// the figures halfway.
int addTime(const CommandLine& command, const std::string& program, Streams s)
{
    const std::string decimal = userDecimalSeparator();
    const auto seconds = AddedTime::secondsOfHours(command.hours, decimal);
    const auto refused = [&](const AddedTime::Outcome& o) {
        print(s.err, program + ": " + AddedTime::refusal(o, command.hours, decimal) + "\n");
        return 2;
    };
    if (!seconds || *seconds == 0)
        return refused(AddedTime::add(0, 0, seconds));
    const HANDLE mutex = CreateMutexW(nullptr, FALSE, instanceMutexName().c_str());
    const bool running = mutex && GetLastError() == ERROR_ALREADY_EXISTS;
    WinClock clock;
    int code = 0;
    if (running) {
        const auto answer = AddTimeDoor::ask(*seconds);
        if (!answer) {
            print(s.err, program + ": "
                             + UserText::usage(QT_TRANSLATE_NOOP(
                                 "Usage", "The running Vadizi window did not answer, so no time was added."))
                             + "\n");
            code = 1;
        } else if (answer->refusal != AddedTime::Refusal::None) {
            code = refused(*answer);
        } else {
            const auto shown = PanelMapping::fromRunningWindow();
            code = shown && print(s.out, PanelRule::text(shown->at(clock.tickCount(), clock.today())) + "\n") ? 0 : 1;
        }
    } else {
        RegistrySettingsStore store;
        const StoredAddition added = addToStore(store, clock, decimal, seconds);
        if (!added.trouble.empty())
            print(s.err, program + ": " + added.trouble + "\n");
        if (added.outcome.refusal != AddedTime::Refusal::None)
            code = refused(added.outcome);
        else
            code = added.stored && print(s.out, PanelRule::text(added.status) + "\n") ? 0 : 1;
    }
    if (mutex)
        CloseHandle(mutex);
    return code;
}

using ModeRun = int (*)(const CommandLine&, const std::string& program, Streams);
struct ModeEntry {
    CommandLine::Mode mode;
    ModeRun run;
};
// The Linux program's table, but for the window, which WinMain starts itself.
constexpr ModeEntry Modes[] = {
    {CommandLine::Mode::Help, printHelp},
    {CommandLine::Mode::Version, printVersion},
    {CommandLine::Mode::Status, printStatus},
    {CommandLine::Mode::History, exportHistory},
    {CommandLine::Mode::AddTime, addTime},
    {CommandLine::Mode::Error, refuse},
};

} // namespace

std::optional<int> runCommandLine()
{
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> args;
    for (int i = 0; wide && i < count; ++i)
        args.push_back(utf8Text(wide[i]));
    if (wide)
        LocalFree(wide);
    const std::string path = args.empty() ? "vadizi.exe" : args.front();
    const std::string program = path.substr(path.find_last_of("\\/") + 1);
    if (!args.empty())
        args.erase(args.begin());

    CommandLine command = parseCommandLine(args);
    if (command.mode == CommandLine::Mode::Window) {
        if (args.empty())
            return std::nullopt;
        // The Linux toolkit's own options mean nothing to the Win32 window.
        command.mode = CommandLine::Mode::Error;
        command.error = "unknown option " + args.front();
    }
    Streams s{standardStream(STD_OUTPUT_HANDLE), standardStream(STD_ERROR_HANDLE)};
    if (!s.err)
        s.err = s.out;
    for (const ModeEntry& entry : Modes)
        if (entry.mode == command.mode)
            return entry.run(command, program, s);
    return refuse(command, program, s);
}
