#pragma once

#include "HistoryRows.h"

#include <QAbstractTableModel>
#include <QStringList>

#include <functional>

// A period's rows of the history as a table, straight from the packed rows
// the view read: a cell's text is made only when the table asks for it, so a
// long period costs its rows and nothing per cell.
class HistoryRowsModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    using CellText = std::function<QString(const HistoryRows& rows, const HistoryRow& row, int column)>;

    HistoryRowsModel(const HistoryRows& rows, QStringList headers, CellText cell, QObject* parent = nullptr);

    // Shows `count` rows from `first` on, anew.
    void showRows(std::size_t first, std::size_t count);
    // The rows shown gained some at their end, and the last one shown may
    // have changed (a running session's checkpoint).
    void grow(std::size_t count);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    const HistoryRows& rows_;
    QStringList headers_;
    CellText cell_;
    std::size_t first_ = 0;
    std::size_t count_ = 0;
};
