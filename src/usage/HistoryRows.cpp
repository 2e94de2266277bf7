#include "HistoryRows.h"

#include <algorithm>
#include <iterator>

namespace {

// The reader lets only YYYY-MM-DDTHH:MM:SS+HH:MM through, and a period's
// YYYY-MM-DD: each figure of it has a field of bits wide enough for any
// digits it may hold (a hand-edited 31 February included), so the text
// comes back as it was.
struct Field {
    std::size_t at;   // in the text
    std::size_t size; // digits
    unsigned shift;
    unsigned bits() const { return size == 4 ? 14 : 7; }
};
constexpr Field Year{0, 4, 49}, Month{5, 2, 42}, Day{8, 2, 35}, Hour{11, 2, 28}, Minute{14, 2, 21}, Second{17, 2, 14},
    ZoneHour{20, 2, 7}, ZoneMinute{23, 2, 0};
constexpr unsigned WestShift = 63; // the zone's sign: set for '-'

std::uint64_t digitsOf(std::string_view text, const Field& f)
{
    std::uint64_t n = 0;
    for (std::size_t i = f.at; i < f.at + f.size && i < text.size(); ++i)
        n = n * 10 + static_cast<std::uint64_t>(text[i] - '0');
    return n << f.shift;
}

int figure(std::uint64_t packed, const Field& f)
{
    return static_cast<int>((packed >> f.shift) & ((std::uint64_t{1} << f.bits()) - 1));
}

void put(std::string& out, std::uint64_t packed, const Field& f)
{
    int n = figure(packed, f);
    for (std::size_t i = f.size; i-- > 0;) {
        out[f.at + i] = static_cast<char>('0' + n % 10);
        n /= 10;
    }
}

constexpr Field DateFields[] = {Year, Month, Day};
constexpr Field TimeFields[] = {Hour, Minute, Second, ZoneHour, ZoneMinute};

std::uint64_t packTime(std::string_view text)
{
    std::uint64_t packed = 0;
    for (const Field& f : DateFields)
        packed |= digitsOf(text, f);
    for (const Field& f : TimeFields)
        packed |= digitsOf(text, f);
    if (text.size() > 19 && text[19] == '-')
        packed |= std::uint64_t{1} << WestShift;
    return packed;
}

std::string timeText(std::uint64_t packed)
{
    std::string out = "0000-00-00T00:00:00+00:00";
    for (const Field& f : DateFields)
        put(out, packed, f);
    for (const Field& f : TimeFields)
        put(out, packed, f);
    if ((packed >> WestShift) & 1)
        out[19] = '-';
    return out;
}

} // namespace

CalendarDate HistoryRow::startDate() const
{
    return {static_cast<std::int16_t>(figure(start, Day)), static_cast<std::int16_t>(figure(start, Month)),
            static_cast<std::int16_t>(figure(start, Year))};
}

std::string HistoryRows::startText(const HistoryRow& row) { return timeText(row.start); }
std::string HistoryRows::endText(const HistoryRow& row) { return timeText(row.end); }
std::string HistoryRows::periodText(const HistoryRow& row)
{
    return timeText(std::uint64_t{row.period} << Day.shift).substr(0, 10);
}

void HistoryRows::clear()
{
    rows_ = {};
    periods_.clear();
    ids_.clear();
    names_.clear();
    tail_ = {};
    lastSession_ = 0;
    lastName_ = 0;
}

HistoryRow HistoryRows::pack(const LedgerRow& row)
{
    HistoryRow out;
    out.start = packTime(row.start);
    out.end = packTime(row.end);
    out.seconds = row.seconds;
    // A period's day alone: its packed time has no figures past the date.
    std::uint64_t period = 0;
    for (const Field& f : DateFields)
        period |= digitsOf(row.period, f);
    out.period = static_cast<std::uint32_t>(period >> Day.shift);
    // Rows in a run mostly share their connection: the last one's name first.
    if (!names_.empty() && *names_[lastName_] == row.connection) {
        out.connection = lastName_;
    } else {
        const auto [at, added] = ids_.try_emplace(row.connection, static_cast<std::uint32_t>(names_.size()));
        if (added)
            names_.push_back(&at->first);
        out.connection = lastName_ = at->second;
    }
    out.kind = static_cast<std::uint8_t>(row.kind);
    out.ended = static_cast<std::uint8_t>(row.ended);
    return out;
}

void HistoryRows::push(const LedgerRow& row)
{
    const HistoryRow packed = pack(row);
    if (periods_.empty() || Ledger::opensPeriod(row.kind))
        periods_.push_back({rows_.size(), 0, 0});
    ++periods_.back().count;
    periods_.back().used += packed.used();
    rows_.push_back(packed);
}

// Keeps of the reader's rows only the last session's, `firstIndex` being
// where the reader's first row stands among rows_; the room the others took
// goes back too.
void HistoryRows::keepLastSession(std::size_t firstIndex)
{
    std::vector<LedgerRow> kept;
    for (std::size_t j = tail_.rows.size(); j-- > 0;)
        if (tail_.rows[j].kind == LedgerRow::Kind::Session) {
            lastSession_ = j == 0 ? firstIndex : rows_.size() - (tail_.rows.size() - j);
            kept.push_back(std::move(tail_.rows[j]));
            break;
        }
    tail_.rows.swap(kept);
}

void HistoryRows::assign(Ledger::ReadResult read)
{
    clear();
    rows_.reserve(read.rows.size());
    for (const LedgerRow& row : read.rows)
        push(row);
    tail_ = std::move(read);
    keepLastSession(0);
}

bool HistoryRows::readMore(std::string_view more, Change& change)
{
    change = {};
    const bool had = !tail_.rows.empty();
    if (!Ledger::readMore(more, tail_)) {
        clear();
        return false;
    }
    std::size_t j = 0;
    const std::size_t firstIndex = had ? lastSession_ : rows_.size();
    if (had) {
        // A session's later line in place of its earlier one: still a
        // session, so the periods stay as they are but for its sum.
        change.wasReplaced = true;
        change.replaced = lastSession_;
        change.before = rows_[lastSession_];
        const HistoryRow now = pack(tail_.rows[0]);
        const auto period = std::upper_bound(periods_.begin(), periods_.end(), lastSession_,
                                             [](std::size_t i, const Ledger::Period& p) { return i < p.first; });
        std::prev(period)->used += now.used() - change.before.used();
        rows_[lastSession_] = now;
        j = 1;
    }
    change.firstAdded = rows_.size();
    for (; j < tail_.rows.size(); ++j)
        push(tail_.rows[j]);
    keepLastSession(firstIndex);
    return true;
}

LedgerDays HistoryDays::of(const HistoryRows& rows, const Ledger::Period& period, CalendarDate first, CalendarDate last,
                           std::int32_t allowance, const HistoryRows::Change* change)
{
    const auto count = [this](const HistoryRow& row, int sign) {
        tally_.count(row.startDate(), row.rowKind(), row.seconds, sign);
    };
    const std::size_t end = std::min(rows.size(), period.first + period.count);
    std::size_t from = period.first;
    if (change && kept_ && first_ == period.first && count_ <= period.count && tally_.isFor(first, last, allowance)) {
        if (change->wasReplaced && change->replaced >= period.first && change->replaced < period.first + count_) {
            count(change->before, -1);
            count(rows[change->replaced], 1);
        }
        from = period.first + count_;
    } else {
        tally_ = Ledger::DayTally(first, last, allowance);
    }
    for (std::size_t i = from; i < end; ++i)
        count(rows[i], 1);
    kept_ = true;
    first_ = period.first;
    count_ = end - period.first;
    return tally_.days();
}
