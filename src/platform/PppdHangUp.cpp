#include "PppdHangUp.h"

#include "PosixRead.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <memory>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <net/if.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Pid files and /proc entries are a few bytes; anything longer is not theirs.
constexpr std::size_t MostRead = 256;
// Bounds on what is walked, so a crowded /run or a process with many files
// costs a bounded time.
constexpr int MostEntries = 4096;

// Closes its descriptor on every way out of a function. Copying is barred because two owners would
// close the same number twice, perhaps after it had been reused.
struct Fd {
    int fd;
    explicit Fd(int f) : fd(f) {}
    ~Fd()
    {
        if (fd >= 0)
            ::close(fd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
};

// unique_ptr doesn't call its deleter for null, so a failed opendir needs no check here.
struct DirCloser {
    void operator()(DIR* d) const { ::closedir(d); }
};

// At most MostRead bytes of a file; `stat` receives its status where asked.
std::optional<std::string> readSmall(const std::string& path, struct stat* status = nullptr)
{
    const Fd f(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
    if (f.fd < 0)
        return std::nullopt;
    if (status && ::fstat(f.fd, status) != 0)
        return std::nullopt;
    std::string text(MostRead + 1, '\0');
    const std::optional<std::size_t> count = readUpTo(f.fd, text.data(), text.size());
    if (!count)
        return std::nullopt;
    const std::size_t got = *count;
    if (got > MostRead)
        return std::nullopt;
    text.resize(got);
    return text;
}

// "1234\nppp0\n" gives two entries: a final newline adds no empty one, and a last line without a
// newline still counts. Empty text gives an empty list.
std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> out;
    std::size_t from = 0;
    while (from < text.size()) {
        const std::size_t end = std::min(text.find('\n', from), text.size());
        out.push_back(text.substr(from, end - from));
        from = end + 1;
    }
    return out;
}

// Accepts digits with spaces around them or a carriage return after them, so " 1234\r" gives 1234.
// A sign, a letter or an empty line gives nothing.
std::optional<pid_t> pidText(const std::string& line)
{
    std::string digits = line;
    while (!digits.empty() && (digits.back() == ' ' || digits.back() == '\r'))
        digits.pop_back();
    while (!digits.empty() && digits.front() == ' ')
        digits.erase(digits.begin());
    // Nine digits at most keep the value below 2^31, so stol cannot throw and the cast to pid_t
    // loses nothing.
    if (digits.empty() || digits.size() > 9
        || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    const long value = std::stol(digits);
    // 0 and 1 are never a dialer: a signal to them means a process group or init.
    if (value <= 1)
        return std::nullopt;
    return static_cast<pid_t>(value);
}

// The name becomes part of a path under the run folder, so a slash or a dot name must not get
// through. IFNAMSIZ counts the closing zero, hence the strict comparison.
bool safeName(const std::string& interface)
{
    return !interface.empty() && interface.size() < IFNAMSIZ && interface.find('/') == std::string::npos
           && interface != "." && interface != "..";
}

// A link name pppd puts in a file name of its own: ppp-<name>.pid.
bool safeLinkName(const std::string& name)
{
    return !name.empty() && name.size() < MostRead && name.find('/') == std::string::npos && name.find('\0') == std::string::npos
           && name != "." && name != "..";
}

bool isLinkNameFile(const std::string& name)
{
    return name.size() > 8 && name.compare(0, 4, "ppp-") == 0 && name.compare(name.size() - 4, 4, ".pid") == 0;
}

} // namespace

PppdHangUp::PppdHangUp() : places_() {}

// A file that cannot be read, is empty or names another interface gives nothing and leaves `why`
// alone, as it says nothing about this link. The other refusals set `why`, replacing any earlier
// reason.
std::optional<pid_t> PppdHangUp::pidFrom(const std::string& file, const std::string& interface, bool nameInFile,
                                         std::string& why) const
{
    struct stat status {};
    const auto text = readSmall(file, &status);
    if (!text)
        return std::nullopt;
    // Only root or this user could have written it: a file anyone may write
    // names whatever process its writer likes.
    if (!S_ISREG(status.st_mode) || (status.st_uid != 0 && status.st_uid != ::geteuid())
        || (status.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        why = file + " is not a pid file of the system's";
        return std::nullopt;
    }
    const std::vector<std::string> got = lines(*text);
    if (got.empty())
        return std::nullopt;
    // A ppp-*.pid file holding "1234\nppp1" is passed over when ppp0 is asked for. For
    // <interface>.pid the file name already tells the link, so no second line is needed.
    if (nameInFile && (got.size() < 2 || got[1] != interface))
        return std::nullopt;
    const auto pid = pidText(got[0]);
    if (!pid) {
        why = file + " holds no pid";
        return std::nullopt;
    }
    if (!ownsLink(*pid, interface, why))
        return std::nullopt;
    return pid;
}

// The process must be named pppd and hold the link: /dev/ppp, through which
// pppd runs its unit, or a tun device attached to that very interface.
bool PppdHangUp::ownsLink(pid_t pid, const std::string& interface, std::string& why) const
{
    const std::string dir = places_.proc + "/" + std::to_string(pid);
    const auto comm = readSmall(dir + "/comm");
    if (!comm) {
        why = "pid " + std::to_string(pid) + " from its pid file runs no more";
        return false;
    }
    // The kernel ends comm with a newline; comparing the whole text keeps out longer names that
    // merely begin with pppd.
    if (*comm != "pppd\n") {
        why = "pid " + std::to_string(pid) + " from its pid file is no pppd";
        return false;
    }
    // Another user's pppd may be neither looked into nor signalled.
    struct stat owner {};
    if (::stat(dir.c_str(), &owner) == 0 && ::geteuid() != 0 && owner.st_uid != ::geteuid()) {
        why = "pppd (pid " + std::to_string(pid) + ") runs as another user, whom Vadizi may not signal";
        return false;
    }
    const std::unique_ptr<DIR, DirCloser> fds(::opendir((dir + "/fd").c_str()));
    if (!fds) {
        why = "the files of pppd (pid " + std::to_string(pid) + ") cannot be looked at: " + std::strerror(errno);
        return false;
    }
    int seen = 0;
    while (const dirent* e = ::readdir(fds.get())) {
        if (++seen > MostEntries)
            break;
        const std::string name = e->d_name;
        if (name == "." || name == "..")
            continue;
        // readlink adds no closing zero, so the string below is built from the returned length. A
        // longer target is cut at 63 bytes, which cannot make it equal to either short device
        // path.
        char target[64] = {};
        const ssize_t n = ::readlink((dir + "/fd/" + name).c_str(), target, sizeof target - 1);
        if (n <= 0)
            continue;
        const std::string path(target, static_cast<std::size_t>(n));
        if (path == "/dev/ppp")
            return true;
        if (path == "/dev/net/tun") {
            const auto info = readSmall(dir + "/fdinfo/" + name);
            // The tab before and the newline after the name make the match exact: looking for ppp1
            // must not find ppp10.
            if (info && info->find("iff:\t" + interface + "\n") != std::string::npos)
                return true;
        }
    }
    // Also reached when the walk stopped at MostEntries, so a link not found within the bound
    // counts as not held.
    why = "pppd (pid " + std::to_string(pid) + ") does not hold " + interface;
    return false;
}

std::optional<pid_t> PppdHangUp::owner(const std::string& interface, std::string& why,
                                       const std::vector<std::string>& linkNames) const
{
    if (!safeName(interface)) {
        why = "no interface";
        return std::nullopt;
    }
    if (const auto pid = pidFrom(places_.run + "/" + interface + ".pid", interface, false, why))
        return pid;
    // With the linkname option pppd names the file for the link and puts the
    // interface on its second line: a known name's file is opened by its
    // path, however crowded the folder; only the search for others is bounded.
    for (const std::string& linkName : linkNames)
        if (safeLinkName(linkName))
            if (const auto pid = pidFrom(places_.run + "/ppp-" + linkName + ".pid", interface, true, why))
                return pid;
    const std::unique_ptr<DIR, DirCloser> run(::opendir(places_.run.c_str()));
    if (!run)
        return std::nullopt;
    int seen = 0;
    while (const dirent* e = ::readdir(run.get())) {
        if (++seen > MostEntries)
            break;
        const std::string name = e->d_name;
        if (isLinkNameFile(name))
            if (const auto pid = pidFrom(places_.run + "/" + name, interface, true, why))
                return pid;
    }
    return std::nullopt;
}

std::vector<std::pair<std::string, std::string>> PppdHangUp::linkNames(const std::vector<std::string>& chosen) const
{
    std::vector<std::pair<std::string, std::string>> found;
    // The interface a pid file `name` names, where it is pppd's.
    const auto add = [&](const std::string& name) {
        if (std::any_of(found.begin(), found.end(), [&](const auto& f) { return "ppp-" + f.second + ".pid" == name; }))
            return;
        struct stat status {};
        const auto text = readSmall(places_.run + "/" + name, &status);
        if (!text || !S_ISREG(status.st_mode) || (status.st_uid != 0 && status.st_uid != ::geteuid())
            || (status.st_mode & (S_IWGRP | S_IWOTH)) != 0)
            return;
        const std::vector<std::string> got = lines(*text);
        if (got.size() >= 2 && safeName(got[1]))
            found.emplace_back(got[1], name.substr(4, name.size() - 8));
    };
    // A chosen name's file has a known path; only the others are searched
    // for, within bounds.
    for (const std::string& linkName : chosen)
        if (safeLinkName(linkName))
            add("ppp-" + linkName + ".pid");
    const std::unique_ptr<DIR, DirCloser> run(::opendir(places_.run.c_str()));
    if (!run)
        return found;
    int seen = 0;
    while (const dirent* e = ::readdir(run.get())) {
        if (++seen > MostEntries)
            break;
        const std::string name = e->d_name;
        if (isLinkNameFile(name))
            add(name);
    }
    return found;
}

LinkHangUp::Outcome PppdHangUp::hangUp(const std::string& interface, const std::vector<std::string>& linkNames) const
{
    std::string why;
    const auto pid = owner(interface, why, linkNames);
    if (!pid)
        return {false, "Vadizi cannot hang up " + interface + ": no pppd that owns it was found under " + places_.run
                           + (why.empty() ? std::string() : " (" + why + ")") + "."};
    if (::kill(*pid, SIGTERM) != 0)
        return {false, "Vadizi cannot hang up " + interface + ": pppd (pid " + std::to_string(*pid)
                           + ") may not be ended by this user (" + std::strerror(errno) + ")."};
    return {true, {}};
}
