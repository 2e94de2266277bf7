#include "AddTimeCommand.h"

#include "AddedTime.h"
#include "CommandLine.h"
#include "InstanceDoor.h"
#include "InstanceLock.h"
#include "PanelChannel.h"
#include "PanelStatus.h"
#include "QtSettingsStore.h"
#include "QuietMode.h"
#include "SystemClock.h"
#include "UserText.h"

#include <QCoreApplication>
#include <QLocale>

#include <cstdio>
#include <string>

namespace {

constexpr int Refused = 2;

int say(std::FILE* to, const std::string& text, int code)
{
    std::fprintf(to, "%s\n", text.c_str());
    return std::fflush(to) == 0 || code != 0 ? code : 1;
}

int refuse(const AddedTime::Outcome& outcome, const std::string& hours, const std::string& decimal)
{
    return say(stderr, "vadizi: " + AddedTime::refusal(outcome, hours, decimal), Refused);
}

} // namespace

int runAddTimeCommand(const CommandLine& command, int argc, char* argv[])
{
    quietQtMessages();
    const QCoreApplication app(argc, argv);
    const QString name = QtSettingsStore::applicationName();
    QCoreApplication::setApplicationName(name);
    QCoreApplication::setOrganizationName(name);
    const std::string decimal = QLocale::system().decimalPoint().toStdString();
    const auto seconds = AddedTime::secondsOfHours(command.hours, decimal);
    // What no figure can make right is refused before any lock or door.
    if (!seconds || *seconds == 0)
        return refuse(AddedTime::add(0, 0, seconds), command.hours, decimal);

    InstanceLock lock;
    switch (lock.claim()) {
    case InstanceLock::Claim::Held: {
        const auto answer = InstanceDoor::askToAdd(PanelChannel::runtimePath(QStringLiteral("door")), *seconds);
        if (!answer)
            return say(stderr,
                       "vadizi: "
                           + UserText::usage(QT_TRANSLATE_NOOP(
                               "Usage", "The running Vadizi window did not answer, so no time was added.")),
                       1);
        if (answer->refusal != 0)
            return refuse({AddedTime::Refusal(answer->refusal), answer->added}, command.hours, decimal);
        return say(stdout, answer->line, 0);
    }
    case InstanceLock::Claim::Impossible:
        return say(stderr, "vadizi: " + lock.why().toStdString(), 1);
    case InstanceLock::Claim::Ours:
        break;
    }
    QtSettingsStore store;
    SystemClock clock;
    const StoredAddition added = addToStore(store, clock, decimal, seconds);
    if (!added.trouble.empty())
        std::fprintf(stderr, "vadizi: %s\n", added.trouble.c_str());
    if (added.outcome.refusal != AddedTime::Refusal::None)
        return refuse(added.outcome, command.hours, decimal);
    // The store has said why on its own.
    if (!added.stored)
        return 1;
    return say(stdout, PanelRule::text(added.status), 0);
}
