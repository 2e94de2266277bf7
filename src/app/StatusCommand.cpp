#include "StatusCommand.h"

#include "CommandLine.h"
#include "OutputWatch.h"
#include "PanelChannel.h"
#include "PanelStatus.h"
#include "QtSettingsStore.h"
#include "QuietMode.h"
#include "SystemClock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QLocale>
#include <QTimer>

#include <cstdio>
#include <string>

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
// publishes (and of its going), the settings file of a save made with no
// window to publish it; the date moves the forecast on. While a session runs,
// one timer at each of its seconds works out the line from the facts read
// last, with no read of any file.
//
// Each line is the one of a moment `LagMs` ago, and the timer comes as long
// after each second: the window learns of a session's end at a tick and
// publishes it a little later, and a line for a second the session never had
// would be told and then taken back.
constexpr std::uint32_t LagMs = 300;
// Reads coalesced, so that the steps of one replacement are one read.
constexpr qint64 ReadGapMs = 100;

class Watch : public QObject {
public:
    explicit Watch(StatusReader& reader) : reader_(reader)
    {
        watcher_.addPath(QFileInfo(PanelChannel::runtimePath(QStringLiteral("panel"))).path());
        followStore();
        connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, &Watch::changed);
        connect(&watcher_, &QFileSystemWatcher::fileChanged, this, &Watch::changed);
        later_.setSingleShot(true);
        connect(&later_, &QTimer::timeout, this, &Watch::reload);
        second_.setSingleShot(true);
        second_.setTimerType(Qt::PreciseTimer);
        connect(&second_, &QTimer::timeout, this, &Watch::show);
        dateCheck_.setInterval(60 * 1000);
        connect(&dateCheck_, &QTimer::timeout, this, &Watch::changed);
        dateCheck_.start();
        reload();
    }

    // False once a line could not be written: nobody reads any more.
    bool writing() const { return writing_; }

private:
    void followStore()
    {
        const QString store = QtSettingsStore::location();
        // An atomic save replaces the file, and the watch goes with the old one.
        if (!watcher_.files().contains(store) && QFileInfo::exists(store))
            watcher_.addPath(store);
    }

    void changed()
    {
        followStore();
        if (later_.isActive())
            return;
        const qint64 wait = readAt_.isValid() ? ReadGapMs - readAt_.elapsed() : 0;
        later_.start(static_cast<int>(wait > 0 ? wait : 0));
    }

    void reload()
    {
        readAt_.start();
        facts_ = reader_.facts();
        today_ = reader_.today();
        show();
    }

    void show()
    {
        const std::uint32_t now = reader_.tickCount() - LagMs;
        const std::string line = reader_.line(facts_.at(now, today_));
        if (line != last_) {
            last_ = line;
            if (!print(line)) {
                writing_ = false;
                QCoreApplication::exit(1);
                return;
            }
        }
        if (!facts_.session) {
            second_.stop();
            return;
        }
        // Up to the session's next whole second, as its start counts them.
        const auto since = static_cast<std::int32_t>(now - facts_.session->startTick);
        second_.start(since < 0 ? -since : 1000 - since % 1000);
    }

    StatusReader& reader_;
    QFileSystemWatcher watcher_;
    QTimer later_;
    QTimer second_;
    QTimer dateCheck_;
    QElapsedTimer readAt_;
    PanelFile::Read facts_;
    CalendarDate today_{};
    std::string last_;
    bool writing_ = true;
};

} // namespace

int runStatusCommand(const CommandLine& command, int argc, char* argv[])
{
    if (!OutputWatch::outputOpen())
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
    const OutputWatch output;
    Watch watch(reader);
    if (!watch.writing())
        return 1;
    return app.exec();
}
