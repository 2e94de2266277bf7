#pragma once

#include "Outlook.h"

#include <QIcon>
#include <QMenu>
#include <QObject>

#include <array>

class QAction;
class QSystemTrayIcon;

// The tray item beside the window: an icon for the state and the outlook as
// its tool tip. It holds no rule; the window wires its requests.
class TrayItem final : public QObject {
    Q_OBJECT
public:
    // One icon per Outlook::State, in its order.
    TrayItem(const std::array<QIcon, 4>& icons, QObject* parent);
    ~TrayItem() override;

    // Touches the item only where the icon or the text changes.
    void show(const Outlook& outlook);
    void setSetupOffered(bool offered);

signals:
    void clicked();
    void openRequested();
    void setupRequested();
    void historyRequested();
    void quitRequested();

private:
    std::array<QIcon, 4> icons_;
    QMenu menu_;
    QAction* setup_ = nullptr;
    QSystemTrayIcon* item_ = nullptr;
    int shownState_ = -1;
    QString shownText_;
};
