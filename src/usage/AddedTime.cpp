#include "AddedTime.h"

#include "NumberText.h"
#include "UserText.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace AddedTime {

std::optional<std::int64_t> secondsOfHours(const std::string& text, const std::string& decimal)
{
    const auto hours = NumberText::readNumber(text, decimal);
    if (!hours || std::isnan(*hours))
        return std::nullopt;
    // Far past any 32-bit figure, and still exact in the sums below.
    constexpr double Edge = 1e15;
    const double seconds = std::nearbyint(*hours * 3600);
    if (!(seconds < Edge))
        return static_cast<std::int64_t>(Edge);
    if (!(seconds > -Edge))
        return -static_cast<std::int64_t>(Edge);
    return static_cast<std::int64_t>(seconds);
}

Outcome add(std::int32_t allowance, std::int32_t added, std::optional<std::int64_t> seconds)
{
    if (!seconds)
        return {Refusal::NotANumber, added};
    if (*seconds == 0)
        return {Refusal::Zero, added};
    const std::int64_t after = std::int64_t{added} + *seconds;
    if (after < 0)
        return {Refusal::BelowZero, added};
    // An allowance that does not read counts as 0 and may be below it.
    if (std::int64_t{std::max(allowance, 0)} + after > std::numeric_limits<std::int32_t>::max())
        return {Refusal::TooMuch, added};
    return {Refusal::None, static_cast<std::int32_t>(after)};
}

const char* refusalText(Refusal refusal)
{
    switch (refusal) {
    case Refusal::None:
        return "";
    case Refusal::NotANumber:
        return QT_TRANSLATE_NOOP("Usage", "\"%1\" is not a number of hours. Give the hours to add, such as 2.5.");
    case Refusal::Zero:
        return QT_TRANSLATE_NOOP("Usage", "Adding 0 hours changes nothing. Give the hours to add, such as 2.5.");
    case Refusal::TooMuch:
        return QT_TRANSLATE_NOOP("Usage", "Vadizi cannot add %1 hours: this period's allowance would be more than it can hold.");
    case Refusal::BelowZero:
        return QT_TRANSLATE_NOOP("Usage", "Vadizi cannot take away %1 hours: only %2 hours were added to this period.");
    case Refusal::Unread:
        return QT_TRANSLATE_NOOP("Usage", "Vadizi cannot add time while the stored time added to this period is not a number of seconds. Mend or remove the stored value first.");
    }
    return "";
}

std::string refusal(const Outcome& outcome, const std::string& hoursGiven, const std::string& decimal)
{
    // "take away 3 hours", not "take away -3 hours".
    std::string given = hoursGiven;
    if (outcome.refusal == Refusal::BelowZero) {
        given.erase(0, given.find_first_not_of(" \t"));
        if (!given.empty() && given[0] == '-')
            given.erase(0, 1);
    }
    return UserText::args(UserText::usage(refusalText(outcome.refusal)),
                          {given, NumberText::tenths(outcome.added / 3600.0, decimal)});
}

} // namespace AddedTime
