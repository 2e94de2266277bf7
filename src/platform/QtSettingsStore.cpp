#include "QtSettingsStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStringList>
#include <QTemporaryFile>

#include <cstdio>
#include <optional>

namespace {

QString fromStd(const std::string& s) { return QString::fromStdString(s); }

// QSettings only says "access error"; a scratch write beside the file finds
// out why, so the user reads "No space left on device" rather than a shrug.
QString whySaveFailed(const QString& file)
{
    const QFileInfo info(file);
    const QString folder = info.absolutePath();
    if (!QDir().mkpath(folder))
        return QStringLiteral("cannot create the folder %1").arg(folder);
    if (info.exists() && !info.isWritable())
        return QStringLiteral("the file is not writable");
    QTemporaryFile scratch(folder + QStringLiteral("/.vadizi-save-XXXXXX"));
    if (!scratch.open())
        return scratch.errorString();
    const QByteArray chunk(4096, '\n');
    if (scratch.write(chunk) != chunk.size() || !scratch.flush())
        return scratch.errorString();
    return QStringLiteral("the settings could not be written");
}

} // namespace

QString QtSettingsStore::applicationName()
{
    if (!QCoreApplication::instance())
        return QStringLiteral("vadizi");
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

QString QtSettingsStore::location()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, applicationName()).fileName();
}

namespace {

std::optional<std::string> storedText(const std::string& section, const std::string& key)
{
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, QtSettingsStore::applicationName());
    settings.beginGroup(fromStd(section));
    const QVariant value = settings.value(fromStd(key));
    if (!value.isValid())
        return std::nullopt;
    // An unquoted comma in a hand-edited file makes the INI reader split the
    // text into a list; joining it gives back what the user typed.
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QLatin1Char(',')).toStdString();
    return value.toString().toStdString();
}

} // namespace

std::string QtSettingsStore::GetSetting(const std::string& section, const std::string& key,
                                        const std::string& defaultText)
{
    return storedText(section, key).value_or(defaultText);
}

bool QtSettingsStore::SaveSetting(const std::string& section, const std::string& key,
                                  const std::string& text)
{
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, applicationName());
    settings.beginGroup(fromStd(section));
    settings.setValue(fromStd(key), fromStd(text));
    settings.endGroup();
    settings.sync();
    // A file that did not parse leaves FormatError behind even when sync()
    // has rewritten it from what could be read; reading back tells whether
    // this save went through.
    if (settings.status() == QSettings::NoError
        || (settings.status() == QSettings::FormatError && storedText(section, key) == text))
        return true;
    std::fprintf(stderr, "vadizi: could not save %s=%s to %s: %s\n", key.c_str(), text.c_str(),
                 qPrintable(settings.fileName()), qPrintable(whySaveFailed(settings.fileName())));
    return false;
}
