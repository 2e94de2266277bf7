#include "TrayItem.h"

#include "StatusNotifierItem.h"

#include <QDBusConnection>
#include <QSystemTrayIcon>

namespace {

// Asked once: the answer decides which item is made, and both must agree.
bool hostOnBus()
{
    static const bool present = StatusNotifierItem::hostPresent(QDBusConnection::sessionBus());
    return present;
}

} // namespace

bool TrayItem::trayAvailable() { return hostOnBus() || QSystemTrayIcon::isSystemTrayAvailable(); }

TrayItem::TrayItem(const std::array<QIcon, 4>& icons, QObject* parent) : QObject(parent), icons_(icons)
{
    connect(menu_.addAction(tr("Open")), &QAction::triggered, this, &TrayItem::openRequested);
    setup_ = menu_.addAction(tr("Setup"));
    connect(setup_, &QAction::triggered, this, &TrayItem::setupRequested);
    connect(menu_.addAction(tr("History")), &QAction::triggered, this, &TrayItem::historyRequested);
    connect(menu_.addAction(tr("Add time…")), &QAction::triggered, this, &TrayItem::addTimeRequested);
    connect(menu_.addAction(tr("Options")), &QAction::triggered, this, &TrayItem::optionsRequested);
    menu_.addSeparator();
    connect(menu_.addAction(tr("Quit")), &QAction::triggered, this, &TrayItem::quitRequested);

    if (hostOnBus()) {
        bus_ = new StatusNotifierItem(icons_, &menu_, QDBusConnection::sessionBus(), this);
        connect(bus_, &StatusNotifierItem::activated, this, &TrayItem::clicked);
        return;
    }
    item_ = new QSystemTrayIcon(this);
    item_->setContextMenu(&menu_);
    connect(item_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger)
            emit clicked();
    });
}

// The item goes before the menu it shows.
TrayItem::~TrayItem()
{
    delete bus_;
    delete item_;
}

void TrayItem::show(const Outlook& outlook)
{
    if (bus_) {
        bus_->show(outlook);
        return;
    }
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

QString TrayItem::takeActivationToken() { return bus_ ? bus_->takeActivationToken() : QString(); }
