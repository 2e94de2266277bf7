#include "ConnectionList.h"

#include <algorithm>

namespace ConnectionList {

std::string trimmed(const std::string& typed)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    std::size_t from = 0, to = typed.size();
    while (from < to && blank(typed[from]))
        ++from;
    while (to > from && blank(typed[to - 1]))
        --to;
    return typed.substr(from, to - from);
}

bool isName(const std::string& element)
{
    if (element.empty())
        return false;
    std::size_t characters = 0;
    for (std::size_t i = 0; i < element.size();) {
        const auto lead = static_cast<unsigned char>(element[i]);
        const std::size_t length = lead < 0x80 ? 1
                                   : (lead >> 5) == 0x6 ? 2
                                   : (lead >> 4) == 0xE ? 3
                                   : (lead >> 3) == 0x1E ? 4
                                                         : 0;
        if (length == 0 || i + length > element.size())
            return false;
        char32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(element[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (next & 0x3F);
        }
        // C0, DEL and C1: nothing a name holds, and a line break or an
        // escape in one would garble the tool tip, the history and the log.
        if (code < 0x20 || (code >= 0x7F && code <= 0x9F))
            return false;
        i += length;
        if (++characters > LongestName)
            return false;
    }
    return true;
}

Taken take(const std::optional<std::vector<std::string>>& stored)
{
    Taken taken;
    // An empty text is a list of one empty element in the store's form.
    if (!stored || stored->empty() || *stored == std::vector<std::string>{std::string()})
        return taken;
    std::vector<std::string> names;
    for (const std::string& element : *stored) {
        if (isName(element))
            names.push_back(element);
        else
            taken.ignored.push_back(element);
    }
    taken.choice = ConnectionChoice(std::move(names));
    return taken;
}

std::string ignoredNote(const std::vector<std::string>& ignored)
{
    std::string shown;
    for (const std::string& element : ignored) {
        // The element itself may be what cannot be shown: its first
        // printable characters stand for it.
        std::size_t cut = std::min<std::size_t>(element.size(), 40);
        while (cut > 0 && cut < element.size() && (static_cast<unsigned char>(element[cut]) & 0xC0) == 0x80)
            --cut;
        std::string head;
        for (const char c : element.substr(0, cut))
            head += static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? '?' : c;
        if (!shown.empty())
            shown += ", ";
        shown += "\"" + head + (cut < element.size() ? "...\"" : "\"");
    }
    return "The list of connections to count holds " + std::to_string(ignored.size())
           + (ignored.size() == 1 ? " element that is" : " elements that are")
           + " no connection name (empty, longer than 255 characters or with a control character), ignored: " + shown
           + ".";
}

} // namespace ConnectionList
