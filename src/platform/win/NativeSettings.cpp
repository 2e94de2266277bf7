#include "NativeSettings.h"

#include <QSettings>

#include <memory>

namespace {

// The key named by the path itself: given only an organisation name, QSettings
// would file the values one level lower, under "OrganizationDefaults".
std::unique_ptr<QSettings> open(const QString& name)
{
    return std::make_unique<QSettings>(NativeSettings::location(name), QSettings::NativeFormat);
}

} // namespace

namespace NativeSettings {

QString location(const QString& name) { return QStringLiteral("HKEY_CURRENT_USER\\Software\\") + name; }

Read read(const QString& name, const QString& section, const QString& key)
{
    const auto settings = open(name);
    settings->beginGroup(section);
    const QVariant value = settings->value(key);
    if (!value.isValid())
        return {};
    // A value that is no plain text was never written by this program.
    if (value.typeId() != QMetaType::QString)
        return {Read::Unreadable, {}};
    return {Read::Text, value.toString()};
}

QString save(const QString& name, const QString& section, const QString& key, const QString& text)
{
    const auto settings = open(name);
    settings->beginGroup(section);
    settings->setValue(key, text);
    settings->endGroup();
    settings->sync();
    return settings->status() == QSettings::NoError ? QString() : QStringLiteral("the registry key could not be written");
}

} // namespace NativeSettings
