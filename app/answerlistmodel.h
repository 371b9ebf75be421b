// The entries of the answer list as the catalogue gives them: UTF-8 bytes, turned into text only
// for the rows the list shows. A million answers fill it in one move, and the bytes an answer is
// checked on are the very ones stored.
#pragma once

#include <QAbstractListModel>
#include <QComboBox>

#include <array>
#include <optional>
#include <string>
#include <vector>

class AnswerListModel : public QAbstractListModel {
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    void setEntries(std::vector<std::string> entries);
    // The stored bytes of a row; empty for a row that does not exist.
    std::string entry(int row) const;
    QString text(int row) const;

    // While set, every row's text but these two reads as empty (see AnswerListBox); -1 for none.
    void keepOnlyTexts(std::array<int, 2> rows);
    void keepAllTexts() { kept_.reset(); }

    int rowCount(const QModelIndex& parent = {}) const override;
    // Qt::DisplayRole and Qt::EditRole: the text; Qt::UserRole: the bytes as a QByteArray.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    std::vector<std::string> entries_;
    std::optional<std::array<int, 2>> kept_;
};

// The answer list with its model. QComboBox::showPopup widens the open list to its widest text,
// measuring the text of every row for it (seconds at a million rows). This box finds the row that
// decides the width once per fill, and while the list opens the other rows' texts read as empty,
// so that the same width comes out of measuring two texts.
class AnswerListBox : public QComboBox {
    Q_OBJECT

public:
    explicit AnswerListBox(QWidget* parent = nullptr);

    AnswerListModel* answers() const { return model_; }

    void showPopup() override;

    // The row whose text is wider than the closed box leaves room for and widest of all; -1 when
    // every text fits.
    int widestRow();

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    AnswerListModel* model_;
    std::optional<int> widest_;
};
