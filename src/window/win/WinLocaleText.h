#pragma once

#include <cstdint>
#include <string>

// Figures and dates of the Win32 views as the user's locale writes them; the
// history window's table, chart and period list take them all from here.
namespace WinLocaleText {

// UserText's date writer: the picture read by GetDateFormatEx.
std::string date(int year, int month, int day, const std::string& picture);

// A stored local time (YYYY-MM-DDTHH:MM...) as the locale's short date and
// its time without seconds; a text that is no such time as it is.
std::wstring dateTime(const std::string& iso);

// A row's end: its time alone on the day it started, else as dateTime().
std::wstring endTime(const std::string& start, const std::string& end);

// A stored day (YYYY-MM-DD) as the locale's short date.
std::wstring shortDate(const std::string& iso);

// Seconds as hours with one decimal in the locale's mark, with the
// catalogue's unit.
std::wstring hours(std::int64_t seconds);

} // namespace WinLocaleText
