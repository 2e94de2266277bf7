#include "UserText.h"

#include <atomic>

namespace {
std::atomic<UserText::Lookup> installed{nullptr};
}

void UserText::install(Lookup lookup) { installed.store(lookup); }

std::string UserText::translated(const char* context, const char* source)
{
    const Lookup lookup = installed.load();
    if (!lookup || !source || !*source)
        return source ? source : "";
    std::string text = lookup(context, source);
    return text.empty() ? std::string(source) : text;
}

std::string UserText::arg(std::string text, std::string_view value)
{
    // The lowest marker wins, so a translation may order the values freely.
    std::size_t at = std::string::npos;
    char lowest = '9' + 1;
    for (std::size_t i = 0; i + 1 < text.size(); ++i)
        if (text[i] == '%' && text[i + 1] >= '1' && text[i + 1] <= '9' && text[i + 1] < lowest) {
            lowest = text[i + 1];
            at = i;
        }
    if (at == std::string::npos)
        return text;
    const std::string marker{'%', lowest};
    // Every occurrence of that marker, as QString::arg does.
    for (std::size_t p = text.find(marker); p != std::string::npos; p = text.find(marker, p + value.size()))
        text.replace(p, 2, value);
    return text;
}

std::string UserText::args(std::string_view text, std::initializer_list<std::string_view> values)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
            const auto n = static_cast<std::size_t>(text[i + 1] - '1');
            if (n < values.size()) {
                out.append(*(values.begin() + n));
                ++i;
                continue;
            }
        }
        out.push_back(text[i]);
    }
    return out;
}
