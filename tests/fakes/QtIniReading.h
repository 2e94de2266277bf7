#pragma once

#include <QFile>
#include <QSettings>
#include <QString>
#include <QVariant>

#include <map>

// Files that Qt's INI reader takes as the store's reader does, so that
// what Qt makes of them judges the store's writer. Two things set Qt apart:
// it decodes a value "@Variant(...)" through QDataStream into whatever type
// it names, a GUI one among them, which needs a GUI application and may ask
// for any amount of memory; and it carries a quoted value on over line
// breaks until its quote closes, where the store reads a line at a time.
// So: no "Variant", no escape that could spell one, and no quote left open
// at a line's end.
inline bool qtReadsLineByLine(const QByteArray& bytes)
{
    if (bytes.contains("Variant"))
        return false;
    bool quoted = false;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\\' && i + 1 < bytes.size()) {
            const char next = bytes[++i];
            if (next == 'x' || next == 'X' || (next >= '0' && next <= '9'))
                return false;
            // A quote left open over an escaped line end: Qt carries the
            // value across the lines, as over a plain one.
            if ((next == '\n' || next == '\r') && quoted)
                return false;
        } else if (c == '"') {
            quoted = !quoted;
        } else if ((c == '\n' || c == '\r') && quoted) {
            return false;
        }
    }
    return !quoted;
}

// What Qt's own INI reader makes of a settings file's bytes: every key by
// QSettings' name for it and its value. It reads a copy of its own under a
// name never used before, so no reading of an earlier text can answer.
inline std::map<QString, QVariant> qtIniReading(const QByteArray& bytes, const QString& folder)
{
    static int copies = 0;
    const QString path = folder + QStringLiteral("/qt-reading-") + QString::number(++copies) + QStringLiteral(".ini");
    std::map<QString, QVariant> keys;
    {
        QFile copy(path);
        if (!copy.open(QIODevice::WriteOnly) || copy.write(bytes) != bytes.size())
            return {{QStringLiteral("(the copy could not be written)"), path}};
    }
    {
        const QSettings qt(path, QSettings::IniFormat);
        for (const QString& key : qt.allKeys())
            keys[key] = qt.value(key);
    }
    QFile::remove(path);
    return keys;
}

// Whether Qt names each key apart: it looks a value up by the name with
// its slashes tidied, so that "A//b" and "A/b/" both give the value of "A/b".
inline bool qtNamesApart(const std::map<QString, QVariant>& reading)
{
    for (const auto& [name, value] : reading)
        if (name.contains(QStringLiteral("//")) || name.startsWith(u'/') || name.endsWith(u'/'))
            return false;
    return true;
}

// QSettings' name for a key of a section: a [General] key is read as one
// outside any group.
inline QString qtIniName(const QString& section, const QString& key)
{
    return section == QStringLiteral("General") ? key : section + u'/' + key;
}
