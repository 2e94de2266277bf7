#include "UsageMeter.h"

#include "NumberText.h"
#include "SettingsKeys.h"

#include <algorithm>

using NumberText::clampToInt32;

void UsageMeter::noteUnreadableStore()
{
    if (!storeUnread_ && store_.unreadable()) {
        storeUnread_ = true;
        unreadElapsed_ = s_.Elapsed;
    }
}

// What the program held while the store could not be read came from figures
// it never had; the store's own hold, as a start would take them. Only the
// seconds of the sessions that ended meanwhile are the program's own, and go
// on top; a session being timed goes on from the figures read now.
void UsageMeter::reloadReadableStore()
{
    using namespace SettingsKeys;
    const std::int64_t counted = std::max<std::int64_t>(0, std::int64_t{s_.Elapsed} - unreadElapsed_);
    storeUnread_ = false;
    // A checkpoint taken meanwhile never reached the store.
    storeHoldsCheckpoint_ = false;
    ChkDayMonth();
    GetSettings();
    if (counted > 0) {
        save(TimeEllapsed, NumberText::integer(clampToInt32(std::int64_t{s_.Elapsed} + counted)));
        GetSettings();
    }
    // The caption a start shows; a session's next tick writes its own.
    if (window_.isMinimized())
        Form_Resize();
}
