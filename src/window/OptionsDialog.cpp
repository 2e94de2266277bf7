#include "OptionsDialog.h"

#include "ConnectionList.h"
#include "UsageMeter.h"
#include "WindowLayout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The length is passed along because a string_view need not end in a zero byte.
QString fromView(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

} // namespace

OptionsDialog::OptionsDialog(const BillingIncrement& increment, bool hangUpAtLimit, const std::string& note,
                             const ConnectionChoice& choice, const std::vector<NamedConnection>& named,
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
    dailyShare_ = new QCheckBox(tr("&Tell me when today's share of the time left is used"), this);
    dailyShare_->setObjectName(QStringLiteral("DailyShareNotice"));

    note_ = new QLabel(QString::fromStdString(note), this);
    note_->setObjectName(QStringLiteral("Note"));
    note_->setWordWrap(true);
    note_->setVisible(!note.empty());

    every_ = new QRadioButton(tr("Count: &every dial-up connection"), this);
    every_->setObjectName(QStringLiteral("CountEvery"));
    only_ = new QRadioButton(tr("&only these:"), this);
    only_->setObjectName(QStringLiteral("CountOnly"));
    connections_ = new QListWidget(this);
    connections_->setObjectName(QStringLiteral("Connections"));
    connections_->setAccessibleName(tr("Connections to count"));
    for (const NamedConnection& c : named)
        addConnection(QString::fromStdString(c.name),
                      QStringLiteral("%1 (%2)").arg(QString::fromStdString(c.name), QString::fromStdString(c.kind)),
                      choice.names(c.name), true);
    // A choice not there now is the user's all the same: kept, and shown so.
    for (const std::string& name : choice.names())
        if (std::none_of(named.begin(), named.end(), [&](const NamedConnection& c) { return c.name == name; }))
            addConnection(QString::fromStdString(name),
                          tr("%1 (not there now)").arg(QString::fromStdString(name)), true, false);
    typed_ = new QLineEdit(this);
    typed_->setObjectName(QStringLiteral("AddName"));
    typed_->setPlaceholderText(tr("A connection's name"));
    // A placeholder is no name: a screen reader would not say it once text is typed.
    typed_->setAccessibleName(typed_->placeholderText());
    typed_->setMaxLength(255);
    auto* add = new QPushButton(tr("&Add"), this);
    add->setObjectName(QStringLiteral("AddConnection"));
    add->setAutoDefault(false);
    countNote_ = new QLabel(this);
    countNote_->setObjectName(QStringLiteral("CountNote"));
    countNote_->setWordWrap(true);
    (choice.listed() ? only_ : every_)->setChecked(true);
    connect(add, &QPushButton::clicked, this, &OptionsDialog::addTyped);
    connect(typed_, &QLineEdit::returnPressed, this, &OptionsDialog::addTyped);
    connect(only_, &QRadioButton::toggled, this, &OptionsDialog::countChanged);
    connect(connections_, &QListWidget::itemChanged, this, &OptionsDialog::countChanged);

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
    layout->addWidget(dailyShare_);
    layout->addWidget(every_);
    layout->addWidget(only_);
    layout->addWidget(connections_);
    auto* typedRow = new QHBoxLayout;
    typedRow->addWidget(typed_);
    typedRow->addWidget(add);
    layout->addLayout(typedRow);
    layout->addWidget(countNote_);
    layout->addWidget(buttons);
    countChanged();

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
    // The custom row leaves the last text in place, so going there from 60/6 starts the editing at
    // 60/6.
    if (!custom)
        custom_->setText(increment);
}

std::optional<BillingIncrement> OptionsDialog::entered() const
{
    return BillingIncrement::parse(custom_->text().toStdString());
}

bool OptionsDialog::hangUpAtLimit() const { return hangUp_->isChecked(); }
void OptionsDialog::setDailyShareNotice(bool on) { dailyShare_->setChecked(on); }
bool OptionsDialog::dailyShareNotice() const { return dailyShare_->isChecked(); }

namespace {

constexpr int NameRole = Qt::UserRole;
constexpr int ThereRole = Qt::UserRole + 1;

} // namespace

void OptionsDialog::addConnection(const QString& name, const QString& shown, bool checked, bool there)
{
    auto* item = new QListWidgetItem(shown, connections_);
    item->setData(NameRole, name);
    item->setData(ThereRole, there);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void OptionsDialog::addTyped()
{
    const QString name = QString::fromStdString(ConnectionList::trimmed(typed_->text().toStdString()));
    if (!ConnectionList::isName(name.toStdString())) {
        countNote_->setText(
            tr("A connection's name is 1 to 255 characters, none of them a control character."));
        return;
    }
    for (int i = 0; i < connections_->count(); ++i)
        if (connections_->item(i)->data(NameRole).toString() == name) {
            connections_->item(i)->setCheckState(Qt::Checked);
            typed_->clear();
            only_->setChecked(true);
            return;
        }
    addConnection(name, tr("%1 (not there now)").arg(name), true, false);
    typed_->clear();
    only_->setChecked(true);
    countChanged();
}

// The checked names, in the list's order.
ConnectionChoice OptionsDialog::choice() const
{
    if (!only_->isChecked())
        return {};
    std::vector<std::string> names;
    for (int i = 0; i < connections_->count(); ++i)
        if (connections_->item(i)->checkState() == Qt::Checked)
            names.push_back(connections_->item(i)->data(NameRole).toString().toStdString());
    return ConnectionChoice(std::move(names));
}

bool OptionsDialog::choosesNothingThere() const
{
    for (int i = 0; i < connections_->count(); ++i) {
        const QListWidgetItem* item = connections_->item(i);
        if (item->checkState() == Qt::Checked && item->data(ThereRole).toBool())
            return false;
    }
    return true;
}

void OptionsDialog::countChanged()
{
    connections_->setEnabled(only_->isChecked());
    if (!only_->isChecked())
        countNote_->clear();
    else if (choice().names().empty())
        countNote_->setText(tr("Check the connections to count, or count every dial-up connection."));
    else if (choosesNothingThere())
        countNote_->setText(
            tr("None of the chosen connections is there now: nothing is counted until one is."));
    else
        countNote_->clear();
}

// A custom text that is no increment keeps the dialog open and says why,
// rather than storing what the count would then ignore.
void OptionsDialog::accept()
{
    // An empty list would read back as every dial-up connection.
    if (only_->isChecked() && choice().names().empty()) {
        countChanged();
        connections_->setFocus(Qt::OtherFocusReason);
        return;
    }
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
    button->setFocusPolicy(Qt::StrongFocus);
    button->raise(); // over the credit line's box
    return button;
}

void OptionsDialog::ask(QWidget* window, UsageMeter& meter, const std::string& note)
{
    auto* dialog = new OptionsDialog(meter.billingIncrement(), meter.hangUpAtLimit(), note, meter.connectionChoice(),
                                     meter.namedConnections(), window);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setDailyShareNotice(meter.dailyShareNotice());
    connect(dialog, &QDialog::accepted, window, [dialog, &meter] {
        meter.saveOptions(dialog->increment(), dialog->hangUpAtLimit());
        if (dialog->dailyShareNotice() != meter.dailyShareNotice())
            meter.saveDailyShareNotice(dialog->dailyShareNotice());
        if (dialog->choice() != meter.connectionChoice())
            meter.saveConnections(dialog->choice());
    });
    dialog->open();
}
