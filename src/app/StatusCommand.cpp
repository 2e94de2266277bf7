#include "StatusCommand.h"

#include "CommandLine.h"
#include "PanelChannel.h"
#include "PanelStatus.h"
#include "QtSettingsStore.h"
#include "QuietMode.h"
#include "SystemClock.h"

#include <QCoreApplication>
#include <QFile>
#include <QLocale>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class StatusReader {
public:
    explicit StatusReader(bool json) : json_(json), decimal_(QLocale::system().decimalPoint().toStdString()) {}

    // What the running window published, else the store's figures as a start would show them.
    PanelFile::Read facts()
    {
        if (auto shown = PanelChannel::fromRunningWindow())
            return *std::move(shown);
        PanelFile::Read stored;
        stored.status = storedPanelStatus(store_, clock_, decimal_);
        return stored;
    }

    PanelStatus at(const PanelFile::Read& facts, CalendarDate today) { return facts.at(clock_.tickCount(), today); }
    std::uint32_t tickCount() { return clock_.tickCount(); }
    CalendarDate today() { return clock_.today(); }

    std::string line(const PanelStatus& s) const { return json_ ? PanelRule::json(s) : PanelRule::text(s); }

private:
    bool json_;
    std::string decimal_;
    QtSettingsStore store_;
    SystemClock clock_;
};

bool print(const std::string& line)
{
    return std::fputs((line + "\n").c_str(), stdout) >= 0 && std::fflush(stdout) == 0;
}

// A new line for each change: the runtime folder tells of each text a window
// publishes, of its going, and of a killed window's lock let go; the
// settings file tells of a save made with no window to publish it; the date
// moves the forecast on. While a session runs, the line of each of its
// seconds is worked out from the facts read last, with no read of any file.
//
// Each line is the one of a moment `LagMs` ago, and the wake-up comes as
// long after each second: the window learns of a session's end at a tick and
// publishes it a little later, and a line for a second the session never had
// would be told and then taken back.
constexpr std::uint32_t LagMs = 300;
// Reads coalesced, so that the steps of one replacement are one read.
constexpr std::int32_t ReadGapMs = 100;
constexpr std::int32_t DateCheckMs = 60 * 1000;

// One poll for everything, and no thread or event loop beside it: a second
// of a session costs a wake-up and a write, as a caption change costs an X
// request. Standard output is polled for nothing but its far end's going,
// so that a panel that exits or reloads takes its `--watch` with it at once.
class Watch {
public:
    explicit Watch(StatusReader& reader)
        : reader_(reader), folder_(QFile::encodeName(PanelChannel::runtimeFolder())),
          notify_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        const QByteArray store = QFile::encodeName(QtSettingsStore::location());
        const auto slash = store.lastIndexOf('/');
        storeFolder_ = store.left(slash < 0 ? 0 : slash);
        storeName_ = store.mid(slash + 1);
        const auto folderSlash = folder_.lastIndexOf('/');
        if (folderSlash > 0) {
            parent_ = folder_.left(folderSlash);
            folderName_ = folder_.mid(folderSlash + 1);
        }
        follow();
    }
    ~Watch()
    {
        if (notify_ >= 0)
            ::close(notify_);
    }
    Watch(const Watch&) = delete;
    Watch& operator=(const Watch&) = delete;

    // Ends with 1 once nobody reads any more; runs as long as somebody does.
    int run()
    {
        std::uint32_t readDue = reader_.tickCount();
        bool readPending = true;
        std::uint32_t dateDue = readDue + DateCheckMs;
        std::optional<std::uint32_t> lineDue;
        for (;;) {
            const std::uint32_t now = reader_.tickCount();
            if (readPending && due(readDue, now)) {
                readPending = false;
                readAt_ = now;
                facts_ = reader_.facts();
                today_ = reader_.today();
                lineDue = now;
            }
            if (due(dateDue, now)) {
                dateDue = now + DateCheckMs;
                follow();
                readPending = true;
                readDue = now;
                continue;
            }
            if (lineDue && due(*lineDue, now)) {
                // Unwatched, the runtime folder tells of no session's end:
                // each second is read, not worked out from facts that may
                // no longer hold.
                if (folderWatch_ < 0 && facts_.session) {
                    facts_ = reader_.facts();
                    today_ = reader_.today();
                }
                lineDue = show();
                if (!writing_)
                    return 1;
            }

            std::int32_t wait = until(dateDue, now);
            if (readPending)
                wait = std::min(wait, until(readDue, now));
            if (lineDue)
                wait = std::min(wait, until(*lineDue, now));
            pollfd fds[2] = {{STDOUT_FILENO, 0, 0}, {notify_, POLLIN, 0}};
            const int n = ::poll(fds, notify_ >= 0 ? 2 : 1, wait);
            if (n < 0 && errno != EINTR)
                return 1;
            if (n <= 0)
                continue;
            if (fds[0].revents & (POLLERR | POLLHUP | POLLNVAL))
                return 1;
            if (fds[1].revents && heard() && !readPending) {
                // A change right after a read waits out the gap, so that the
                // steps of one replacement are read as one.
                readPending = true;
                const std::uint32_t at = reader_.tickCount();
                const auto since = static_cast<std::int32_t>(at - readAt_);
                readDue = since >= ReadGapMs ? at : readAt_ + ReadGapMs;
            }
        }
    }

private:
    static bool due(std::uint32_t at, std::uint32_t now) { return static_cast<std::int32_t>(now - at) >= 0; }
    static std::int32_t until(std::uint32_t at, std::uint32_t now)
    {
        const auto left = static_cast<std::int32_t>(at - now);
        return left > 0 ? left : 0;
    }

    // The folders are watched, not the files: an atomic save replaces the
    // file, and a watch on it would go with the old one. Either folder may
    // be made later, so a missing one is looked for again at each date check;
    // the runtime folder (removed at a log-out, made again at the next
    // log-in) also as soon as its parent tells of it, for a folder removed
    // while something holds it open tells nothing of its own going.
    void follow()
    {
        if (notify_ < 0)
            return;
        constexpr std::uint32_t changes = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_MODIFY
                                          | IN_CLOSE_WRITE | IN_DELETE_SELF | IN_MOVE_SELF;
        const auto watchFolder = [&] {
            if (folderWatch_ >= 0 || folder_.isEmpty())
                return;
            folderWatch_ = ::inotify_add_watch(notify_, folder_.constData(), changes | IN_ONLYDIR);
            struct stat st {};
            folderInode_ = folderWatch_ >= 0 && ::stat(folder_.constData(), &st) == 0 ? st.st_ino : 0;
        };
        // The parent first: a folder made between the two is then told.
        if (parentWatch_ < 0 && !parent_.isEmpty())
            parentWatch_ = ::inotify_add_watch(notify_, parent_.constData(),
                                               IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_ONLYDIR);
        watchFolder();
        if (storeWatch_ < 0 && !storeFolder_.isEmpty())
            storeWatch_ = storeFolder_ == folder_ ? folderWatch_ : ::inotify_add_watch(notify_, storeFolder_.constData(), changes);
    }

    // Reads the events away; true when one may change the line. In the
    // runtime folder anything may (a window that is killed lets go of its
    // lock there, which closes a file opened for writing); in the settings
    // folder only the store itself does, not the history beside it.
    bool heard()
    {
        bool news = false;
        alignas(inotify_event) char buffer[4096];
        for (;;) {
            const ssize_t got = ::read(notify_, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                return news;
            for (ssize_t at = 0; at + static_cast<ssize_t>(sizeof(inotify_event)) <= got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
                if (event->mask & (IN_IGNORED | IN_DELETE_SELF | IN_MOVE_SELF)) {
                    // The folder went: watched again once there is one.
                    if (event->wd == folderWatch_)
                        folderWatch_ = -1;
                    if (event->wd == storeWatch_)
                        storeWatch_ = -1;
                    if (event->wd == parentWatch_)
                        parentWatch_ = -1;
                    news = true;
                    continue;
                }
                if (event->wd == parentWatch_) {
                    if (event->len > 0 && folderName_ == event->name)
                        news = true;
                    continue;
                }
                if (event->mask & IN_Q_OVERFLOW)
                    news = true;
                else if (event->wd == folderWatch_)
                    news = true;
                else if (event->wd == storeWatch_ && event->len > 0 && storeName_ == event->name)
                    news = true;
            }
            // A folder removed while something still holds it open tells of
            // its files' going, not of its own: the name is looked at.
            if (folderWatch_ >= 0 && news && !sameFolder()) {
                if (storeWatch_ == folderWatch_)
                    storeWatch_ = -1;
                ::inotify_rm_watch(notify_, folderWatch_);
                folderWatch_ = -1;
            }
            // Watched again at once where it came back.
            if (folderWatch_ < 0 || storeWatch_ < 0)
                follow();
        }
    }

    bool sameFolder() const
    {
        struct stat st {};
        return ::stat(folder_.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_ino == folderInode_;
    }

    // Writes the line if it changed; the moment of the next one while a
    // session runs, none otherwise.
    std::optional<std::uint32_t> show()
    {
        const std::uint32_t tick = reader_.tickCount();
        const std::uint32_t now = tick - LagMs;
        const std::string line = reader_.line(facts_.at(now, today_));
        if (line != last_) {
            last_ = line;
            if (!print(line)) {
                writing_ = false;
                return std::nullopt;
            }
        }
        if (!facts_.session)
            return std::nullopt;
        return tick + facts_.session->msToNextSecond(now);
    }

    StatusReader& reader_;
    QByteArray folder_;
    QByteArray storeFolder_;
    QByteArray storeName_;
    int notify_;
    int folderWatch_ = -1;
    int storeWatch_ = -1;
    ino_t folderInode_ = 0;
    int parentWatch_ = -1; // tells of the runtime folder's going and coming
    QByteArray parent_;
    QByteArray folderName_;
    std::uint32_t readAt_ = 0;
    PanelFile::Read facts_;
    CalendarDate today_{};
    std::string last_;
    bool writing_ = true;
};

} // namespace

int runStatusCommand(const CommandLine& command, int argc, char* argv[])
{
    // Run with standard output closed, a line would go into whatever the
    // process opened next in its place.
    if (::fcntl(STDOUT_FILENO, F_GETFL) == -1)
        return 1;
    quietQtMessages();
    QCoreApplication app(argc, argv);
    const QString name = QtSettingsStore::applicationName();
    QCoreApplication::setApplicationName(name);
    QCoreApplication::setOrganizationName(name);

    StatusReader reader(command.json);
    if (!command.watch) {
        const PanelStatus status = reader.at(reader.facts(), reader.today());
        if (!print(reader.line(status)))
            return 1;
        return PanelRule::exitCode(status);
    }
    Watch watch(reader);
    return watch.run();
}
