#include "TrayTipPace.h"

#include <utility>

namespace {

std::string_view minuteView(const std::string& time)
{
    const auto colon = time.rfind(':');
    return colon == std::string::npos ? std::string_view(time) : std::string_view(time).substr(0, colon);
}

} // namespace

std::string TrayTipPace::minuteOf(const std::string& time) { return std::string(minuteView(time)); }

TrayTipPace::Tip TrayTipPace::tipOf(const Outlook& outlook)
{
    std::string body = outlook.forecastToMinute + Outlook::connectionLine(outlook.connection);
    return {minuteOf(outlook.time) + " " + UserText::usage(outlook.status.c_str()), std::move(body)};
}

bool TrayTipPace::consider(const Outlook& outlook)
{
    // The seconds pass between two minutes without a new tip: told from
    // what the tip is made of, before any text is made.
    const std::string_view minute = minuteView(outlook.time);
    if (told_ && minute == minute_ && outlook.status == status_ && outlook.forecastToMinute == forecastToMinute_
        && outlook.connection == connection_)
        return false;
    minute_.assign(minute);
    status_ = outlook.status;
    forecastToMinute_ = outlook.forecastToMinute;
    connection_ = outlook.connection;
    ++made_;
    Tip tip = tipOf(outlook);
    if (told_ && tip == tip_)
        return false;
    told_ = true;
    tip_ = std::move(tip);
    return true;
}
