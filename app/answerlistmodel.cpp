#include "answerlistmodel.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <algorithm>
#include <climits>
#include <functional>
#include <utility>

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

QString AnswerListModel::text(int row) const {
    if (row < 0 || static_cast<std::size_t>(row) >= entries_.size())
        return {};
    const std::string& bytes = entries_[static_cast<std::size_t>(row)];
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

void AnswerListModel::keepOnlyTexts(std::array<int, 2> rows) {
    kept_ = rows;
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
        if (kept_ && std::find(kept_->begin(), kept_->end(), index.row()) == kept_->end())
            return QString();
        return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    case Qt::UserRole:
        return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
    default:
        return {};
    }
}

AnswerListBox::AnswerListBox(QWidget* parent)
    : QComboBox(parent), model_(new AnswerListModel(this)) {
    setModel(model_);
    connect(model_, &QAbstractItemModel::modelReset, this, [this] { widest_.reset(); });
}

namespace {

// From here on (Hebrew, Arabic, the Indic scripts, surrogate pairs, ...) shaping can make a text
// wider than its characters side by side: rows with such characters are measured as they are.
constexpr char16_t kShapedFrom = 0x0590;

// Kerning and ligatures change a text's width by far less than an eighth of it.
int upperBound(int estimate) {
    return estimate + estimate / 8 + 2;
}

} // namespace

int AnswerListBox::widestRow() {
    if (widest_)
        return *widest_;
    const QFontMetrics metrics = fontMetrics();
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // Qt widens the open list by what the widest text needs beyond the box's own width.
    const int room =
        width() - style()->sizeFromContents(QStyle::CT_ComboBox, &option, {0, 0}, this).width();

    // Each row's width estimated as the sum of its characters' advances, which are measured once
    // each; only the rows that could need more than the room are measured whole.
    std::vector<int> advances(kShapedFrom, -1);
    std::vector<std::pair<int, int>> candidates; // estimate, row
    const int rows = model_->rowCount();
    for (int row = 0; row < rows; ++row) {
        const QString text = model_->text(row);
        int estimate = 0;
        for (const QChar c : text) {
            if (c.unicode() >= kShapedFrom) {
                estimate = INT_MAX / 2;
                break;
            }
            int& advance = advances[c.unicode()];
            if (advance < 0)
                advance = metrics.horizontalAdvance(c);
            estimate += advance;
        }
        if (upperBound(estimate) > room)
            candidates.emplace_back(estimate, row);
    }
    std::sort(candidates.begin(), candidates.end(), std::greater<>());
    int widest = -1;
    int widestWidth = room;
    for (const auto& [estimate, row] : candidates) {
        if (upperBound(estimate) <= widestWidth)
            break;
        const int textWidth = metrics.horizontalAdvance(model_->text(row));
        if (textWidth > widestWidth) {
            widestWidth = textWidth;
            widest = row;
        }
    }
    widest_ = widest;
    return widest;
}

void AnswerListBox::showPopup() {
    const int widest = widestRow();
    // The rows are laid out first, with their real texts.
    if (model_->rowCount() > 0)
        view()->visualRect(model_->index(0, 0));
    model_->keepOnlyTexts({widest, currentIndex()});
    struct KeepAll {
        AnswerListModel* model;
        ~KeepAll() { model->keepAllTexts(); }
    } keepAll{model_};
    QComboBox::showPopup();
}

void AnswerListBox::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        widest_.reset();
    QComboBox::changeEvent(event);
}

void AnswerListBox::resizeEvent(QResizeEvent* event) {
    widest_.reset();
    QComboBox::resizeEvent(event);
}
