#pragma once

#include "LedgerRow.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Ledger {

// What a start needs of a history file, found in one pass over its text
// without keeping its rows: the figures read(), fold() and periods() give,
// and whether the file must be written anew.
struct Scan {
    ReadResult status;            // ok, error, lines, tornTail, goodBytes; no rows
    std::size_t rows = 0;         // once a session's later lines replace its open one
    std::size_t openSessions = 0; // sessions still open: a kill ended them
    std::size_t periods = 0;
    bool foldShrinks = false;     // fold() takes rows away
    bool foldChanges = false;     // fold() changes some row, perhaps without taking any away
    std::string lastPeriod;       // the last row's period
    std::int64_t periodUsed = 0;  // the last period's rows added up
    std::optional<std::int64_t> lastUsed; // used_after of the last row that tells the used time

    // Whether a start writes the file anew: a torn or superseded line, a
    // session to close, old periods to fold.
    bool needsWriting() const
    {
        return status.tornTail || status.lines != rows || openSessions > 0 || foldShrinks;
    }
};

Scan scan(std::string_view text);

// The file a start writes for `text`: its rows merged, the sessions left
// open closed as killed, as fileText() makes it. Old periods are not folded:
// for a text whose scan finds no fold that changes anything.
std::string closedText(std::string_view text);

} // namespace Ledger
