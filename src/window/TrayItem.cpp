#include "TrayItem.h"

#include <QSystemTrayIcon>

TrayItem::TrayItem(const std::array<QIcon, 4>& icons, QObject* parent) : QObject(parent), icons_(icons)
{
    connect(menu_.addAction(tr("Open")), &QAction::triggered, this, &TrayItem::openRequested);
    setup_ = menu_.addAction(tr("Setup"));
    connect(setup_, &QAction::triggered, this, &TrayItem::setupRequested);
    connect(menu_.addAction(tr("History")), &QAction::triggered, this, &TrayItem::historyRequested);
    menu_.addSeparator();
    connect(menu_.addAction(tr("Quit")), &QAction::triggered, this, &TrayItem::quitRequested);

    item_ = new QSystemTrayIcon(this);
    item_->setContextMenu(&menu_);
    connect(item_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger)
            emit clicked();
    });
}

// The item goes before the menu it shows.
TrayItem::~TrayItem() { delete item_; }

void TrayItem::show(const Outlook& outlook)
{
    const int state = static_cast<int>(outlook.state);
    if (state != shownState_) {
        shownState_ = state;
        item_->setIcon(icons_.at(static_cast<std::size_t>(state)));
    }
    const QString text = QString::fromStdString(outlook.text());
    if (text != shownText_) {
        shownText_ = text;
        item_->setToolTip(text);
    }
    if (!item_->isVisible())
        item_->show();
}

void TrayItem::setSetupOffered(bool offered) { setup_->setVisible(offered); }
