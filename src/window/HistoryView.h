#pragma once

#include "Clock.h"
#include "HistoryRows.h"

#include <QWidget>

#include <functional>

class HistoryChart;
class HistoryRowsModel;
class LedgerFile;
class QComboBox;
class QLabel;
class QTableView;

// The history window: a period's days as a chart, the forecast's days left
// and daily budget for the current period, and the period's rows beneath;
// earlier periods through the selector. It reads the file each time it is
// shown; while shown, it reads on from where it stopped whenever the ledger
// has appended, and the whole again after any other write; it never writes it.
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
    // The ledger wrote (`appended`: only added lines at the file's end): a
    // shown view reads what is new once the event loop comes round, keeping
    // the period and the rows in view; a hidden one reads it when next shown.
    void followLedger(bool appended = false);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void readWhole();
    bool readOn();
    void fill();
    void present(int index, bool grown);

    LedgerFile& file_;
    std::function<Now()> now_;
    HistoryRows rows_;
    // What the last read on changed, until the chart has followed it.
    HistoryRows::Change change_;
    bool changePending_ = false;
    HistoryDays days_;
    QString trouble_;
    QComboBox* periods_ = nullptr;
    QLabel* outlook_ = nullptr;
    HistoryChart* chart_ = nullptr;
    QTableView* table_ = nullptr;
    HistoryRowsModel* model_ = nullptr;
    bool followPending_ = false;
    bool wholePending_ = false;
};
