#include "UsageMeter.h"

#include "NumberText.h"
#include "SettingsKeys.h"

#include <algorithm>
#include <utility>

using NumberText::clampToInt32;

void UsageMeter::noteUnreadableStore()
{
    if (!storeUnread_ && store_.unreadable()) {
        storeUnread_ = true;
        unreadElapsed_ = s_.Elapsed;
    }
}

// What the program held while the store could not be read came from figures
// it never had, unless the user entered them in the setup panel meanwhile:
// those are saved as they stand. Otherwise the store's own figures hold, as
// a start takes them, and only the seconds of the sessions that ended
// meanwhile are the program's own and go on top. A session being timed goes
// on from the figures read now.
void UsageMeter::reloadReadableStore()
{
    using namespace SettingsKeys;
    const std::int64_t counted = std::max<std::int64_t>(0, std::int64_t{s_.Elapsed} - unreadElapsed_);
    const bool entered = std::exchange(setupWhileUnread_, false);
    storeUnread_ = false;
    if (entered) {
        store_.retryPending();
        GetSettings();
    } else {
        store_.dropPending();
        // A checkpoint taken meanwhile never reached the store.
        storeHoldsCheckpoint_ = false;
        ChkDayMonth();
        GetSettings();
        if (counted > 0) {
            saveFigure(TimeEllapsed, NumberText::integer(clampToInt32(std::int64_t{s_.Elapsed} + counted)));
            GetSettings();
        }
    }
    // The caption a start shows; a session's next tick writes its own.
    if (window_.isMinimized())
        Form_Resize();
}
