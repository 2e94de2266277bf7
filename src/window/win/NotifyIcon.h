#pragma once

#include "Notifier.h"
#include "Outlook.h"

#include <windows.h>
#include <shellapi.h>

#include <functional>
#include <string>

// The program's icon in the notification area: the outlook as its tip, a
// click that restores or minimizes the window, a menu, and the crossings'
// balloons. It holds no rule: what the entries do is the caller's, and the
// balloons come when the meter's threshold watch says so.
//
// A hidden top-level window of its own receives the icon's events, the
// shell's "TaskbarCreated" broadcast (the icon is added again after the
// shell restarts) and the end of the session (the icon goes with it). No
// shell, no tray: the calls fail quietly and nothing else changes.
class NotifyIcon final : public Notifier {
public:
    struct Actions {
        std::function<void()> toggle;       // a click on the icon
        std::function<void()> open;
        std::function<void()> options;     // the options dialog, by keyboard as by mouse
        std::function<bool()> setupOffered; // asked each time the menu opens
        std::function<void()> setup;
        std::function<void()> history;
        std::function<void()> addTime;
        std::function<void()> quit;
    };

    static constexpr const wchar_t* ClassName = L"Vadizi.NotifyIcon";
    // One icon per program: a start after a kill takes the same one over.
    static constexpr UINT IconId = 1;
    static constexpr UINT CallbackMessage = WM_APP + 16;

    // name: what tells this copy's icon from that of a copy running under
    // another settings name.
    NotifyIcon(HINSTANCE instance, const std::wstring& name, Actions actions);
    ~NotifyIcon() override;
    NotifyIcon(const NotifyIcon&) = delete;
    NotifyIcon& operator=(const NotifyIcon&) = delete;

    HWND handle() const { return hwnd_; }
    bool added() const { return added_; }

    // Gives the shell a new tip at once when the state, the status or the
    // shown minute changes, else at most once a minute, and the exact tip
    // whenever the pointer comes onto the icon, where the shell shows it.
    void show(const Outlook& outlook);
    // A balloon on the icon, in place of one still shown.
    void notify(const std::string& summary, const std::string& body, bool urgent) override;
    // Takes the icon out of the notification area, as at exit.
    void remove();

    // The tip as the shell takes it: what fits its field, cut where a
    // character ends.
    static std::wstring tipText(const std::string& text);

private:
    enum Command : UINT { Open = 1, Setup, History, Quit, Options, AddTime };

    static LRESULT CALLBACK windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    NOTIFYICONDATAW data(UINT flags) const;
    void add();
    void openMenu(POINT at);
    void sendTip();

    HICON icon_ = nullptr;
    Actions actions_;
    GUID guid_{};
    bool byGuid_ = true; // until the shell refuses the GUID (a copy moved to another folder)
    HWND hwnd_ = nullptr;
    UINT taskbarCreated_ = 0;
    bool added_ = false;
    bool removed_ = false;
    std::wstring tip_;
    std::wstring sentTip_;   // as the shell has it
    std::string sentGlance_; // the state, the status and the minute of it
    std::string glance_;     // of tip_
    ULONGLONG sentAt_ = 0;
};
