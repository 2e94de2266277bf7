#include "HistoryRowsModel.h"

HistoryRowsModel::HistoryRowsModel(const HistoryRows& rows, QStringList headers, CellText cell,
                                   QObject* parent)
    : QAbstractTableModel(parent), rows_(rows), headers_(std::move(headers)), cell_(std::move(cell))
{
}

void HistoryRowsModel::showRows(std::size_t first, std::size_t count)
{
    beginResetModel();
    first_ = first;
    count_ = count;
    endResetModel();
}

void HistoryRowsModel::grow(std::size_t count)
{
    if (count < count_) {
        showRows(first_, count);
        return;
    }
    if (count > count_) {
        beginInsertRows({}, static_cast<int>(count_), static_cast<int>(count - 1));
        const std::size_t before = count_;
        count_ = count;
        endInsertRows();
        if (before > 0)
            emit dataChanged(index(static_cast<int>(before - 1), 0), index(static_cast<int>(before - 1), columnCount() - 1));
    } else if (count_ > 0) {
        emit dataChanged(index(static_cast<int>(count_ - 1), 0), index(static_cast<int>(count_ - 1), columnCount() - 1));
    }
}

int HistoryRowsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(count_);
}

int HistoryRowsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(headers_.size());
}

QVariant HistoryRowsModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || static_cast<std::size_t>(index.row()) >= count_
        || first_ + static_cast<std::size_t>(index.row()) >= rows_.size())
        return {};
    return cell_(rows_, rows_[first_ + static_cast<std::size_t>(index.row())], index.column());
}

QVariant HistoryRowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 || section >= headers_.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    return headers_.at(section);
}
