#include "UserText.h"

#include <atomic>
#include <cstdio>

namespace {
std::atomic<UserText::Lookup> installed{nullptr};
std::atomic<unsigned> installs{0};
std::atomic<UserText::DateWriter> dates{nullptr};

constexpr const char* EnglishMonths[12] = {"January", "February", "March",     "April",   "May",      "June",
                                           "July",    "August",   "September", "October", "November", "December"};

std::string englishDate(int year, int month, int day, const std::string& picture)
{
    const std::string name = month >= 1 && month <= 12 ? EnglishMonths[month - 1] : std::string("?");
    std::string out;
    for (std::size_t i = 0; i < picture.size();) {
        const char c = picture[i];
        if (c == '\'') {
            const std::size_t close = picture.find('\'', i + 1);
            out += picture.substr(i + 1, close == std::string::npos ? std::string::npos : close - i - 1);
            i = close == std::string::npos ? picture.size() : close + 1;
            continue;
        }
        std::size_t run = 1;
        while (i + run < picture.size() && picture[i + run] == c)
            ++run;
        char figure[16];
        if (c == 'd' && run <= 2)
            std::snprintf(figure, sizeof figure, run == 2 ? "%02d" : "%d", day);
        else if (c == 'M' && run <= 2)
            std::snprintf(figure, sizeof figure, run == 2 ? "%02d" : "%d", month);
        else if (c == 'y')
            std::snprintf(figure, sizeof figure, run <= 2 ? "%02d" : "%04d", run <= 2 ? year % 100 : year);
        else
            figure[0] = '\0';
        if (figure[0])
            out += figure;
        else if (c == 'M')
            out += run == 3 ? name.substr(0, 3) : name;
        else
            out.append(run, c);
        i += run;
    }
    return out;
}
}

void UserText::install(Lookup lookup)
{
    installed.store(lookup);
    ++installs;
}

unsigned UserText::generation() { return installs.load(); }

void UserText::installDates(DateWriter writer) { dates.store(writer); }

std::string UserText::date(int year, int month, int day, const std::string& picture)
{
    const DateWriter writer = dates.load();
    return (writer ? writer : englishDate)(year, month, day, picture);
}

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
