#include "QtMessageDialog.h"

#include <QMessageBox>

void QtMessageDialog::show(const std::string& text, const std::string& title, int style)
{
    const QMessageBox::Icon icon = (style & StopIcon) == StopIcon ? QMessageBox::Critical : QMessageBox::NoIcon;
    QMessageBox box(icon, QString::fromStdString(title), QString::fromStdString(text), QMessageBox::Ok,
                    parent_.data());
    box.exec();
}
