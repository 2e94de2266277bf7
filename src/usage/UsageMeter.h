#pragma once

#include "AccountPeriod.h"
#include "AddedTime.h"
#include "Alerts.h"
#include "BillingIncrement.h"
#include "Clock.h"
#include "ConnectionProbe.h"
#include "LinkHangUp.h"
#include "Notifier.h"
#include "Forecast.h"
#include "Outlook.h"
#include "RetryingStore.h"
#include "SessionLog.h"
#include "SettingsKeys.h"
#include "SettingsStore.h"
#include "UsageState.h"
#include "WindowElements.h"

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

// The rules of the allowance: loading the figures, the account-period
// rollover, the once-a-second session tick, the low-time warning and the
// setup panel's reads and writes. The window forwards its events here; this
// class reaches the window, the store, the probe, the clock and the alerts
// only through their interfaces.
class UsageMeter {
public:
    // While a session is timed the used time is also saved this often, so a
    // crash or a kill loses at most this many seconds of it.
    static constexpr std::int32_t CheckpointSecs = 30;

    UsageMeter(WindowElements& window, SettingsStore& store, ConnectionProbe& probe, Clock& clock,
               Alerts& alerts, std::string localeDecimal = ".");

    // Where a session's crossing into the last hour, the last five minutes
    // and past the allowance is told; none by default.
    void setNotifier(Notifier* notifier) { notifier_ = notifier; }
    // What ends the connection when HangUpAtLimit is on; none: the user is
    // told that it cannot be ended.
    void setHangUp(LinkHangUp* hangUp) { hangUp_ = hangUp; }

    // The options as last loaded, and their save from the options dialog.
    // An increment changed while a session is timed applies from the next
    // one; the hang-up choice applies at once.
    const BillingIncrement& billingIncrement() const { return increment_; }
    bool hangUpAtLimit() const { return hangUpAtLimit_; }
    void saveOptions(const BillingIncrement& increment, bool hangUpAtLimit);
    // Whether the user is told when today's online time passes today's
    // share of the time left (UsageDailyShare.cpp); off unless stored as 1.
    bool dailyShareNotice() const { return dailyShareNotice_; }
    void saveDailyShareNotice(bool on);
    // Today's share as taken at the day's first online second, with the
    // used time then; none before it.
    struct DayShare {
        CalendarDate day;
        std::int64_t share = 0;
        std::int64_t usedAtStart = 0;
        bool told = false;
    };
    const std::optional<DayShare>& dayShare() const { return dayShare_; }
    // Today's share as the store holds it, for a reader with no window.
    std::optional<DayShare> storedDayShare(CalendarDate today);
    // Which connections count, as last loaded or chosen; the choice is
    // stored and applies at once.
    const ConnectionChoice& connectionChoice() const { return choice_; }
    void saveConnections(const ConnectionChoice& choice);
    // The connections the probe can name now, for the choice.
    std::vector<NamedConnection> namedConnections() const { return probe_.namedConnections(); }

    // Where sessions, setup changes of the used time and new periods are
    // recorded; none by default. Told before the first load, it hears that
    // load's rollover too.
    void setSessionLog(SessionLog* log) { log_ = log; }
    // After the first load: the used time the history is to agree with.
    void logLoaded();
    // Before the close that the end of the desktop session brings.
    void logDesktopSessionEnding();

    UsageState& state() { return s_; }
    const UsageState& state() const { return s_; }
    std::int16_t online() const { return Online; }
    std::int32_t startTick() const { return StartTick; }
    // The period of the last rollover check, which the figures shown belong
    // to; none before the first.
    std::optional<AccountPeriod> countedPeriod() const;

    void GetSettings();
    void Display();
    void CalcTime(std::int32_t Secs);
    void ChkDayMonth();
    void ChkWarning();
    void Timer1_Timer();

    void Form_Resize();
    void Form_Unload();

    // Whether the timer may stop after this tick: while offline, with a probe
    // that tells of every change, nothing happens until it does, except a
    // pending save's retry, at most `wakeAfterMs` away (0: no such limit).
    // The next tick, whenever it comes, first makes up for the ticks left
    // out, so that everything counted in ticks comes out as with a 1-s tick.
    struct Rest {
        bool allowed = false;
        std::uint32_t wakeAfterMs = 0;
    };
    Rest restAfterTick();
    bool resting() const { return resting_; }

    // Time bought for the period counted (negative: taken back), from the
    // menu's dialog or the command line; shown and stored at once unless
    // refused. The period's allowance is TimeAllowance plus what was added.
    AddedTime::Outcome addTime(std::optional<std::int64_t> seconds);
    std::int32_t periodAllowance() const;

    void CmdSetup_Click();
    void CmdSave_Click();
    void CmdCancel_Click();
    void Form_MouseUp(std::int16_t Button);

    // The outlook again from the figures shown, for a new day while offline.
    void refreshOutlook();

    // The machine is about to sleep: a session being timed is stored as a
    // checkpoint stores it, and from here on the session clock stands still,
    // so that no second counts until the wake. A second sleep before a wake
    // changes nothing.
    void machineSleeps();
    // The machine is awake again: a session timed before the sleep goes on
    // as the same session with the time asleep left out; offline, the date
    // is looked at again. A wake without a sleep changes nothing.
    void machineWakes();
    bool asleep() const { return asleep_; }

private:
    void connectStep();
    void runningStep();
    void disconnectStep();
    void followDate();
    // A clock set back (ClockBack.cpp).
    std::string readClock(const char* key);
    void saveClock(const char* key, const std::string& text);
    CalendarDate ruledDate(CalendarDate today);
    void noteDateSeen(CalendarDate date);
    void recordRollover(CalendarDate periodFirst, std::optional<std::int32_t> usedBefore);
    bool undoFalseRollover(CalendarDate today);
    void logPeriodUndone(std::int64_t used);
    void checkpoint();
    // The counter reading the session is timed by: the one of the sleep
    // while the machine sleeps, else the counter's own.
    std::uint32_t sessionTick();
    // Milliseconds since StartTick by that reading.
    std::int32_t sessionMs();
    // The history's hooks (UsageLog.cpp): none of them touches a figure.
    void resetUsedTime();
    std::int64_t storedUsed();
    void logSessionStart();
    void logCheckpoint();
    void logSessionEnd(SessionLog::SessionEnd how);
    void logSetup(std::int64_t usedBefore);
    void showOutlook(const std::string& time, const std::string& status, std::int32_t shown);
    CalendarDate forecastDay();
    void watchThresholds(bool exceeded, std::int32_t shown);
    void usedUpTold();
    void catchUp(bool forTick);
    void setHeight(int twips);
    // The setup panel's figure fields (SetupPanel.cpp).
    struct Figure {
        bool zero = false;
        bool negative = false;
        std::string text; // the seconds, as number text
    };
    void fillFigure(int index, std::int32_t seconds);
    std::int32_t shownUsed() const;
    Figure figure(int index, std::int64_t untouched) const;
    void refuseFigure(int index);
    void announceRefusal(int index);
    std::string read(const char* key, const char* defaultText);
    void save(const char* key, const std::string& text);
    // A figure whose stored text does not read as a number is the user's
    // to mend: the count goes on without it, but only an Update writes it.
    std::optional<std::int32_t> readFigure(const char* key, const char* defaultText);
    bool unread(const char* key) const { return unreadFigures_.count(key) != 0; }
    std::optional<std::int16_t> readPeriodKey(const char* key, std::string& unreadText);
    void tellPeriodUnread(const char* key, const std::string& text);
    bool periodUnread() const
    {
        return unread(SettingsKeys::CurrentMonth) || unread(SettingsKeys::LastDay) || unread(SettingsKeys::DayFlag);
    }
    // A save of the program's own figure, left out where the stored one did not read.
    bool saveFigure(const char* key, const std::string& text);
    void loadOptions();
    std::string readOption(const char* key, const char* defaultText, std::optional<long long>& number);
    void tellOptionUnread(const char* key, const char* said, const std::string& text);
    // The time added, read beside the five keys (UsageAdded.cpp).
    void loadAdded();
    CalendarDate addedPeriodFirst();
    // Balance and the status text from the used time and the period's allowance.
    void balance();
    void logAddition(std::int64_t seconds);
    std::int64_t endingAddition(std::string& periodFirst);
    void followDayShare(std::int64_t used, bool exceeded, std::int32_t shown);
    std::int64_t shareOfToday(std::int64_t used);
    void loadConnections();
    void checkLimit(std::int64_t used);
    void hangUpNow();
    void afterDrop();
    // Elapsed plus the session so far, as the text the used time is saved in.
    std::string usedSoFar() const;
    // A store that could not be read: where the count stood then, and, once
    // it can be read, its figures taken up as at a start (StoreRecovery.cpp).
    void noteUnreadableStore();
    void reloadReadableStore();

    WindowElements& window_;
    RetryingStore store_;
    ConnectionProbe& probe_;
    Clock& clock_;
    Alerts& alerts_;
    std::string decimal_;

    UsageState s_;
    std::int16_t Online = 0;
    std::int32_t StartTick = 0;

    bool inTick_ = false;
    std::int32_t checkpointAt_ = 0;   // SessionSecs of the last checkpoint
    // Whether the stored used time is this run's checkpoint, which already
    // counts part of the session; set by the checkpoint alone, cleared by
    // every other save of the used time.
    bool storeHoldsCheckpoint_ = false;
    std::uint32_t ticksSinceRetry_ = 0;
    bool storeUnread_ = false;        // the store could not be read since...
    std::int32_t unreadElapsed_ = 0;  // ...Elapsed stood at this
    bool setupWhileUnread_ = false;   // and the user saved the setup panel since
    std::string caption_;             // reused by each running tick
    std::string captionState_;        // the status the caption's text below was made for
    std::string captionStatus_;       // its text in the user's language
    unsigned captionCatalogue_ = 0;   // and the catalogue it came from (UserText::generation)
    std::set<std::string> unreadFigures_; // as of the last load
    std::set<std::string> toldUnread_;    // said once a run
    std::string untold_;                  // what the load in progress is to say of them

    Notifier* notifier_ = nullptr;
    LinkHangUp* hangUp_ = nullptr;
    BillingIncrement increment_;
    bool hangUpAtLimit_ = false;
    bool dailyShareNotice_ = false;
    std::optional<DayShare> dayShare_;
    ConnectionChoice choice_;
    std::vector<std::string> ignoredTold_; // the ignored elements last told of
    bool hangUpTried_ = false;        // this session's one attempt is made
    bool hungUp_ = false;             // and the connection is being ended by it
    bool seenOffline_ = false;        // a tick of this run found no connection
    bool spareThisSession_ = false;   // up before this run, and already over the allowance
    std::uint64_t sessionNo_ = 0;     // an answer about an earlier session is not told as this one's
    SessionLog* log_ = nullptr;
    Outlook outlook_;                 // as the window was last told it
    // The figures the forecast's text was last made from: the text, in the
    // user's language, is made again only when one of them moved, which at
    // most once a second is the daily budget on the period's last day.
    std::optional<Forecast> forecastMade_;
    int warningLevel_ = -1;           // of this session's last running tick; -1 before its first
    std::optional<CalendarDate> checkedOn_; // date of the last rollover check; none before the first
    CalendarDate ruledOn_;                  // the date its rules went by
    bool setupOpen_ = false;
    // What the allowance and used-time fields were last filled with: a text
    // still the same saves these seconds, not its rounded tenths.
    struct Filled {
        std::string text;
        std::int32_t seconds = 0;
    };
    std::optional<Filled> filled_[2];
    bool resting_ = false;
    bool asleep_ = false;
    std::uint32_t sleptAt_ = 0;       // counter reading of the sleep
    // The session was timed at the sleep and no tick since the wake has seen
    // its link up: a drop now happened asleep.
    bool endsAtSleep_ = false;
    std::string sessionLink_; // the probe's link of the running session
    std::uint32_t restFrom_ = 0;      // counter reading of the last tick counted
};
