#pragma once

// Puts the C library under a locale whose decimal mark is a comma, as a Qt
// program is under a German user's environment. The locale is compiled into
// `folder` with localedef when the system has not generated it.

#include <clocale>
#include <cstdlib>
#include <string>

inline constexpr const char* CommaLocaleName = "de_DE.UTF-8";

inline bool hasCommaLocale() { return std::setlocale(LC_ALL, nullptr) && std::localeconv()->decimal_point == std::string(","); }

// Makes the locale loadable and returns whether setlocale(category, name) can load it.
inline bool provideCommaLocale(const std::string& folder)
{
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    const bool present = std::setlocale(LC_ALL, CommaLocaleName) != nullptr;
    std::setlocale(LC_ALL, saved.c_str());
    if (present)
        return true;
    const std::string command = "localedef -i de_DE -f UTF-8 '" + folder + "/" + CommaLocaleName + "' >/dev/null 2>&1";
    [[maybe_unused]] const int status = std::system(command.c_str()); // warnings give 1 with a usable locale
    setenv("LOCPATH", folder.c_str(), 1);
    const bool built = std::setlocale(LC_ALL, CommaLocaleName) != nullptr;
    std::setlocale(LC_ALL, saved.c_str());
    return built;
}
