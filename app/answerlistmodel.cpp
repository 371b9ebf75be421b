#include "answerlistmodel.h"

void AnswerListModel::setEntries(std::vector<std::string> entries) {
    beginResetModel();
    entries_ = std::move(entries);
    endResetModel();
}

std::string AnswerListModel::entry(int row) const {
    if (row < 0 || static_cast<std::size_t>(row) >= entries_.size())
        return {};
    return entries_[static_cast<std::size_t>(row)];
}

int AnswerListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(entries_.size());
}

QVariant AnswerListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.column() != 0 || index.row() >= rowCount())
        return {};
    const std::string& bytes = entries_[static_cast<std::size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    case Qt::UserRole:
        return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
    default:
        return {};
    }
}
