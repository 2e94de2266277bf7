#include "WinLocaleText.h"

#include "Said.h"
#include "WinText.h"

#include <windows.h>

#include <cstdio>

namespace {

bool parse(const std::string& iso, SYSTEMTIME& t, bool withTime)
{
    int y = 0, mo = 0, d = 0, h = 0, mi = 0;
    const int wanted = withTime ? 5 : 3;
    if (std::sscanf(iso.c_str(), "%4d-%2d-%2dT%2d:%2d", &y, &mo, &d, &h, &mi) < wanted)
        return false;
    t = SYSTEMTIME{};
    t.wYear = static_cast<WORD>(y);
    t.wMonth = static_cast<WORD>(mo);
    t.wDay = static_cast<WORD>(d);
    t.wHour = static_cast<WORD>(h);
    t.wMinute = static_cast<WORD>(mi);
    return true;
}

std::wstring formatted(const SYSTEMTIME& t, DWORD flags, const wchar_t* picture)
{
    wchar_t text[128];
    if (GetDateFormatEx(LOCALE_NAME_USER_DEFAULT, flags, &t, picture, text, 128, nullptr) == 0)
        return {};
    return text;
}

} // namespace

std::string WinLocaleText::date(int year, int month, int day, const std::string& picture)
{
    SYSTEMTIME t{};
    t.wYear = static_cast<WORD>(year);
    t.wMonth = static_cast<WORD>(month);
    t.wDay = static_cast<WORD>(day);
    return utf8Text(formatted(t, 0, wideText(picture).c_str()));
}

std::wstring WinLocaleText::dateTime(const std::string& iso)
{
    SYSTEMTIME t;
    if (!parse(iso, t, true))
        return wideText(iso);
    wchar_t time[64];
    if (GetTimeFormatEx(LOCALE_NAME_USER_DEFAULT, TIME_NOSECONDS, &t, nullptr, time, 64) == 0)
        time[0] = L'\0';
    return formatted(t, DATE_SHORTDATE, nullptr) + L" " + time;
}

std::wstring WinLocaleText::endTime(const std::string& start, const std::string& end)
{
    SYSTEMTIME t;
    if (start.compare(0, 10, end, 0, 10) != 0 || !parse(end, t, true))
        return dateTime(end);
    wchar_t time[64];
    if (GetTimeFormatEx(LOCALE_NAME_USER_DEFAULT, TIME_NOSECONDS, &t, nullptr, time, 64) == 0)
        return dateTime(end);
    return time;
}

std::wstring WinLocaleText::shortDate(const std::string& iso)
{
    SYSTEMTIME t;
    return parse(iso, t, false) ? formatted(t, DATE_SHORTDATE, nullptr) : wideText(iso);
}

std::wstring WinLocaleText::hours(std::int64_t seconds)
{
    wchar_t mark[8] = L".";
    if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, mark, 8) == 0)
        mark[0] = L'.', mark[1] = L'\0';
    wchar_t figure[48];
    std::swprintf(figure, 48, L"%.1f", static_cast<double>(seconds) / 3600.0);
    std::wstring number = figure;
    if (const std::size_t point = number.find(L'.'); point != std::wstring::npos)
        number.replace(point, 1, mark);
    return wideText(UserText::arg(UserText::translated("HistoryChart", QT_TRANSLATE_NOOP("HistoryChart", "%1 h")),
                                  utf8Text(number)));
}
