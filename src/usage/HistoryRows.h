#pragma once

#include "Clock.h"
#include "LedgerDays.h"
#include "LedgerRow.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// One row of the history as a history view keeps it: its times and period
// as the digits of their text packed into integers (so the text comes back
// exactly, whatever a hand-edited file holds), its connection's name by its
// place in a table of the names. A view keeps a long period's rows in a
// fifth of the memory of whole ledger rows, and makes the texts it paints.
struct HistoryRow {
    std::uint64_t start = 0;
    std::uint64_t end = 0;
    std::int64_t seconds = 0;
    std::uint32_t period = 0;
    std::uint32_t connection = 0;
    std::uint8_t kind = 0;
    std::uint8_t ended = 0;

    LedgerRow::Kind rowKind() const { return static_cast<LedgerRow::Kind>(kind); }
    LedgerRow::End rowEnd() const { return static_cast<LedgerRow::End>(ended); }
    // What the row adds to its period's used time, as Ledger::usedBy().
    std::int64_t used() const { return rowKind() == LedgerRow::Kind::Added ? 0 : seconds; }
    CalendarDate startDate() const;
};

// The rows of a history file as a view shows them, read whole or read on
// from where the last read stopped, by the ledger's own reader and its
// rules; its periods kept as rows come, so following a checkpoint costs the
// rows it wrote, not the file.
class HistoryRows {
public:
    // What one read on changed: the row at `replaced` (when `wasReplaced`)
    // was `before`; the rows from `firstAdded` on are new.
    struct Change {
        bool wasReplaced = false;
        std::size_t replaced = 0;
        HistoryRow before;
        std::size_t firstAdded = 0;
    };

    void clear();
    // A whole file's read, taken in.
    void assign(Ledger::ReadResult read);
    // The text the file gained past readBytes(), as Ledger::readMore() reads
    // it; false, and the rows emptied, where a line is broken.
    bool readMore(std::string_view more, Change& change);

    std::size_t size() const { return rows_.size(); }
    bool empty() const { return rows_.empty(); }
    const HistoryRow& operator[](std::size_t i) const { return rows_[i]; }
    const std::vector<Ledger::Period>& periods() const { return periods_; }
    // The file's length up to the last whole line read; 0 before any.
    std::size_t readBytes() const { return tail_.goodBytes; }

    // The row's texts as the file holds them.
    static std::string startText(const HistoryRow& row);
    static std::string endText(const HistoryRow& row);
    static std::string periodText(const HistoryRow& row);
    const std::string& connection(const HistoryRow& row) const { return *names_[row.connection]; }
    std::size_t nameCount() const { return names_.size(); }
    const std::string& name(std::size_t i) const { return *names_[i]; }

private:
    HistoryRow pack(const LedgerRow& row);
    void push(const LedgerRow& row);
    void keepLastSession(std::size_t firstIndex);

    std::vector<HistoryRow> rows_;
    std::vector<Ledger::Period> periods_;
    std::unordered_map<std::string, std::uint32_t> ids_;
    std::vector<const std::string*> names_;
    std::uint32_t lastName_ = 0;
    // The last session row whole, and the reader's place: what the reader
    // needs to go on as if it had read on over every row (a running
    // session's later line replaces its earlier one).
    Ledger::ReadResult tail_;
    std::size_t lastSession_ = 0; // where tail_'s row is among rows_
};

// A period's days as a history view's chart shows them, kept as its rows
// come: where the rows only gained some at the period's end and had their
// running session's row written again since the last call, that row's last
// checkpoint is taken off and its new one put on and the new rows counted;
// anything else lays the period out anew.
class HistoryDays {
public:
    // `change`: what the one read on since the last call changed, or null
    // where that is not known (no read on, or more than one).
    LedgerDays of(const HistoryRows& rows, const Ledger::Period& period, CalendarDate first, CalendarDate last,
                  std::int32_t allowance, const HistoryRows::Change* change);
    void forget() { kept_ = false; }

private:
    Ledger::DayTally tally_;
    std::size_t first_ = 0; // the period's first row
    std::size_t count_ = 0; // its rows counted
    bool kept_ = false;
};
