#include "PlatformChoice.h"

#include <string_view>

namespace {

// Qt takes "-platform name" and "--platform name", the name as the next argument.
bool namesPlatform(std::span<char* const> arguments)
{
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        if (!arguments[i])
            break;
        const std::string_view arg = arguments[i];
        if (arg == "-platform" || arg == "--platform")
            return true;
    }
    return false;
}

bool isEmpty(const char* text) { return !text || !*text; }

} // namespace

std::optional<std::string> preferredQtPlatform(std::span<char* const> arguments, const char* requested,
                                               const char* display)
{
    if (isEmpty(display) || namesPlatform(arguments))
        return std::nullopt;
    // Qt reads the value as a list of plugins to try in turn.
    const std::string_view asked = isEmpty(requested) ? std::string_view() : std::string_view(requested);
    const std::string_view first = asked.substr(0, asked.find(';'));
    if (asked.empty())
        return std::string("xcb;wayland");
    if (first.starts_with("wayland"))
        return "xcb;" + std::string(asked);
    return std::nullopt;
}
