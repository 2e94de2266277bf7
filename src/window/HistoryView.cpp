#include "HistoryView.h"

#include "Forecast.h"
#include "HistoryChart.h"
#include "LedgerDays.h"
#include "LedgerFile.h"
#include "LocaleText.h"
#include "UserText.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QShortcut>
#include <QShowEvent>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>

namespace {

QString duration(std::int64_t seconds)
{
    const QString sign = seconds < 0 ? QStringLiteral("-") : QString();
    const std::int64_t s = std::llabs(seconds);
    return sign + QStringLiteral("%1:%2:%3")
                      .arg(s / 3600)
                      .arg(s / 60 % 60, 2, 10, QLatin1Char('0'))
                      .arg(s % 60, 2, 10, QLatin1Char('0'));
}

QString rowKind(const LedgerRow& row)
{
    return QString::fromStdString(UserText::translated(
        "Ledger", row.kind == LedgerRow::Kind::Session ? Ledger::endName(row.ended) : Ledger::kindName(row.kind)));
}

} // namespace

HistoryView::HistoryView(LedgerFile& file, std::function<Now()> now, QWidget* parent)
    : QWidget(parent, Qt::Window), file_(file), now_(std::move(now))
{
    setObjectName(QStringLiteral("HistoryView"));
    setWindowTitle(tr("Vadizi History"));

    periods_ = new QComboBox(this);
    periods_->setObjectName(QStringLiteral("Periods"));
    auto* periodLabel = new QLabel(tr("&Period:"), this);
    periodLabel->setBuddy(periods_);
    outlook_ = new QLabel(this);
    outlook_->setObjectName(QStringLiteral("Outlook"));
    chart_ = new HistoryChart(this);
    table_ = new QTableWidget(0, 5, this);
    table_->setObjectName(QStringLiteral("Sessions"));
    table_->setHorizontalHeaderLabels({tr("Start"), tr("End"), tr("Time"),
                                       tr("Connection"), tr("How")});
    table_->verticalHeader()->hide();
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->horizontalHeader()->setStretchLastSection(true);

    auto* top = new QHBoxLayout;
    top->addWidget(periodLabel);
    top->addWidget(periods_);
    top->addWidget(outlook_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(chart_, 3);
    layout->addWidget(table_, 2);
    resize(560, 460);

    table_->setAccessibleName(tr("Sessions of the period"));
    // A window of its own to read and leave: Escape and Ctrl+W close it.
    for (const QKeySequence& keys : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)})
        connect(new QShortcut(keys, this), &QShortcut::activated, this, &QWidget::close);

    connect(periods_, &QComboBox::currentIndexChanged, this, [this](int index) { showPeriod(index); });
}

int HistoryView::periodCount() const { return periods_->count(); }

void HistoryView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous())
        reload();
}

void HistoryView::followLedger()
{
    if (!isVisible() || followPending_)
        return;
    followPending_ = true;
    // Told from within the ledger's write, which may be in the middle of a tick.
    QTimer::singleShot(0, this, [this] {
        followPending_ = false;
        if (!isVisible())
            return;
        const int chosen = periods_->currentIndex();
        const int before = periods_->count();
        const int scrolled = table_->verticalScrollBar()->value();
        reload();
        // An earlier period keeps its place among those offered, latest first.
        int index = chosen;
        if (index > 0 && periods_->count() > before)
            index += periods_->count() - before;
        index = std::clamp(index, 0, periods_->count() - 1);
        if (index != periods_->currentIndex())
            periods_->setCurrentIndex(index);
        table_->verticalScrollBar()->setValue(scrolled);
    });
}

void HistoryView::reload()
{
    rows_.clear();
    std::string text;
    std::string error;
    QString trouble;
    const LedgerFile::Read got = file_.readAll(text, Ledger::MaxFileBytes, error);
    if (got == LedgerFile::Read::Failed || got == LedgerFile::Read::Busy) {
        trouble = QString::fromStdString(error);
    } else if (got == LedgerFile::Read::Ok) {
        Ledger::ReadResult read = Ledger::read(text);
        if (read.ok)
            rows_ = std::move(read.rows);
        else
            trouble = QString::fromStdString(read.error);
    }

    const QSignalBlocker blocker(periods_);
    periods_->clear();
    const std::vector<Ledger::Period> all = Ledger::periods(rows_);
    for (std::size_t k = all.size(); k-- > 0;) {
        const LedgerRow& first = rows_[all[k].first];
        const QString since = LocaleText::shortDate(first.period);
        periods_->addItem(k + 1 == all.size() ? tr("This period, from %1").arg(since) : tr("From %1").arg(since));
    }
    if (all.empty())
        periods_->addItem(tr("This period"));
    showPeriod(0);
    if (!trouble.isEmpty())
        outlook_->setText(tr("The history cannot be read: %1").arg(trouble));
}

void HistoryView::showPeriod(int index)
{
    const Now now = now_ ? now_() : Now{};
    const std::vector<Ledger::Period> all = Ledger::periods(rows_);
    const bool current = index <= 0;
    Ledger::Period period;
    if (!all.empty() && index >= 0 && static_cast<std::size_t>(index) < all.size())
        period = all[all.size() - 1 - static_cast<std::size_t>(index)];

    CalendarDate first = now.today;
    CalendarDate last = now.today;
    int todayIndex = -1;
    if (current) {
        const Forecast f = makeForecast(now.allowance, now.used, now.acctDay, now.today);
        first = f.periodStart;
        last = f.periodEnd;
        todayIndex = static_cast<int>(Ledger::dayNumber(now.today) - Ledger::dayNumber(first));
        outlook_->setText(tr("Days left: %1   Daily budget: %2")
                              .arg(f.daysLeft)
                              .arg(QString::fromStdString(f.dailyBudgetText())));
    } else if (period.count > 0) {
        const LedgerRow& opening = rows_[period.first];
        Ledger::parseDate(opening.period, first);
        last = makeForecast(0, 0, now.acctDay, first).periodEnd;
        CalendarDate lastRow;
        if (Ledger::parseDate(rows_[period.first + period.count - 1].start, lastRow)
            && Ledger::dayNumber(lastRow) > Ledger::dayNumber(last))
            last = lastRow;
        outlook_->setText(tr("Used in this period: %1").arg(duration(period.used)));
    }
    chart_->setDays(Ledger::layOut(rows_, period.first, period.count, first, last, now.allowance), todayIndex);

    table_->setRowCount(static_cast<int>(period.count));
    for (std::size_t i = 0; i < period.count; ++i) {
        const LedgerRow& row = rows_[period.first + i];
        const QString cells[] = {LocaleText::dateTime(row.start), LocaleText::endTime(row.start, row.end), duration(row.seconds),
                                 QString::fromStdString(row.connection), rowKind(row)};
        for (int c = 0; c < 5; ++c)
            table_->setItem(static_cast<int>(i), c, new QTableWidgetItem(cells[c]));
    }
    // Measured unstretched: a window narrower than its columns grows to them,
    // so no column wraps and no row scrolls sideways; one the user made wider
    // keeps its width.
    table_->horizontalHeader()->setStretchLastSection(false);
    table_->resizeColumnsToContents();
    int columns = 0;
    for (int c = 0; c < table_->columnCount(); ++c)
        columns += table_->columnWidth(c);
    table_->horizontalHeader()->setStretchLastSection(true);
    layout()->activate();
    if (!table_->verticalScrollBar()->isVisible()) // room for it, should the rows need it
        columns += table_->verticalScrollBar()->sizeHint().width();
    if (const int short_ = columns - table_->viewport()->width(); short_ > 0)
        resize(width() + short_, height());
}
