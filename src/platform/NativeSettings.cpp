#include "NativeSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

std::unique_ptr<QSettings> openNativeSettings(const QString& name)
{
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, name);
}

// A scratch write beside the file finds out why, so the user reads "No space
// left on device" rather than a shrug.
QString whySaveFailed(const QString& location)
{
    const QFileInfo info(location);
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
