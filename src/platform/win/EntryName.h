#pragma once

#include <windows.h>

#include <string>

// An entry name in a form that is the same for every spelling of it the
// system takes as one: for looking up many names among many at once.
inline std::wstring entryNameKey(const std::string& name)
{
    const int length = static_cast<int>(name.size());
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    const int n = MultiByteToWideChar(CP_UTF8, 0, name.data(), length, wide.data(), length);
    wide.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    std::wstring key(wide.size(), L'\0');
    const int k = LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE, wide.c_str(), static_cast<int>(wide.size()),
                                key.data(), static_cast<int>(key.size()), nullptr, nullptr, 0);
    key.resize(k > 0 ? static_cast<std::size_t>(k) : 0);
    return key;
}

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
