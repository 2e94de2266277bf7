#pragma once

#include "FieldEvents.h"
#include "UsageMeter.h"
#include "WinSetupFields.h"
#include "WinAnnouncer.h"
#include "WinText.h"
#include "WinToolTips.h"
#include "WindowElements.h"
#include "WindowLayout.h"

#include <windows.h>

#include <functional>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

class Alerts;
class Clock;
class ConnectionProbe;
class SettingsStore;

// The one window on Win32: a top-level window with STATIC, EDIT and BUTTON
// children laid out as WindowLayout gives, forwarding their events to the
// UsageMeter, which holds every rule. The message loop must pass each
// message through IsDialogMessage(handle(), ...) for Tab, Enter and the
// access keys.
class FrmMain final : public WindowElements, private FieldEvents {
public:
    static constexpr const wchar_t* ClassName = L"Vadizi.FrmMain";
    // Control identifiers: ControlId + the element's WindowLayout::Id.
    static constexpr int ControlId = 100;
    // The time text's tool on the window's tool tip control.
    static constexpr UINT_PTR TimeTipId = WinToolTips::TimeTipId;

    FrmMain(SettingsStore& store, ConnectionProbe& probe, Clock& clock, Alerts& alerts,
            const std::string& decimalSeparator, HINSTANCE instance, SessionLog* log = nullptr);
    ~FrmMain() override;
    FrmMain(const FrmMain&) = delete;
    FrmMain& operator=(const FrmMain&) = delete;

    HWND handle() const { return hwnd_; }
    // A History item in the window's system menu, which calls `open`.
    static constexpr UINT HistoryCommand = 0x0110;
    static constexpr UINT AddTimeCommand = 0x0120;
    void offerHistory(std::function<void()> open);
    // What a second start's request to come forward does. The request is
    // handled here, not in the main loop, so that a modal loop (a message
    // box, the options dialog) that dispatches it does not lose it.
    void onForward(UINT message, std::function<void()> bring)
    {
        forwardMessage_ = message;
        bringForward_ = std::move(bring);
    }
    // "Add time…" in the system menu, opening its dialog.
    void offerAddTime();
    void openHistory()
    {
        if (openHistory_)
            openHistory_();
    }
    UsageMeter& meter() { return meter_; }
    // The options dialog, as the "..." button opens it.
    void openOptions();

    // Shows the window minimized, as it starts.
    void show();
    // Tells the user, once, that a save did not land; the box opens from the
    // message loop, never inside the handler whose save failed.
    void reportSaveFailure(const std::string& message);

    void setCaption(const std::string& text) override;
    bool isMinimized() const override;
    void minimize() override;
    bool setOuterHeight(int twips) override;
    const std::string& labState() const override;
    void setLabState(const std::string& text) override;
    std::string labTime() const override;
    void setLabTime(const std::string& text) override;
    void setCmdSetupEnabled(bool enabled) override;
    std::string fieldText(int index) const override;
    void setFieldText(int index, const std::string& text) override;
    void focusField(int index) override;
    void showOutlook(const Outlook& outlook) override;
    // Shown in the options dialog; its button says there is one.
    void showOptionsNote(const std::string& note) override
    {
        optionsNote_ = note;
        SetWindowTextW(options_, note.empty() ? L"..." : L"!");
    }
    void reportStoreTrouble(const std::string& text) override { reportSaveFailure(text); }
    // The balloons speak the warnings; a refused entry is told to the reader alone.
    void announce(Spoken kind, const std::string& text) override
    {
        if (kind == Spoken::Refusal)
            WinAnnouncer::announce(hwnd_, wideText(text));
    }
    // Where the outlook goes beside the window (the notification-area icon):
    // the one shown so far at once, each change after it.
    void setOutlookShown(std::function<void(const Outlook&)> shown)
    {
        outlookShown_ = std::move(shown);
        if (outlookShown_)
            outlookShown_(outlook_);
    }

private:
    // A command of the system menu's own entries; false for the system's.
    bool systemCommand(WPARAM command);
    static LRESULT CALLBACK windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);

    void buildElements();
    void scheduleNewDay();
    void fitFont();
    void Form_Load();
    void Form_Unload();
    SIZE outerSize() const;
    void applyGeometry();
    void showPanel(bool shown);
    void mouseUp(std::int16_t Button, LPARAM at);
    void command(int id);
    void showSaveFailure();
    RECT pixels(const WindowLayout::Rect& twips) const;
    HWND element(WindowLayout::Id id) const { return elements_[id]; }
    std::string text(WindowLayout::Id id) const;
    void setText(WindowLayout::Id id, const std::string& text);
    void TxtTTime_GotFocus(std::int16_t Index) override;
    void TxtTTime_KeyPress(std::int16_t Index, std::int16_t& KeyAscii) override;

    UsageMeter meter_;
    std::int16_t decimalKey_; // the locale's decimal separator, which the fields take with the point
    WinSetupFields fields_;
    WinToolTips tips_;
    HINSTANCE instance_;
    HWND hwnd_ = nullptr;
    std::string labState_{WindowLayout::Elements[WindowLayout::LabState].text};
    std::array<HWND, WindowLayout::ElementCount> elements_{};
    HWND options_ = nullptr;  // the options dialog's button, beside the layout's elements
    std::string optionsNote_;
    double dpiX_ = 96;
    double dpiY_ = 96;
    double fontScale_ = 1; // the message font's size over the one the layout was drawn for
    HFONT font_ = nullptr;
    HFONT timeFont_ = nullptr;
    HICON icon_ = nullptr;
    HICON smallIcon_ = nullptr;
    HICON setupIcon_ = nullptr;

    int outerHeight_ = 0;             // twips; applied once the window is not minimized
    bool resizedAsMinimized_ = false; // the state Form_Resize last ran for
    bool unloaded_ = false;
    bool placeOnRestore_ = false;     // shown minimized, not restored yet
    HWND lastFocus_ = nullptr;        // given back when the window is activated again
    std::string saveFailure_;         // a report not shown yet
    std::wstring caption_;
    std::function<void()> openHistory_;
    bool addTimeOffered_ = false;
    Outlook outlook_;                 // the last shown, for a late listener
    std::function<void(const Outlook&)> outlookShown_;
    UINT forwardMessage_ = 0;
    std::function<void()> bringForward_;
};
