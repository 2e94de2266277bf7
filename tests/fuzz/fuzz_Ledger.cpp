// The history's reader on arbitrary bytes, and the ledger's own text of
// whatever it accepts read back: whatever the reader takes, the writer
// writes so that it reads the same; the fold keeps every period's sum; the
// chart's days stay within a month.

#include "FuzzSupport.h"
#include "LedgerDays.h"
#include "LedgerRow.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const Ledger::ReadResult read = Ledger::read(text);
    FUZZ_CHECK(read.goodBytes <= size);
    if (!read.ok) {
        FUZZ_CHECK(read.rows.empty());
        FUZZ_CHECK(!read.error.empty());
        return 0;
    }
    FUZZ_CHECK(read.rows.size() <= read.lines);

    const std::string written = Ledger::fileText(read.rows);
    const Ledger::ReadResult again = Ledger::read(written);
    FUZZ_CHECK(again.ok);
    FUZZ_CHECK(!again.tornTail);
    FUZZ_CHECK(again.rows == read.rows);

    const std::vector<Ledger::Period> periods = Ledger::periods(read.rows);
    const std::vector<LedgerRow> folded = Ledger::fold(read.rows, 2);
    const std::vector<Ledger::Period> after = Ledger::periods(folded);
    FUZZ_CHECK(after.size() == periods.size());
    for (std::size_t p = 0; p < after.size(); ++p)
        FUZZ_CHECK(after[p].used == periods[p].used || after[p].used == Ledger::MaxFigure
                   || after[p].used == -Ledger::MaxFigure);
    FUZZ_CHECK(Ledger::read(Ledger::fileText(folded)).ok);

    for (const Ledger::Period& p : periods) {
        CalendarDate first;
        if (!Ledger::parseDate(read.rows[p.first].period, first))
            continue;
        CalendarDate last;
        Ledger::parseDate(read.rows[p.first + p.count - 1].start, last);
        const LedgerDays days = Ledger::layOut(read.rows, p.first, p.count, first, last, 54000);
        FUZZ_CHECK(!days.online.empty() && days.online.size() <= 31);
        FUZZ_CHECK(days.usedBy.size() == days.online.size() && days.pace.size() == days.online.size());
    }
    return 0;
}
