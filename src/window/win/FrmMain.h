#pragma once

#include "UsageMeter.h"
#include "WindowElements.h"
#include "WindowLayout.h"

#include <windows.h>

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
class FrmMain final : public WindowElements {
public:
    static constexpr const wchar_t* ClassName = L"Vadizi.FrmMain";
    // Control identifiers: ControlId + the element's WindowLayout::Id.
    static constexpr int ControlId = 100;
    // The time text's tool on the window's tool tip control, by an id of its
    // own over LabTime's place, since a label takes no mouse.
    static constexpr UINT_PTR TimeTipId = 1;

    FrmMain(SettingsStore& store, ConnectionProbe& probe, Clock& clock, Alerts& alerts,
            const std::string& decimalSeparator, HINSTANCE instance);
    ~FrmMain() override;
    FrmMain(const FrmMain&) = delete;
    FrmMain& operator=(const FrmMain&) = delete;

    HWND handle() const { return hwnd_; }
    UsageMeter& meter() { return meter_; }

    // Shows the window minimized, as it starts.
    void show();
    // Tells the user, once, that a save did not land; the box opens from the
    // message loop, never inside the handler whose save failed.
    void reportSaveFailure(const std::string& message);

    void setCaption(const std::string& text) override;
    bool isMinimized() const override;
    void minimize() override;
    bool setOuterHeight(int twips) override;
    std::string labState() const override;
    void setLabState(const std::string& text) override;
    std::string labTime() const override;
    void setLabTime(const std::string& text) override;
    void setCmdSetupEnabled(bool enabled) override;
    std::string fieldText(int index) const override;
    void setFieldText(int index, const std::string& text) override;
    void focusField(int index) override;
    void showOutlook(const Outlook& outlook) override;
    // Where the outlook goes beside the window (the notification-area icon):
    // the one shown so far at once, each change after it.
    void setOutlookShown(std::function<void(const Outlook&)> shown)
    {
        outlookShown_ = std::move(shown);
        if (outlookShown_)
            outlookShown_(outlook_);
    }

private:
    static LRESULT CALLBACK windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK fieldProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR index,
                                      DWORD_PTR self);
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
    void TxtTTime_GotFocus(std::int16_t Index);
    void TxtTTime_KeyPress(std::int16_t Index, std::int16_t& KeyAscii);

    UsageMeter meter_;
    HINSTANCE instance_;
    HWND hwnd_ = nullptr;
    HWND tips_ = nullptr;
    std::array<HWND, WindowLayout::ElementCount> elements_{};
    double dpiX_ = 96;
    double dpiY_ = 96;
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
    std::string forecast_;            // shown as the time text's tool tip
    Outlook outlook_;
    std::function<void(const Outlook&)> outlookShown_;
};
