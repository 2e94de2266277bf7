#pragma once

#include "Outlook.h"

#include <QIcon>
#include <QMenu>
#include <QObject>

#include <array>

class QAction;
class QSystemTrayIcon;
class StatusNotifierItem;

// The tray item beside the window: an icon for the state and the outlook as
// its tool tip. It holds no rule; the window wires its requests. Where the
// session bus has a tray host the item is our own there, which tells the
// host of a new tool tip seldom; elsewhere (a tray of X11's own) it is Qt's.
class TrayItem final : public QObject {
    Q_OBJECT
public:
    // Whether the desktop has a tray to put the item in; asked once, at the
    // start, so a tray that comes later is used from the next start.
    static bool trayAvailable();

    // One icon per Outlook::State, in its order.
    TrayItem(const std::array<QIcon, 4>& icons, QObject* parent);
    ~TrayItem() override;

    // Touches the item only where the icon or the text changes.
    void show(const Outlook& outlook);
    void setSetupOffered(bool offered);
    // The token a host gave with its last click, for the window to come
    // forward with on Wayland; empty when none came.
    QString takeActivationToken();

signals:
    void clicked();
    void openRequested();
    void setupRequested();
    void historyRequested();
    void addTimeRequested();
    void optionsRequested();
    void quitRequested();

private:
    std::array<QIcon, 4> icons_;
    QMenu menu_;
    QAction* setup_ = nullptr;
    StatusNotifierItem* bus_ = nullptr;
    QSystemTrayIcon* item_ = nullptr;
    int shownState_ = -1;
    QString shownText_;
};
