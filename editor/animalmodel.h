// The quiz being edited: one row per animal in catalogue order, every change an undoable
// command, and the files touched only by save().
#pragma once

#include "quizfiles.h"

#include <QAbstractTableModel>
#include <QImage>
#include <QStringList>

#include <filesystem>
#include <memory>
#include <set>
#include <vector>

class QUndoStack;

// Where an animal's picture is: a file of the folder, or a fitted photo not written yet. Shared
// by a row and the commands that hold it, so that what save() moves, every copy knows.
struct PictureSource {
    std::filesystem::path
        file;           // relative to the folder: pics/... or originals/...; empty if pending
    QByteArray pending; // the fitted JPEG until it is saved
    std::filesystem::path photo; // the photo it was made from, copied into originals/ on saving
    bool owned = false; // was an animal's: goes to originals/ when no animal shows it any more
    // The file of pics/ no animal showed that this photo was made from: it goes to originals/.
    std::shared_ptr<PictureSource> replaces;
    QImage thumbnail;
};

struct AnimalRow {
    TQuizAnimal record{};
    std::shared_ptr<PictureSource> picture; // null when the animal has none
};

class AnimalModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column {
        NumberColumn,
        PictureColumn,
        NameColumn,
        ShortNameColumn,
        Level1Column,
        Level2Column,
        Level3Column,
        Level4Column,
        UmlautColumn,
        FullShownColumn,
        ShortShownColumn,
        ColumnCount
    };
    // The bytes of a text column (Qt::EditRole round-trips through QString).
    static constexpr int BytesRole = Qt::UserRole + 1;
    static constexpr int kThumbnailSize = 48;

    explicit AnimalModel(QObject* parent = nullptr);
    ~AnimalModel() override;

    QUndoStack* undoStack() const { return undo_; }

    // Opens a quiz folder (a new one when it holds neither table nor catalogue); the error's
    // text when it cannot be opened, after which the model is as it was.
    QString open(const std::filesystem::path& folder);
    const std::filesystem::path& folder() const { return folder_; }
    bool isOpen() const { return !folder_.empty(); }
    bool modified() const;

    // The photos made fit and added as rows at the end, on all levels, in one undoable step.
    // What could not be added and which names were taken already, one line each.
    struct AddResult {
        int added = 0;
        QStringList problems;
        QStringList renamed;
    };
    AddResult addPhotos(const std::vector<std::filesystem::path>& photos);

    // Undoable, each one step.
    void removeAnimals(std::vector<int> rows);
    bool moveAnimal(int from, int to);
    // An edit refused by the table's rules returns its reason.
    QString setText(int row, QuizFiles::Field field, const std::string& text);
    void setLevel(int row, int level, bool on);

    // Writes table, catalogue and pictures; the error's text, or empty.
    QString save();

    const std::vector<AnimalRow>& rows() const { return rows_; }
    TQuizAnimals animals() const;

    // The checks on the quiz as it stands, saved or not.
    std::vector<QuizFiles::Problem> problems();

    // The first free name like name ("Wolf", "Wolf 2", ...), not counting row skip.
    std::string freeName(const std::string& name, int skip = -1) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

signals:
    // The quiz changed (an edit, an undo, opening, saving): the problems are to be looked at again.
    void changed();
    // A refused edit, for the window to say.
    void editRefused(const QString& why);

private:
    friend class RowCommand;
    friend class InsertRowsCommand;
    friend class RemoveRowsCommand;
    friend class MoveRowCommand;

    void replaceRow(int row, const AnimalRow& animal);
    void insertAt(const std::vector<std::pair<int, AnimalRow>>& rows);
    void removeAt(const std::vector<int>& ascending);
    void moveRow(int from, int to);
    const QImage& thumbnail(const AnimalRow& row) const;
    std::set<const PictureSource*> replacedSources() const;
    bool nameTaken(const std::string& pictureFile, int skip) const;
    void preparePreview();

    std::filesystem::path folder_;
    std::vector<AnimalRow> rows_;
    std::vector<std::shared_ptr<PictureSource>> sources_; // every picture met, used or not
    QUndoStack* undo_;
    std::unique_ptr<class QTemporaryDir> preview_;
};
