#include "NativeSettings.h"

// The key named by the path itself: given only an organisation name, QSettings
// would file the values one level lower, under "OrganizationDefaults".
std::unique_ptr<QSettings> openNativeSettings(const QString& name)
{
    return std::make_unique<QSettings>(QStringLiteral("HKEY_CURRENT_USER\\Software\\") + name,
                                       QSettings::NativeFormat);
}

QString whySaveFailed(const QString&)
{
    return QStringLiteral("the registry key could not be written");
}
