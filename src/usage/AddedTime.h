#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Time bought on top of the allowance for one account period. The period's
// allowance is the monthly one plus what was added to it; a negative
// addition takes back one made by mistake, never more than was added.
namespace AddedTime {

// Hours as a user or a script gives them, with a point or the locale's
// `decimal` mark, as whole seconds rounded half to even; none when the text
// is no number. Hours beyond any allowance come out beyond it too, never as
// a smaller figure.
std::optional<std::int64_t> secondsOfHours(const std::string& text, const std::string& decimal);

enum class Refusal { None, NotANumber, Zero, TooMuch, BelowZero, Unread };

struct Outcome {
    Refusal refusal = Refusal::None;
    std::int32_t added = 0; // the period's added seconds after it (before it, when refused)
};

// `seconds` added to `added` on top of `allowance`: the period's allowance
// stays a figure the store holds, and the added time never goes below 0.
Outcome add(std::int32_t allowance, std::int32_t added, std::optional<std::int64_t> seconds);

// Why an addition was refused, as one whole sentence in English for the
// catalogue; %1 is the hours given, %2 the hours added to this period.
const char* refusalText(Refusal refusal);
// That sentence in the user's language, with the hours as given and the
// period's added hours in tenths with the locale's `decimal` mark.
std::string refusal(const Outcome& outcome, const std::string& hoursGiven, const std::string& decimal);

} // namespace AddedTime
