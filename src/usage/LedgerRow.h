#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// One line of the session history. A period's rows add up to its used time:
// the `seconds` of every row since the rollover that opened it.
struct LedgerRow {
    enum class Kind {
        Session,    // one timed session; `seconds` counted
        Setup,      // the used time entered in the setup panel; `seconds` = after - before
        Rollover,   // a new account period; the used time starts from 0, `seconds` 0
        Correction, // the stored used time differed from the rows at start-up; `seconds` = after - before
        Summary,    // a folded period: `seconds` its total, `start`/`end` its first and last row
        Added,      // time added to the period's allowance (negative: taken back); `seconds` added,
                    // `usedBefore`/`usedAfter` the period's allowance before and after; no used time
    };
    // How a session ended. Open: still being timed, or killed before it ended.
    enum class End { None, Open, Dropped, Closed, LoggedOut, Killed };

    std::string period;      // the period's first day, YYYY-MM-DD
    Kind kind = Kind::Session;
    std::string start;       // local time, YYYY-MM-DDTHH:MM:SS+HH:MM
    std::string end;
    std::int64_t seconds = 0;
    std::string connection;  // sessions only
    End ended = End::None;   // sessions only
    std::int64_t usedBefore = 0;
    std::int64_t usedAfter = 0;

    bool operator==(const LedgerRow&) const = default;
};

namespace Ledger {

// Bounds of what the reader takes: a longer line or a longer file makes the
// file broken, not a larger allocation. A month online day and night, its
// running row written again at every checkpoint, is under 10 MB.
constexpr std::size_t MaxLineBytes = 1024;
constexpr std::size_t MaxFileBytes = 16u << 20;
constexpr std::size_t MaxConnectionBytes = 200;
// The largest figure a row holds: far beyond any allowance, small enough
// that sums of a file's worth of rows stay exact in 64 bits.
constexpr std::int64_t MaxFigure = std::int64_t{1} << 40;
// Periods kept row by row; older ones are folded into one summary row each.
constexpr std::size_t KeptPeriods = 24;
// The running program compacts its file once it has grown past the first,
// down to the second, so its own appends never bring it near MaxFileBytes.
constexpr std::size_t CompactAtBytes = MaxFileBytes / 2;
constexpr std::size_t CompactToBytes = MaxFileBytes / 4;

extern const char* const Header;

const char* kindName(LedgerRow::Kind kind);
// What a row adds to its period's used time: its seconds, but none for time added.
std::int64_t usedBy(const LedgerRow& row);
const char* endName(LedgerRow::End end);

// A rollover, or the summary that stands for folded periods, begins a period.
inline bool opensPeriod(LedgerRow::Kind kind)
{
    return kind == LedgerRow::Kind::Rollover || kind == LedgerRow::Kind::Summary;
}

// Whether `row` is a later line of the session last taken, still open and
// begun at `lastStart`: a running session is written again at each
// checkpoint and at its end, and its latest line stands for it.
inline bool continuesSession(const LedgerRow& row, bool lastOpen, std::string_view lastStart)
{
    return row.kind == LedgerRow::Kind::Session && lastOpen && row.start == lastStart;
}

// A connection name as a row may hold it: control characters become blanks,
// cut to MaxConnectionBytes on a character boundary.
std::string cleanConnection(std::string_view name);
// Whether cleanConnection() hands the name back as it is.
bool isCleanConnection(std::string_view name);

// One CSV line, newline included.
std::string csvLine(const LedgerRow& row);
void appendCsvLine(std::string& out, const LedgerRow& row);
// The length of its CSV line, without making it.
std::size_t csvBytes(const LedgerRow& row);
// One JSON object on a line, newline included.
std::string jsonLine(const LedgerRow& row);

struct ReadResult {
    std::vector<LedgerRow> rows; // merged: a session's later line replaces its earlier ones
    bool ok = true;
    std::string error;           // when not ok: what is wrong, and on which line
    std::size_t lines = 0;       // data lines read, superseded ones included
    bool tornTail = false;       // the text ended inside a line (a write cut short)
    std::size_t goodBytes = 0;   // length of the text up to the last whole line
};

// Reads a whole file's text. A last line without its newline is a write that
// a kill cut short: it is left out and reported in `tornTail`, not an error.
ReadResult read(std::string_view text);
// Walks a whole file's text as read() does, each sound line's row to `take`
// in file order, superseded lines included; `status` gets all but the rows.
// The row handed over is the walk's own, filled anew for the next line: it
// may be moved from. False where read() fails, with the same error.
using RowSink = std::function<void(LedgerRow&)>;
bool walk(std::string_view text, ReadResult& status, const RowSink& take);

// The text a file gained after `into` was read from it, from `into.goodBytes`
// on, read into it as read() would have read the whole; false, `into`
// emptied and its error set, where a line is broken.
bool readMore(std::string_view more, ReadResult& into);

struct Period {
    std::size_t first = 0; // index of its first row
    std::size_t count = 0;
    std::int64_t used = 0; // its rows' seconds added up
};

// Periods in file order: each rollover or summary row opens one; rows before
// the first of them form a period of their own.
std::vector<Period> periods(const std::vector<LedgerRow>& rows);

// The rows with all but the last `kept` periods folded into one summary row
// each; rows handed in by move are folded in place, and returned untouched
// where nothing folds.
std::vector<LedgerRow> fold(std::vector<LedgerRow> rows, std::size_t kept = KeptPeriods);

// The rows folded until their file's text fits in `maxBytes`, and no further:
// the usual fold first, then the oldest periods one by one, at last the
// oldest rows of the last period into a summary of its own. Every period
// still adds up and the last row (a running session's) stays as it is.
std::vector<LedgerRow> compact(std::vector<LedgerRow> rows, std::size_t maxBytes);

// The text of a whole file: the header and one line per row.
std::string fileText(const std::vector<LedgerRow>& rows);

} // namespace Ledger
