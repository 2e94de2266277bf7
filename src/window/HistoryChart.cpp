#include "HistoryChart.h"

#include "Accessibility.h"
#include "ChartColours.h"
#include "LocaleText.h"

#include <QDate>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {

QString hoursText(std::int64_t seconds) { return LocaleText::hours(seconds); }

} // namespace

HistoryChart::HistoryChart(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("HistoryChart"));
    setMinimumSize(300, 150);
    Accessibility::installRoles();
    setAccessibleName(tr("Online time by day"));
}

// What the chart draws, as a screen reader reads it: a line a day, to today
// in the current period, with the day's time online, the used time by its
// end and the allowance's pace.
QString HistoryChart::daysText() const
{
    const std::size_t n = days_.online.size();
    const std::size_t shown = today_ >= 0 ? std::min<std::size_t>(static_cast<std::size_t>(today_) + 1, n) : n;
    QStringList lines;
    for (std::size_t i = 0; i < shown; ++i) {
        const CalendarDate d = Ledger::dateOfDay(Ledger::dayNumber(days_.first) + static_cast<std::int64_t>(i));
        const QString date = QLocale().toString(QDate(d.year, d.month, d.day), QLocale::ShortFormat);
        lines << tr("%1: %2 online, %3 used by the day's end, against a pace of %4")
                     .arg(date, hoursText(days_.online[i]), hoursText(days_.usedBy[i]), hoursText(days_.pace[i]));
    }
    return lines.join(QLatin1Char('\n'));
}

void HistoryChart::setDays(const LedgerDays& days, int today)
{
    // A checkpoint that moved no day's figure (a running session's row is
    // written again every few seconds) neither repaints nor retells the chart.
    if (days == days_ && today == today_ && !accessibleDescription().isEmpty())
        return;
    days_ = days;
    today_ = today;
    setAccessibleDescription(daysText());
    update();
}

void HistoryChart::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const ChartColours::Set colours = ChartColours::of(palette());
    p.fillRect(rect(), colours.background);
    const std::size_t n = days_.online.size();
    if (n == 0)
        return;

    const QFontMetrics fm(font());
    const int left = fm.horizontalAdvance(hoursText(std::int64_t{999} * 3600)) + 8;
    const QRect plot = rect().adjusted(left, fm.height() / 2 + 2, -8, -(fm.height() + 6));
    if (plot.width() < 10 || plot.height() < 10)
        return;

    // One scale for bars and lines: the pace's end, the used line's top, the longest day.
    std::int64_t top = 3600;
    for (std::size_t i = 0; i < n; ++i)
        top = std::max({top, days_.pace[i], days_.usedBy[i], days_.online[i]});
    const auto y = [&](std::int64_t seconds) {
        const double share = static_cast<double>(std::max<std::int64_t>(seconds, 0)) / static_cast<double>(top);
        return plot.bottom() - share * plot.height();
    };
    const double step = static_cast<double>(plot.width()) / static_cast<double>(n);

    for (int k = 0; k <= 4; ++k) {
        const std::int64_t s = top * k / 4;
        const double yy = y(s);
        p.setPen(palette().color(QPalette::Mid)); // the grid only guides the eye
        p.drawLine(QPointF(plot.left(), yy), QPointF(plot.right(), yy));
        p.setPen(colours.text);
        p.drawText(QRectF(0, yy - fm.height() / 2.0, left - 4, fm.height()), Qt::AlignRight | Qt::AlignVCenter,
                   hoursText(s));
    }

    const QColor barColour = colours.bars;
    for (std::size_t i = 0; i < n; ++i) {
        const double x = plot.left() + step * static_cast<double>(i);
        const double h = plot.bottom() - y(days_.online[i]);
        // Today's bar, still growing, is hatched rather than paler: a paler bar would lose its contrast.
        const bool today = today_ >= 0 && static_cast<int>(i) == today_;
        p.fillRect(QRectF(x + step * 0.15, plot.bottom() - h, step * 0.7, h),
                   today ? QBrush(barColour, Qt::Dense4Pattern) : QBrush(barColour));
        const CalendarDate d = Ledger::dateOfDay(Ledger::dayNumber(days_.first) + static_cast<std::int64_t>(i));
        if (n <= 16 || i % 2 == 0)
            p.drawText(QRectF(x, plot.bottom() + 3, step * 2, fm.height()), Qt::AlignLeft, QString::number(d.day));
    }

    QPainterPath pace(QPointF(plot.left(), y(0)));
    for (std::size_t i = 0; i < n; ++i)
        pace.lineTo(QPointF(plot.left() + step * static_cast<double>(i + 1), y(days_.pace[i])));
    p.setPen(QPen(colours.pace, 2, Qt::DashLine));
    p.drawPath(pace);

    const std::size_t usedDays = today_ >= 0 ? std::min<std::size_t>(static_cast<std::size_t>(today_) + 1, n) : n;
    QPainterPath used(QPointF(plot.left(), y(days_.usedBefore)));
    for (std::size_t i = 0; i < usedDays; ++i)
        used.lineTo(QPointF(plot.left() + step * static_cast<double>(i + 1), y(days_.usedBy[i])));
    const bool over = usedDays > 0 && days_.usedBy[usedDays - 1] > days_.pace[usedDays - 1];
    const QColor usedColour = over ? colours.over : colours.used;
    p.setPen(QPen(usedColour, 2));
    p.drawPath(used);

    // The legend, top left inside the plot, where the lines start low.
    const int h = fm.height();
    const int x0 = plot.left() + 8;
    int y0 = plot.top() + 4;
    const auto entry = [&](const QPen& pen, bool bar, const QString& text) {
        if (bar)
            p.fillRect(QRect(x0, y0 + h / 4, 18, h / 2), barColour);
        else {
            p.setPen(pen);
            p.drawLine(x0, y0 + h / 2, x0 + 18, y0 + h / 2);
        }
        p.setPen(colours.text);
        p.drawText(QPoint(x0 + 24, y0 + fm.ascent()), text);
        y0 += h + 2;
    };
    entry(QPen(usedColour, 2), false, tr("used"));
    entry(QPen(colours.pace, 2, Qt::DashLine), false, tr("pace of the allowance"));
    entry(QPen(), true, tr("online each day"));
}
