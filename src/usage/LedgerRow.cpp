#include "LedgerRow.h"

#include "UserText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>

namespace Ledger {

const char* const Header = "period,kind,start,end,seconds,connection,ended,used_before,used_after";

namespace {

// As the file stores them; the history views show them through the catalogue.
constexpr std::array<const char*, 6> kindNames{
    QT_TRANSLATE_NOOP("Ledger", "session"), QT_TRANSLATE_NOOP("Ledger", "setup"),
    QT_TRANSLATE_NOOP("Ledger", "rollover"), QT_TRANSLATE_NOOP("Ledger", "correction"),
    QT_TRANSLATE_NOOP("Ledger", "summary"), QT_TRANSLATE_NOOP("Ledger", "added")};
constexpr std::array<const char*, 6> endNames{"",
                                              QT_TRANSLATE_NOOP("Ledger", "open"),
                                              QT_TRANSLATE_NOOP("Ledger", "dropped"),
                                              QT_TRANSLATE_NOOP("Ledger", "closed"),
                                              QT_TRANSLATE_NOOP("Ledger", "logged out"),
                                              QT_TRANSLATE_NOOP("Ledger", "killed")};
constexpr std::size_t FieldCount = 9;

// Does not check the length; the caller must have made sure that the range lies inside the text.
bool digits(std::string_view text, std::size_t from, std::size_t count)
{
    for (std::size_t i = from; i < from + count; ++i)
        if (text[i] < '0' || text[i] > '9')
            return false;
    return true;
}

// Expects a range that digits() has accepted.
int number(std::string_view text, std::size_t from, std::size_t count)
{
    int n = 0;
    for (std::size_t i = from; i < from + count; ++i)
        n = n * 10 + (text[i] - '0');
    return n;
}

// Judges only the first ten characters, so that isTime can use it on a longer text; takeRow adds
// the length check for a plain date. Any month may have a day up to 31.
bool isDate(std::string_view t)
{
    if (t.size() < 10 || !digits(t, 0, 4) || t[4] != '-' || !digits(t, 5, 2) || t[7] != '-' || !digits(t, 8, 2))
        return false;
    const int month = number(t, 5, 2);
    const int day = number(t, 8, 2);
    return month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

// YYYY-MM-DDTHH:MM:SS+HH:MM, as the writer makes it.
bool isTime(std::string_view t)
{
    if (t.size() != 25 || !isDate(t) || t[10] != 'T' || !digits(t, 11, 2) || t[13] != ':' || !digits(t, 14, 2)
        || t[16] != ':' || !digits(t, 17, 2) || (t[19] != '+' && t[19] != '-') || !digits(t, 20, 2) || t[22] != ':'
        || !digits(t, 23, 2))
        return false;
    // A second of 60 is let through for leap seconds, and 14 hours is the widest zone offset in
    // use.
    return number(t, 11, 2) <= 23 && number(t, 14, 2) <= 59 && number(t, 17, 2) <= 60 && number(t, 20, 2) <= 14
           && number(t, 23, 2) <= 59;
}

// Takes a whole number and nothing around it: "12x" fails because parsing stops before the end,
// and a leading plus is refused too. `out` keeps its value on failure.
bool readFigure(std::string_view text, std::int64_t& out)
{
    if (text.empty() || text.size() > 20)
        return false;
    const char* first = text.data();
    const char* last = first + text.size();
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(first, last, value);
    if (ec != std::errc() || end != last || value < -MaxFigure || value > MaxFigure)
        return false;
    out = value;
    return true;
}

template <std::size_t N>
int indexOf(const std::array<const char*, N>& names, std::string_view name)
{
    for (std::size_t i = 0; i < N; ++i)
        if ((name.empty() ? '\0' : name[0]) == names[i][0] && name == names[i])
            return static_cast<int>(i);
    return -1;
}

// A line's fields as views into it; a quoted field is unquoted into a
// buffer of its own, kept from line to line.
struct Fields {
    std::array<std::string_view, FieldCount> view;
    std::array<std::string, FieldCount> unquoted;
};

// Splits one line into its fields; a field in double quotes may hold commas
// and doubled quotes. False for a line that is no such list.
bool splitFields(std::string_view line, Fields& fields)
{
    std::size_t field = 0;
    std::size_t i = 0;
    for (;;) {
        if (field == FieldCount)
            return false;
        const std::size_t at = field++;
        if (i < line.size() && line[i] == '"') {
            std::string& out = fields.unquoted[at];
            out.clear();
            ++i;
            for (;;) {
                if (i >= line.size())
                    return false;
                if (line[i] == '"') {
                    if (i + 1 < line.size() && line[i + 1] == '"') {
                        out += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                out += line[i++];
            }
            if (i < line.size() && line[i] != ',')
                return false;
            fields.view[at] = out;
        } else {
            // One look at each byte for both: most fields are a few bytes long.
            std::size_t stop = i;
            while (stop < line.size() && line[stop] != ',') {
                if (line[stop] == '"')
                    return false;
                ++stop;
            }
            fields.view[at] = line.substr(i, stop - i);
            i = stop;
        }
        if (i >= line.size())
            break;
        ++i; // the comma
    }
    return field == FieldCount;
}

// Null when the fields make a sound row; else what is wrong with them, as a
// catalogue text with the line's number as %1.
const char* takeRow(const Fields& fields, LedgerRow& row)
{
    const std::array<std::string_view, FieldCount>& f = fields.view;
    if (!isDate(f[0]) || f[0].size() != 10)
        return QT_TRANSLATE_NOOP("Ledger", "line %1: bad period");
    row.period = f[0];
    const int kind = indexOf(kindNames, f[1]);
    if (kind < 0)
        return QT_TRANSLATE_NOOP("Ledger", "line %1: unknown kind");
    row.kind = static_cast<LedgerRow::Kind>(kind);
    if (!isTime(f[2]) || !isTime(f[3]))
        return QT_TRANSLATE_NOOP("Ledger", "line %1: bad time");
    row.start = f[2];
    row.end = f[3];
    if (!readFigure(f[4], row.seconds) || !readFigure(f[7], row.usedBefore) || !readFigure(f[8], row.usedAfter))
        return QT_TRANSLATE_NOOP("Ledger", "line %1: bad figure");
    if (!isCleanConnection(f[5]))
        return QT_TRANSLATE_NOOP("Ledger", "line %1: bad connection");
    row.connection = f[5];
    const int ended = indexOf(endNames, f[6]);
    if (ended < 0)
        return QT_TRANSLATE_NOOP("Ledger", "line %1: unknown end");
    row.ended = static_cast<LedgerRow::End>(ended);

    const bool session = row.kind == LedgerRow::Kind::Session;
    if (session != (row.ended != LedgerRow::End::None))
        return QT_TRANSLATE_NOOP("Ledger", "line %1: end does not fit the kind");
    if (!session && !row.connection.empty())
        return QT_TRANSLATE_NOOP("Ledger", "line %1: connection on a row that is no session");
    if (session && row.seconds < 0)
        return QT_TRANSLATE_NOOP("Ledger", "line %1: negative session");
    if (row.kind == LedgerRow::Kind::Rollover) {
        if (row.seconds != 0 || row.usedAfter != 0)
            return QT_TRANSLATE_NOOP("Ledger", "line %1: rollover that does not start from 0");
    } else if (row.usedAfter - row.usedBefore != row.seconds) {
        return QT_TRANSLATE_NOOP("Ledger", "line %1: figures that do not add up");
    }
    if (row.kind == LedgerRow::Kind::Summary && row.usedBefore != 0)
        return QT_TRANSLATE_NOOP("Ledger", "line %1: summary that does not start from 0");
    return nullptr;
}

// Line breaks are not quoted, because read() splits at every newline before it looks at quotes. A
// field must therefore hold none, which cleanConnection sees to for names.
void appendCsvField(std::string& out, std::string_view field)
{
    if (field.find_first_of(",\"") == std::string_view::npos) {
        out += field;
        return;
    }
    out += '"';
    for (const char c : field) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

// Escapes only quotes and backslashes. JSON allows no raw control characters in a string, so the
// text must come without them.
void appendJsonText(std::string& out, std::string_view text)
{
    out += '"';
    for (const char c : text) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    out += '"';
}

} // namespace

const char* kindName(LedgerRow::Kind kind) { return kindNames.at(static_cast<std::size_t>(kind)); }

std::int64_t usedBy(const LedgerRow& row) { return row.kind == LedgerRow::Kind::Added ? 0 : row.seconds; }
const char* endName(LedgerRow::End end) { return endNames.at(static_cast<std::size_t>(end)); }

namespace {

// The length of the well-formed UTF-8 sequence at `i`, or 0.
std::size_t sequenceLength(std::string_view name, std::size_t i)
{
    const auto c = static_cast<unsigned char>(name[i]);
    std::size_t length = 0;
    if (c < 0x80)
        length = 1;
    else if (c >= 0xC2 && c <= 0xDF)
        length = 2;
    else if (c >= 0xE0 && c <= 0xEF)
        length = 3;
    else if (c >= 0xF0 && c <= 0xF4)
        length = 4;
    if (length > 1) {
        if (i + length > name.size())
            length = 0;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(name[i + k]) & 0xC0) != 0x80)
                length = 0;
        // Overlong forms and surrogates are not characters.
        if (length == 3) {
            const auto d = static_cast<unsigned char>(name[i + 1]);
            if ((c == 0xE0 && d < 0xA0) || (c == 0xED && d >= 0xA0))
                length = 0;
        } else if (length == 4) {
            const auto d = static_cast<unsigned char>(name[i + 1]);
            if ((c == 0xF0 && d < 0x90) || (c == 0xF4 && d >= 0x90))
                length = 0;
        }
    }
    return length;
}

bool isControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

} // namespace

std::string cleanConnection(std::string_view name)
{
    std::string out;
    std::size_t i = 0;
    while (i < name.size()) {
        const std::size_t length = sequenceLength(name, i);
        std::string_view piece = length == 0 ? std::string_view("?") : name.substr(i, length);
        if (length == 1 && isControl(static_cast<unsigned char>(name[i])))
            piece = " ";
        if (out.size() + piece.size() > MaxConnectionBytes)
            break;
        out += piece;
        i += length == 0 ? 1 : length;
    }
    return out;
}

bool isCleanConnection(std::string_view name)
{
    if (name.size() > MaxConnectionBytes)
        return false;
    for (std::size_t i = 0; i < name.size();) {
        const auto c = static_cast<unsigned char>(name[i]);
        if (c >= 0x20 && c < 0x7F) {
            ++i;
            continue;
        }
        const std::size_t length = sequenceLength(name, i);
        if (length == 0 || (length == 1 && isControl(static_cast<unsigned char>(name[i]))))
            return false;
        i += length;
    }
    return true;
}

std::string csvLine(const LedgerRow& row)
{
    std::string out;
    out.reserve(96 + row.connection.size());
    appendCsvLine(out, row);
    return out;
}

namespace {

std::size_t figureBytes(std::int64_t n)
{
    std::size_t bytes = n < 0 ? 2 : 1;
    for (std::uint64_t u = n < 0 ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n); u >= 10; u /= 10)
        ++bytes;
    return bytes;
}

std::size_t csvFieldBytes(std::string_view field)
{
    if (field.find_first_of(",\"") == std::string_view::npos)
        return field.size();
    return field.size() + 2 + static_cast<std::size_t>(std::count(field.begin(), field.end(), '"'));
}

} // namespace

std::size_t csvBytes(const LedgerRow& row)
{
    return row.period.size() + std::char_traits<char>::length(kindName(row.kind)) + row.start.size() + row.end.size()
           + figureBytes(row.seconds) + csvFieldBytes(row.connection) + std::char_traits<char>::length(endName(row.ended))
           + figureBytes(row.usedBefore) + figureBytes(row.usedAfter) + FieldCount;
}

void appendCsvLine(std::string& out, const LedgerRow& row)
{
    out += row.period;
    out += ',';
    out += kindName(row.kind);
    out += ',';
    out += row.start;
    out += ',';
    out += row.end;
    out += ',';
    out += std::to_string(row.seconds);
    out += ',';
    appendCsvField(out, row.connection);
    out += ',';
    out += endName(row.ended);
    out += ',';
    out += std::to_string(row.usedBefore);
    out += ',';
    out += std::to_string(row.usedAfter);
    out += '\n';
}

// One object to a line, with the CSV's column names as keys and the figures as bare numbers.
std::string jsonLine(const LedgerRow& row)
{
    std::string out = "{\"period\":";
    appendJsonText(out, row.period);
    out += ",\"kind\":";
    appendJsonText(out, kindName(row.kind));
    out += ",\"start\":";
    appendJsonText(out, row.start);
    out += ",\"end\":";
    appendJsonText(out, row.end);
    out += ",\"seconds\":" + std::to_string(row.seconds);
    out += ",\"connection\":";
    appendJsonText(out, row.connection);
    out += ",\"ended\":";
    appendJsonText(out, endName(row.ended));
    out += ",\"used_before\":" + std::to_string(row.usedBefore);
    out += ",\"used_after\":" + std::to_string(row.usedAfter);
    out += "}\n";
    return out;
}

namespace {

// The lines of `text` from `at` on, the `lineNo`th of the file before them,
// each sound row to `take`; false, with the error in `result` and its rows
// emptied, at the first broken one.
bool walkLines(std::string_view text, std::size_t at, std::size_t lineNo, ReadResult& result, const RowSink& take)
{
    // `what` is a catalogue text with `first` as its %1, `second` as its %2.
    const auto fail = [&result](std::size_t first, const char* what, std::size_t second = 0) {
        result.ok = false;
        result.error = UserText::args(UserText::translated("Ledger", what),
                                      {std::to_string(first), std::to_string(second)});
        result.rows.clear();
        return false;
    };
    // Both kept from line to line: a row's text goes into the room the last one left.
    Fields fields;
    LedgerRow row;
    while (at < text.size()) {
        const std::size_t newline = text.find('\n', at);
        if (newline == std::string_view::npos) {
            result.tornTail = true;
            break;
        }
        std::string_view line = text.substr(at, newline - at);
        at = newline + 1;
        result.goodBytes = at;
        ++lineNo;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.size() > MaxLineBytes)
            return fail(lineNo, QT_TRANSLATE_NOOP("Ledger", "line %1: longer than %2 bytes"), MaxLineBytes);
        if (lineNo == 1) {
            if (line != Header)
                return fail(lineNo, QT_TRANSLATE_NOOP("Ledger", "line %1: not the history's header"));
            continue;
        }
        if (line.empty())
            continue;
        if (!splitFields(line, fields))
            return fail(lineNo, QT_TRANSLATE_NOOP("Ledger", "line %1: not %2 fields"), FieldCount);
        if (const char* wrong = takeRow(fields, row))
            return fail(lineNo, wrong);
        ++result.lines;
        take(row);
    }
    return true;
}

// Takes each row into `result`, a running session's later lines in place
// of its open one: it is written again at each checkpoint and at its end.
struct Merge {
    ReadResult& result;
    std::size_t lastSession = std::numeric_limits<std::size_t>::max();

    explicit Merge(ReadResult& into) : result(into)
    {
        for (std::size_t i = result.rows.size(); i-- > 0;)
            if (result.rows[i].kind == LedgerRow::Kind::Session) {
                lastSession = i;
                break;
            }
    }

    void operator()(LedgerRow& row)
    {
        if (row.kind == LedgerRow::Kind::Session) {
            if (lastSession < result.rows.size()
                && continuesSession(row, result.rows[lastSession].ended == LedgerRow::End::Open,
                                    result.rows[lastSession].start)) {
                result.rows[lastSession] = std::move(row);
                return;
            }
            lastSession = result.rows.size();
        }
        result.rows.push_back(std::move(row));
    }
};

} // namespace

bool walk(std::string_view text, ReadResult& result, const RowSink& take)
{
    if (text.size() > MaxFileBytes) {
        result.ok = false;
        result.error = UserText::args(UserText::translated("Ledger", QT_TRANSLATE_NOOP("Ledger", "larger than %1 bytes")),
                                      {std::to_string(MaxFileBytes)});
        return false;
    }
    // A spreadsheet that saved the file may have put a byte-order mark first.
    const std::size_t at = text.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
    if (!walkLines(text, at, 0, result, take))
        return false;
    if (result.goodBytes == 0 && !result.tornTail && at < text.size()) {
        result.ok = false;
        result.error = UserText::args(UserText::translated("Ledger", QT_TRANSLATE_NOOP("Ledger", "line %1: no header")), {"1"});
        result.rows.clear();
        return false;
    }
    return true;
}

ReadResult read(std::string_view text)
{
    ReadResult result;
    walk(text, result, Merge(result));
    return result;
}

bool readMore(std::string_view more, ReadResult& into)
{
    into.tornTail = false;
    const std::size_t before = into.goodBytes;
    into.goodBytes = 0;
    // Past the header: the line numbers count the data lines only.
    const bool ok = walkLines(more, 0, into.lines + 1, into, Merge(into));
    into.goodBytes += before;
    return ok;
}

std::string fileText(const std::vector<LedgerRow>& rows)
{
    std::string out = Header;
    out += '\n';
    for (const LedgerRow& row : rows)
        appendCsvLine(out, row);
    return out;
}

} // namespace Ledger
