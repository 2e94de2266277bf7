// Drives the project's Windows dial-up probe under Wine, against the stand-in
// service library beside the program, Wine's own library, or none at all.
//   vadizi_wintest standin | builtin | unavailable | oldloader | oldloader-none
// Prints one line per failed check and exits non-zero when there is any.

#include "ConnectionProbe.h"
#include "DialupService.h"
#include "RasDialupService.h"
#include "RasHangUp.h"
#include "StandInApi.h"
#include "SystemHangUp.h"
#include "SystemProbe.h"
#include "WinMessageDialog.h"

#include <windows.h>

#include <atomic>
#include <cstdio>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

using Listing = DialupService::Listing;

constexpr std::uint32_t Connected = 0x2000;
constexpr std::uint32_t Authenticating = 14;
constexpr std::uint32_t Disconnected = 0x2001;
constexpr std::uint32_t CannotOpenPhonebook = 621;

// The sizes the real service accepts from a build for this target.
constexpr std::uint32_t ConnectionSize = sizeof(void*) == 8 ? 416 : 412;
constexpr std::uint32_t OtherTargetsSize = ConnectionSize == 416 ? 412 : 416;
constexpr std::uint32_t StatusSize = 160;
// The room the service is expected to offer in its single listing call: 416 * 256 = 106496 bytes
// in a 64-bit build, 412 * 256 = 105472 in a 32-bit one.
constexpr std::uint32_t BufferRecords = 256;

const std::string Message = "Contact the system administrator";

// Only check() adds to it, and only on the main thread, so it needs no lock. It is never reset, so
// the exit code speaks for the whole run.
int failures = 0;

template <typename T>
    requires std::is_integral_v<T>
std::string show(T v)
{
    return std::to_string(v);
}
std::string show(const std::string& v) { return '"' + v + '"'; }
std::string show(Listing v)
{
    switch (v) {
    case Listing::Ok: return "Ok";
    case Listing::Failed: return "Failed";
    case Listing::Unavailable: return "Unavailable";
    }
    return "?";
}
std::string show(const std::vector<std::string>& v)
{
    std::string out = "{";
    for (const std::string& s : v)
        out += (out.size() > 1 ? ", \"" : "\"") + s + "\"";
    return out + "}";
}

std::string show(const std::vector<int>& v)
{
    std::string s = "{";
    for (int i : v)
        s += (s.size() > 1 ? "," : "") + std::to_string(i);
    return s + "}";
}

// Both values must have the same type T, which is why callers write 0u or std::string("Error"). A
// mismatch is counted and printed, and the run goes on to the next check.
template <typename T>
void check(const char* scene, const char* what, const T& got, const T& want)
{
    if (got == want)
        return;
    ++failures;
    std::printf("FAIL %s: %s is %s, want %s\n", scene, what, show(got).c_str(), show(want).c_str());
    // Output sent to a pipe or file is buffered, so without the flush a failure line would be lost
    // if the run were killed later.
    std::fflush(stdout);
}

// What the user saw of one message box.
struct Box {
    std::string title;
    std::string text;
    std::vector<int> buttons; // ids of the visible buttons
    bool stopIcon = false;
};

// Called by EnumChildWindows for each control of a box, with the Box to fill passed through the
// LPARAM. Returning TRUE keeps the enumeration going.
BOOL CALLBACK readControl(HWND control, LPARAM into)
{
    auto& box = *reinterpret_cast<Box*>(into);
    char kind[32] = {};
    GetClassNameA(control, kind, sizeof kind);
    if (lstrcmpiA(kind, "Button") == 0 && IsWindowVisible(control))
        box.buttons.push_back(GetDlgCtrlID(control));
    if (lstrcmpiA(kind, "Static") == 0) {
        // LoadIconA hands out a shared handle for a system icon, so comparing handles is enough. A
        // text control has no icon and gives null, which the first test keeps from matching a
        // failed load.
        const auto icon = reinterpret_cast<HICON>(SendMessageA(control, STM_GETICON, 0, 0));
        if (icon && icon == LoadIconA(nullptr, IDI_HAND))
            box.stopIcon = true;
    }
    return TRUE;
}

// The first message box of this process not yet answered.
HWND findOwnBox(const std::set<HWND>& answered)
{
    HWND at = nullptr;
    // With a null parent this walks the top-level windows, each search starting after the last
    // hit. "#32770" is the class of every standard dialog, so boxes of other programs turn up too
    // and are dropped by process id.
    while ((at = FindWindowExA(nullptr, at, "#32770", nullptr))) {
        DWORD process = 0;
        GetWindowThreadProcessId(at, &process);
        if (process == GetCurrentProcessId() && !answered.contains(at))
            return at;
    }
    return nullptr;
}

// Plays the user: reads each message box this process opens and presses OK,
// at once or, while held, once released (or after a long while, so that a
// fault cannot hang the run).
class BoxWatcher {
public:
    BoxWatcher()
        : thread_([this] { run(); })
    {
    }
    // Setting stop_ also ends a hold in progress. A box already found is still read and answered
    // before the thread ends, so the join does not wait out the hold limit.
    ~BoxWatcher()
    {
        stop_ = true;
        thread_.join();
    }

    // Applies to one box: run() clears the flag once it goes on to answer. Set it before the call
    // that opens the box, or the box may be answered first.
    void hold(bool on) { hold_ = on; }
    // Hands over the boxes seen since the last call and leaves the list empty, so each case checks
    // its own boxes only.
    std::vector<Box> take()
    {
        const std::lock_guard lock(mutex_);
        return std::exchange(boxes_, {});
    }

private:
    static constexpr ULONGLONG HoldLimitMs = 20000;

    void run()
    {
        // An answered box may stay open a while: one opened inside its loop
        // has to close first.
        std::set<HWND> answered;
        while (!stop_) {
            // Windows may give a new window the handle of a destroyed one. Dropping dead handles
            // keeps a new box from being taken for one already answered.
            std::erase_if(answered, [](HWND box) { return !IsWindow(box); });
            const HWND box = findOwnBox(answered);
            // A box exists before it is shown, and until then IsWindowVisible is false for its
            // buttons as well, so reading it early would find none.
            if (!box || !IsWindowVisible(box)) {
                Sleep(5);
                continue;
            }
            const ULONGLONG since = GetTickCount64();
            // Ends on release, on stop, or after 20000 ms, whichever comes first.
            while (hold_ && !stop_ && GetTickCount64() - since < HoldLimitMs)
                Sleep(5);
            hold_ = false;
            Box seen;
            char title[64] = {};
            // The box belongs to another thread, so this read is a message which that thread's
            // message loop has to answer. The open box runs such a loop.
            GetWindowTextA(box, title, sizeof title);
            seen.title = title;
            char text[256] = {};
            GetDlgItemTextA(box, 0xFFFF, text, sizeof text); // the message's own control
            seen.text = text;
            EnumChildWindows(box, readControl, reinterpret_cast<LPARAM>(&seen));
            {
                // Stored before OK is posted: once the call that opened the box returns, take() is
                // certain to find it.
                const std::lock_guard lock(mutex_);
                boxes_.push_back(std::move(seen));
            }
            // Posted and not sent, so the watcher does not wait for the box to act on it. IDOK
            // with a zero high word is what a click on OK delivers.
            PostMessageA(box, WM_COMMAND, IDOK, 0);
            answered.insert(box);
        }
    }

    // stop_ and hold_ are used by both threads without a lock, hence atomic; boxes_ is touched
    // only under mutex_.
    std::atomic<bool> stop_{false};
    std::atomic<bool> hold_{false};
    std::mutex mutex_;
    std::vector<Box> boxes_;
    // Declared last, because members are built in order and run() uses all those above as soon as
    // the thread starts.
    std::thread thread_;
};

// Counts the messages the probe asks for, and shows them for real.
struct CountingDialog : MessageDialog {
    WinMessageDialog real;
    int shown = 0;
    void show(const std::string& text, const std::string& title, int style) override
    {
        // Counted before the box opens, since real.show() blocks until it is closed and the probe
        // can be asked again meanwhile.
        ++shown;
        real.show(text, title, style);
    }
};

// Compares the messages asked for through the dialog with the boxes really on screen. A box opened
// by any other route would make the second count the larger one.
void checkBoxes(const char* scene, const std::vector<Box>& boxes, int dialogShown, int want)
{
    check(scene, "messages asked for", dialogShown, want);
    check(scene, "message boxes seen", static_cast<int>(boxes.size()), want);
    for (const Box& box : boxes) {
        check(scene, "message title", box.title, std::string("Error"));
        check(scene, "message text", box.text, Message);
        check(scene, "buttons", box.buttons, std::vector<int>{IDOK});
        check(scene, "stop icon", box.stopIcon, true);
    }
}

template <typename Fn>
Fn entry(HMODULE library, const char* name)
{
    // The step through a plain function pointer type avoids the compiler's warning about casting
    // between unlike function types. A name the library does not export gives null.
    return reinterpret_cast<Fn>(reinterpret_cast<void (*)()>(GetProcAddress(library, name)));
}

// A timer that fires inside the message box's own message loop and asks the
// probe again there, as the window's one-second tick would.
struct NestedCall {
    ConnectionProbe* probe = nullptr;
    BoxWatcher* watcher = nullptr;
    int calls = 0;
    std::int16_t answer = 1;
} nested;

// A timer procedure gets no pointer of the caller's, so it works through the global nested. It
// releases the held box only after asking the probe, so the message is still open during that call
// unless the hold limit has passed.
void CALLBACK nestedTick(HWND, UINT, UINT_PTR timer, DWORD)
{
    // Stopped first: if ChkOnline ran a message loop of its own, the timer could fire again inside
    // it.
    KillTimer(nullptr, timer);
    ++nested.calls;
    nested.answer = nested.probe->ChkOnline();
    nested.watcher->hold(false);
}

// One scene to play and its expected results: listing and firstConnected come from a direct query,
// answer comes from the probe.
struct Case {
    const char* name;
    std::vector<std::uint32_t> states; // first listed first
    std::uint32_t failWith;
    std::uint32_t expectSize; // 0: the size for this target
    Listing listing;
    bool firstConnected;
    std::int16_t answer;
};

// Plays each case twice over, first to a service queried directly, to check what it passes to the
// library, then to the probe, to check its answer and its messages.
int runAgainstStandIn()
{
    // Loading a library already in the process returns the same module, so play and saw share
    // their data with the calls the service makes.
    const HMODULE library = LoadLibraryExA("rasapi32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    const auto play = entry<void(WINAPI*)(const StandInScene*)>(library, "StandInPlay");
    const auto saw = entry<void(WINAPI*)(StandInSeen*)>(library, "StandInSaw");
    if (!play || !saw) {
        std::printf("FAIL the stand-in library is not the one loaded\n");
        return 1;
    }

    // Order matters for the last case: it runs on the same probe straight after two failures and
    // shows that neither of them sticks.
    const Case cases[] = {
        {"noConnection", {}, 0, 0, Listing::Ok, false, ConnectionProbe::False},
        {"oneConnected", {Connected}, 0, 0, Listing::Ok, true, ConnectionProbe::True},
        {"oneAuthenticating", {Authenticating}, 0, 0, Listing::Ok, false, ConnectionProbe::False},
        {"firstOfTwoConnected", {Connected, Authenticating}, 0, 0, Listing::Ok, true, ConnectionProbe::True},
        {"onlySecondConnected", {Authenticating, Connected}, 0, 0, Listing::Ok, false, ConnectionProbe::False},
        {"oneDisconnected", {Disconnected}, 0, 0, Listing::Ok, false, ConnectionProbe::False},
        {"listingFails", {Connected}, CannotOpenPhonebook, 0, Listing::Failed, false, ConnectionProbe::False},
        {"serviceWantsOtherRecordSize", {Connected}, 0, OtherTargetsSize, Listing::Failed, false,
         ConnectionProbe::False},
        {"connectedAfterFailures", {Connected}, 0, 0, Listing::Ok, true, ConnectionProbe::True},
    };

    BoxWatcher watcher;
    CountingDialog dialog;
    // One probe for every case: each answer must be the service's state of the moment.
    const auto probe = makeSystemProbe(dialog);
    RasDialupService service;

    for (const Case& c : cases) {
        StandInScene scene{};
        // Nothing here guards the eight places in scene.states; the longest case uses two.
        for (std::size_t i = 0; i < c.states.size(); ++i)
            scene.states[i] = c.states[i];
        scene.count = static_cast<std::uint32_t>(c.states.size());
        scene.failWith = c.failWith;
        scene.expectSize = c.expectSize;
        play(&scene);

        // The call counts run on from case to case, so only the difference between before and
        // after tells what this query did. Both must be taken before the probe is asked, as it
        // calls the library too.
        StandInSeen before{};
        saw(&before);
        const DialupService::Answer answer = service.query();
        StandInSeen after{};
        saw(&after);
        check(c.name, "listing", answer.listing, c.listing);
        check(c.name, "first connected", answer.firstConnected, c.firstConnected);
        check(c.name, "record dwSize", after.enumSize, ConnectionSize);
        check(c.name, "byte count", after.enumBytes, ConnectionSize * BufferRecords);
        check(c.name, "count of connections given", after.enumCountIn, 0u);
        check(c.name, "non-zero bytes in the buffer", after.enumDirty, 0u);
        if (c.listing == Listing::Ok) {
            check(c.name, "state queries", after.statusCalls - before.statusCalls, 1u);
            check(c.name, "status dwSize", after.statusSize, StatusSize);
            check(c.name, "non-zero bytes in the status", after.statusDirty, 0u);
            // With nothing listed the state is still asked for once, with the handle of a zeroed
            // record: noConnection expects 0, oneConnected expects 0x5EED000000000010.
            check(c.name, "handle asked about", after.statusHandle,
                  c.states.empty() ? std::uint64_t{0} : standInHandle(0));
        } else {
            check(c.name, "state queries", after.statusCalls - before.statusCalls, 0u);
        }

        const bool fails = c.listing != Listing::Ok;
        // True for listingFails, whose failWith is 621. serviceWantsOtherRecordSize fails with
        // failWith 0, so its box is answered at once.
        const bool nest = fails && c.failWith != 0;
        const int shownBefore = dialog.shown;
        UINT_PTR timer = 0;
        if (nest) {
            // All set before ChkOnline, which does not return while its box is open. The timer
            // fires only when this thread dispatches messages, which the box's loop does.
            nested = {probe.get(), &watcher, 0, 1};
            watcher.hold(true);
            timer = SetTimer(nullptr, 0, 1, nestedTick);
        }
        check(c.name, "answer", probe->ChkOnline(), c.answer);
        if (nest) {
            // Cleans up in case the timer never fired, so that neither it nor the hold reaches the
            // next case. If nestedTick has already stopped it, this call merely fails.
            KillTimer(nullptr, timer);
            watcher.hold(false);
            check(c.name, "calls while the message was open", nested.calls, 1);
            check(c.name, "answer while the message was open", nested.answer, ConnectionProbe::False);
        }
        // One message per failing case, even when the probe was asked a second time while the box
        // was open.
        checkBoxes(c.name, watcher.take(), dialog.shown - shownBefore, fails ? 1 : 0);
    }
    return failures == 0 ? 0 : 1;
}

// Two phone-book entries by name: a list keeps only those it names, the first
// one kept decides, its name is the connection's, and the hang-up ends it.
int runChosenByName()
{
    const HMODULE library = LoadLibraryExA("rasapi32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    const auto play = entry<void(WINAPI*)(const StandInScene*)>(library, "StandInPlay");
    const auto saw = entry<void(WINAPI*)(StandInSeen*)>(library, "StandInSaw");
    if (!play || !saw) {
        std::printf("FAIL the stand-in library is not the one loaded\n");
        return 1;
    }
    struct Chosen {
        const char* name;
        std::vector<std::uint32_t> states; // of "Home DSL", then "Time SIM"
        std::vector<std::string> chosen;   // empty: no list
        bool listed;
        std::int16_t answer;
        int decides; // the record asked about; -1: none
    };
    const Chosen cases[] = {
        {"noListFirstDecides", {Connected, Authenticating}, {}, false, ConnectionProbe::True, 0},
        {"simChosenConnected", {Connected, Connected}, {"Time SIM"}, true, ConnectionProbe::True, 1},
        {"simChosenDialling", {Connected, Authenticating}, {"Time SIM"}, true, ConnectionProbe::False, 1},
        // The system names an entry in any case.
        {"simChosenInAnotherCase", {Connected, Connected}, {"time sim"}, true, ConnectionProbe::True, 1},
        {"dslChosenFirst", {Authenticating, Connected}, {"Time SIM", "Home DSL"}, true, ConnectionProbe::False, 0},
        {"namesNothingListed", {Connected, Connected}, {"Gone"}, true, ConnectionProbe::False, -1},
        {"listOfNoNames", {Connected, Connected}, {}, true, ConnectionProbe::False, -1},
    };
    CountingDialog dialog;
    const auto probe = makeSystemProbe(dialog);
    const auto hangUp = makeSystemHangUp(*probe);
    for (const Chosen& c : cases) {
        StandInScene scene{};
        for (std::size_t i = 0; i < c.states.size(); ++i)
            scene.states[i] = c.states[i];
        scene.count = static_cast<std::uint32_t>(c.states.size());
        std::snprintf(scene.names[0], sizeof scene.names[0], "Home DSL");
        std::snprintf(scene.names[1], sizeof scene.names[1], "Time SIM");
        play(&scene);
        probe->setChoice(c.listed ? ConnectionChoice(c.chosen) : ConnectionChoice());

        StandInSeen before{};
        saw(&before);
        check(c.name, "answer", probe->ChkOnline(), c.answer);
        StandInSeen after{};
        saw(&after);
        check(c.name, "state queries", after.statusCalls - before.statusCalls, c.decides < 0 ? 0u : 1u);
        if (c.decides >= 0)
            check(c.name, "handle asked about", after.statusHandle, standInHandle(static_cast<std::uint32_t>(c.decides)));
        check(c.name, "messages", dialog.shown, 0);
        if (c.answer == ConnectionProbe::True) {
            const std::string name = c.decides == 0 ? "Home DSL" : "Time SIM";
            check(c.name, "connection's name", probe->connectionName(), name);
            bool asked = false;
            hangUp->hangUp([&](const LinkHangUp::Outcome& o) { asked = o.asked; });
            saw(&after);
            check(c.name, "hung up", asked, true);
            check(c.name, "handle hung up", after.hangUpHandle, standInHandle(static_cast<std::uint32_t>(c.decides)));
        }
    }
    std::vector<std::string> named;
    for (const NamedConnection& n : probe->namedConnections())
        named.push_back(n.name + " (" + n.kind + ")");
    check("phoneBook", "entries offered", named,
          std::vector<std::string>{"Home DSL (phone-book entry)", "Time SIM (phone-book entry)"});
    return failures == 0 ? 0 : 1;
}

int runAgainstBuiltin()
{
    const char* scene = "winesOwnLibrary";
    const HMODULE library = LoadLibraryExA("rasapi32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    check(scene, "library loaded", library != nullptr, true);
    check(scene, "stand-in loaded instead", GetProcAddress(library, "StandInPlay") != nullptr, false);

    RasDialupService service;
    const DialupService::Answer answer = service.query();
    check(scene, "listing", answer.listing, Listing::Ok);
    check(scene, "first connected", answer.firstConnected, false);

    BoxWatcher watcher;
    CountingDialog dialog;
    const auto probe = makeSystemProbe(dialog);
    // Having no connection is a normal answer, so neither call may bring up a message.
    for (int call = 0; call < 2; ++call)
        check(scene, "answer", probe->ChkOnline(), ConnectionProbe::False);
    checkBoxes(scene, watcher.take(), dialog.shown, 0);
    return failures == 0 ? 0 : 1;
}

int runWithoutService()
{
    const char* scene = "serviceUnavailable";
    RasDialupService service;
    check(scene, "listing", service.query().listing, Listing::Unavailable);

    BoxWatcher watcher;
    CountingDialog dialog;
    const auto probe = makeSystemProbe(dialog);
    // Three calls on one probe may show one message in all, unlike failed listings, which show one
    // each time.
    for (int call = 0; call < 3; ++call)
        check(scene, "answer", probe->ChkOnline(), ConnectionProbe::False);
    checkBoxes(scene, watcher.take(), dialog.shown, 1);
    return failures == 0 ? 0 : 1;
}

// The loader of Vista, and of Windows 7 without its update: it refuses the
// system-folder flag as an unknown one. Every call is recorded.
struct LoaderCall {
    std::string file;
    unsigned long flags;
    bool operator==(const LoaderCall&) const = default;
};
// Global because oldLoader is a plain function with no object to record into.
std::vector<LoaderCall> loaderCalls;

std::string show(const LoaderCall& v) { return "\"" + v.file + "\" flags " + std::to_string(v.flags); }

// Records the call before deciding, so refused calls count as well. The error code matters:
// ERROR_INVALID_PARAMETER is what makes the service try again by full path.
void* oldLoader(const char* file, unsigned long flags)
{
    loaderCalls.push_back({file, flags});
    if (flags & LOAD_LIBRARY_SEARCH_SYSTEM32) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return LoadLibraryExA(file, nullptr, flags);
}

std::string systemFolder()
{
    // Comes without a trailing backslash, so the caller adds one. If the call fails, the zeroed
    // buffer gives an empty string.
    char folder[MAX_PATH] = {};
    GetSystemDirectoryA(folder, MAX_PATH);
    return folder;
}

// Under the old loader the service library still comes from the system
// folder, by its full path there: never by its bare name, which would find
// the one planted beside the program first.
int runUnderOldLoader(bool present)
{
    const char* scene = present ? "oldLoader" : "oldLoaderNoLibrary";
    // The load happens in the constructor: the recorded calls are checked before any query is
    // made.
    RasDialupService service(oldLoader);
    const std::string path = systemFolder() + "\\RasApi32.dll";
    // An empty LoaderCall stands in when no call was recorded, which fails the check instead of
    // reading past the end.
    check(scene, "first call", loaderCalls.empty() ? LoaderCall{} : loaderCalls.front(),
          LoaderCall{"RasApi32.dll", LOAD_LIBRARY_SEARCH_SYSTEM32});
    // With a full path, this flag has the library's own dependencies looked for from its folder
    // and not from the program's.
    check(scene, "call after the refusal", loaderCalls.size() < 2 ? LoaderCall{} : loaderCalls[1],
          LoaderCall{path, LOAD_WITH_ALTERED_SEARCH_PATH});
    check(scene, "calls", static_cast<int>(loaderCalls.size()), 2);
    check(scene, "listing", service.query().listing, present ? Listing::Ok : Listing::Unavailable);
    if (present) {
        const HMODULE loaded = GetModuleHandleA("rasapi32.dll");
        char file[MAX_PATH] = {};
        GetModuleFileNameA(loaded, file, MAX_PATH);
        // Paths are compared in lower case because Windows ignores case in them. CharLowerA
        // changes the text in place, and the temporary string lives until the check is done.
        check(scene, "library loaded from", std::string(CharLowerA(file)),
              std::string(CharLowerA(std::string(path).data())));
        check(scene, "stand-in beside the program loaded", GetProcAddress(loaded, "StandInPlay") != nullptr, false);
    }
    // A refusal for any other reason is no old loader: nothing more is tried.
    loaderCalls.clear();
    // Fails with ERROR_MOD_NOT_FOUND in place of ERROR_INVALID_PARAMETER, so one call is expected
    // here where oldLoader saw two.
    const auto missing = [](const char* file, unsigned long flags) -> void* {
        loaderCalls.push_back({file, flags});
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    };
    RasDialupService none(missing);
    check(scene, "calls for a library not there", static_cast<int>(loaderCalls.size()), 1);
    check(scene, "listing without it", none.query().listing, Listing::Unavailable);
    return failures == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    int rc = 2;
    if (mode == "standin")
        rc = runAgainstStandIn();
    else if (mode == "chosen")
        rc = runChosenByName();
    else if (mode == "builtin")
        rc = runAgainstBuiltin();
    else if (mode == "unavailable")
        rc = runWithoutService();
    else if (mode == "oldloader" || mode == "oldloader-none")
        rc = runUnderOldLoader(mode == "oldloader");
    else
        std::printf("usage: vadizi_wintest standin|builtin|unavailable|oldloader|oldloader-none\n");
    if (rc == 0)
        std::printf("PASS %s\n", mode.c_str());
    return rc;
}
