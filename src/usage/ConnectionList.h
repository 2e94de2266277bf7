#pragma once

#include "ConnectionChoice.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// The stored list of connections to count, as the store gives it: every
// element a name, else ignored and told of.
namespace ConnectionList {

// Longer than a connection's name may sensibly be, in characters.
inline constexpr std::size_t LongestName = 255;

// A typed name without the blanks at its ends, which no one means.
std::string trimmed(const std::string& typed);

// Empty, too long, a control character in it, or no UTF-8 at all.
bool isName(const std::string& element);

struct Taken {
    ConnectionChoice choice;
    std::vector<std::string> ignored; // the elements that are no name, as stored
};
// No list, an empty one or an empty text: every dial-up connection. A list whose
// elements are all ignored still names a choice, of nothing.
Taken take(const std::optional<std::vector<std::string>>& stored);

// The sentence the user is told of the ignored elements, once.
std::string ignoredNote(const std::vector<std::string>& ignored);

} // namespace ConnectionList
