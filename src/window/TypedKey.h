#pragma once

#include <cstdint>
#include <cstddef>
#include <optional>
#include <string>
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

// What a paste (or a drop) puts into a field: of `text`, the characters
// typing could put there, those ChkNumKey keeps apart from Backspace and
// Enter, in their order and at most `room` of them.
std::u16string pasted(std::u16string_view text, std::int16_t decimalKey, std::size_t room);

} // namespace TypedKey
