#include "QtSettingsStore.h"

#include "NativeSettings.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSettings>
#include <QStringList>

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

QString QtSettingsStore::location()
{
    return openNativeSettings(applicationName())->fileName();
}

std::string QtSettingsStore::GetSetting(const std::string& section, const std::string& key,
                                        const std::string& defaultText)
{
    const auto settings = openNativeSettings(applicationName());
    settings->beginGroup(fromStd(section));
    const QVariant value = settings->value(fromStd(key));
    if (!value.isValid())
        return defaultText;
    // An unquoted comma in a hand-edited file makes the INI reader split the
    // text into a list; joining it gives back what the user typed.
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QLatin1Char(',')).toStdString();
    return value.toString().toStdString();
}

bool QtSettingsStore::SaveSetting(const std::string& section, const std::string& key,
                                  const std::string& text)
{
    // A junk line in the file is a format error, found as the sections are
    // parsed, and QSettings keeps only its first error: parsed here first, in
    // an object of its own that shares the file, it leaves the status below
    // to tell of the write alone.
    openNativeSettings(applicationName())->allKeys();
    const auto settings = openNativeSettings(applicationName());
    settings->beginGroup(fromStd(section));
    settings->setValue(fromStd(key), fromStd(text));
    settings->endGroup();
    settings->sync();
    if (settings->status() == QSettings::NoError)
        return true;
    std::fprintf(stderr, "vadizi: could not save %s=%s to %s: %s\n", key.c_str(), text.c_str(),
                 qPrintable(settings->fileName()), qPrintable(whySaveFailed(settings->fileName())));
    return false;
}
