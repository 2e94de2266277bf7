#pragma once

#include "Outlook.h"

#include <string>

// The named elements of the main window through which the logic reaches the
// user interface. Heights are outer heights in twips.
class WindowElements {
public:
    static constexpr int CompactHeight = 990;
    static constexpr int SetupHeight = 2790;

    virtual ~WindowElements() = default;

    virtual void setCaption(const std::string& text) = 0;

    virtual bool isMinimized() const = 0;
    // Minimizes the window. The window must not run its resize handling for
    // this change, nor for the window manager's echo of it: the logic runs
    // Form_Resize itself, at once.
    virtual void minimize() = 0;
    // Sets the outer height, without resize handling of its own, as minimize().
    // A height set while minimized shows when the window is restored. Returns
    // whether the height changed.
    virtual bool setOuterHeight(int twips) = 0;

    virtual const std::string& labState() const = 0;
    virtual void setLabState(const std::string& text) = 0;
    virtual std::string labTime() const = 0;
    virtual void setLabTime(const std::string& text) = 0;

    virtual void setCmdSetupEnabled(bool enabled) = 0;

    // The setup fields TxtTTime(0) to TxtTTime(2).
    virtual std::string fieldText(int index) const = 0;
    virtual void setFieldText(int index, const std::string& text) = 0;
    // Moves the focus to a field; the field then selects its first four characters.
    virtual void focusField(int index) = 0;

    // Called when the outlook changes; a window without a place for it
    // (a tool tip on the time text, a tray item) leaves this as it is.
    virtual void showOutlook(const Outlook&) {}

    // A note about the stored options for the setup panel; empty: none.
    virtual void showOptionsNote(const std::string&) {}

    // Trouble with a stored figure, told where a failed save is told.
    virtual void reportStoreTrouble(const std::string&) {}

    // A change a screen reader is to speak once: a warning's threshold
    // crossed, an entry refused. Nothing is shown; a window without an
    // accessibility channel, or with another one for warnings (balloons),
    // leaves it.
    enum class Spoken { Warning, Refusal };
    virtual void announce(Spoken, const std::string&) {}
};
