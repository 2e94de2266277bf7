#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

// The text of a settings file in the INI form Qt's native format writes on
// Linux: "[Section]" lines, then "Key=value" lines, values in UTF-8 with
// backslash escapes and optional quotes. Values are only ever texts here: a
// value in one of Qt's serialised forms ("@Variant(...)", "@ByteArray(...)",
// "@Rect(...)" ...) is never decoded but given back as it stands, which is
// no number to whoever reads it.
namespace IniText {

// The text of the last line for `key` in a `section` of `file`, or nothing.
std::optional<QString> value(const QByteArray& file, const QString& section, const QString& key);

// The same line as a string list, as Qt's reader splits it: elements at
// unquoted commas, "@Invalid()" the empty list. A plain text is a list of one.
std::optional<QStringList> list(const QByteArray& file, const QString& section, const QString& key);

// Every section and key that value() finds, once each, in the order of
// their first lines.
std::vector<std::pair<QString, QString>> keys(const QByteArray& file);

// `file` with `key` of `section` set to `text`: the key's last line is
// replaced, or a line is added to the last such section, or the section is
// added at the end. Every other byte of the file stays as it was.
QByteArray withValue(const QByteArray& file, const QString& section, const QString& key, const QString& text);

// The same with a string list, in the form Qt's writer gives one: elements
// ", "-separated, each quoted where it holds a comma, a ';', a '=' or blanks
// at its ends; the empty list as "@Invalid()".
QByteArray withList(const QByteArray& file, const QString& section, const QString& key, const QStringList& texts);

} // namespace IniText
