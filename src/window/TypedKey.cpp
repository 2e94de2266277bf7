/*
 * Named keys are settled before Ctrl is looked at, the rest by the text they produce.
 */
#include "TypedKey.h"

std::optional<std::int16_t> TypedKey::code(Key key, bool control, std::u16string_view text)
{
    switch (key) {
    case Key::Backspace:
        return 8;
    case Key::Enter:
        return 13;
    case Key::Tab:
    case Key::Delete:
        return std::nullopt;
    case Key::Other:
        break;
    }
    if (control || text.empty())
        return std::nullopt;
    // é (U+00E9) gives 233; € (U+20AC) falls through to 0.
    if (text.size() == 1 && text.front() < 256)
        return static_cast<std::int16_t>(text.front());
    return 0;
}
