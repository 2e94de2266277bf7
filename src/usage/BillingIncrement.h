#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// How an operator bills a session: the first increment for its first second,
// then one next increment for each further one begun. 1/1 bills by the second.
struct BillingIncrement {
    static constexpr std::int32_t Most = 3600;

    std::int32_t first = 1;
    std::int32_t next = 1;

    // "first/next" in whole seconds, each 1 to Most, blanks around either
    // number allowed; nothing else is an increment.
    static std::optional<BillingIncrement> parse(std::string_view text);
    std::string text() const;

    // The seconds a session of `secs` costs. A session that has begun costs
    // its first increment however soon it ends; only the count by the second
    // (1/1) leaves one under a second at 0. A figure below zero (a counter
    // that stepped back) is left as it is.
    std::int32_t charge(std::int32_t secs) const;

    bool operator==(const BillingIncrement&) const = default;
};
