#pragma once

#include "UsageMeter.h"
#include "WindowElements.h"
#include "WindowLayout.h"

#include <QWidget>

#include <array>
#include <cstdint>

class Alerts;
class Announcer;
class Clock;
class ConnectionProbe;
class FieldLengthLimit;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class SettingsStore;
class TrayItem;

// The one window: it owns the widgets and forwards their events to the
// UsageMeter, which holds every rule. Child widgets carry the element names
// as object names ("CmdSetup", "TxtTTime(0)" ...).
class FrmMain final : public QWidget, public WindowElements {
    Q_OBJECT
public:
    static constexpr int OuterWidth = WindowLayout::OuterWidth;
    static constexpr int LayoutWidth = WindowLayout::ClientWidth;
    static constexpr int LayoutHeight = WindowLayout::ClientHeight;
    static constexpr int CompactClientHeight = WindowLayout::CompactClientHeight;

    FrmMain(SettingsStore& store, ConnectionProbe& probe, Clock& clock, Alerts& alerts,
            const QString& decimalSeparator, QWidget* parent = nullptr, SessionLog* log = nullptr);
    ~FrmMain() override;

    UsageMeter& meter() { return meter_; }
    // The machine woke: the rules look at the date again, and the midnight
    // timer, which stood still asleep, is set anew.
    void machineWakes();

    // Adds the tray item, where the desktop has a tray; the window works the
    // same without one.
    void addTrayItem();

    // Twips to pixels by this window's screen, the one conversion of the layout.
    QRect pixels(const QRect& twips) const;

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
    void showOptionsNote(const std::string& note) override;
    void reportStoreTrouble(const std::string& text) override;
    void announce(Spoken kind, const std::string& text) override;
    const Outlook& shownOutlook() const { return outlook_; }

signals:
    void outlookShown(const Outlook& outlook);

public slots:
    void Timer1_Timer();

signals:
    // Ctrl+H in the window or the tray menu's History.
    void historyRequested();

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildElements();
    void nameElements();
    void fitFont();
    void Form_Load();
    void wake();
    void applyGeometry();
    void showPanel(bool shown);
    void TxtTTime_GotFocus(std::int16_t Index);
    void TxtTTime_KeyPress(std::int16_t Index, std::int16_t& KeyAscii);
    bool filterTyping(std::int16_t index, const QString& text);
    int fieldIndex(const QObject* object) const;
    void restore();
    void scheduleNewDay();

    UsageMeter meter_;
    ConnectionProbe& probe_;

    QPushButton* CmdSetup = nullptr;
    QLabel* LabTime = nullptr;
    QLabel* LabState = nullptr;
    std::string labState_{WindowLayout::Elements[WindowLayout::LabState].text};
    QFrame* Line1 = nullptr;
    QPushButton* CmdSave = nullptr;
    std::array<QLineEdit*, 3> TxtTTime{};
    std::array<FieldLengthLimit*, 3> limits_{};
    std::int16_t decimalKey_ = '.'; // the locale's decimal separator, which the fields take with the point
    QLabel* Label3 = nullptr;
    QPushButton* CmdCancel = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label6 = nullptr;
    QFrame* Shape1 = nullptr;
    QLabel* Labtitle = nullptr;
    QPushButton* CmdOptions = nullptr;
    std::string optionsNote_;
    QTimer* Timer1 = nullptr;
    Announcer* announcer_ = nullptr;
    double fontScale_ = 1; // the desktop font's size over the one the layout was drawn for
    std::array<QWidget*, WindowLayout::ElementCount> elements_{}; // by WindowLayout::Id
    TrayItem* tray_ = nullptr;
    QTimer* newDay_ = nullptr;         // refreshes the forecast at midnight
    Outlook outlook_;

    int outerHeight_ = 0;             // twips; applied once the window is not minimized
    bool resizedAsMinimized_ = false; // the state Form_Resize last ran for
    int selectOnPress_ = -1;          // a field focused by a click, selected again after the press
    bool unloaded_ = false;
    const bool backgroundIsMinimized_; // where the window system never says "minimized"
    bool minimizeAsked_ = false;       // there, a minimize the compositor has not yet carried out
};
