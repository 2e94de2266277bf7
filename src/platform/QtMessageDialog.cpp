#include "QtMessageDialog.h"

#include <QMessageBox>

void QtMessageDialog::show(const std::string& text, const std::string& title, int style)
{
    const QMessageBox::Icon icon = (style & StopIcon) == StopIcon ? QMessageBox::Critical : QMessageBox::NoIcon;
    // Over the window while it is open. While it is minimized, a box it owned
    // would be hidden with it by the window manager, and the ticks would wait
    // unseen for it: the box is then a window of its own.
    QWidget* owner = parent_ && !parent_->isMinimized() ? parent_.data() : nullptr;
    QMessageBox box(icon, QString::fromStdString(title), QString::fromStdString(text), QMessageBox::Ok, owner);
    if (!owner) {
        box.setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
        if (parent_)
            box.setWindowIcon(parent_->windowIcon());
    }
    box.exec();
}
