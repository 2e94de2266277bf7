#include "HistoryView.h"

#include "Forecast.h"
#include "HistoryChart.h"
#include "HistoryRowsModel.h"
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
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <string_view>
#include <vector>
#include <cstdlib>

namespace {

// Hours are not wrapped at 24, and the sign is taken off first so that the remainders stay
// positive: -3725 gives "-1:02:05".
QString duration(std::int64_t seconds)
{
    const QString sign = seconds < 0 ? QStringLiteral("-") : QString();
    const std::int64_t s = std::llabs(seconds);
    return sign + QStringLiteral("%1:%2:%3")
                      .arg(s / 3600)
                      .arg(s / 60 % 60, 2, 10, QLatin1Char('0'))
                      .arg(s % 60, 2, 10, QLatin1Char('0'));
}

QString rowKind(const HistoryRow& row)
{
    return QString::fromStdString(UserText::translated(
        "Ledger", row.rowKind() == LedgerRow::Kind::Session ? Ledger::endName(row.rowEnd()) : Ledger::kindName(row.rowKind())));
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
    model_ = new HistoryRowsModel(rows_, {tr("Start"), tr("End"), tr("Time"),
                                          tr("Connection"), tr("How")},
                                  [](const HistoryRows& rows, const HistoryRow& row, int column) {
                                      switch (column) {
                                      case 0: return LocaleText::dateTime(HistoryRows::startText(row));
                                      case 1: return LocaleText::endTime(HistoryRows::startText(row), HistoryRows::endText(row));
                                      case 2: return duration(row.seconds);
                                      case 3: return QString::fromStdString(rows.connection(row));
                                      default: return rowKind(row);
                                      }
                                  }, this);
    table_ = new QTableView(this);
    table_->setObjectName(QStringLiteral("Sessions"));
    table_->setModel(model_);
    table_->verticalHeader()->hide();
    // Rows of one height: the table places a long period's rows without asking each.
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table_->horizontalHeader()->setResizeContentsPrecision(0);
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
    // Spontaneous show events come from the window system, for instance on return from minimized;
    // they keep the chosen period, where a reload would go back to the newest.
    if (!event->spontaneous())
        reload();
}

void HistoryView::followLedger(bool appended)
{
    if (!isVisible())
        return;
    wholePending_ = wholePending_ || !appended;
    if (followPending_)
        return;
    followPending_ = true;
    // Told from within the ledger's write, which may be in the middle of a tick.
    QTimer::singleShot(0, this, [this] {
        followPending_ = false;
        if (!isVisible())
            return;
        const bool whole = std::exchange(wholePending_, false);
        const std::size_t periodsBefore = rows_.periods().size();
        if (!whole && readOn()) {
            // Rows added to the latest period only: the table gains them at its end.
            if (rows_.periods().size() == periodsBefore) {
                if (periods_->currentIndex() == 0)
                    present(0, true);
                return;
            }
        } else {
            readWhole();
        }
        const int chosen = periods_->currentIndex();
        const int before = periods_->count();
        const int scrolled = table_->verticalScrollBar()->value();
        fill();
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
    readWhole();
    fill();
}

void HistoryView::readWhole()
{
    rows_.clear();
    days_.forget();
    changePending_ = false;
    trouble_.clear();
    std::string text;
    std::string error;
    const LedgerFile::Read got = file_.readAll(text, Ledger::MaxFileBytes, error);
    if (got == LedgerFile::Read::Failed || got == LedgerFile::Read::Busy) {
        trouble_ = QString::fromStdString(error);
    } else if (got == LedgerFile::Read::Ok) {
        Ledger::ReadResult read = Ledger::read(text);
        if (read.ok)
            rows_.assign(std::move(read));
        else
            trouble_ = QString::fromStdString(read.error);
    }
}

// False where the file cannot be read on from where the last read stopped:
// it is then read whole.
bool HistoryView::readOn()
{
    if (rows_.readBytes() == 0)
        return false;
    // From the last whole line's newline, so that a file written anew is not
    // taken for one that grew.
    std::string more;
    std::string error;
    if (file_.readFrom(rows_.readBytes() - 1, more, Ledger::MaxFileBytes, error) != LedgerFile::Read::Ok
        || more.empty() || more.front() != '\n')
        return false;
    // Two reads on with no chart between: the tally knows only the last one's change.
    if (changePending_)
        days_.forget();
    if (!rows_.readMore(std::string_view(more).substr(1), change_))
        return false;
    changePending_ = true;
    return true;
}

void HistoryView::fill()
{
    const QSignalBlocker blocker(periods_);
    periods_->clear();
    const std::vector<Ledger::Period>& all = rows_.periods();
    for (std::size_t k = all.size(); k-- > 0;) {
        const QString since = LocaleText::shortDate(HistoryRows::periodText(rows_[all[k].first]));
        periods_->addItem(k + 1 == all.size() ? tr("This period, from %1").arg(since) : tr("From %1").arg(since));
    }
    if (all.empty())
        periods_->addItem(tr("This period"));
    showPeriod(0);
    if (!trouble_.isEmpty())
        outlook_->setText(tr("The history cannot be read: %1").arg(trouble_));
}

void HistoryView::showPeriod(int index) { present(index, false); }

void HistoryView::present(int index, bool grown)
{
    const Now now = now_ ? now_() : Now{};
    const std::vector<Ledger::Period>& all = rows_.periods();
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
        Ledger::parseDate(HistoryRows::periodText(rows_[period.first]), first);
        last = makeForecast(0, 0, now.acctDay, first).periodEnd;
        CalendarDate lastRow;
        if (Ledger::parseDate(HistoryRows::startText(rows_[period.first + period.count - 1]), lastRow)
            && Ledger::dayNumber(lastRow) > Ledger::dayNumber(last))
            last = lastRow;
        outlook_->setText(tr("Used in this period: %1").arg(duration(period.used)));
    }
    chart_->setDays(days_.of(rows_, period, first, last, now.allowance, grown && changePending_ ? &change_ : nullptr),
                    todayIndex);
    changePending_ = false;

    if (grown) {
        model_->grow(period.count);
        return;
    }
    model_->showRows(period.first, period.count);
    // Measured unstretched: a window narrower than its columns grows to them,
    // so no column wraps and no row scrolls sideways; one the user made wider
    // keeps its width.
    table_->horizontalHeader()->setStretchLastSection(false);
    table_->resizeColumnsToContents();
    // The times and figures are alike in every row: the rows in view size
    // them. Only the connections' names differ, and few names recur.
    std::vector<bool> named(rows_.nameCount(), false);
    for (std::size_t i = period.first; i < period.first + period.count; ++i)
        named[rows_[i].connection] = true;
    int widest = table_->columnWidth(3);
    const QFontMetrics metrics(table_->font());
    for (std::size_t id = 0; id < named.size(); ++id)
        if (named[id])
            widest = std::max(widest, metrics.horizontalAdvance(QString::fromStdString(rows_.name(id)))
                                          + 2 * table_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table_) + 8);
    table_->setColumnWidth(3, widest);
    int columns = 0;
    for (int c = 0; c < model_->columnCount(); ++c)
        columns += table_->columnWidth(c);
    table_->horizontalHeader()->setStretchLastSection(true);
    layout()->activate();
    if (!table_->verticalScrollBar()->isVisible()) // room for it, should the rows need it
        columns += table_->verticalScrollBar()->sizeHint().width();
    if (const int short_ = columns - table_->viewport()->width(); short_ > 0)
        resize(width() + short_, height());
}

