#pragma once

#include <windows.h>

#include <string>

// Whether two phone-book entry names (UTF-8) name the same entry: the system
// takes them without regard to case, by its own case table, not the locale's.
inline bool sameEntryName(const std::string& a, const std::string& b)
{
    if (a == b)
        return true;
    const auto wide = [](const std::string& text) {
        const int length = static_cast<int>(text.size());
        std::wstring out(static_cast<std::size_t>(length), L'\0');
        const int n = MultiByteToWideChar(CP_UTF8, 0, text.data(), length, out.data(), length);
        out.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
        return out;
    };
    const std::wstring wa = wide(a);
    const std::wstring wb = wide(b);
    return !wa.empty() && !wb.empty()
           && CompareStringOrdinal(wa.c_str(), static_cast<int>(wa.size()), wb.c_str(), static_cast<int>(wb.size()),
                                   TRUE)
                  == CSTR_EQUAL;
}
