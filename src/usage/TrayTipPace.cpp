#include "TrayTipPace.h"

#include <utility>

std::string TrayTipPace::minuteOf(const std::string& time)
{
    const auto colon = time.rfind(':');
    return colon == std::string::npos ? time : time.substr(0, colon);
}

TrayTipPace::Tip TrayTipPace::tipOf(const Outlook& outlook)
{
    std::string body = outlook.forecastToMinute + Outlook::connectionLine(outlook.connection);
    return {minuteOf(outlook.time) + " " + UserText::usage(outlook.status.c_str()), std::move(body)};
}

bool TrayTipPace::consider(const Outlook& outlook)
{
    Tip tip = tipOf(outlook);
    if (told_ && tip == tip_)
        return false;
    told_ = true;
    tip_ = std::move(tip);
    return true;
}
