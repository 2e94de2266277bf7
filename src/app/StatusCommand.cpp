#include "StatusCommand.h"

#include "CommandLine.h"
#include "PanelChannel.h"
#include "PanelStatus.h"
#include "QtSettingsStore.h"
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

    PanelStatus now()
    {
        if (const auto shown = PanelChannel::fromRunningWindow())
            return *shown;
        return storedPanelStatus(store_, clock_, decimal_);
    }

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

// A new line for each change, at most one a second: the runtime folder tells
// of each text a window publishes (and of its going), the settings file of a
// save made with no window to publish it; the date moves the forecast on.
class Watch : public QObject {
public:
    explicit Watch(StatusReader& reader) : reader_(reader)
    {
        watcher_.addPath(QFileInfo(PanelChannel::runtimePath(QStringLiteral("panel"))).path());
        followStore();
        connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, &Watch::changed);
        connect(&watcher_, &QFileSystemWatcher::fileChanged, this, &Watch::changed);
        later_.setSingleShot(true);
        connect(&later_, &QTimer::timeout, this, &Watch::show);
        dateCheck_.setInterval(60 * 1000);
        connect(&dateCheck_, &QTimer::timeout, this, &Watch::changed);
        dateCheck_.start();
        show();
    }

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
        const qint64 wait = shownAt_.isValid() ? 1000 - shownAt_.elapsed() : 0;
        later_.start(static_cast<int>(wait > 0 ? wait : 0));
    }

    void show()
    {
        const std::string line = reader_.line(reader_.now());
        if (line == last_)
            return;
        last_ = line;
        shownAt_.start();
        if (!print(line))
            QCoreApplication::exit(1); // nobody reads any more
    }

    StatusReader& reader_;
    QFileSystemWatcher watcher_;
    QTimer later_;
    QTimer dateCheck_;
    QElapsedTimer shownAt_;
    std::string last_;
};

} // namespace

int runStatusCommand(const CommandLine& command, int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QString name = QtSettingsStore::applicationName();
    QCoreApplication::setApplicationName(name);
    QCoreApplication::setOrganizationName(name);

    StatusReader reader(command.json);
    if (!command.watch) {
        const PanelStatus status = reader.now();
        if (!print(reader.line(status)))
            return 1;
        return PanelRule::exitCode(status);
    }
    Watch watch(reader);
    return app.exec();
}
