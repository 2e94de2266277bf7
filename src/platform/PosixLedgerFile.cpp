#include "PosixLedgerFile.h"

#include "UserText.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <string_view>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// `what` is a catalogue text: %1 the path, %2 the system's own words for the error.
std::string failure(const char* what, const std::string& path)
{
    const std::string why = std::strerror(errno);
    return UserText::args(UserText::translated("LedgerFile", what), {path, why});
}

// "/a/b" gives "/a", "/a" gives "/" and a bare "a" gives ".", so the result is never empty and can
// always be opened as a folder.
std::string folderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash == 0 ? 1 : slash);
}

// Makes the folder and those above it, for the user alone.
bool makeFolders(const std::string& folder)
{
    // Starting at 1 skips the leading slash, which would otherwise give an empty name. "/home/u"
    // makes "/home" and then "/home/u"; a part that exists already is passed over and keeps its
    // mode.
    for (std::size_t at = 1; at <= folder.size(); ++at) {
        if (at != folder.size() && folder[at] != '/')
            continue;
        const std::string part = folder.substr(0, at);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
    }
    return true;
}

// A rename or a new file lasts only once its folder is on the disk too.
void syncFolder(const std::string& path)
{
    const int fd = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// One write may take only part of the text, so the rest is offered again until nothing is left. On
// false, errno holds the cause for failure(), and part of the text may already be in the file.
bool writeAll(int fd, std::string_view text)
{
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A write of zero bytes sets no errno, so one is supplied for the message.
            if (n == 0)
                errno = ENOSPC;
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

} // namespace

std::string PosixLedgerFile::defaultPath(const std::string& name)
{
    const std::string tail = "/" + (name.empty() ? std::string("vadizi") : name) + "/history.csv";
    const char* state = std::getenv("XDG_STATE_HOME");
    if (state && state[0] == '/')
        return std::string(state) + tail;
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/')
        return std::string(home) + "/.local/state" + tail;
    return {};
}

LedgerFile::Read PosixLedgerFile::readAll(std::string& text, std::size_t limit, std::string& error)
{
    return readFrom(0, text, limit, error);
}

LedgerFile::Read PosixLedgerFile::readFrom(std::size_t offset, std::string& text, std::size_t limit, std::string& error)
{
    text.clear();
    // Non-blocking, so that a pipe put in the file's place cannot hold the program.
    const int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT)
            return Read::Missing;
        // A lease another program holds, as a file-sync service takes one: gone in a moment.
        const bool busy = errno == EWOULDBLOCK || errno == EAGAIN;
        error = failure(QT_TRANSLATE_NOOP("LedgerFile", "cannot open %1: %2"), path_);
        return busy ? Read::Busy : Read::Failed;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = UserText::arg(UserText::translated("LedgerFile", QT_TRANSLATE_NOOP("LedgerFile", "%1 is no plain file")), path_);
        ::close(fd);
        return Read::Failed;
    }
    if (static_cast<unsigned long long>(st.st_size) > limit) {
        error = UserText::args(UserText::translated("LedgerFile", QT_TRANSLATE_NOOP("LedgerFile", "%1 is larger than %2 bytes")),
                               {path_, std::to_string(limit)});
        ::close(fd);
        return Read::Failed;
    }
    if (static_cast<unsigned long long>(st.st_size) < offset) {
        error = path_ + " is shorter than it was";
        ::close(fd);
        return Read::Failed;
    }
    text.resize(static_cast<std::size_t>(st.st_size) - offset);
    std::size_t got = 0;
    while (got < text.size()) {
        const ssize_t n = ::pread(fd, text.data() + got, text.size() - got, static_cast<off_t>(offset + got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            error = failure(QT_TRANSLATE_NOOP("LedgerFile", "cannot read %1: %2"), path_);
            ::close(fd);
            text.clear();
            return Read::Failed;
        }
        if (n == 0)
            break; // shrank while read: what there is
        got += static_cast<std::size_t>(n);
    }
    text.resize(got);
    ::close(fd);
    return Read::Ok;
}

bool PosixLedgerFile::append(std::string_view lines, std::string_view header, std::string& error)
{
    if (!makeFolders(folderOf(path_))) {
        error = failure(QT_TRANSLATE_NOOP("LedgerFile", "cannot make the folder of %1: %2"), path_);
        return false;
    }
    const int fd = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0600);
    if (fd < 0) {
        error = failure(QT_TRANSLATE_NOOP("LedgerFile", "cannot open %1: %2"), path_);
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = UserText::arg(UserText::translated("LedgerFile", QT_TRANSLATE_NOOP("LedgerFile", "%1 is no plain file")), path_);
        ::close(fd);
        return false;
    }
    const bool fresh = st.st_size == 0;
    bool ok = (!fresh || writeAll(fd, header)) && writeAll(fd, lines) && ::fsync(fd) == 0;
    if (!ok) {
        error = failure(QT_TRANSLATE_NOOP("LedgerFile", "cannot write %1: %2"), path_);
        // Whatever of the lines went in is taken back: a line cut short would
        // make the whole file unreadable.
        if (::ftruncate(fd, st.st_size) == 0)
            ::fsync(fd);
    }
    ::close(fd);
    if (ok && fresh)
        syncFolder(path_);
    if (ok)
        began_ = fresh;
    return ok;
}

bool PosixLedgerFile::replace(std::string_view text, std::string& error)
{
    if (!makeFolders(folderOf(path_))) {
        error = failure(QT_TRANSLATE_NOOP("LedgerFile", "cannot make the folder of %1: %2"), path_);
        return false;
    }
    const std::string temp = path_ + ".new";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0600);
    if (fd < 0) {
        error = failure(QT_TRANSLATE_NOOP("LedgerFile", "cannot open %1: %2"), temp);
        return false;
    }
    const bool written = writeAll(fd, text) && ::fsync(fd) == 0;
    if (!written)
        error = failure(QT_TRANSLATE_NOOP("LedgerFile", "cannot write %1: %2"), temp);
    ::close(fd);
    if (!written || ::rename(temp.c_str(), path_.c_str()) != 0) {
        if (written)
            error = failure(QT_TRANSLATE_NOOP("LedgerFile", "cannot rename over %1: %2"), path_);
        ::unlink(temp.c_str());
        return false;
    }
    syncFolder(path_);
    return true;
}

std::string PosixLedgerFile::setAside(std::string& error)
{
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    ::localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    // Never over another file set aside: a second name in the same second.
    for (int n = 0; n < 100; ++n) {
        std::string aside = path_ + ".broken-" + stamp;
        if (n > 0)
            aside.append("-").append(std::to_string(n));
        struct stat st {};
        if (::lstat(aside.c_str(), &st) == 0)
            continue;
        if (::rename(path_.c_str(), aside.c_str()) == 0) {
            syncFolder(path_);
            return aside;
        }
        error = failure(QT_TRANSLATE_NOOP("LedgerFile", "cannot rename %1: %2"), path_);
        return {};
    }
    error = UserText::arg(UserText::translated("LedgerFile", QT_TRANSLATE_NOOP("LedgerFile", "too many files set aside beside %1")), path_);
    return {};
}

std::string PosixLedgerClock::localTime()
{
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    ::localtime_r(&now, &local);
    char text[40];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S%z", &local);
    // strftime's offset is +HHMM; the rows have +HH:MM.
    const std::string_view written(text);
    // 19 characters of date and time plus 5 of offset make 24. The cut at 22 falls between the
    // offset's hours and minutes, so "+0100" becomes "+01:00"; text of another length is returned
    // as it is.
    if (written.size() != 24)
        return std::string(written);
    return std::string(written.substr(0, 22)).append(":").append(written.substr(22));
}
