#include "QtSettingsStore.h"

#include "NativeSettings.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>

namespace {

QString fromStd(const std::string& s) { return QString::fromStdString(s); }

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
    const NativeSettings::Read value = NativeSettings::read(applicationName(), fromStd(section), fromStd(key));
    switch (value.kind) {
    case NativeSettings::Read::Text:
        return value.text.toStdString();
    case NativeSettings::Read::Unreadable:
        return {}; // no number: the figure keeps what it holds
    case NativeSettings::Read::Absent:
        break;
    }
    return defaultText;
}

bool QtSettingsStore::SaveSetting(const std::string& section, const std::string& key,
                                  const std::string& text)
{
    const QString why = NativeSettings::save(applicationName(), fromStd(section), fromStd(key), fromStd(text));
    if (why.isEmpty())
        return true;
    std::fprintf(stderr, "vadizi: could not save %s=%s to %s: %s\n", key.c_str(), text.c_str(),
                 qPrintable(location()), qPrintable(why));
    return false;
}
