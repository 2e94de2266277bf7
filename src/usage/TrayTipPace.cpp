#include "TrayTipPace.h"

#include <utility>

std::string TrayTipPace::minuteOf(const std::string& time)
{
    const auto colon = time.rfind(':');
    return colon == std::string::npos ? time : time.substr(0, colon);
}

// The state carries the warning steps but the last five minutes, which
// begin on a whole minute and so come with the minute shown.
TrayTipPace::Tell TrayTipPace::consider(const Outlook& outlook, std::int64_t nowSecs)
{
    std::string text = outlook.text();
    if (told_ && text == text_ && outlook.state == state_)
        return Tell::Nothing;
    std::string minute = minuteOf(outlook.time);
    // A clock that went back (it should not) is taken as a minute passed.
    const bool worthNow = !told_ || outlook.state != state_ || outlook.status != status_ || minute != minute_
                          || nowSecs - toldAt_ >= QuietSecs || nowSecs < toldAt_;
    if (!worthNow)
        return Tell::Later;
    told_ = true;
    state_ = outlook.state;
    status_ = outlook.status;
    minute_ = std::move(minute);
    text_ = std::move(text);
    toldAt_ = nowSecs;
    return Tell::Now;
}
