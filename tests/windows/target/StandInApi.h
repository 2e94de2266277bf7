#pragma once

#include <cstdint>

// What the test tells the stand-in service library to play, and what the
// stand-in saw of its last callers.
struct StandInScene {
    std::uint32_t states[8];     // one per listed connection, first listed first
    std::uint32_t count;         // connections listed
    std::uint32_t failWith;      // non-zero: the listing fails with this result
    std::uint32_t expectSize;    // 0: the connection record's size for this build's target
    char names[8][64];           // each listed connection's phone-book entry, also what RasEnumEntriesA lists
};

struct StandInSeen {
    std::uint32_t enumCalls;
    std::uint32_t enumSize;      // the first record's dwSize
    std::uint32_t enumBytes;     // the byte count on entry
    std::uint32_t enumCountIn;   // the count of connections on entry
    std::uint32_t enumDirty;     // non-zero bytes in the buffer, dwSize aside
    std::uint32_t statusCalls;
    std::uint64_t statusHandle;
    std::uint32_t statusSize;
    std::uint32_t statusDirty;   // non-zero bytes in the status record, dwSize aside
    std::uint64_t hangUpHandle;  // the last handle RasHangUpA was given
};

// Handles the stand-in gives out: the high half set, so that a handle cut
// to 32 bits names no connection.
constexpr std::uint64_t standInHandle(std::uint32_t index)
{
    return 0x5EED000000000010ull + 0x10ull * index;
}
