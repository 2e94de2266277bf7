#include "TypedKey.h"

#include "Module1.h"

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

std::u16string TypedKey::pasted(std::u16string_view text, std::int16_t decimalKey, std::size_t room)
{
    std::u16string kept;
    for (const char16_t c : text) {
        if (kept.size() >= room)
            break;
        std::int16_t KeyAscii = c < 256 ? static_cast<std::int16_t>(c) : 0;
        if (KeyAscii == 8 || KeyAscii == 13)
            continue;
        ChkNumKey(KeyAscii, decimalKey);
        if (KeyAscii != 0)
            kept.push_back(c);
    }
    return kept;
}
