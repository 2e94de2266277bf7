#include "QtSettingsStore.h"

#include "NativeSettings.h"
#include "UserText.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>

namespace {

QString fromStd(const std::string& s) { return QString::fromStdString(s); }

void report(const std::string& line) { std::fprintf(stderr, "vadizi: %s\n", line.c_str()); }

} // namespace

QString QtSettingsStore::applicationName()
{
    if (!QCoreApplication::instance())
        return QStringLiteral("vadizi");
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

QString QtSettingsStore::location() { return NativeSettings::location(applicationName()); }

std::string QtSettingsStore::GetSetting(const std::string& section, const std::string& key,
                                        const std::string& defaultText)
{
    // A store found unreadable gives nothing until canBeRead() finds it
    // readable, so that no figure comes from it half-way through.
    if (unreadable_)
        return {};
    const NativeSettings::Read value = NativeSettings::read(applicationName(), fromStd(section), fromStd(key));
    switch (value.kind) {
    case NativeSettings::Read::Text:
        return value.text.toStdString();
    case NativeSettings::Read::Unreadable:
        foundUnreadable(value.why);
        return {}; // no number: the figure keeps what it holds
    case NativeSettings::Read::Absent:
        break;
    }
    return defaultText;
}

bool QtSettingsStore::SaveSetting(const std::string& section, const std::string& key,
                                  const std::string& text)
{
    // Nor does it take a save: what the program holds came from no reading of it.
    if (unreadable_)
        return false;
    const QString why = NativeSettings::save(applicationName(), fromStd(section), fromStd(key), fromStd(text));
    if (why.isEmpty())
        return true;
    // The save reads the file first and leaves one it cannot read alone.
    if (const NativeSettings::Read now = NativeSettings::read(applicationName(), fromStd(section), fromStd(key));
        now.kind == NativeSettings::Read::Unreadable) {
        foundUnreadable(now.why);
        return false;
    }
    report(UserText::args(UserText::translated("QtSettingsStore", QT_TRANSLATE_NOOP("QtSettingsStore", "could not save %1=%2 to %3: %4")),
                          {key, text, location().toStdString(), why.toStdString()}));
    return false;
}

std::optional<std::vector<std::string>> QtSettingsStore::GetList(const std::string& section, const std::string& key)
{
    if (unreadable_)
        return std::nullopt;
    const NativeSettings::ReadList value = NativeSettings::readList(applicationName(), fromStd(section), fromStd(key));
    if (value.kind == NativeSettings::Read::Unreadable) {
        foundUnreadable(value.why);
        return std::nullopt;
    }
    if (value.kind == NativeSettings::Read::Absent)
        return std::nullopt;
    std::vector<std::string> texts;
    for (const QString& t : value.list)
        texts.push_back(t.toStdString());
    return texts;
}

bool QtSettingsStore::SaveList(const std::string& section, const std::string& key,
                               const std::vector<std::string>& texts)
{
    if (unreadable_)
        return false;
    QStringList list;
    for (const std::string& t : texts)
        list << fromStd(t);
    const QString why = NativeSettings::saveList(applicationName(), fromStd(section), fromStd(key), list);
    if (why.isEmpty())
        return true;
    if (NativeSettings::read(applicationName(), fromStd(section), fromStd(key)).kind
        == NativeSettings::Read::Unreadable) {
        foundUnreadable(why);
        return false;
    }
    report(UserText::args(UserText::translated("QtSettingsStore", QT_TRANSLATE_NOOP("QtSettingsStore", "could not save %1 to %2: %3")),
                          {key, location().toStdString(), why.toStdString()}));
    return false;
}

void QtSettingsStore::tellUser(const std::string& message)
{
    std::fprintf(stderr, "vadizi: %s: %s\n", qPrintable(location()), message.c_str());
}

bool QtSettingsStore::canBeRead()
{
    const NativeSettings::Read value =
        NativeSettings::read(applicationName(), QStringLiteral("Settings"), QStringLiteral("TimeAllowance"));
    if (value.kind == NativeSettings::Read::Unreadable)
        return false;
    unreadable_ = false;
    return true;
}

void QtSettingsStore::foundUnreadable(const QString& why)
{
    if (unreadable_)
        return;
    unreadable_ = true;
    report(UserText::args(UserText::translated("QtSettingsStore",
                                               QT_TRANSLATE_NOOP("QtSettingsStore", "could not read %1: %2; the file is left as it is, and nothing is saved to it until it can be read")),
                          {location().toStdString(), why.toStdString()}));
}
