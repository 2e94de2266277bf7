#pragma once

// Hand-driven stand-ins for the outside world, for the logic's unit tests.

#include "Alerts.h"
#include "Clock.h"
#include "ConnectionProbe.h"
#include "MessageDialog.h"
#include "Notifier.h"
#include "SettingsStore.h"
#include "WindowElements.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

// A map of texts; records every save in order, and can be told to fail.
struct MemoryStore : SettingsStore {
    std::map<std::string, std::string> values; // key -> text, section "Settings" only
    std::vector<std::pair<std::string, std::string>> saves;
    bool failSaves = false;
    int reads = 0;

    std::string GetSetting(const std::string&, const std::string& key, const std::string& def) override
    {
        ++reads;
        const auto it = values.find(key);
        return it == values.end() ? def : it->second;
    }
    bool SaveSetting(const std::string&, const std::string& key, const std::string& text) override
    {
        if (failSaves)
            return false;
        values[key] = text;
        saves.emplace_back(key, text);
        return true;
    }
    std::map<std::string, std::vector<std::string>> lists;
    std::vector<std::string> told; // what the store was asked to tell the user
    std::optional<std::vector<std::string>> GetList(const std::string&, const std::string& key) override
    {
        listUnread = unreadLists.count(key) != 0;
        const auto it = lists.find(key);
        return it == lists.end() || listUnread ? std::nullopt : std::optional(it->second);
    }
    bool SaveList(const std::string&, const std::string& key, const std::vector<std::string>& texts) override
    {
        if (failSaves)
            return false;
        lists[key] = texts;
        saves.emplace_back(key, "(list)");
        return true;
    }
    void tellUser(const std::string& message) override { told.push_back(message); }
    // Values the store holds as numbers of its own kind, and lists it
    // holds but cannot read.
    std::map<std::string, long long> numbers;
    std::set<std::string> unreadLists;
    bool listUnread = false;
    std::optional<long long> GetStoredNumber(const std::string&, const std::string& key) override
    {
        const auto it = numbers.find(key);
        return it == numbers.end() ? std::nullopt : std::optional(it->second);
    }
    bool lastListUnread() const override { return listUnread; }

    // The saves of the five keys of the system's own, in order: the clock's
    // own keys beside them (DateSeen, PeriodBegun) left out.
    std::vector<std::pair<std::string, std::string>> savesOfTheFive() const
    {
        std::vector<std::pair<std::string, std::string>> out;
        for (const auto& s : saves)
            if (s.first != "DateSeen" && s.first != "PeriodBegun" && s.first != "Seconds" && s.first != "Period")
                out.push_back(s);
        return out;
    }
    std::vector<std::string> savedKeys() const
    {
        std::vector<std::string> keys;
        for (const auto& s : saves)
            keys.push_back(s.first);
        return keys;
    }
};

// Answers from a queue; when the queue runs dry it repeats `steady`. With
// `tells` it claims to tell of changes, which `change()` then does.
struct ScriptedProbe : ConnectionProbe {
    std::deque<std::int16_t> answers;
    std::int16_t steady = False;
    int calls = 0;
    bool tells = false;
    std::function<void()> changed;

    ConnectionChoice choice; // as last set
    std::string name;        // of the connection answered for
    std::string connectionName() const override { return name; }
    std::string link; // the link answered for, where a change of it is a session of its own
    std::string sessionLink() const override { return link; }
    std::vector<NamedConnection> named; // what the platform can name now
    std::vector<NamedConnection> namedConnections() const override { return named; }
    void setChoice(const ConnectionChoice& c) override { choice = c; }

    bool tellsOfChanges() const override { return tells; }
    void onChange(std::function<void()> c) override { changed = std::move(c); }
    // Calls the callback registered last, whatever tells says, and leaves the answers alone; set
    // steady or answers first if the callback is to find a new state.
    void change()
    {
        if (changed)
            changed();
    }

    // With answers {5, 7} and steady 0, four calls give 5, 7, 0, 0 and leave calls at 4.
    std::int16_t ChkOnline() override
    {
        ++calls;
        if (answers.empty())
            return steady;
        const std::int16_t a = answers.front();
        answers.pop_front();
        return a;
    }
};

struct HandClock : Clock {
    std::uint32_t ms = 0;
    CalendarDate date{15, 6};
    std::uint32_t tickCount() override { return ms; }
    CalendarDate today() override { return date; }
    // The sum is unsigned and wraps at 32 bits: from 4294967295, advance(2) gives 1. The date does
    // not move with it.
    void advance(std::uint32_t by) { ms += by; }
};

struct RecordingAlerts : Alerts {
    std::vector<std::string> calls; // "flash 1", "beep 0", ...
    void flash(std::int32_t f) override { calls.push_back("flash " + std::to_string(f)); }
    void beep(std::int32_t t) override { calls.push_back("beep " + std::to_string(t)); }
};

struct RecordingDialog : MessageDialog {
    struct Shown { std::string text, title; int style; };
    std::vector<Shown> shown;
    // Returns at once, so the caller goes on as if the message were already dismissed.
    void show(const std::string& text, const std::string& title, int style) override
    {
        shown.push_back({text, title, style});
    }
};

// The window's named elements as plain fields.
struct FakeWindow : WindowElements {
    std::string caption;
    int captionSets = 0;
    bool minimized = true;
    int height = CompactHeight;
    std::string state = "Online time left";
    std::string time;
    bool setupEnabled = true;
    // Indexed 0 to 2 with no bounds check, for the allowance, used time and day.
    std::string fields[3] = {"0", "0", "0"};
    int focused = -1;
    Outlook outlook;  // the one the logic showed last
    std::string optionsNote;
    int outlooks = 0; // how many it showed

    void setCaption(const std::string& t) override { caption = t; ++captionSets; }
    bool isMinimized() const override { return minimized; }
    void minimize() override { minimized = true; }
    bool setOuterHeight(int twips) override
    {
        const bool changed = height != twips;
        height = twips;
        return changed;
    }
    const std::string& labState() const override { return state; }
    void setLabState(const std::string& t) override { state = t; }
    std::string labTime() const override { return time; }
    void setLabTime(const std::string& t) override { time = t; }
    void setCmdSetupEnabled(bool e) override { setupEnabled = e; }
    std::string fieldText(int i) const override { return fields[i]; }
    void setFieldText(int i, const std::string& t) override { fields[i] = t; }
    void focusField(int i) override { focused = i; }
    void showOutlook(const Outlook& o) override
    {
        outlook = o;
        ++outlooks;
    }
    void showOptionsNote(const std::string& note) override { optionsNote = note; }
    std::vector<std::string> troubles; // told of stored figures, in order
    void reportStoreTrouble(const std::string& text) override { troubles.push_back(text); }
    std::vector<std::string> announced; // for a screen reader, in order
    void announce(Spoken, const std::string& text) override { announced.push_back(text); }
};

struct RecordingNotifier : Notifier {
    struct Notice { std::string summary, body; bool urgent; };
    std::vector<Notice> notices;
    void notify(const std::string& summary, const std::string& body, bool urgent) override
    {
        notices.push_back({summary, body, urgent});
    }
};

// Everything a UsageMeter needs, wired together.
struct Rig {
    FakeWindow window;
    MemoryStore store;
    ScriptedProbe probe;
    HandClock clock;
    RecordingAlerts alerts;
};
