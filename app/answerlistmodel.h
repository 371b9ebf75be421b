// The entries of the answer list as the catalogue gives them: UTF-8 bytes, turned into text only
// for the rows the list shows. A million answers fill it in one move, and the bytes an answer is
// checked on are the very ones stored.
#pragma once

#include <QAbstractListModel>

#include <string>
#include <vector>

class AnswerListModel : public QAbstractListModel {
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    void setEntries(std::vector<std::string> entries);
    // The stored bytes of a row; empty for a row that does not exist.
    std::string entry(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    // Qt::DisplayRole and Qt::EditRole: the text; Qt::UserRole: the bytes as a QByteArray.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    std::vector<std::string> entries_;
};
