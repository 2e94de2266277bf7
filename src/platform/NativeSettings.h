#pragma once

#include <QString>
#include <QStringList>

// The per-user native store of the values filed under an executable's name:
// $XDG_CONFIG_HOME/<name>.conf. (The Windows program has a registry store of
// its own, RegistrySettingsStore.)
namespace NativeSettings {

// The file where the values of `name` live.
QString location(const QString& name);

struct Read {
    enum Kind { Absent, Text, Unreadable } kind = Absent;
    QString text;
    QString why; // of an Unreadable store
};
// The text under section/key. Unreadable when the store is there but cannot
// be read as the text of settings; an absent store holds no key.
Read read(const QString& name, const QString& section, const QString& key);

// The same for a string list; Text with `list` set.
struct ReadList {
    Read::Kind kind = Read::Absent;
    QStringList list;
    QString why;
};
ReadList readList(const QString& name, const QString& section, const QString& key);
QString saveList(const QString& name, const QString& section, const QString& key, const QStringList& texts);

// Empty when the text landed in the store, else why it did not.
QString save(const QString& name, const QString& section, const QString& key, const QString& text);

} // namespace NativeSettings
