#include "BillingIncrement.h"

#include "NumberText.h"

namespace {

std::string_view trimmed(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Digits only, and no more of them than the largest figure needs, so that
// a long run of digits is refused before it can overflow.
std::optional<std::int32_t> seconds(std::string_view text)
{
    text = trimmed(text);
    if (text.empty() || text.size() > 4)
        return std::nullopt;
    std::int32_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value < 1 || value > BillingIncrement::Most)
        return std::nullopt;
    return value;
}

} // namespace

std::optional<BillingIncrement> BillingIncrement::parse(std::string_view text)
{
    const auto slash = text.find('/');
    if (slash == std::string_view::npos)
        return std::nullopt;
    const auto first = seconds(text.substr(0, slash));
    const auto next = seconds(text.substr(slash + 1));
    if (!first || !next)
        return std::nullopt;
    return BillingIncrement{*first, *next};
}

std::string BillingIncrement::text() const { return NumberText::integer(first) + "/" + NumberText::integer(next); }

std::int32_t BillingIncrement::charge(std::int32_t secs) const
{
    if (secs < 0 || (secs == 0 && first == 1 && next == 1))
        return secs;
    if (secs <= first)
        return first;
    // Wide, since a session near the 32-bit edge rounds up past it; the
    // charge then stops at the edge, as every sum of figures does.
    const std::int64_t further = std::int64_t{secs} - first;
    const std::int64_t started = (further + next - 1) / next;
    return NumberText::clampToInt32(first + started * next);
}
