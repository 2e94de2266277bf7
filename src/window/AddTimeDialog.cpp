#include "AddTimeDialog.h"

#include "AddedTime.h"
#include "UsageMeter.h"

#include <QAccessible>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

AddTimeDialog::AddTimeDialog(UsageMeter& meter, const QString& decimal, QWidget* parent)
    : QDialog(parent), meter_(meter), decimal_(decimal.toStdString())
{
    setWindowTitle(tr("Add time"));
    auto* label = new QLabel(tr("Add to this &period:"), this);
    hours_ = new QLineEdit(this);
    hours_->setPlaceholderText(QLocale().toString(2.5, 'f', 1));
    hours_->setMaxLength(20);
    label->setBuddy(hours_);
    auto* unit = new QLabel(tr("hours"), this);
    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(hours_);
    row->addWidget(unit);

    refusal_ = new QLabel(this);
    refusal_->setWordWrap(true);
    refusal_->hide();

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &AddTimeDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(refusal_);
    layout->addWidget(buttons);
    setTabOrder(hours_, buttons);
    hours_->setFocus();
}

void AddTimeDialog::accept()
{
    const std::string given = hours_->text().trimmed().toStdString();
    const AddedTime::Outcome o = meter_.addTime(AddedTime::secondsOfHours(given, decimal_));
    if (o.refusal == AddedTime::Refusal::None)
        return QDialog::accept();
    refusal_->setText(QString::fromStdString(AddedTime::refusal(o, given, decimal_)));
    refusal_->show();
    // Heard once, where the figure is typed again.
    hours_->setAccessibleDescription(refusal_->text());
    QAccessibleEvent said(hours_, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&said);
    hours_->selectAll();
    hours_->setFocus();
}

void AddTimeDialog::ask(QWidget* window, UsageMeter& meter)
{
    static QPointer<AddTimeDialog> open;
    if (open && open->isVisible()) {
        open->raise();
        open->activateWindow();
        return;
    }
    // A window of its own: the main window is most often minimized when
    // the tray asks, and a dialog over it would go with it. It neither
    // keeps the program alive nor outlives the window.
    open = new AddTimeDialog(meter, QLocale::system().decimalPoint());
    open->setAttribute(Qt::WA_DeleteOnClose);
    open->setAttribute(Qt::WA_QuitOnClose, false);
    connect(window, &QObject::destroyed, open, &QObject::deleteLater);
    open->show();
    open->raise();
    open->activateWindow();
}
