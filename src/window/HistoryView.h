#pragma once

#include "Clock.h"
#include "LedgerRow.h"

#include <QWidget>

#include <functional>
#include <vector>

class HistoryChart;
class LedgerFile;
class QComboBox;
class QLabel;
class QTableWidget;

// The history window: a period's days as a chart, the forecast's days left
// and daily budget for the current period, and the period's rows beneath;
// earlier periods through the selector. It reads the file each time it is
// shown, and again while shown whenever the ledger has written; it never
// writes it.
class HistoryView final : public QWidget {
    Q_OBJECT
public:
    // The figures of the count as they are now, running session included.
    struct Now {
        std::int32_t allowance = 0;
        std::int64_t used = 0;
        std::int16_t acctDay = 0;
        CalendarDate today;
    };

    HistoryView(LedgerFile& file, std::function<Now()> now, QWidget* parent = nullptr);

    // Reads the file again and shows the period chosen (0: the current one).
    void reload();
    void showPeriod(int index);
    int periodCount() const;
    // The ledger wrote: a shown view reads the file again once the event
    // loop comes round, keeping the period and the rows in view; a hidden
    // one reads it when next shown.
    void followLedger();

protected:
    void showEvent(QShowEvent* event) override;

private:
    LedgerFile& file_;
    std::function<Now()> now_;
    std::vector<LedgerRow> rows_;
    QComboBox* periods_ = nullptr;
    QLabel* outlook_ = nullptr;
    HistoryChart* chart_ = nullptr;
    QTableWidget* table_ = nullptr;
    bool followPending_ = false;
};
