#include "CommandLine.h"

#include "UserText.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

std::string said(const char* source) { return UserText::translated("CommandLine", source); }
std::string said(const char* source, std::string_view value) { return UserText::arg(said(source), value); }

// Options the toolkit reads itself: with one dash or two, some with a value
// in the next argument or after '='.
struct ToolkitOption {
    std::string_view name;
    bool takesValue;
};
constexpr std::array ToolkitOptions{
    ToolkitOption{"platform", true},    ToolkitOption{"platformpluginpath", true},
    ToolkitOption{"platformtheme", true}, ToolkitOption{"plugin", true},
    ToolkitOption{"display", true},     ToolkitOption{"geometry", true},
    ToolkitOption{"qwindowgeometry", true}, ToolkitOption{"qwindowicon", true},
    ToolkitOption{"qwindowtitle", true}, ToolkitOption{"title", true},
    ToolkitOption{"name", true},        ToolkitOption{"style", true},
    ToolkitOption{"stylesheet", true},  ToolkitOption{"session", true},
    ToolkitOption{"reverse", false},    ToolkitOption{"nograb", false},
    ToolkitOption{"dograb", false},     ToolkitOption{"sync", false},
    ToolkitOption{"widgetcount", false},
};

const ToolkitOption* toolkitOption(std::string_view name)
{
    const auto it = std::find_if(ToolkitOptions.begin(), ToolkitOptions.end(),
                                 [name](const ToolkitOption& o) { return o.name == name; });
    return it == ToolkitOptions.end() ? nullptr : &*it;
}

CommandLine refused(std::string why)
{
    CommandLine c;
    c.mode = CommandLine::Mode::Error;
    c.error = std::move(why);
    return c;
}

// The mode an option asks for; a second, different mode is an error.
bool takeMode(CommandLine& c, CommandLine::Mode mode)
{
    if (c.mode != CommandLine::Mode::Window && c.mode != mode)
        return false;
    c.mode = mode;
    return true;
}

} // namespace

const std::vector<CommandOption>& commandOptions()
{
    static const std::vector<CommandOption> options{
        {"--status", "[=json]", QT_TRANSLATE_NOOP("CommandLine", "print the time left as the minimized window shows it, or as one JSON line for a panel, and exit")},
        {"--watch", "", QT_TRANSLATE_NOOP("CommandLine", "with --status: print a new line at each change until killed")},
        {"--history", "[=json]", QT_TRANSLATE_NOOP("CommandLine", "print the stored online sessions, or as JSON, and exit")},
        {"--period", "=all", QT_TRANSLATE_NOOP("CommandLine", "with --history: every period, not only the current one")},
        {"--add-time", "=HOURS", QT_TRANSLATE_NOOP("CommandLine", "add bought hours to this period's allowance (negative: take back hours added by mistake), print the new time left and exit")},
        {"--help", "", QT_TRANSLATE_NOOP("CommandLine", "print this help and exit")},
        {"--version", "", QT_TRANSLATE_NOOP("CommandLine", "print the version and exit")},
    };
    return options;
}

CommandLine parseCommandLine(const std::vector<std::string>& args)
{
    CommandLine c;
    bool period = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        const auto eq = arg.find('=');
        const std::string_view name = arg.substr(0, eq);
        const bool hasValue = eq != std::string_view::npos;
        const std::string_view value = hasValue ? arg.substr(eq + 1) : std::string_view{};
        const auto bare = [&](CommandLine::Mode mode) {
            if (hasValue)
                return false;
            return takeMode(c, mode);
        };

        if (name == "--help" || name == "-h") {
            if (!bare(CommandLine::Mode::Help))
                return refused(said(QT_TRANSLATE_NOOP("CommandLine", "%1: takes no value here"), arg));
        } else if (name == "--version") {
            if (!bare(CommandLine::Mode::Version))
                return refused(said(QT_TRANSLATE_NOOP("CommandLine", "%1: takes no value here"), arg));
        } else if (name == "--status" || name == "--history") {
            const auto mode = name == "--status" ? CommandLine::Mode::Status : CommandLine::Mode::History;
            if (hasValue && value != "json")
                return refused(UserText::arg(said(QT_TRANSLATE_NOOP("CommandLine", "%1: the only form is %2=json"), arg), name));
            if (!takeMode(c, mode))
                return refused(said(QT_TRANSLATE_NOOP("CommandLine", "%1: goes with no other mode"), arg));
            c.json = c.json || hasValue;
        } else if (name == "--add-time") {
            if (!hasValue || value.empty())
                return refused(said(QT_TRANSLATE_NOOP("CommandLine", "%1: needs the hours to add, as in --add-time=2.5"), arg));
            if (!takeMode(c, CommandLine::Mode::AddTime))
                return refused(said(QT_TRANSLATE_NOOP("CommandLine", "%1: goes with no other mode"), arg));
            c.hours = value;
        } else if (name == "--watch") {
            if (hasValue)
                return refused(said(QT_TRANSLATE_NOOP("CommandLine", "%1: takes no value"), arg));
            c.watch = true;
        } else if (name == "--period") {
            if (value != "all")
                return refused(said(QT_TRANSLATE_NOOP("CommandLine", "%1: the only form is --period=all"), arg));
            period = true;
        } else if (arg.size() > 1 && arg[0] == '-') {
            const std::string_view bareName = name.substr(name.rfind('-', 1) == 1 ? 2 : 1);
            const ToolkitOption* option = toolkitOption(bareName);
            if (!option || (hasValue && !option->takesValue))
                return refused(said(QT_TRANSLATE_NOOP("CommandLine", "unknown option %1"), arg));
            // Given with any mode, they change nothing there.
            if (option->takesValue && !hasValue && ++i >= args.size())
                return refused(said(QT_TRANSLATE_NOOP("CommandLine", "%1: needs a value"), arg));
        } else {
            return refused(said(QT_TRANSLATE_NOOP("CommandLine", "unexpected argument %1"), arg));
        }
    }
    if (c.watch && c.mode != CommandLine::Mode::Status)
        return refused(said(QT_TRANSLATE_NOOP("CommandLine", "--watch goes with --status")));
    if (period && c.mode != CommandLine::Mode::History)
        return refused(said(QT_TRANSLATE_NOOP("CommandLine", "--period goes with --history")));
    c.allPeriods = period;
    return c;
}

std::string usageLine(const std::string& program)
{
    return UserText::arg(said(QT_TRANSLATE_NOOP("CommandLine", "Usage: %1")), program)
           + " [--status[=json] [--watch] | --history[=json] [--period=all] | --add-time=HOURS | --help | --version]";
}

std::string helpText(const std::string& program)
{
    std::string text = usageLine(program)
        + "\n\n"
        + said(QT_TRANSLATE_NOOP("CommandLine", "Without options, shows the window that counts the online time of the month's allowance."))
        + "\n\n";
    for (const CommandOption& o : commandOptions()) {
        std::string left = std::string("  ") + o.name + o.values;
        left.resize(std::max<std::size_t>(left.size() + 2, 22), ' ');
        text += left + said(o.help) + "\n";
    }
    text += "\n" + said(QT_TRANSLATE_NOOP("CommandLine", "--status exits 33 in the last five minutes and once the allowance is used up, else 0.")) + "\n";
    return text;
}

std::string versionText() { return std::string("vadizi ") + VADIZI_VERSION; }
