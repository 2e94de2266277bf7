#pragma once

#include "LedgerDays.h"

#include <QString>
#include <QWidget>

// A period day by day: a bar of online time for each day, the allowance's
// pace line and the used line, both cumulated. Plain QPainter.
class HistoryChart final : public QWidget {
    Q_OBJECT
public:
    explicit HistoryChart(QWidget* parent = nullptr);

    // `today`: index of today's day in the period, or -1 for a past period,
    // whose used line runs to its end.
    void setDays(const LedgerDays& days, int today);
    const LedgerDays& days() const { return days_; }
    // The days as text, a line each: the chart's accessible description.
    QString daysText() const;

    QSize sizeHint() const override { return {460, 200}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    LedgerDays days_;
    int today_ = -1;
};
