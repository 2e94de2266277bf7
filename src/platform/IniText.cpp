#include "IniText.h"

#include <QByteArrayView>
#include <QStringList>

#include <set>
#include <vector>

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Where a comment starts between `begin` and `end`, -1 for none: a ';'
// outside quotes that no backslash escapes. A comment runs to its line's end
// whatever it ends in, as Qt reads it: its last backslash joins no next line.
qsizetype commentStart(const QByteArray& file, qsizetype begin, qsizetype end)
{
    bool quoted = false;
    for (qsizetype i = begin; i < end; ++i) {
        if (file[i] == '\\')
            ++i;
        else if (file[i] == '"')
            quoted = !quoted;
        else if (file[i] == ';' && !quoted)
            return i;
    }
    return -1;
}

bool hasComment(const QByteArray& file, qsizetype begin, qsizetype end) { return commentStart(file, begin, end) >= 0; }

// One line of the file; a backslash at its end joins the next one to it,
// unless it ends a comment.
struct Line {
    qsizetype begin = 0;      // first byte
    qsizetype contentEnd = 0; // where its terminator starts
    qsizetype end = 0;        // past its terminator
};

std::vector<Line> linesOf(const QByteArray& file)
{
    std::vector<Line> lines;
    qsizetype i = file.startsWith("\xef\xbb\xbf") ? 3 : 0;
    const qsizetype n = file.size();
    while (i < n) {
        Line line{i, i, i};
        qsizetype j = i;
        for (;;) {
            while (j < n && file[j] != '\n' && file[j] != '\r')
                ++j;
            qsizetype backslashes = 0;
            for (qsizetype k = j; k > line.begin && file[k - 1] == '\\'; --k)
                ++backslashes;
            qsizetype next = j;
            if (next < n)
                next += (file[next] == '\r' && next + 1 < n && file[next + 1] == '\n') ? 2 : 1;
            const bool escaped = backslashes % 2 == 1 && !hasComment(file, line.begin, j);
            // Behind a backslash "\n\r" is one line end too, as in a value.
            if (escaped && j < n && file[j] == '\n' && next < n && file[next] == '\r')
                ++next;
            if (escaped && next < n) {
                j = next;
                continue;
            }
            line.contentEnd = j;
            line.end = next;
            break;
        }
        lines.push_back(line);
        i = line.end;
    }
    return lines;
}

// A section or key name: "%XX" and "%UXXXX" stand for the character of that code.
QString unescapedName(QByteArrayView raw)
{
    QString name;
    const QByteArrayView bytes = raw.trimmed();
    qsizetype plain = 0;
    for (qsizetype i = 0; i < bytes.size();) {
        const bool wide = bytes[i] == '%' && i + 1 < bytes.size() && bytes[i + 1] == 'U';
        const qsizetype digits = wide ? 4 : 2;
        const qsizetype first = i + (wide ? 2 : 1);
        int code = bytes[i] == '%' && first + digits <= bytes.size() ? 0 : -1;
        for (qsizetype k = first; code >= 0 && k < first + digits; ++k)
            code = hexDigit(bytes[k]) < 0 ? -1 : code * 16 + hexDigit(bytes[k]);
        if (code < 0) {
            ++i;
            continue;
        }
        name += QString::fromUtf8(bytes.sliced(plain, i - plain));
        name += QChar(static_cast<char16_t>(code));
        i = first + digits;
        plain = i;
    }
    return name + QString::fromUtf8(bytes.sliced(plain));
}

// The elements of the value after '=': quotes, backslash escapes, a comment
// after ';', elements split by unquoted commas, each with its blanks trimmed
// but for quoted or escaped ones. "@" forms are left as they stand.
QStringList unescapedElements(QByteArrayView raw)
{
    QStringList elements;
    QString current;
    qsizetype chopLimit = 0; // blanks before this place were quoted or escaped
    bool quoted = false;
    const auto chopBlanks = [&] {
        while (current.size() > chopLimit && (current.back() == u' ' || current.back() == u'\t'))
            current.chop(1);
    };
    const qsizetype n = raw.size();
    qsizetype i = 0;
    while (i < n && isBlank(raw[i]))
        ++i;
    while (i < n) {
        const char c = raw[i];
        if (c == '"') {
            quoted = !quoted;
            ++i;
            chopLimit = current.size();
        } else if (c == '\\' && i + 1 < n) {
            const char e = raw[i + 1];
            i += 2;
            switch (e) {
            case 'a': current += u'\a'; break;
            case 'b': current += u'\b'; break;
            case 'f': current += u'\f'; break;
            case 'n': current += u'\n'; break;
            case 'r': current += u'\r'; break;
            case 't': current += u'\t'; break;
            case 'v': current += u'\v'; break;
            case '\n':
            case '\r':
                // A line joined to the next; "\r\n" and "\n\r" are one end.
                if (i < n && (raw[i] == '\n' || raw[i] == '\r') && raw[i] != e)
                    ++i;
                break;
            case 'x': {
                char32_t code = 0;
                while (i < n && hexDigit(raw[i]) >= 0 && code <= 0xFFFF)
                    code = code * 16 + static_cast<char32_t>(hexDigit(raw[i++]));
                current += QChar(static_cast<char16_t>(code));
                break;
            }
            default:
                if (e >= '0' && e <= '7') {
                    char32_t code = static_cast<char32_t>(e - '0');
                    while (i < n && raw[i] >= '0' && raw[i] <= '7' && code <= 0xFFFF)
                        code = code * 8 + static_cast<char32_t>(raw[i++] - '0');
                    current += QChar(static_cast<char16_t>(code));
                } else {
                    current += QChar::fromLatin1(e); // \" \' \\ \; \, and the like: the character itself
                }
                break;
            }
            chopLimit = current.size();
        } else if (c == '\\') {
            ++i; // a lone backslash at the end escapes nothing
        } else if (!quoted && c == ';') {
            break;
        } else if (!quoted && c == ',') {
            chopBlanks();
            elements << current;
            current.clear();
            chopLimit = 0;
            ++i;
            while (i < n && isBlank(raw[i]))
                ++i;
        } else {
            qsizetype j = i;
            while (j < n && raw[j] != '"' && raw[j] != '\\' && (quoted || (raw[j] != ';' && raw[j] != ',')))
                ++j;
            current += QString::fromUtf8(raw.sliced(i, j - i));
            i = j;
        }
    }
    chopBlanks();
    elements << current;
    return elements;
}

// "@@" stands for a text that begins with "@"; every other "@" form is a
// serialised value, which stays text and is never decoded.
void takeAtSigns(QStringList& elements)
{
    for (QString& element : elements)
        if (element.startsWith(QLatin1String("@@")))
            element.remove(0, 1);
}

// The value as one text: its elements joined again by a comma as typed.
QString unescapedValue(QByteArrayView raw)
{
    QStringList elements = unescapedElements(raw);
    takeAtSigns(elements);
    return elements.join(u',');
}

QByteArray escapedName(const QString& name)
{
    QByteArray out;
    for (const QChar ch : name) {
        const char16_t u = ch.unicode();
        if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_' || u == '-'
            || u == '.')
            out += static_cast<char>(u);
        else if (u <= 0xFF)
            out += '%' + QByteArray::number(u, 16).rightJustified(2, '0').toUpper();
        else
            out += "%U" + QByteArray::number(u, 16).rightJustified(4, '0').toUpper();
    }
    return out;
}

// The form Qt's own writer gives a text, so that it reads the file alike.
QByteArray escapedValue(const QString& text)
{
    const QString s = text.startsWith(u'@') ? u'@' + text : text;
    QByteArray out;
    bool needsQuotes = false;
    bool escapeNextIfHex = false; // a digit after \0 or \x.. would join the escape
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char16_t u = s[i].unicode();
        if (u == ';' || u == ',' || u == '=')
            needsQuotes = true;
        if (escapeNextIfHex && u < 0x80 && hexDigit(static_cast<char>(u)) >= 0) {
            out += "\\x" + QByteArray::number(u, 16);
            continue;
        }
        escapeNextIfHex = false;
        switch (u) {
        case u'\0': out += "\\0"; escapeNextIfHex = true; break;
        case u'\a': out += "\\a"; break;
        case u'\b': out += "\\b"; break;
        case u'\f': out += "\\f"; break;
        case u'\n': out += "\\n"; break;
        case u'\r': out += "\\r"; break;
        case u'\t': out += "\\t"; break;
        case u'\v': out += "\\v"; break;
        case u'"':
        case u'\\':
            out += '\\';
            out += static_cast<char>(u);
            break;
        default:
            if (u <= 0x1F) {
                out += "\\x" + QByteArray::number(u, 16);
                escapeNextIfHex = true;
            } else if (s[i].isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate()) {
                out += s.sliced(i, 2).toUtf8();
                ++i;
            } else {
                out += QString(s[i]).toUtf8();
            }
        }
    }
    if (needsQuotes || out.startsWith(' ') || out.endsWith(' '))
        out = '"' + out + '"';
    return out;
}

enum class Kind { Blank, Section, Key };

struct Parsed {
    Kind kind = Kind::Blank;
    QString name; // the section's, or the key's
    qsizetype equals = -1;
};

Parsed parse(const QByteArray& file, const Line& line)
{
    const QByteArrayView content = QByteArrayView(file).sliced(line.begin, line.contentEnd - line.begin);
    qsizetype i = 0;
    while (i < content.size() && isBlank(content[i]))
        ++i;
    if (i == content.size() || content[i] == ';')
        return {};
    if (content[i] == '[') {
        // A ';' there starts a comment, as on any line: Qt reads "[a;b]" as
        // the section "a", and so does the store.
        const qsizetype comment = commentStart(file, line.begin + i, line.contentEnd);
        const qsizetype end = comment >= 0 ? comment - line.begin : content.size();
        const QByteArrayView header = content.sliced(0, end);
        const qsizetype close = header.indexOf(']', i);
        return {Kind::Section, unescapedName(header.sliced(i + 1, (close < 0 ? header.size() : close) - i - 1)), -1};
    }
    const qsizetype equals = content.indexOf('=', i);
    if (equals < 0)
        return {}; // a line the reader skips
    return {Kind::Key, unescapedName(content.sliced(i, equals - i)), equals};
}

// Whether the line ends in an odd number of backslashes, the last of which
// escapes nothing.
bool endsInLoneBackslash(const QByteArray& file, const Line& line)
{
    qsizetype backslashes = 0;
    while (line.contentEnd - backslashes > line.begin && file[line.contentEnd - 1 - backslashes] == '\\')
        ++backslashes;
    return backslashes % 2 == 1;
}

// `file` with `piece` put in at `at`. A piece that starts a line with "\n"
// right after a lone "\r" would make the two one line end, and so take away
// the line break it brings: that "\r" gets its "\n" first.
QByteArray inserted(const QByteArray& file, qsizetype at, const QByteArray& piece)
{
    QByteArray out = file;
    const bool joins = at > 0 && file[at - 1] == '\r' && piece.startsWith('\n');
    return out.insert(at, joins ? '\n' + piece : piece);
}

} // namespace

namespace IniText {

namespace {

// The bytes after '=' of the last line for `key` in a `section`.
std::optional<QByteArrayView> rawValue(const QByteArray& file, const QString& section, const QString& key)
{
    std::optional<QByteArrayView> found;
    bool inSection = false;
    for (const Line& line : linesOf(file)) {
        const Parsed p = parse(file, line);
        if (p.kind == Kind::Section)
            inSection = p.name == section;
        else if (p.kind == Kind::Key && inSection && p.name == key)
            found = QByteArrayView(file).sliced(line.begin + p.equals + 1, line.contentEnd - line.begin - p.equals - 1);
    }
    return found;
}

QByteArray withEntry(const QByteArray& file, const QString& section, const QString& key, const QByteArray& value);

} // namespace

std::optional<QString> value(const QByteArray& file, const QString& section, const QString& key)
{
    if (const std::optional<QByteArrayView> raw = rawValue(file, section, key))
        return unescapedValue(*raw);
    return std::nullopt;
}

std::optional<QStringList> list(const QByteArray& file, const QString& section, const QString& key)
{
    const std::optional<QByteArrayView> raw = rawValue(file, section, key);
    if (!raw)
        return std::nullopt;
    QStringList elements = unescapedElements(*raw);
    // How Qt's writer gives an empty list.
    if (elements == QStringList{QStringLiteral("@Invalid()")})
        return QStringList();
    takeAtSigns(elements);
    return elements;
}

std::vector<std::pair<QString, QString>> keys(const QByteArray& file)
{
    std::vector<std::pair<QString, QString>> found;
    std::set<std::pair<QString, QString>> seen;
    std::optional<QString> section; // none before the first section line
    for (const Line& line : linesOf(file)) {
        const Parsed p = parse(file, line);
        if (p.kind == Kind::Section)
            section = p.name;
        else if (p.kind == Kind::Key && section && seen.emplace(*section, p.name).second)
            found.emplace_back(*section, p.name);
    }
    return found;
}

QByteArray withValue(const QByteArray& file, const QString& section, const QString& key, const QString& text)
{
    return withEntry(file, section, key, escapedValue(text));
}

// As Qt's writer gives a string list: each element as a text, ", " between.
QByteArray withList(const QByteArray& file, const QString& section, const QString& key, const QStringList& texts)
{
    QByteArray value;
    for (qsizetype i = 0; i < texts.size(); ++i)
        value += (i == 0 ? QByteArray() : QByteArray(", ")) + escapedValue(texts.at(i));
    return withEntry(file, section, key, texts.isEmpty() ? QByteArray("@Invalid()") : value);
}

namespace {

QByteArray withEntry(const QByteArray& file, const QString& section, const QString& key, const QByteArray& value)
{
    const QByteArray newline = file.contains("\r\n") ? "\r\n" : "\n";
    const QByteArray entry = escapedName(key) + '=' + value;

    std::optional<Line> keyLine;
    std::optional<Line> lastLine; // the last line with content in the last such section
    std::optional<qsizetype> header; // where the section of the line seen last begins
    std::optional<qsizetype> lastHeader; // that of the file's last line, when a value
    bool lastIsOpenKey = false; // the file's last line is a key whose lone backslash escapes nothing
    bool inSection = false;
    for (const Line& line : linesOf(file)) {
        const Parsed p = parse(file, line);
        if (p.kind == Kind::Section) {
            header = line.begin;
            inSection = p.name == section;
            if (inSection)
                lastLine = line;
        } else if (inSection && p.kind != Kind::Blank) {
            lastLine = line;
            if (p.kind == Kind::Key && p.name == key)
                keyLine = line;
        }
        lastIsOpenKey = p.kind == Kind::Key && endsInLoneBackslash(file, line);
        lastHeader = header;
    }

    if (keyLine) {
        QByteArray out = file;
        return out.replace(keyLine->begin, keyLine->contentEnd - keyLine->begin, entry);
    }
    const bool endsOpen = !file.isEmpty() && !file.endsWith('\n') && !file.endsWith('\r');
    if (lastLine) {
        // A line that ends in a lone backslash only does so at the end of
        // the file, where that backslash escapes nothing; anything after it
        // would become part of it. A key's value would change (the blanks
        // before the backslash count once it continues), so the new line
        // goes before it; a section's name would not, and an empty line
        // ends it.
        const bool continued = endsInLoneBackslash(file, *lastLine);
        if (continued && parse(file, *lastLine).kind == Kind::Key)
            return inserted(file, lastLine->begin, entry + newline);
        const bool atOpenEnd = lastLine->end == file.size() && endsOpen;
        return inserted(file, lastLine->end,
                        (atOpenEnd ? newline : QByteArray()) + (continued ? newline : QByteArray()) + entry + newline);
    }
    const QByteArray added = '[' + escapedName(section) + ']' + newline + entry + newline;
    // Behind a key left open at the end, the new section goes before that
    // key's own section instead.
    if (lastIsOpenKey && lastHeader)
        return inserted(file, *lastHeader, added + newline);
    if (file.isEmpty())
        return added;
    return inserted(file, file.size(), (endsOpen ? newline : QByteArray()) + newline + added);
}

} // namespace

} // namespace IniText
