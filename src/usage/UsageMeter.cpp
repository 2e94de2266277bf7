#include "UsageMeter.h"

#include "UserText.h"

#include "AccountPeriod.h"
#include "NumberText.h"
#include "SettingsKeys.h"

#include <string_view>
#include <utility>

using NumberText::clampToInt32;

UsageMeter::UsageMeter(WindowElements& window, SettingsStore& store, ConnectionProbe& probe,
                       Clock& clock, Alerts& alerts, std::string localeDecimal)
    : window_(window), store_(store), probe_(probe), clock_(clock), alerts_(alerts),
      decimal_(std::move(localeDecimal))
{
}

std::string UsageMeter::read(const char* key, const char* defaultText)
{
    std::string text = store_.GetSetting(SettingsKeys::Section, key, defaultText);
    noteUnreadableStore();
    return text;
}

// A save that fails has told the user on its own; the store keeps the text
// for a later retry, and the caller goes on as the loaders must.
void UsageMeter::save(const char* key, const std::string& text)
{
    if (std::string_view(key) == SettingsKeys::TimeEllapsed)
        storeHoldsCheckpoint_ = false;
    store_.SaveSetting(SettingsKeys::Section, key, text);
    noteUnreadableStore();
}

std::string UsageMeter::usedSoFar() const
{
    return NumberText::integer(clampToInt32(std::int64_t{s_.Elapsed} + s_.SessionSecs));
}

std::optional<std::int32_t> UsageMeter::readFigure(const char* key, const char* defaultText)
{
    const std::string text = read(key, defaultText);
    const auto value = NumberText::readInt32(text, decimal_);
    // A store that cannot be read at all has its own guard and its own word.
    if (value || store_.unreadable()) {
        unreadFigures_.erase(key);
        return value;
    }
    unreadFigures_.insert(key);
    if (toldUnread_.insert(key).second) {
        const bool allowance = std::string_view(key) == SettingsKeys::TimeAllowance;
        const std::string shown = text.size() > 40 ? text.substr(0, 40) + "..." : text;
        // One whole sentence a case, so a translation may word each its own way.
        const char* said = nullptr;
        if (allowance)
            said = text.empty() ? QT_TRANSLATE_NOOP("Usage", "Vadizi could not read the allowance: the stored %1 holds no number as text. It counts as if the allowance were 0 and never hangs up for it, and leaves the stored value as it is until you enter the allowance in the setup panel.")
                                : QT_TRANSLATE_NOOP("Usage", "Vadizi could not read the allowance: the stored %1 \"%2\" is not a number of seconds. It counts as if the allowance were 0 and never hangs up for it, and leaves the stored value as it is until you enter the allowance in the setup panel.");
        else
            said = text.empty() ? QT_TRANSLATE_NOOP("Usage", "Vadizi could not read the used time: the stored %1 holds no number as text. It counts the used time from 0 while it runs, and leaves the stored value as it is until you enter the used time in the setup panel.")
                                : QT_TRANSLATE_NOOP("Usage", "Vadizi could not read the used time: the stored %1 \"%2\" is not a number of seconds. It counts the used time from 0 while it runs, and leaves the stored value as it is until you enter the used time in the setup panel.");
        if (!untold_.empty())
            untold_ += "\n\n";
        untold_ += UserText::args(UserText::usage(said), {key, shown});
    }
    return value;
}

bool UsageMeter::saveFigure(const char* key, const std::string& text)
{
    if (unread(key))
        return false;
    save(key, text);
    return true;
}

void UsageMeter::GetSettings()
{
    using namespace SettingsKeys;
    // Each read that does not convert leaves its field as it was.
    if (const auto v = readFigure(TimeAllowance, DefaultAllowance))
        s_.Allowance = *v;
    // This run's own checkpoint taken as Elapsed would count its seconds twice.
    if (const auto v = readFigure(TimeEllapsed, DefaultOther); v && !storeHoldsCheckpoint_)
        s_.Elapsed = *v;
    if (const auto v = NumberText::readInt16(read(LastDay, DefaultOther), decimal_))
        s_.AcctDay = *v;
    loadOptions();
    loadAdded();
    // Both figures in one message, which the user closes once.
    if (!untold_.empty())
        window_.reportStoreTrouble(std::exchange(untold_, {}));

    balance();
    Display();
}

void UsageMeter::Display()
{
    CalcTime(s_.Balance);
    const std::string time = NumberText::timeText(s_.Hours, s_.Minutes, s_.Seconds);
    window_.setLabTime(time);
    showOutlook(time, window_.labState(), s_.Balance);
}

void UsageMeter::CalcTime(std::int32_t Secs)
{
    s_.Hours = Secs / 3600;
    if (s_.Hours > 0)
        Secs -= s_.Hours * 3600;
    s_.Minutes = Secs / 60;
    s_.Seconds = Secs % 60;
}

// A month, day or flag that does not read says nothing of the period: taken
// as 0 it would start a new one and wipe the used time, so the check waits
// for the user, as a figure that does not read does.
std::optional<std::int16_t> UsageMeter::readPeriodKey(const char* key, std::string& unreadText)
{
    const std::string text = read(key, SettingsKeys::DefaultOther);
    const auto value = NumberText::readInt16(text, decimal_);
    if (value || store_.unreadable()) {
        unreadFigures_.erase(key);
        return value;
    }
    if (!periodUnread())
        unreadText = text;
    unreadFigures_.insert(key);
    return value;
}

// Once a run, of the first key that did not read.
void UsageMeter::tellPeriodUnread(const char* key, const std::string& text)
{
    if (!toldUnread_.insert("account period").second)
        return;
    const std::string shown = text.size() > 40 ? text.substr(0, 40) + "..." : text;
    const char* said = text.empty()
        ? QT_TRANSLATE_NOOP("Usage", "Vadizi could not read the account period: the stored %1 holds no number as text. It starts no new period and leaves the stored value as it is until you save the setup panel.")
        : QT_TRANSLATE_NOOP("Usage", "Vadizi could not read the account period: the stored %1 \"%2\" is not a whole number. It starts no new period and leaves the stored value as it is until you save the setup panel.");
    if (!untold_.empty())
        untold_ += "\n\n";
    untold_ += UserText::args(UserText::usage(said), {key, shown});
}

void UsageMeter::ChkDayMonth()
{
    using namespace SettingsKeys;
    unreadFigures_.erase(CurrentMonth);
    unreadFigures_.erase(LastDay);
    unreadFigures_.erase(DayFlag);
    std::string unreadText;
    const auto month = readPeriodKey(CurrentMonth, unreadText);
    const auto day = readPeriodKey(LastDay, unreadText);
    const auto flag = readPeriodKey(DayFlag, unreadText);
    if (month)
        s_.StoredMonth = *month;
    if (day)
        s_.AcctDay = *day;
    if (flag)
        s_.DayFlag = *flag;

    checkedOn_ = clock_.today();
    // A clock set back never starts a period: the rules go by the latest
    // date seen, unless the clock shows the last rollover was never due.
    const CalendarDate today = ruledDate(*checkedOn_);
    ruledOn_ = today;
    s_.ThisDay = today.day;
    s_.ThisMonth = today.month;
    const std::string thisMonth = NumberText::integer(s_.ThisMonth);
    if (periodUnread())
        return tellPeriodUnread(!month ? CurrentMonth : !day ? LastDay : DayFlag, unreadText);

    if (s_.AcctDay == 0) {
        if (s_.StoredMonth != s_.ThisMonth) {
            const auto before = NumberText::readInt32(read(TimeEllapsed, DefaultOther), decimal_);
            resetUsedTime();
            save(CurrentMonth, thisMonth);
            save(DayFlag, "0");
            recordRollover(AccountPeriod::of(0, today).first, before);
        }
        // Kept after the five keys, so that a store that refuses saves is
        // first told of with the figures' own key.
        noteDateSeen(today);
        return;
    }
    const auto recorded = AccountPeriod::recorded(s_.AcctDay, s_.StoredMonth, s_.DayFlag, today);
    if (!recorded || isBefore(recorded->first, AccountPeriod::of(s_.AcctDay, today).first)) {
        // A period has begun since the last check, however many months ago:
        // it starts now. The flag is 1 when this month's account day has
        // passed, so that its reset is not made twice. The month goes last:
        // a save cut short in a new month leaves a store that still names
        // the old period, and the next check resets again.
        const auto before = NumberText::readInt32(read(TimeEllapsed, DefaultOther), decimal_);
        save(DayFlag, s_.ThisDay > s_.AcctDay ? "1" : "0");
        resetUsedTime();
        if (s_.StoredMonth != s_.ThisMonth)
            save(CurrentMonth, thisMonth);
        recordRollover(AccountPeriod::of(s_.AcctDay, today).first, before);
    } else if (s_.StoredMonth != s_.ThisMonth && s_.ThisDay <= s_.AcctDay && s_.DayFlag != 0) {
        // Still the period that began last month: arm this month's reset.
        save(DayFlag, "0");
        save(CurrentMonth, thisMonth);
    }
    noteDateSeen(today);
}

void UsageMeter::Form_Resize()
{
    catchUp(false);
    if (window_.isMinimized()) {
        window_.setCaption(window_.labTime() + " " + UserText::usage(window_.labState().c_str()));
        ChkWarning();
    } else {
        window_.setCaption(UserText::usage(QT_TRANSLATE_NOOP("Usage", "Vadizi Offline")));
    }
}

void UsageMeter::Form_Unload()
{
    using namespace SettingsKeys;
    // A store that could not be read is asked first: readable now, the
    // close saves on its figures; still unreadable, nothing reaches it.
    if (store_.unreadable()) {
        store_.retryPending();
        if (store_.takeReadAgain())
            reloadReadableStore();
    }
    saveFigure(TimeAllowance, NumberText::integer(s_.Allowance));
    if (!periodUnread())
        save(CurrentMonth, NumberText::integer(s_.ThisMonth));
    saveFigure(TimeEllapsed, usedSoFar());
    logSessionEnd(SessionLog::SessionEnd::Closed);
    store_.retryPending();
}

void UsageMeter::setHeight(int twips)
{
    setupOpen_ = twips == WindowElements::SetupHeight;
    if (window_.setOuterHeight(twips))
        Form_Resize();
}
