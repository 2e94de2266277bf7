#include "LedgerScan.h"

#include <limits>
#include <vector>

namespace Ledger {

namespace {

constexpr std::size_t None = std::numeric_limits<std::size_t>::max();

} // namespace

// Follows read()'s merge row by row, keeping of the merged rows only what
// the figures need: the last session's, the last period's start, and one
// entry per period for the fold.
Scan scan(std::string_view text)
{
    Scan out;
    struct PeriodShape {
        std::size_t count;
        bool summary;
    };
    std::vector<PeriodShape> shapes;
    std::size_t periodFirst = 0;
    std::size_t lastSession = None;
    bool lastSessionOpen = false;
    std::int64_t lastSessionSeconds = 0;
    std::string lastSessionStart;
    std::size_t lastUsedAt = None;

    walk(text, out.status, [&](LedgerRow& row) {
        const bool session = row.kind == LedgerRow::Kind::Session;
        const bool open = session && row.ended == LedgerRow::End::Open;
        if (continuesSession(row, lastSessionOpen, lastSessionStart)) {
            --out.openSessions;
            if (open)
                ++out.openSessions;
            if (lastSession >= periodFirst)
                out.periodUsed += row.seconds - lastSessionSeconds;
            if (lastUsedAt == lastSession)
                out.lastUsed = row.usedAfter;
            if (lastSession + 1 == out.rows)
                out.lastPeriod = row.period;
            lastSessionOpen = open;
            lastSessionSeconds = row.seconds;
            return;
        }
        const std::size_t at = out.rows++;
        if (shapes.empty() || opensPeriod(row.kind)) {
            shapes.push_back({0, row.kind == LedgerRow::Kind::Summary});
            periodFirst = at;
            out.periodUsed = 0;
        }
        ++shapes.back().count;
        out.periodUsed += usedBy(row);
        if (row.kind != LedgerRow::Kind::Added) {
            lastUsedAt = at;
            out.lastUsed = row.usedAfter;
        }
        out.lastPeriod = row.period;
        if (session) {
            lastSession = at;
            lastSessionOpen = open;
            lastSessionSeconds = row.seconds;
            lastSessionStart = row.start;
            if (open)
                ++out.openSessions;
        }
    });
    if (!out.status.ok) {
        Scan failed;
        failed.status = std::move(out.status);
        return failed;
    }
    out.periods = shapes.size();
    for (std::size_t p = 0; p + KeptPeriods < shapes.size(); ++p) {
        // A period already one summary row stays as it is; any other becomes one.
        if (shapes[p].count > 1)
            out.foldShrinks = true;
        if (shapes[p].count > 1 || !shapes[p].summary)
            out.foldChanges = true;
    }
    return out;
}

std::string closedText(std::string_view text)
{
    std::string out = Header;
    out += '\n';
    out.reserve(text.size() + 1);
    ReadResult status;
    // Where the last session's line stands in `out`: its later lines take its place.
    std::size_t lastAt = None;
    std::size_t lastBytes = 0;
    bool lastOpen = false;
    std::string lastStart;
    std::string line;
    walk(text, status, [&](LedgerRow& row) {
        const bool session = row.kind == LedgerRow::Kind::Session;
        const bool open = session && row.ended == LedgerRow::End::Open;
        if (open)
            row.ended = LedgerRow::End::Killed;
        if (continuesSession(row, lastOpen, lastStart)) {
            line.clear();
            appendCsvLine(line, row);
            out.replace(lastAt, lastBytes, line);
            lastBytes = line.size();
            lastOpen = open;
            return;
        }
        if (session) {
            lastAt = out.size();
            lastOpen = open;
            lastStart = row.start;
        }
        appendCsvLine(out, row);
        if (session)
            lastBytes = out.size() - lastAt;
    });
    return status.ok ? out : std::string();
}

} // namespace Ledger
