#pragma once

#include <QString>

#include <cstdint>
#include <string>

// Figures and dates of the Qt views as the user's locale writes them; the
// history window's table, chart and period list take them all from here.
// Under the C locale the stored forms stay (2027-01-05 08:00, 22.5 h).
namespace LocaleText {

// A stored local time (YYYY-MM-DDTHH:MM...) as the locale's short date and
// time; a text that is no such time as it is.
QString dateTime(const std::string& iso);

// A row's end: its time alone on the day it started, else as dateTime().
QString endTime(const std::string& start, const std::string& end);

// A stored day (YYYY-MM-DD) as the locale's short date.
QString shortDate(const std::string& iso);

// Seconds as hours with one decimal in the locale's mark, with the
// catalogue's unit.
QString hours(std::int64_t seconds);

} // namespace LocaleText
