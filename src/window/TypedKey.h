#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// Which key presses in a setup field are typing, the same in both windows:
// what is typing goes through ChkNumKey, everything else is the field's own.
namespace TypedKey {

enum class Key { Backspace, Enter, Tab, Delete, Other };

// The code a key press types, in the single-byte character set (0 for a
// character outside it), or nothing for a key that is the field's own: Tab,
// Delete, one that types no character (the caret keys), or one held with
// Ctrl, which is a command of the field (Ctrl+V pastes, unfiltered, as any
// paste is) or nothing. Backspace and Enter type their codes with Ctrl too.
std::optional<std::int16_t> code(Key key, bool control, std::u16string_view text);

} // namespace TypedKey
