/*
 * Keeps the animals of one quiz folder as an editable Qt table whose edits can be undone. The
 * editing methods check their input and push a command; the push runs redo at once, which calls
 * replaceRow, insertAt, removeAt or moveRow to change rows_ and tell the views. Rows, sources_ and
 * the commands share PictureSource objects, so a row brought back by undo still knows where its
 * picture lies. Edits stay in memory until save, which plans every move, write and copy before it
 * carries them out with a way back. The check for problems works on a temporary folder that is
 * filled from the same rows.
 */
#include "animalmodel.h"

#include "catalogue.h"
#include "picturepath.h"
#include "picturereader.h"
#include "utf8path.h"

#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QUndoCommand>
#include <QUndoStack>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>

namespace fs = std::filesystem;
using QuizFiles::Field;

namespace {

// PictureSource::file is relative to the quiz folder, so its first component tells whether the
// file lies among the pictures.
constexpr const char* kPictures = "pics";

QString qtPath(const fs::path& path) {
    return QString::fromStdString(Utf8FromPath(path));
}

// Derived from the record alone, so renaming an animal changes where save puts its picture.
fs::path picturePath(const TQuizAnimal& animal) {
    return fs::path(kPictures) / PathFromUtf8(QuizFiles::pictureFileName(animal));
}

// A photo that is not saved yet has an empty file; testing for that first keeps begin() of an
// empty path from being dereferenced.
bool inPictures(const fs::path& relative) {
    return !relative.empty() && *relative.begin() == kPictures;
}

// The level digit's place in Levels, or npos.
std::size_t levelAt(const TQuizAnimal& animal, int level) {
    // Levels holds digits as text: level 3 is looked up as the character '3'.
    return animal.Levels.view().find(char('0' + level));
}

// "Wolf.jpg", "Wolf (2).jpg", ... : a name in folder that nothing has, nor is in taken.
fs::path freeFileName(const fs::path& folder, const fs::path& wanted, std::set<fs::path>& taken) {
    const fs::path stem = wanted.stem();
    const fs::path extension = wanted.extension();
    fs::path name = wanted;
    std::error_code error;
    // symlink_status looks at the entry itself, so a link whose target is gone still counts as
    // present. taken holds names promised to files that are not there yet: with Wolf.jpg on disk
    // and "Wolf (2).jpg" in taken, the result is "Wolf (3).jpg".
    for (int n = 2; taken.count(name) > 0 || fs::exists(fs::symlink_status(folder / name, error));
         ++n)
        name = fs::path(stem.native() + PathFromUtf8(" (" + std::to_string(n) + ")").native() +
                        extension.native());
    taken.insert(name);
    return name;
}

} // namespace

// One row's before and after: a field, a level or a rename.
class RowCommand : public QUndoCommand {
public:
    // Both rows are kept whole, picture pointer included, so undoing a rename that took up a
    // picture file lets go of that picture again.
    RowCommand(AnimalModel* model, int row, AnimalRow before, AnimalRow after, const QString& text)
        : QUndoCommand(text), model_(model), row_(row), before_(std::move(before)),
          after_(std::move(after)) {}
    void redo() override { model_->replaceRow(row_, after_); }
    void undo() override { model_->replaceRow(row_, before_); }

private:
    AnimalModel* model_;
    int row_;
    AnimalRow before_;
    AnimalRow after_;
};

// Undo removes the places the rows have after insertion. That holds because the stack undoes later
// commands first, which brings the table back to just this state.
class InsertRowsCommand : public QUndoCommand {
public:
    InsertRowsCommand(AnimalModel* model, std::vector<std::pair<int, AnimalRow>> rows,
                      const QString& text)
        : QUndoCommand(text), model_(model), rows_(std::move(rows)) {}
    void redo() override { model_->insertAt(rows_); }
    void undo() override {
        std::vector<int> at;
        for (const auto& row : rows_)
            at.push_back(row.first);
        model_->removeAt(at);
    }

private:
    AnimalModel* model_;
    std::vector<std::pair<int, AnimalRow>> rows_; // ascending places after insertion
};

// Keeps copies of the rows with the places they had before removal. The copies also hold on to the
// picture sources, so undo restores each row with its picture.
class RemoveRowsCommand : public QUndoCommand {
public:
    RemoveRowsCommand(AnimalModel* model, std::vector<std::pair<int, AnimalRow>> rows,
                      const QString& text)
        : QUndoCommand(text), model_(model), rows_(std::move(rows)) {}
    void redo() override {
        std::vector<int> at;
        for (const auto& row : rows_)
            at.push_back(row.first);
        model_->removeAt(at);
    }
    void undo() override { model_->insertAt(rows_); }

private:
    AnimalModel* model_;
    std::vector<std::pair<int, AnimalRow>> rows_;
};

// Both numbers are final places, so undo is the same call with them swapped: a move from 1 to 3 is
// undone by one from 3 to 1.
class MoveRowCommand : public QUndoCommand {
public:
    MoveRowCommand(AnimalModel* model, int from, int to, const QString& text)
        : QUndoCommand(text), model_(model), from_(from), to_(to) {}
    void redo() override { model_->moveRow(from_, to_); }
    void undo() override { model_->moveRow(to_, from_); }

private:
    AnimalModel* model_;
    int from_;
    int to_;
};

AnimalModel::AnimalModel(QObject* parent)
    : QAbstractTableModel(parent), undo_(new QUndoStack(this)) {
    // Pushing, undoing and redoing change the index, but setClean does not; the second connection
    // reports the change of modified() after saving.
    connect(undo_, &QUndoStack::indexChanged, this, &AnimalModel::changed);
    connect(undo_, &QUndoStack::cleanChanged, this, &AnimalModel::changed);
}

AnimalModel::~AnimalModel() = default;

// Loads before it touches the model: on an error the message is returned and the quiz that was
// open stays as it is. An empty result means success.
QString AnimalModel::open(const fs::path& folder) {
    QuizFiles::Loaded loaded = QuizFiles::load(folder);
    if (!loaded.error.isEmpty())
        return loaded.error;
    beginResetModel();
    // The old commands hold rows and places of the former quiz and must not be applied to the new
    // one.
    undo_->clear();
    folder_ = folder;
    rows_.clear();
    sources_.clear();
    preview_.reset();
    std::map<fs::path, std::shared_ptr<PictureSource>> byFile;
    std::error_code error;
    // Given an error code, the iterator yields nothing when the pictures folder is missing instead
    // of throwing; the animals then have no picture.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder / kPictures, error)) {
        std::error_code kind;
        // Names with a leading dot are passed over, among them the .editor-move- names that save
        // uses for pictures on their way.
        if (Utf8FromPath(entry.path().filename()).starts_with('.') || !entry.is_regular_file(kind))
            continue;
        auto source = std::make_shared<PictureSource>();
        source->file = fs::path(kPictures) / entry.path().filename();
        byFile.emplace(source->file, source);
        sources_.push_back(source);
    }
    for (const TQuizAnimal& animal : loaded.animals) {
        AnimalRow row{animal, {}};
        // Animals with the same picture file share one source here; once one of them is renamed,
        // save writes the later one a copy. A file that no animal names stays in sources_ without
        // being marked as owned.
        if (const auto found = byFile.find(picturePath(animal)); found != byFile.end()) {
            row.picture = found->second;
            row.picture->owned = true;
        }
        rows_.push_back(std::move(row));
    }
    endResetModel();
    emit changed();
    return {};
}

// The stack is clean where save last marked it, so undoing back to that point makes the model
// unmodified again.
bool AnimalModel::modified() const {
    return !undo_->isClean();
}

TQuizAnimals AnimalModel::animals() const {
    TQuizAnimals animals;
    for (const AnimalRow& row : rows_)
        animals.push_back(row.record);
    return animals;
}

// The files in the pictures folder that newly added photos were taken from. They are worked out
// from the rows of the moment, so undoing the addition ends the replacement without further
// bookkeeping.
std::set<const PictureSource*> AnimalModel::replacedSources() const {
    std::set<const PictureSource*> replaced;
    for (const AnimalRow& row : rows_)
        if (row.picture && row.picture->replaces)
            replaced.insert(row.picture->replaces.get());
    return replaced;
}

// The row skip is left out, so an animal is not in the way of its own name; a number that is no
// row leaves none out.
bool AnimalModel::nameTaken(const std::string& pictureFile, int skip) const {
    const fs::path file = fs::path(kPictures) / PathFromUtf8(pictureFile);
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (int(i) != skip && QuizFiles::pictureFileName(rows_[i].record) == pictureFile)
            return true;
    // A file there that no animal shows would be in the way as well, unless it is the photo
    // that is being added.
    const std::set<const PictureSource*> replaced = replacedSources();
    return std::any_of(sources_.begin(), sources_.end(), [&](const auto& source) {
        return source->file == file && !source->owned && replaced.count(source.get()) == 0;
    });
}

// Tries the name itself, then "Wolf 2", "Wolf 3" and so on. What has to be free is the picture
// file that the name leads to.
std::string AnimalModel::freeName(const std::string& name, int skip) const {
    const auto taken = [&](const std::string& candidate) {
        return nameTaken(QuizFiles::pictureFileName(QuizFiles::newAnimal(candidate)), skip);
    };
    if (!taken(name))
        return name;
    for (int n = 2;; ++n) {
        const std::string suffix = " " + std::to_string(n);
        QString stem = QString::fromStdString(name);
        // The capacity counts bytes while chop cuts UTF-16 units, so the UTF-8 size is measured
        // again after each cut. From n = 10 on the suffix takes three bytes instead of two, which
        // leaves the stem one less.
        const std::size_t room = decltype(TQuizAnimal::Name)::capacity - suffix.size();
        while (std::size_t(stem.toUtf8().size()) > room)
            stem.chop(1);
        const std::string candidate = stem.toStdString() + suffix;
        if (!taken(candidate))
            return candidate;
    }
}

// A photo that cannot be fitted is reported in problems and the others go on. All rows added by
// one call become a single undo step.
AnimalModel::AddResult AnimalModel::addPhotos(const std::vector<fs::path>& photos) {
    AddResult result;
    std::vector<std::pair<int, AnimalRow>> added;
    for (const fs::path& photo : photos) {
        QuizFiles::FittedPhoto fitted = QuizFiles::fitPhoto(photo);
        if (!fitted.error.isEmpty()) {
            result.problems << fitted.error;
            continue;
        }
        auto source = std::make_shared<PictureSource>();
        source->pending = fitted.jpeg;
        source->photo = photo;
        source->owned = true;
        std::error_code error;
        // The photo may itself be a file in pics/ that no animal shows. Remembering it keeps that
        // file from blocking the name, and lets save move it to originals/. equivalent compares
        // the files themselves, so another spelling of the path is recognised too.
        for (const auto& other : sources_)
            if (inPictures(other->file) && !other->owned &&
                fs::equivalent(folder_ / other->file, photo, error))
                source->replaces = other;
        // Rows of this same call count as taken too: they are in place for the look-up.
        const std::string name = freeName(fitted.name);
        if (name != fitted.name)
            result.renamed << tr("\"%1\" is taken already, so the photo %2 became \"%3\".")
                                  .arg(QString::fromStdString(fitted.name),
                                       qtPath(photo.filename()), QString::fromStdString(name));
        AnimalRow row{QuizFiles::newAnimal(name), source};
        const int at = int(rows_.size());
        // In place at once, so that the next photo's name is checked against it.
        insertAt({{at, row}});
        added.emplace_back(at, row);
        sources_.push_back(source);
    }
    if (added.empty())
        return result;
    std::vector<int> at;
    for (const auto& row : added)
        at.push_back(row.first);
    // The provisional rows have to go before the push, whose redo inserts them again; otherwise
    // each photo would be in the table twice.
    removeAt(at);
    // Counted before added is moved into the command, as the command's text needs the number as
    // well.
    result.added = int(added.size());
    undo_->push(
        new InsertRowsCommand(this, std::move(added), tr("Add photos (%1)").arg(result.added)));
    return result;
}

void AnimalModel::removeAnimals(std::vector<int> rows) {
    // removeAt needs ascending places without repeats: given 2 twice, it would erase row 2 and
    // then the row that slid into its place.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    std::vector<std::pair<int, AnimalRow>> removed;
    // Places outside the table are dropped. The picture of a removed animal stays in sources_,
    // where save finds it and moves it out of the pictures folder.
    for (const int row : rows)
        if (row >= 0 && row < int(rows_.size()))
            removed.emplace_back(row, rows_[std::size_t(row)]);
    if (removed.empty())
        return;
    const QString text =
        removed.size() == 1
            ? tr("Remove \"%1\"")
                  .arg(QString::fromStdString(removed.front().second.record.Name.str()))
            : tr("Remove animals (%1)").arg(removed.size());
    undo_->push(new RemoveRowsCommand(this, std::move(removed), text));
}

// to is the place the animal has afterwards. A move that changes nothing or leaves the table
// returns false and makes no undo step.
bool AnimalModel::moveAnimal(int from, int to) {
    if (from == to || from < 0 || to < 0 || from >= int(rows_.size()) || to >= int(rows_.size()))
        return false;
    undo_->push(new MoveRowCommand(
        this, from, to,
        tr("Move \"%1\"").arg(QString::fromStdString(rows_[std::size_t(from)].record.Name.str()))));
    return true;
}

// Returns the reason when the text is refused, and then leaves the row and the undo stack alone.
// An empty result means the text is in place or the row does not exist.
QString AnimalModel::setText(int row, Field field, const std::string& text) {
    if (row < 0 || row >= int(rows_.size()))
        return {};
    const AnimalRow& before = rows_[std::size_t(row)];
    // Compared before it is checked, so closing a cell unchanged is no error even if its stored
    // text would be refused, and makes no undo step.
    if (QuizFiles::fieldText(before.record, field) == text)
        return {};
    if (const QString problem = QuizFiles::fieldProblem(field, text); !problem.isEmpty())
        return problem;
    AnimalRow after = before;
    QuizFiles::setField(after.record, field, text);
    QString what;
    if (field == QuizFiles::NameField) {
        const std::string file = QuizFiles::pictureFileName(after.record);
        // It is the picture file that must be unique, as save can put only one picture under a
        // name.
        for (std::size_t i = 0; i < rows_.size(); ++i)
            if (int(i) != row && QuizFiles::pictureFileName(rows_[i].record) == file)
                return tr("Animal %1 has the picture file %2/%3 already; choose another name.")
                    .arg(i + 1)
                    .arg(QString::fromUtf8(kPictures), QString::fromStdString(file));
        // A file there that no animal shows becomes the picture of one that has none; any
        // other goes to originals/ on saving.
        if (before.picture == nullptr)
            for (const auto& source : sources_)
                if (!source->owned && source->file == picturePath(after.record))
                    after.picture = source;
        what = tr("Rename \"%1\" to \"%2\"")
                   .arg(QString::fromStdString(before.record.Name.str()),
                        QString::fromStdString(text));
    } else {
        what = tr("Change \"%1\"").arg(QString::fromStdString(before.record.Name.str()));
    }
    // before refers into rows_, and the push overwrites that row through redo. The command takes
    // both rows by value, so it has its own copies by then.
    undo_->push(new RowCommand(this, row, before, after, what));
    return {};
}

void AnimalModel::setLevel(int row, int level, bool on) {
    if (row < 0 || row >= int(rows_.size()) || level < 1 || level > 4)
        return;
    const AnimalRow& before = rows_[std::size_t(row)];
    const std::size_t at = levelAt(before.record, level);
    // Nothing to do when the level already is as wanted; no undo step arises.
    if ((at != std::string::npos) == on)
        return;
    std::string levels = before.record.Levels.str();
    if (on) {
        // Level 2 added to "13" gives "132", which sorting turns into "123".
        levels += char('0' + level);
        // Digits in order, as a person writes them.
        std::sort(levels.begin(), levels.end());
    } else {
        // Takes out every copy of the digit: "1123" without level 1 is "23".
        levels.erase(std::remove(levels.begin(), levels.end(), char('0' + level)), levels.end());
    }
    if (const QString problem = QuizFiles::fieldProblem(QuizFiles::LevelField, levels);
        !problem.isEmpty()) {
        // There is no result to carry the refusal, so it goes out as a signal.
        emit editRefused(problem);
        return;
    }
    AnimalRow after = before;
    QuizFiles::setField(after.record, QuizFiles::LevelField, levels);
    undo_->push(new RowCommand(this, row, before, after,
                               (on ? tr("Put \"%1\" on level %2") : tr("Take \"%1\" off level %2"))
                                   .arg(QString::fromStdString(before.record.Name.str()))
                                   .arg(level)));
}

// The whole row is announced, because a changed record also affects the shown names and the
// picture beside the edited cell.
void AnimalModel::replaceRow(int row, const AnimalRow& animal) {
    rows_[std::size_t(row)] = animal;
    emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
}

// Expects ascending places as they are after insertion. Putting B at 1 and D at 3 into A C gives A
// B C, then A B C D; in the other order D would have no place 3 to go to. Each row has its own
// begin and end, since the places need not be adjacent.
void AnimalModel::insertAt(const std::vector<std::pair<int, AnimalRow>>& rows) {
    for (const auto& [at, row] : rows) {
        beginInsertRows({}, at, at);
        rows_.insert(rows_.begin() + at, row);
        endInsertRows();
    }
    // From the first inserted row down, the row numbers have shifted.
    if (!rows.empty())
        emit dataChanged(index(rows.front().first, NumberColumn),
                         index(int(rows_.size()) - 1, NumberColumn));
}

// Works from the back so that the places still to come stay valid: of A B C D, removing 1 and 3
// takes D first and then B.
void AnimalModel::removeAt(const std::vector<int>& ascending) {
    for (auto at = ascending.rbegin(); at != ascending.rend(); ++at) {
        beginRemoveRows({}, *at, *at);
        rows_.erase(rows_.begin() + *at);
        endRemoveRows();
    }
    if (!ascending.empty() && !rows_.empty())
        emit dataChanged(index(0, NumberColumn), index(int(rows_.size()) - 1, NumberColumn));
}

void AnimalModel::moveRow(int from, int to) {
    // Qt counts the destination in the order before the move. From 1 to 3 it is told 4, meaning in
    // front of the old row 4; the vector has already lost a row when it inserts, so there plain 3
    // is right.
    beginMoveRows({}, from, from, {}, to > from ? to + 1 : to);
    AnimalRow row = std::move(rows_[std::size_t(from)]);
    rows_.erase(rows_.begin() + from);
    rows_.insert(rows_.begin() + to, std::move(row));
    endMoveRows();
    // Only rows between the two places have a new number.
    emit dataChanged(index(std::min(from, to), NumberColumn),
                     index(std::max(from, to), NumberColumn));
}

// Fills the cache in the shared source although the method is const, so copies of the row in
// commands use the same image. A picture that cannot be read leaves the cache empty and is tried
// again on the next call.
const QImage& AnimalModel::thumbnail(const AnimalRow& row) const {
    static const QImage none;
    if (!row.picture)
        return none;
    PictureSource& source = *row.picture;
    if (source.thumbnail.isNull()) {
        QImage image;
        // Until it is saved, an added photo exists only as these JPEG bytes.
        if (!source.pending.isEmpty())
            image.loadFromData(source.pending, "JPG");
        else
            image = ReadBoxPicture(qtPath(folder_ / source.file), kPictureBoxSize).image;
        if (!image.isNull())
            source.thumbnail = image.scaled(kThumbnailSize, kThumbnailSize, Qt::KeepAspectRatio,
                                            Qt::SmoothTransformation);
    }
    return source.thumbnail;
}

// A valid parent asks for the children of a cell, and a table has none.
int AnimalModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(rows_.size());
}

int AnimalModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

namespace {

std::optional<Field> textField(int column) {
    switch (column) {
    case AnimalModel::NameColumn:
        return QuizFiles::NameField;
    case AnimalModel::ShortNameColumn:
        return QuizFiles::ShortNameField;
    case AnimalModel::UmlautColumn:
        return QuizFiles::UmlautField;
    default:
        return std::nullopt;
    }
}

// Turns the four level columns into 1 to 4. Other columns give 0, which callers use as false.
int levelOf(int column) {
    return column >= AnimalModel::Level1Column && column <= AnimalModel::Level4Column
               ? column - AnimalModel::Level1Column + 1
               : 0;
}

} // namespace

// Text columns are answered first, then level columns, then the rest in the switch. A role that a
// column does not serve gets an invalid QVariant.
QVariant AnimalModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= int(rows_.size()))
        return {};
    const AnimalRow& row = rows_[std::size_t(index.row())];
    const int column = index.column();
    const auto text = [](const std::string& bytes) { return QString::fromStdString(bytes); };
    if (const std::optional<Field> field = textField(column)) {
        const std::string bytes = QuizFiles::fieldText(row.record, *field);
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return text(bytes);
        // The bytes as they are stored; the QString of the other roles replaces what is not UTF-8.
        if (role == BytesRole)
            return QByteArray::fromStdString(bytes);
        if (role == Qt::AccessibleTextRole)
            return headerData(column, Qt::Horizontal, Qt::DisplayRole).toString() +
                   QStringLiteral(": ") + (bytes.empty() ? tr("empty") : text(bytes));
        return {};
    }
    if (const int level = levelOf(column)) {
        const bool on = levelAt(row.record, level) != std::string::npos;
        if (role == Qt::CheckStateRole)
            return on ? Qt::Checked : Qt::Unchecked;
        if (role == Qt::AccessibleTextRole)
            return tr("Level %1: %2").arg(level).arg(on ? tr("yes") : tr("no"));
        return {};
    }
    switch (column) {
    case NumberColumn:
        if (role == Qt::DisplayRole)
            return index.row() + 1;
        break;
    case PictureColumn:
        if (role == Qt::DecorationRole)
            return thumbnail(row);
        if (role == Qt::ToolTipRole || role == Qt::AccessibleTextRole) {
            if (!row.picture)
                return tr("No picture");
            if (!row.picture->pending.isEmpty())
                return tr("Picture from %1, written on saving").arg(qtPath(row.picture->photo));
            return tr("Picture %1").arg(qtPath(row.picture->file.generic_string()));
        }
        break;
    case FullShownColumn:
    case ShortShownColumn:
        if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
            return text(QuizFiles::shownName(row.record, column == ShortShownColumn));
        break;
    default:
        break;
    }
    return {};
}

bool AnimalModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || index.row() >= int(rows_.size()))
        return false;
    if (const int level = levelOf(index.column()); level != 0 && role == Qt::CheckStateRole) {
        // Only Qt::Checked switches the level on; a partly checked value counts as off.
        setLevel(index.row(), level, value.toInt() == Qt::Checked);
        return true;
    }
    const std::optional<Field> field = textField(index.column());
    if (!field || role != Qt::EditRole)
        return false;
    // setData can only answer false, so the reason for a refusal is sent by signal.
    const QString problem = setText(index.row(), *field, value.toString().toStdString());
    if (!problem.isEmpty()) {
        emit editRefused(problem);
        return false;
    }
    return true;
}

// Without these flags the standard views would not offer the edits that setData accepts.
Qt::ItemFlags AnimalModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (textField(index.column()))
        flags |= Qt::ItemIsEditable;
    if (levelOf(index.column()))
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}

QVariant AnimalModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return QAbstractTableModel::headerData(section, orientation, role);
    const bool tip = role == Qt::ToolTipRole;
    switch (section) {
    case NumberColumn:
        return tip ? tr("The order of the catalogue, which the game keeps") : tr("No.");
    case PictureColumn:
        return tr("Picture");
    case NameColumn:
        return tip ? tr("The full name; it names the picture file") : tr("Name");
    case ShortNameColumn:
        return tip ? tr("Shown on levels 1 and 2 when short names are on; empty: the full name")
                   : tr("Short name");
    case UmlautColumn:
        return tip ? tr("u: ae, oe, ue show as ä, ö, ü; s: ss shows as ß") : tr("Umlaut");
    case FullShownColumn:
        return tip ? tr("How the name reads in the game") : tr("In the game");
    case ShortShownColumn:
        return tip ? tr("How the name reads on levels 1 and 2 with short names")
                   : tr("With short names");
    default:
        break;
    }
    if (const int level = levelOf(section))
        return tip ? tr("Whether the animal is on level %1").arg(level) : tr("Level %1").arg(level);
    return {};
}

// Lays out the current rows as a quiz in a temporary folder: the catalogue, and each picture under
// the name its animal has now. The folder is kept for later calls and its pictures are placed anew
// each time. Throws when an unsaved picture cannot be written.
void AnimalModel::preparePreview() {
    if (!preview_ || !preview_->isValid())
        preview_ = std::make_unique<QTemporaryDir>();
    const fs::path preview = PathFromUtf8(preview_->path().toStdString());
    std::error_code error;
    // The pictures left from the last call may be hard links; removing them takes away only these
    // names, not the quiz's own files.
    fs::remove_all(preview / kPictures, error);
    fs::create_directory(preview / kPictures, error);
    QuizFiles::writeCatalogue(preview / kCatalogueFileName, animals());
    const auto place = [&](const PictureSource& source, const fs::path& relative) {
        const fs::path target = preview / relative;
        // The first picture placed under a name keeps it. This also prevents an unsaved picture
        // from being written into a hard link, which would change the quiz's own file.
        if (fs::exists(fs::symlink_status(target, error)))
            return;
        if (!source.pending.isEmpty()) {
            QFile out(qtPath(target));
            if (!out.open(QIODevice::WriteOnly) ||
                out.write(source.pending) != source.pending.size())
                throw std::runtime_error(out.errorString().toStdString());
            return;
        }
        // A link where the system allows (no copy), else a copy.
        fs::create_hard_link(folder_ / source.file, target, error);
        // Linking fails, for example, when the temporary folder is on another file system.
        if (error)
            fs::copy_file(folder_ / source.file, target, error);
    };
    // Rows go first, so that an animal's picture wins over a file of the same name that no animal
    // had.
    for (const AnimalRow& row : rows_)
        if (row.picture)
            place(*row.picture, picturePath(row.record));
    // The files no animal had: check says so.
    for (const auto& source : sources_)
        if (!source->owned && inPictures(source->file))
            place(*source, source->file);
}

// The table's own problems need no folder and come first; without an open folder they are the
// whole answer.
std::vector<QuizFiles::Problem> AnimalModel::problems() {
    std::vector<QuizFiles::Problem> problems = QuizFiles::tableProblems(animals());
    if (!isOpen())
        return problems;
    try {
        preparePreview();
    } catch (const std::exception& error) {
        // A failed preview becomes one more entry, so the problems found so far still reach the
        // caller. Its row is -1, as it belongs to no animal.
        problems.push_back(
            {QuizFiles::Problem::Error, -1,
             tr("The quiz cannot be checked: %1").arg(QString::fromUtf8(error.what()))});
        return problems;
    }
    std::vector<QuizFiles::Problem> checked =
        QuizFiles::checkFolder(PathFromUtf8(preview_->path().toStdString()));
    problems.insert(problems.end(), checked.begin(), checked.end());
    return problems;
}

// Works in three stages: plan what happens to each picture, carry it out while writing the quiz,
// then bring the sources up to date. The planning only reads, so its refusals leave the folder as
// it was. The result is empty on success and otherwise the reason.
QString AnimalModel::save() {
    if (!isOpen())
        return tr("No quiz folder is open.");
    // Where every picture goes: each shown one to its animal's file, each no longer shown to
    // originals/.
    struct Step {
        std::shared_ptr<PictureSource> source;
        fs::path from, to, aside; // relative to the folder
    };
    std::vector<Step> moves;
    std::vector<std::pair<fs::path, QByteArray>> writes; // relative target, bytes
    std::vector<std::pair<fs::path, fs::path>> copies;   // photo, relative target in originals/
    // The file each shown source ends up in; a source missing here is shown by no row.
    std::map<PictureSource*, fs::path> target;
    std::map<fs::path, int> rowOfTarget;
    // Shared by the moves and copies planned below, as none of their files is in originals/ yet
    // and two of them could otherwise be given the same name.
    std::set<fs::path> takenOriginals;
    const fs::path originals = QuizFiles::kOriginalsFolder;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const fs::path file = picturePath(rows_[i].record);
        // On a clash emplace leaves the first entry alone, so the message names the earlier row
        // and this one, both counted from 1.
        if (const auto [at, added] = rowOfTarget.emplace(file, int(i)); !added)
            return tr("Animals %1 and %2 would share the picture %3; rename one of them.")
                .arg(at->second + 1)
                .arg(i + 1)
                .arg(qtPath(file.generic_string()));
        const auto& source = rows_[i].picture;
        if (!source)
            continue;
        if (const auto [at, added] = target.emplace(source.get(), file); !added) {
            // Two animals had one picture file: the second gets a copy of it.
            QFile in(qtPath(folder_ / source->file));
            if (source->pending.isEmpty() && !in.open(QIODevice::ReadOnly))
                return tr("%1 cannot be read: %2").arg(qtPath(source->file), in.errorString());
            // The bytes are read now, while the file still lies where source->file says; the moves
            // may take it away.
            writes.emplace_back(file, source->pending.isEmpty() ? in.readAll() : source->pending);
            continue;
        }
        if (!source->pending.isEmpty()) {
            writes.emplace_back(file, source->pending);
            std::error_code error;
            const fs::path photo = fs::weakly_canonical(source->photo, error);
            const fs::path inFolder = fs::weakly_canonical(folder_, error);
            // Compares whole path components: the photo is inside when all of the folder's are
            // matched. /quiz2/a.jpg already differs from /quiz in the name, though its text begins
            // the same.
            const bool inside =
                std::mismatch(inFolder.begin(), inFolder.end(), photo.begin(), photo.end()).first ==
                inFolder.end();
            // A photo of pics/ that no animal had goes to originals/ as fit moves it; one from
            // outside is copied there; one elsewhere in the folder stays.
            if (!inside)
                copies.emplace_back(source->photo,
                                    originals / freeFileName(folder_ / originals,
                                                             source->photo.filename(),
                                                             takenOriginals));
        } else if (source->file != file) {
            // The temporary name is filled in when the moves are carried out.
            moves.push_back({source, source->file, file, {}});
        }
    }
    const std::set<const PictureSource*> replaced = replacedSources();
    // Sources that no row shows leave pics/ if an animal had them or an added photo was taken from
    // them. A file that was neither stays where it is.
    for (const auto& source : sources_) {
        if (target.count(source.get()) > 0 || !inPictures(source->file) ||
            !(source->owned || replaced.count(source.get()) > 0))
            continue;
        moves.push_back(
            {source,
             source->file,
             originals / freeFileName(folder_ / originals, source->file.filename(), takenOriginals),
             {}});
    }
    // Whatever else lies where a picture goes is kept in originals/ too.
    std::set<fs::path> leaving;
    // A file that is moving away already needs no second move to make room.
    for (const Step& move : moves)
        leaving.insert(move.from);
    for (const auto& [file, row] : rowOfTarget) {
        std::error_code error;
        const auto& source = rows_[std::size_t(row)].picture;
        // Passes over rows without a picture, places that are being vacated, pictures already in
        // place and places where nothing lies.
        if (!source || leaving.count(file) > 0 ||
            (source->file == file && source->pending.isEmpty()) ||
            !fs::exists(fs::symlink_status(folder_ / file, error)))
            continue;
        // Stays null for a file that is not among the sources, such as one put there after
        // opening.
        std::shared_ptr<PictureSource> there;
        for (const auto& other : sources_)
            if (other->file == file)
                there = other;
        moves.push_back(
            {there,
             file,
             originals / freeFileName(folder_ / originals, file.filename(), takenOriginals),
             {}});
    }

    // Originals stay in the quiz: never moved through a link out of it.
    const bool keepsOriginals =
        !copies.empty() || std::any_of(moves.begin(), moves.end(), [&](const Step& move) {
            return !move.to.empty() && *move.to.begin() == originals;
        });
    // The reason counts only when something is to go to originals/; other saves are not held up by
    // it.
    if (const QString why = QuizFiles::originalsProblem(folder_); keepsOriginals && !why.isEmpty())
        return why;

    // What was done, to be undone in reverse when a later step fails.
    std::vector<std::pair<fs::path, fs::path>> renamed; // from, to (absolute)
    std::vector<fs::path> created;
    std::vector<fs::path> madeFolders;
    const auto makeFolder = [&](const fs::path& folder) {
        std::error_code error;
        // create_directories returns true only when it made a folder, so undoing does not touch
        // one that was there before.
        if (fs::create_directories(folder, error))
            madeFolders.push_back(folder);
    };
    const auto rename = [&](const fs::path& from, const fs::path& to) {
        std::error_code error;
        makeFolder(to.parent_path());
        fs::rename(from, to, error);
        if (error)
            throw std::runtime_error(tr("%1 cannot be moved to %2: %3")
                                         .arg(qtPath(from.filename()),
                                              qtPath(to.parent_path().filename()),
                                              QString::fromStdString(error.message()))
                                         .toStdString());
        // Noted only after the rename succeeded, so undoing reverses just what took place.
        renamed.emplace_back(from, to);
    };
    const auto pictures = [&] {
        // Out of the way first, so that swapped and chained names never meet.
        for (std::size_t k = 0; k < moves.size(); ++k) {
            moves[k].aside =
                fs::path(kPictures) / PathFromUtf8(".editor-move-" + std::to_string(k) + ".tmp");
            rename(folder_ / moves[k].from, folder_ / moves[k].aside);
        }
        for (const Step& move : moves)
            rename(folder_ / move.aside, folder_ / move.to);
        // Follows the moves, which have cleared the targets. QSaveFile puts a file in place only
        // on commit, so a failed write leaves no half-written picture.
        for (const auto& [file, bytes] : writes) {
            makeFolder(folder_ / kPictures);
            QSaveFile out(qtPath(folder_ / file));
            if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() ||
                !out.commit())
                throw std::runtime_error(tr("%1 cannot be written: %2")
                                             .arg(qtPath(file.generic_string()), out.errorString())
                                             .toStdString());
            created.push_back(folder_ / file);
        }
        for (const auto& [photo, kept] : copies) {
            std::error_code error;
            makeFolder(folder_ / originals);
            fs::copy_file(photo, folder_ / kept, error);
            if (error)
                throw std::runtime_error(tr("%1 cannot be copied to %2: %3")
                                             .arg(qtPath(photo.filename()), qtPath(originals),
                                                  QString::fromStdString(error.message()))
                                             .toStdString());
            created.push_back(folder_ / kept);
        }
    };
    // Goes backwards through the work. Created files are removed first, since one may lie where a
    // moved picture has to return to.
    const auto undoPictures = [&] {
        std::error_code error;
        for (auto file = created.rbegin(); file != created.rend(); ++file)
            fs::remove(*file, error);
        for (auto step = renamed.rbegin(); step != renamed.rend(); ++step)
            fs::rename(step->second, step->first, error);
        // Only while empty: a folder that holds anything stays.
        for (auto folder = madeFolders.rbegin(); folder != madeFolders.rend(); ++folder)
            fs::remove(*folder, error);
        // With the lists empty a second call does nothing; the function is called below when
        // pictures fails and is handed to writeQuiz as well.
        created.clear();
        renamed.clear();
        madeFolders.clear();
    };
    try {
        // The picture work and its undoing are passed in as callbacks. When pictures fails, its
        // steps are reversed here first and the exception then goes on to writeQuiz.
        QuizFiles::writeQuiz(
            folder_, animals(),
            [&] {
                try {
                    pictures();
                } catch (...) {
                    undoPictures();
                    throw;
                }
            },
            undoPictures);
    } catch (const std::exception& error) {
        return QString::fromStdString(error.what());
    }
    // Commands on the undo stack share these sources, so an animal brought back after saving finds
    // its picture in originals/, and the next save moves it back.
    for (const Step& move : moves)
        if (move.source)
            move.source->file = move.to;
    // The bytes are on disk now, so from here on the photo is treated like any picture loaded with
    // the folder.
    for (const auto& [source, file] : target) {
        source->file = file;
        source->pending.clear();
        source->photo.clear();
        source->replaces.reset();
        source->owned = true;
    }
    // The stack is marked rather than cleared, so edits made before saving can still be undone.
    undo_->setClean();
    // The picture's texts told of a photo yet to be written or of the old file name.
    emit dataChanged(index(0, PictureColumn), index(int(rows_.size()) - 1, PictureColumn));
    emit changed();
    return {};
}
