#include "OptionsDialog.h"

#include "UsageMeter.h"
#include "WindowLayout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString fromView(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

} // namespace

OptionsDialog::OptionsDialog(const BillingIncrement& increment, bool hangUpAtLimit, const std::string& note,
                             QWidget* parent)
    : QDialog(parent), chosen_(increment)
{
    setObjectName(QStringLiteral("OptionsDialog"));
    setWindowTitle(tr("Vadizi Options"));

    scheme_ = new QComboBox(this);
    scheme_->setObjectName(QStringLiteral("Scheme"));
    for (const WindowLayout::BillingScheme& s : WindowLayout::BillingSchemes)
        scheme_->addItem(QString::fromStdString(WindowLayout::text(s)), fromView(s.increment));
    scheme_->addItem(tr("Other (first/next in seconds)"));
    const int custom = scheme_->count() - 1;

    custom_ = new QLineEdit(QString::fromStdString(increment.text()), this);
    custom_->setObjectName(QStringLiteral("Custom"));
    custom_->setPlaceholderText(tr("first/next"));
    custom_->setMaxLength(9); // "3600/3600"
    custom_->setToolTip(tr("Seconds billed for the first second, then for each further one begun; 1 to 3600 each"));

    hangUp_ = new QCheckBox(tr("&Hang up when the time is used up"), this);
    hangUp_->setObjectName(QStringLiteral("HangUpAtLimit"));
    hangUp_->setChecked(hangUpAtLimit);

    note_ = new QLabel(QString::fromStdString(note), this);
    note_->setObjectName(QStringLiteral("Note"));
    note_->setWordWrap(true);
    note_->setVisible(!note.empty());

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &OptionsDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &OptionsDialog::reject);

    auto* form = new QFormLayout;
    form->addRow(tr("&Billing:"), scheme_);
    form->addRow(tr("&Increment:"), custom_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(note_);
    layout->addLayout(form);
    layout->addWidget(hangUp_);
    layout->addWidget(buttons);

    const int known = scheme_->findData(QString::fromStdString(increment.text()));
    scheme_->setCurrentIndex(known >= 0 ? known : custom);
    schemeChosen(scheme_->currentIndex());
    connect(scheme_, &QComboBox::currentIndexChanged, this, &OptionsDialog::schemeChosen);
}

void OptionsDialog::schemeChosen(int index)
{
    const QString increment = scheme_->itemData(index).toString();
    const bool custom = increment.isEmpty();
    custom_->setEnabled(custom);
    if (!custom)
        custom_->setText(increment);
}

std::optional<BillingIncrement> OptionsDialog::entered() const
{
    return BillingIncrement::parse(custom_->text().toStdString());
}

bool OptionsDialog::hangUpAtLimit() const { return hangUp_->isChecked(); }

// A custom text that is no increment keeps the dialog open and says why,
// rather than storing what the count would then ignore.
void OptionsDialog::accept()
{
    const auto increment = entered();
    if (!increment) {
        note_->setText(tr("Enter the increment as first/next in seconds, 1 to 3600 each, as in 60/6."));
        note_->setVisible(true);
        custom_->setFocus(Qt::OtherFocusReason);
        return;
    }
    chosen_ = *increment;
    QDialog::accept();
}

QPushButton* OptionsDialog::makeButton(QWidget* window, const QRect& pixels)
{
    const WindowLayout::Element& e = WindowLayout::CmdOptions;
    auto* button = new QPushButton(fromView(e.text), window);
    button->setObjectName(fromView(e.name));
    button->setToolTip(QString::fromStdString(WindowLayout::toolTip(e)));
    button->setGeometry(pixels);
    button->setFocusPolicy(Qt::NoFocus);
    button->raise(); // over the credit line's box
    return button;
}

void OptionsDialog::ask(QWidget* window, UsageMeter& meter, const std::string& note)
{
    auto* dialog = new OptionsDialog(meter.billingIncrement(), meter.hangUpAtLimit(), note, window);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, window,
            [dialog, &meter] { meter.saveOptions(dialog->increment(), dialog->hangUpAtLimit()); });
    dialog->open();
}
