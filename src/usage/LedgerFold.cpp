#include "LedgerRow.h"

#include <algorithm>
#include <string>

namespace Ledger {

std::vector<Period> periods(const std::vector<LedgerRow>& rows)
{
    std::vector<Period> out;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (out.empty() || opensPeriod(rows[i].kind))
            out.push_back({i, 0, 0});
        ++out.back().count;
        out.back().used += usedBy(rows[i]);
    }
    return out;
}

namespace {

// One summary row for `count` rows from `first` on, in place of them.
LedgerRow summaryOf(const std::vector<LedgerRow>& rows, std::size_t first, std::size_t count)
{
    std::int64_t used = 0;
    for (std::size_t i = first; i < first + count; ++i)
        used += usedBy(rows[i]);
    LedgerRow summary;
    summary.period = rows[first].period;
    summary.kind = LedgerRow::Kind::Summary;
    summary.start = rows[first].start;
    summary.end = rows[first + count - 1].end;
    // Only a hand-made file sums beyond every figure; the summary holds
    // the largest one a row may, so the file stays readable.
    summary.seconds = std::clamp(used, -MaxFigure, MaxFigure);
    summary.usedAfter = summary.seconds;
    return summary;
}

// The oldest `folded` of `all` become one summary row each, in place.
void foldPeriods(std::vector<LedgerRow>& rows, const std::vector<Period>& all, std::size_t folded)
{
    for (std::size_t p = 0; p < folded; ++p) {
        const Period& period = all[p];
        if (rows[period.first].kind != LedgerRow::Kind::Summary || period.count != 1)
            rows[p] = summaryOf(rows, period.first, period.count);
        else if (p != period.first)
            rows[p] = std::move(rows[period.first]);
    }
    const std::size_t kept = folded < all.size() ? all[folded].first : rows.size();
    rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(folded), rows.begin() + static_cast<std::ptrdiff_t>(kept));
}

} // namespace

std::vector<LedgerRow> fold(std::vector<LedgerRow> rows, std::size_t kept)
{
    const std::vector<Period> all = periods(rows);
    if (all.size() > kept)
        foldPeriods(rows, all, all.size() - kept);
    return rows;
}

// Each row's line is measured once; a fold only subtracts the lines it takes
// away and adds its summary's. Whole periods go first, oldest first, then
// the oldest rows of the last period, each time only as many as bring the
// text within `maxBytes`, so no more detail is lost than the bound asks.
std::vector<LedgerRow> compact(std::vector<LedgerRow> rows, std::size_t maxBytes)
{
    rows = fold(std::move(rows));
    std::vector<std::size_t> lineBytes(rows.size());
    std::size_t total = std::char_traits<char>::length(Header) + 1;
    for (std::size_t i = 0; i < rows.size(); ++i)
        total += lineBytes[i] = csvBytes(rows[i]);
    if (total <= maxBytes)
        return rows;

    // Whole periods, oldest first, while even the whole of one is not enough.
    const std::vector<Period> all = periods(rows);
    std::size_t folded = 0;
    std::vector<std::size_t> summaryBytes;
    while (folded + 1 < all.size()) {
        const Period& period = all[folded];
        std::size_t lines = 0;
        for (std::size_t i = period.first; i < period.first + period.count; ++i)
            lines += lineBytes[i];
        const std::size_t summary = rows[period.first].kind == LedgerRow::Kind::Summary && period.count == 1
                                        ? lines
                                        : csvBytes(summaryOf(rows, period.first, period.count));
        if (total - lines + summary <= maxBytes)
            break;
        total = total - lines + summary;
        summaryBytes.push_back(summary);
        ++folded;
    }
    if (folded > 0) {
        lineBytes.erase(lineBytes.begin(), lineBytes.begin() + static_cast<std::ptrdiff_t>(all[folded].first));
        lineBytes.insert(lineBytes.begin(), summaryBytes.begin(), summaryBytes.end());
        foldPeriods(rows, all, folded);
    }

    // Then the oldest rows of the next period, as few as fit; the last row,
    // a running session's, stays as it is.
    const std::size_t first = folded;
    const bool last = folded + 1 == all.size();
    const std::size_t most = all[folded].count - (last ? 1 : 0);
    if (most < 2)
        return rows;
    std::size_t taken = lineBytes[first];
    std::size_t n = 1;
    while (n < most) {
        taken += lineBytes[first + n];
        ++n;
        // The summary's line is measured only once the rows alone would fit.
        if (total - taken < maxBytes && total - taken + csvBytes(summaryOf(rows, first, n)) <= maxBytes)
            break;
    }
    rows[first] = summaryOf(rows, first, n);
    rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(first + 1), rows.begin() + static_cast<std::ptrdiff_t>(first + n));
    return rows;
}

} // namespace Ledger
