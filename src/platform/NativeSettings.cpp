#include "NativeSettings.h"

#include "IniText.h"
#include "UserText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <functional>
#include <optional>

namespace {

// A reason in the user's language (Qt's own error strings come in Qt's).
QString said(const char* source)
{
    return QString::fromStdString(UserText::translated("NativeSettings", source));
}

// A file of ours holds some hundred bytes. Beyond this bound a file is not
// read at all, so that no file makes the program allocate more.
constexpr qint64 MaxFileBytes = 2 * 1024 * 1024;

// The file's bytes; nothing, with the reason, when it is no regular file
// within the bound. A missing file is an empty one.
std::optional<QByteArray> contents(const QString& path, QString& why)
{
    const QFileInfo info(path);
    if (!info.exists())
        return QByteArray();
    if (!info.isFile()) {
        why = said(QT_TRANSLATE_NOOP("NativeSettings", "it is not a regular file"));
        return std::nullopt;
    }
    if (info.size() > MaxFileBytes) {
        why = said(QT_TRANSLATE_NOOP("NativeSettings", "it is larger than %1 bytes")).arg(MaxFileBytes);
        return std::nullopt;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        why = file.errorString();
        return std::nullopt;
    }
    // One byte more than it had: a file that grew meanwhile is not taken half.
    QByteArray bytes = file.read(info.size() + 1);
    if (bytes.size() > info.size()) {
        why = said(QT_TRANSLATE_NOOP("NativeSettings", "it changed while it was read"));
        return std::nullopt;
    }
    return bytes;
}

// A scratch write beside the file finds out why, so the user reads "No space
// left on device" rather than a shrug.
QString whySaveFailed(const QString& location)
{
    const QFileInfo info(location);
    const QString folder = info.absolutePath();
    if (!QDir().mkpath(folder))
        return said(QT_TRANSLATE_NOOP("NativeSettings", "cannot create the folder %1")).arg(folder);
    if (info.exists() && !info.isWritable())
        return said(QT_TRANSLATE_NOOP("NativeSettings", "the file is not writable"));
    QTemporaryFile scratch(folder + QStringLiteral("/.vadizi-save-XXXXXX"));
    if (!scratch.open())
        return scratch.errorString();
    const QByteArray chunk(4096, '\n');
    if (scratch.write(chunk) != chunk.size() || !scratch.flush())
        return scratch.errorString();
    return said(QT_TRANSLATE_NOOP("NativeSettings", "the settings could not be written"));
}

// Reads the file, changes it and writes it whole; empty when it landed, else why not.
QString edit(const QString& name, const std::function<QByteArray(const QByteArray&)>& change);

} // namespace

namespace NativeSettings {

QString location(const QString& name)
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u'/' + name
           + QStringLiteral(".conf");
}

Read read(const QString& name, const QString& section, const QString& key)
{
    QString why;
    const QString path = location(name);
    const std::optional<QByteArray> bytes = contents(path, why);
    // A file that is there but cannot be read (no permission, an I/O error,
    // a folder in its place) holds figures that cannot be had: it is never
    // taken for a missing one, whose defaults a save would write over it.
    if (!bytes)
        return {Read::Unreadable, {}, why};
    if (const std::optional<QString> text = IniText::value(*bytes, section, key))
        return {Read::Text, *text, {}};
    return {};
}

ReadList readList(const QString& name, const QString& section, const QString& key)
{
    QString why;
    const std::optional<QByteArray> bytes = contents(location(name), why);
    if (!bytes)
        return {Read::Unreadable, {}, why};
    if (const std::optional<QStringList> list = IniText::list(*bytes, section, key))
        return {Read::Text, *list, {}};
    return {};
}

QString save(const QString& name, const QString& section, const QString& key, const QString& text)
{
    return edit(name, [&](const QByteArray& bytes) { return IniText::withValue(bytes, section, key, text); });
}

QString saveList(const QString& name, const QString& section, const QString& key, const QStringList& texts)
{
    return edit(name, [&](const QByteArray& bytes) { return IniText::withList(bytes, section, key, texts); });
}

} // namespace NativeSettings

namespace {

QString edit(const QString& name, const std::function<QByteArray(const QByteArray&)>& change)
{
    const QString path = NativeSettings::location(name);
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return whySaveFailed(path);
    // The lock Qt's own writer takes, so that no two writers mix their edits.
    QLockFile lock(path + QStringLiteral(".lock"));
    if (!lock.tryLock(10000))
        return lock.error() == QLockFile::LockFailedError ? said(QT_TRANSLATE_NOOP("NativeSettings", "another program holds its lock"))
                                                          : whySaveFailed(path);
    QString why;
    const std::optional<QByteArray> bytes = contents(path, why);
    if (!bytes)
        return said(QT_TRANSLATE_NOOP("NativeSettings", "the file is left as it is: %1")).arg(why);
    const QByteArray updated = change(*bytes);
    // Written beside and renamed over the file: a reader never sees half of it.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(updated) != updated.size() || !file.commit())
        return whySaveFailed(path);
    return {};
}

} // namespace
