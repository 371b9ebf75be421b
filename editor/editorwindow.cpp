/*
 * Builds the editor's main window and routes user actions to the quiz model. The table shows the
 * model through a sorting and filtering proxy, so a view index is mapped to a model row before the
 * model is asked to change anything by row. Each change signal from the model updates title and
 * actions at once and starts a short timer, after which the problem list is rebuilt. Opening,
 * closing, playing and printing first commit a cell being edited and deal with unsaved changes.
 * Messages pass through one function that a hook can answer, and starting the game, choosing a
 * worksheet and opening it are replaceable callables.
 */
#include "editorwindow.h"

#include "animalmodel.h"
#include "catalogue.h"
#include "morvaskelversion.h"
#include "picturereader.h"
#include "utf8path.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QImageReader>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMimeData>
#include <QProcess>
#include <QSettings>
#include <QSortFilterProxyModel>
#include <QSplitter>
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <QUndoStack>
#include <QVBoxLayout>

#include <algorithm>
#include <set>

namespace fs = std::filesystem;

namespace {

// The recent menu gives entry n the shortcut Ctrl+n, so this must stay at 9 or below: a two-digit
// number is no single key.
constexpr int kMaxRecentFolders = 8;
// Every change restarts the wait, so a quick series of edits is checked once, 300 ms after the
// last of them.
constexpr int kCheckPauseMs = 300;
const char* const kRecentKey = "recentFolders";

// A static inside the function is constructed on first use, so the hook can be set before a window
// exists. While it is empty, ask() shows real dialogs.
EditorWindow::AnswerHook& answerHook() {
    static EditorWindow::AnswerHook hook;
    return hook;
}

// Paths and Qt strings are converted through UTF-8 here and in nameOf(), its inverse, so names
// with umlauts do not depend on the system's narrow encoding.
fs::path pathOf(const QString& name) {
    return PathFromUtf8(name.toStdString());
}

QString nameOf(const fs::path& path) {
    return QString::fromStdString(Utf8FromPath(path));
}

// offerLoosePhotos() passes the bare file name without its folder, so the answer rests on the name
// and not on the file's content.
bool isPicture(const QString& file) {
    return CanReadPictureFormat(PictureFormat(file));
}

// Return edits the cell (or ticks the box), and typing finds an animal by its name.
class AnimalTableView : public QTableView {
public:
    using QTableView::QTableView;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        const QModelIndex current = currentIndex();
        // While a cell is being edited, Return is left to the base class; only a resting, valid
        // cell is handled here.
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
            state() != EditingState && current.isValid()) {
            // A tick box has no editor to open, so its state is flipped through setData() like a
            // click on it would do: Checked becomes Unchecked, and any other state becomes
            // Checked.
            if (current.flags() & Qt::ItemIsUserCheckable) {
                const bool on = current.data(Qt::CheckStateRole).toInt() == Qt::Checked;
                model()->setData(current, on ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
            } else {
                edit(current);
            }
            // Returning here keeps the base class from handling the same key a second time.
            event->accept();
            return;
        }
        QTableView::keyPressEvent(event);
    }
    void keyboardSearch(const QString& search) override {
        // The base class searches the current cell's column, so the current cell is first moved to
        // the name column of the same row. Without a current cell the row is -1, which max() turns
        // into the first row.
        const QModelIndex current = currentIndex();
        if (current.column() != AnimalModel::NameColumn)
            setCurrentIndex(model()->index(std::max(current.row(), 0), AnimalModel::NameColumn));
        QTableView::keyboardSearch(search);
    }
};

// The umlaut rule as a choice; a value the table does not know stays offered as it is.
class UmlautDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Each entry carries the value to store as its item data; the visible text is only a
    // translated label. setEditorData() and setModelData() work on that data, so labels can change
    // without touching the table.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex& index) const override {
        auto* box = new QComboBox(parent);
        box->setAccessibleName(EditorWindow::tr("Umlaut rule"));
        box->addItem(EditorWindow::tr("none"), QString());
        box->addItem(EditorWindow::tr("u: ae, oe, ue as ä, ö, ü"), QStringLiteral("u"));
        box->addItem(EditorWindow::tr("s: ss as ß"), QStringLiteral("s"));
        // An unknown value, say "x", becomes a fourth entry that stands for itself, so opening and
        // closing the editor does not replace it with one of the known rules.
        const QString value = index.data(Qt::EditRole).toString();
        if (!value.isEmpty() && value != QLatin1String("u") && value != QLatin1String("s"))
            box->addItem(value, value);
        return box;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        auto* box = static_cast<QComboBox*>(editor);
        // findData() gives -1 when nothing matches, which becomes entry 0, "none". The value "s"
        // is found at index 2.
        box->setCurrentIndex(std::max(0, box->findData(index.data(Qt::EditRole).toString())));
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override {
        model->setData(index, static_cast<QComboBox*>(editor)->currentData(), Qt::EditRole);
    }
};

} // namespace

// The order of the steps matters: the table needs its model before its selection model is
// connected, the menus need the actions, and the first updateActions() needs both. The three
// refreshes at the end put the window in its state without a quiz.
EditorWindow::EditorWindow(QWidget* parent)
    : QMainWindow(parent), model_(new AnimalModel(this)), proxy_(new QSortFilterProxyModel(this)),
      tvAnimals_(new AnimalTableView(this)), edFind_(new QLineEdit(this)),
      stProblems_(new QLabel(this)), lwProblems_(new QListWidget(this)),
      checkTimer_(new QTimer(this)) {
    setObjectName(QStringLiteral("fEditor"));
    // Sorting the view sorts only the view: the model keeps the catalogue's order.
    proxy_->setSourceModel(model_);
    // The find field filters on names only. Its text is set as a fixed string, so characters such
    // as * or . match themselves.
    proxy_->setFilterKeyColumn(AnimalModel::NameColumn);
    proxy_->setFilterCaseSensitivity(Qt::CaseInsensitive);
    proxy_->setSortCaseSensitivity(Qt::CaseInsensitive);

    tvAnimals_->setObjectName(QStringLiteral("tvAnimals"));
    tvAnimals_->setAccessibleName(tr("Animals"));
    tvAnimals_->setAccessibleDescription(
        tr("One row per animal. Return edits the cell, typing finds an animal by its name."));
    tvAnimals_->setModel(proxy_);
    // Turning sorting on sorts at once by whatever the header indicates, so the number column is
    // set right after it.
    tvAnimals_->setSortingEnabled(true);
    tvAnimals_->sortByColumn(AnimalModel::NumberColumn, Qt::AscendingOrder);
    tvAnimals_->setSelectionBehavior(QAbstractItemView::SelectRows);
    // AnyKeyPressed is left out on purpose of the search: with it, a typed letter would open an
    // editor and never reach keyboardSearch().
    tvAnimals_->setEditTriggers(QAbstractItemView::DoubleClicked |
                                QAbstractItemView::EditKeyPressed |
                                QAbstractItemView::SelectedClicked);
    tvAnimals_->setIconSize(QSize(AnimalModel::kThumbnailSize, AnimalModel::kThumbnailSize));
    // A row is 48 + 4 = 52 pixels high, leaving a small margin around the thumbnail.
    tvAnimals_->verticalHeader()->setDefaultSectionSize(AnimalModel::kThumbnailSize + 4);
    tvAnimals_->verticalHeader()->hide();
    tvAnimals_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    tvAnimals_->horizontalHeader()->setStretchLastSection(true);
    // The view does not take ownership of a delegate; the window, as its parent, deletes it.
    tvAnimals_->setItemDelegateForColumn(AnimalModel::UmlautColumn, new UmlautDelegate(this));
    // Drag events over the table arrive at its viewport, not at the window, so eventFilter() picks
    // them up there.
    tvAnimals_->viewport()->installEventFilter(this);
    tvAnimals_->viewport()->setAcceptDrops(true);
    setAcceptDrops(true);

    edFind_->setObjectName(QStringLiteral("edFind"));
    edFind_->setAccessibleName(tr("Find an animal"));
    edFind_->setPlaceholderText(tr("Find an animal (Ctrl+F)"));
    edFind_->setClearButtonEnabled(true);
    connect(edFind_, &QLineEdit::textChanged, proxy_, &QSortFilterProxyModel::setFilterFixedString);

    stProblems_->setObjectName(QStringLiteral("stProblems"));
    lwProblems_->setObjectName(QStringLiteral("lwProblems"));
    lwProblems_->setAccessibleName(tr("Problems"));
    lwProblems_->setAccessibleDescription(tr("Return shows the animal a problem is about."));
    stProblems_->setBuddy(lwProblems_);
    // Activation covers the keyboard and the next connection a single click. Both may fire for one
    // double click, which does no harm because showing the same row again changes nothing.
    connect(lwProblems_, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { showProblemRow(item->data(Qt::UserRole).toInt()); });
    connect(lwProblems_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { showProblemRow(item->data(Qt::UserRole).toInt()); });

    auto* top = new QWidget(this);
    auto* topLayout = new QVBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    topLayout->addWidget(edFind_);
    topLayout->addWidget(tvAnimals_);
    auto* bottom = new QWidget(this);
    auto* bottomLayout = new QVBoxLayout(bottom);
    bottomLayout->setContentsMargins(0, 0, 0, 0);
    bottomLayout->addWidget(stProblems_);
    bottomLayout->addWidget(lwProblems_);
    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->addWidget(top);
    splitter->addWidget(bottom);
    // Of extra height, the table's pane gets three parts and the problem list one.
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 1);
    setCentralWidget(splitter);

    makeActions();
    makeMenus();

    // With a single-shot timer, start() on a running one begins the wait anew, which is what
    // gathers several changes into one check.
    checkTimer_->setSingleShot(true);
    checkTimer_->setInterval(kCheckPauseMs);
    connect(checkTimer_, &QTimer::timeout, this, &EditorWindow::refreshProblems);
    // Title and actions are cheap and follow at once; checking the whole quiz waits for the pause.
    connect(model_, &AnimalModel::changed, this, [this] {
        updateTitle();
        updateActions();
        checkTimer_->start();
    });
    connect(model_, &AnimalModel::editRefused, this,
            [this](const QString& why) { ask(QMessageBox::Warning, why); });
    // setModel() gives the view a new selection model, so this connection must come after it and
    // would have to be made again if the model were ever replaced.
    connect(tvAnimals_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { updateActions(); });

    // Started detached, the game keeps running when the editor is closed.
    launcher_ = [](const QString& program, const QStringList& arguments) {
        return QProcess::startDetached(program, arguments);
    };
    // Level and file are both input and output: they preselect the dialogs and receive the choice.
    // Levels count from 1 and the list from 0, so level 2 preselects index 1, and picking "Level
    // 3" at index 2 gives 3. Cancelling either dialog returns false, by which time the level may
    // already be changed.
    sheetChooser_ = [this](int& level, QString& file) {
        bool chosen = false;
        const QStringList levels{tr("Level 1"), tr("Level 2"), tr("Level 3"), tr("Level 4")};
        const QString item =
            QInputDialog::getItem(this, tr("Print Worksheet"), tr("The worksheet of which level?"),
                                  levels, level - 1, false, &chosen);
        if (!chosen)
            return false;
        level = int(levels.indexOf(item)) + 1;
        file = QFileDialog::getSaveFileName(this, tr("Print Worksheet"), file,
                                            tr("PDF documents (*.pdf)"));
        return !file.isEmpty();
    };
    opener_ = [](const QString& file) {
        return QDesktopServices::openUrl(QUrl::fromLocalFile(file));
    };
    resize(1000, 680);
    refreshProblems();
    updateTitle();
    updateActions();
}

EditorWindow::~EditorWindow() = default;

// The hook is shared by all editor windows, and setting an empty one brings the dialogs back.
void EditorWindow::setAnswerHook(AnswerHook hook) {
    answerHook() = std::move(hook);
}

// The hook gets the text alone, without icon or buttons, and its answer is returned unchecked, so
// it must give a button the caller understands. Without a hook this blocks until the box is
// closed.
QMessageBox::StandardButton EditorWindow::ask(QMessageBox::Icon icon, const QString& text,
                                              QMessageBox::StandardButtons buttons,
                                              QMessageBox::StandardButton preferred) {
    if (answerHook())
        return answerHook()(text);
    QMessageBox box(icon, tr("Morvaskel Quiz Editor"), text, buttons, this);
    // Names and messages come from files: never read as rich text.
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(preferred);
    return QMessageBox::StandardButton(box.exec());
}

void EditorWindow::makeActions() {
    // Creates an action owned by the window and also adds it to the window itself, so its shortcut
    // does not depend on a menu holding it.
    const auto action = [this](const char* name, const QString& text, const QKeySequence& key,
                               auto slot) {
        auto* a = new QAction(text, this);
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcut(key);
        connect(a, &QAction::triggered, this, slot);
        addAction(a);
        return a;
    };
    aOpen_ = action("mFileOpen", tr("&Open or Make Quiz Folder…"), QKeySequence::Open,
                    [this] { chooseFolder(); });
    aAddPhotos_ = action("mFileAddPhotos", tr("&Add Photos…"), QKeySequence(tr("Ctrl+I")),
                         [this] { choosePhotos(); });
    aSave_ = action("mFileSave", tr("&Save"), QKeySequence::Save, [this] { save(); });
    aPlay_ = action("mFilePlay", tr("&Play"), QKeySequence(Qt::Key_F5), [this] { play(); });
    aWorksheet_ = action("mFileWorksheet", tr("Print &Worksheet…"), QKeySequence::Print,
                         [this] { printWorksheet(); });
    aQuit_ = action("mFileQuit", tr("&Quit"), QKeySequence(tr("Ctrl+Q")), [this] { close(); });

    // The undo stack enables and disables these two actions itself and extends their text with the
    // command's, so updateActions() leaves them out.
    aUndo_ = model_->undoStack()->createUndoAction(this, tr("&Undo"));
    aUndo_->setObjectName(QStringLiteral("mEditUndo"));
    aUndo_->setShortcut(QKeySequence::Undo);
    aRedo_ = model_->undoStack()->createRedoAction(this, tr("&Redo"));
    aRedo_->setObjectName(QStringLiteral("mEditRedo"));
    aRedo_->setShortcuts({QKeySequence(tr("Ctrl+Shift+Z")), QKeySequence(tr("Ctrl+Y"))});
    addAction(aUndo_);
    addAction(aRedo_);
    aRename_ = action("mEditRename", tr("Re&name"), QKeySequence(tr("Ctrl+R")),
                      [this] { renameCurrent(); });
    // A cell being edited takes Delete itself (its line edit claims the key first).
    aRemove_ =
        action("mEditRemove", tr("Re&move"), QKeySequence::Delete, [this] { removeSelected(); });
    aMoveUp_ = action("mEditMoveUp", tr("Move &Up"), QKeySequence(tr("Alt+Up")),
                      [this] { moveCurrent(-1); });
    aMoveDown_ = action("mEditMoveDown", tr("Move &Down"), QKeySequence(tr("Alt+Down")),
                        [this] { moveCurrent(1); });
    aFind_ = action("mEditFind", tr("&Find"), QKeySequence::Find, [this] {
        edFind_->setFocus();
        edFind_->selectAll();
    });
    aHelp_ = action("mHelpHelp", tr("&Help"), QKeySequence::HelpContents, [this] {
        ask(QMessageBox::Information,
            tr("From photos to a quiz:\n"
               "1. File > Open or Make Quiz Folder (Ctrl+O): choose a folder, or make a new "
               "one in the dialog.\n"
               "2. File > Add Photos (Ctrl+I), or drop photos on the table: each becomes an "
               "animal on every level, named after its file. The photo itself is copied to "
               "originals/.\n"
               "3. Edit names, short names, levels and the umlaut rule in the table: Return "
               "edits a cell or ticks a level, Ctrl+R renames, Delete removes, Alt+Up and "
               "Alt+Down move an animal (the game keeps this order).\n"
               "4. The problems below the table say what would go wrong in play; Return on one "
               "shows its animal.\n"
               "5. File > Save (Ctrl+S) writes %1, %2 and the pictures; File > Play (F5) saves "
               "and starts the game on the quiz.\n"
               "6. File > Print Worksheet (Ctrl+P) makes a level's pictures a PDF to print, with "
               "lines to write the names on and the answers at the end.")
                .arg(QString::fromUtf8(QuizFiles::kTableFileName),
                     QString::fromUtf8(kCatalogueFileName)));
    });
    aAbout_ = action("mHelpAbout", tr("&About"), QKeySequence(tr("Shift+F1")), [this] {
        ask(QMessageBox::Information,
            tr("Morvaskel Quiz Editor %1\nMakes a quiz for the game Morvaskel from photos.")
                .arg(QString::fromLatin1(MORVASKEL_VERSION)));
    });
}

// Needs the actions from makeActions(). The recent submenu is created here and must exist before
// fillRecentMenu() runs.
void EditorWindow::makeMenus() {
    QMenu* file = menuBar()->addMenu(tr("&File"));
    file->setObjectName(QStringLiteral("mFile"));
    file->addAction(aOpen_);
    mRecent_ = file->addMenu(tr("&Recent Folders"));
    mRecent_->setObjectName(QStringLiteral("mFileRecent"));
    file->addAction(aAddPhotos_);
    file->addSeparator();
    file->addAction(aSave_);
    file->addAction(aPlay_);
    file->addAction(aWorksheet_);
    file->addSeparator();
    file->addAction(aQuit_);
    QMenu* edit = menuBar()->addMenu(tr("&Edit"));
    edit->setObjectName(QStringLiteral("mEdit"));
    edit->addAction(aUndo_);
    edit->addAction(aRedo_);
    edit->addSeparator();
    edit->addAction(aRename_);
    edit->addAction(aRemove_);
    edit->addAction(aMoveUp_);
    edit->addAction(aMoveDown_);
    edit->addSeparator();
    edit->addAction(aFind_);
    QMenu* help = menuBar()->addMenu(tr("&Help"));
    help->setObjectName(QStringLiteral("mHelp"));
    help->addAction(aHelp_);
    help->addAction(aAbout_);
    fillRecentMenu();
}

// Rebuilds the submenu from the settings each time, newest first, so the numbers and shortcuts
// always match the stored order. An empty list disables the submenu.
void EditorWindow::fillRecentMenu() {
    mRecent_->clear();
    const QStringList folders = QSettings().value(QLatin1String(kRecentKey)).toStringList();
    int n = 0;
    for (const QString& folder : folders) {
        ++n;
        // The folder is filled in last, so a percent sign in its name is not taken for a
        // placeholder.
        QAction* a = mRecent_->addAction(QStringLiteral("&%1 %2").arg(n).arg(folder));
        a->setShortcut(QKeySequence(QStringLiteral("Ctrl+%1").arg(n)));
        connect(a, &QAction::triggered, this, [this, folder] { openFolder(folder); });
    }
    mRecent_->setEnabled(!folders.isEmpty());
}

// Removing the folder before prepending it moves a known one to the top instead of listing it
// twice. With eight stored, a ninth pushes out the oldest.
void EditorWindow::rememberFolder(const QString& folder) {
    QSettings settings;
    QStringList folders = settings.value(QLatin1String(kRecentKey)).toStringList();
    folders.removeAll(folder);
    folders.prepend(folder);
    while (folders.size() > kMaxRecentFolders)
        folders.removeLast();
    settings.setValue(QLatin1String(kRecentKey), folders);
    fillRecentMenu();
}

void EditorWindow::updateTitle() {
    const QString title = tr("Morvaskel Quiz Editor");
    // Qt shows its mark for unsaved changes at [*] and hides the placeholder otherwise. Both
    // arguments are filled in by one call, so a percent sign in the folder's name is left alone.
    setWindowTitle(model_->isOpen()
                       ? QStringLiteral("%1[*] – %2").arg(nameOf(model_->folder()), title)
                       : title);
    setWindowModified(model_->modified());
}

// Rows here are model rows, so moving up or down is judged by the catalogue's order and not by the
// current sorting. With five animals, row 4 cannot move down, as 4 + 1 is not below 5.
void EditorWindow::updateActions() {
    const bool open = model_->isOpen();
    const bool row = open && currentRow() >= 0;
    aAddPhotos_->setEnabled(open);
    aSave_->setEnabled(open);
    aPlay_->setEnabled(open);
    aWorksheet_->setEnabled(open);
    aRename_->setEnabled(row);
    aRemove_->setEnabled(row);
    aMoveUp_->setEnabled(row && currentRow() > 0);
    aMoveDown_->setEnabled(row && currentRow() + 1 < model_->rowCount());
}

// Gives the row in the model, whatever the sorting or filter, or -1 when no cell is current.
int EditorWindow::currentRow() const {
    const QModelIndex current = proxy_->mapToSource(tvAnimals_->currentIndex());
    return current.isValid() ? current.row() : -1;
}

// Selecting a row selects all its cells, so the same row turns up once per column; the set keeps
// each once and in ascending order. With nothing selected, the current row stands in, and the
// result is empty only if there is none either.
std::vector<int> EditorWindow::selectedRows() const {
    std::set<int> rows;
    for (const QModelIndex& index : tvAnimals_->selectionModel()->selectedIndexes())
        rows.insert(proxy_->mapToSource(index).row());
    if (rows.empty() && currentRow() >= 0)
        rows.insert(currentRow());
    return {rows.begin(), rows.end()};
}

// A cell being edited is committed: its editor commits when it loses the focus.
void EditorWindow::commitEditedCell() {
    // An open editor is a child inside the table. The table is not its own ancestor, so nothing
    // happens when it merely has the focus itself.
    if (QWidget* focus = QApplication::focusWidget(); focus && tvAnimals_->isAncestorOf(focus))
        tvAnimals_->setFocus();
}

// True means the caller may let go of the quiz: nothing was changed, saving worked, or the user
// discarded the changes. Cancel and a failed save both give false. The open cell is committed
// first, or its text would be missing from modified().
bool EditorWindow::askToSave() {
    commitEditedCell();
    if (!model_->modified())
        return true;
    const QMessageBox::StandardButton answer =
        ask(QMessageBox::Question, tr("The quiz has changes that are not saved. Save them?"),
            QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
    if (answer == QMessageBox::Save)
        return save();
    return answer == QMessageBox::Discard;
}

// Returns false when the user cancels or the folder cannot be opened; the folder is remembered
// only after opening succeeded.
bool EditorWindow::openFolder(const QString& folder) {
    if (!askToSave())
        return false;
    // Cleaning the path makes different spellings, such as one with a trailing slash, count as one
    // folder in the recent list.
    const QString error = model_->open(pathOf(QDir::cleanPath(folder)));
    if (!error.isEmpty()) {
        ask(QMessageBox::Warning, error);
        return false;
    }
    rememberFolder(QDir::cleanPath(folder));
    // A sorting or a filter left from the quiz before would hide or shuffle the new one's animals.
    tvAnimals_->sortByColumn(AnimalModel::NumberColumn, Qt::AscendingOrder);
    edFind_->clear();
    refreshProblems();
    statusBar()->showMessage(tr("Animals: %1").arg(model_->rowCount()));
    if (model_->rowCount() == 0)
        offerLoosePhotos();
    return true;
}

// A folder of photos that is no quiz yet: its photos are offered as the quiz.
void EditorWindow::offerLoosePhotos() {
    std::vector<fs::path> photos;
    // Photos in pics/ come before those lying in the folder itself, and this order becomes the
    // order of the animals.
    for (const fs::path& where : {model_->folder() / "pics", model_->folder()}) {
        // With the error code, a missing pics/ yields an empty range instead of an exception.
        std::error_code error;
        std::vector<fs::path> found;
        for (const fs::directory_entry& entry : fs::directory_iterator(where, error)) {
            std::error_code kind;
            const QString name = nameOf(entry.path().filename());
            // Names starting with a dot are skipped, as are folders and entries whose type cannot
            // be determined.
            if (!name.startsWith(QLatin1Char('.')) && entry.is_regular_file(kind) &&
                isPicture(name))
                found.push_back(entry.path());
        }
        // A directory is listed in no particular order, so each of the two lists is sorted to give
        // the same animals in the same order every time.
        std::sort(found.begin(), found.end());
        photos.insert(photos.end(), found.begin(), found.end());
    }
    if (photos.empty())
        return;
    if (ask(QMessageBox::Question,
            tr("This folder holds photos (%1) and no quiz yet. Make an animal of each photo?")
                .arg(photos.size()),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) == QMessageBox::Yes)
        addPhotos(photos);
}

void EditorWindow::chooseFolder() {
    const QString folder = QFileDialog::getExistingDirectory(
        this, tr("Open or Make Quiz Folder"),
        model_->isOpen() ? nameOf(model_->folder()) : QDir::homePath());
    // An empty name means the dialog was cancelled. Unsaved changes are asked about in
    // openFolder(), after the choice.
    if (!folder.isEmpty())
        openFolder(folder);
}

void EditorWindow::choosePhotos() {
    QStringList patterns;
    // Builds a filter such as "*.jpg *.png" from the formats Qt can read here. All files can be
    // chosen as well, so a file that does not fit may still reach addPhotos().
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        patterns << QStringLiteral("*.") + QString::fromLatin1(format);
    const QStringList files = QFileDialog::getOpenFileNames(
        this, tr("Add Photos"), QDir::homePath(),
        tr("Photos (%1);;All files (*)").arg(patterns.join(QLatin1Char(' '))));
    std::vector<fs::path> photos;
    for (const QString& file : files)
        photos.push_back(pathOf(file));
    addPhotos(photos);
}

// The common end of the file dialog, a drop and the offer for loose photos. An empty list, as
// after a cancelled dialog, does nothing.
void EditorWindow::addPhotos(const std::vector<fs::path>& photos) {
    if (photos.empty())
        return;
    if (!model_->isOpen()) {
        ask(QMessageBox::Information,
            tr("Open or make a quiz folder first (File > Open or Make Quiz Folder)."));
        return;
    }
    // Override cursors stack up, so this one must be matched by exactly one restore, and that
    // before any message is shown.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const AnimalModel::AddResult result = model_->addPhotos(photos);
    QApplication::restoreOverrideCursor();
    if (result.added > 0) {
        // New animals go to the end of the model, so the last row is one of them; its place in the
        // view depends on sorting and filter, hence the mapping.
        const QModelIndex last =
            proxy_->mapFromSource(model_->index(model_->rowCount() - 1, AnimalModel::NameColumn));
        tvAnimals_->setCurrentIndex(last);
        tvAnimals_->scrollTo(last);
    }
    statusBar()->showMessage(
        tr("Photos added: %1; they are written when the quiz is saved.").arg(result.added));
    // Renamed photos come first, then those that failed under their own heading. One failure is
    // enough to make the message a warning; with neither, no message appears.
    QStringList lines = result.renamed;
    if (!result.problems.isEmpty())
        lines << tr("Not added:") << result.problems;
    if (!lines.isEmpty())
        ask(result.problems.isEmpty() ? QMessageBox::Information : QMessageBox::Warning,
            lines.join(QLatin1Char('\n')));
}

// The result tells play(), printWorksheet() and askToSave() whether to go on; the user has already
// been told of a failure.
bool EditorWindow::save() {
    commitEditedCell();
    const QString error = model_->save();
    if (!error.isEmpty()) {
        ask(QMessageBox::Warning,
            tr("The quiz was not saved; nothing was changed.\n%1").arg(error));
        return false;
    }
    statusBar()->showMessage(tr("Saved."));
    refreshProblems();
    return true;
}

// The game is looked for in the directory of the editor's own program, not along the search path.
QString EditorWindow::gameProgram() {
#ifdef Q_OS_WIN
    const QString name = QStringLiteral("morvaskel.exe");
#else
    const QString name = QStringLiteral("morvaskel");
#endif
    return QDir(QCoreApplication::applicationDirPath()).filePath(name);
}

void EditorWindow::play() {
    if (!model_->isOpen())
        return;
    commitEditedCell();
    // The game is given only the folder, so changes must be on disk before it starts. An
    // unmodified quiz is not written again.
    if (model_->modified() && !save())
        return;
    // The check after the last edit may still be waiting for its timer, so it is run now to make
    // errorCount_ current.
    refreshProblems();
    // Only errors raise this question; warnings and notes do not. The preferred answer is No.
    if (errorCount_ > 0 &&
        ask(QMessageBox::Question,
            tr("Problems that remain: %1 (see the list below the table). Play anyway?")
                .arg(errorCount_),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return;
    const QString program = gameProgram();
    if (!QFileInfo(program).isExecutable()) {
        ask(QMessageBox::Warning,
            tr("The game %1 is not installed beside the editor.").arg(program));
        return;
    }
    if (!launcher_(program, {nameOf(model_->folder())}))
        ask(QMessageBox::Warning, tr("The game %1 could not be started.").arg(program));
}

// The sheet goes to a PDF, which the desktop's viewer opens for printing.
void EditorWindow::printWorksheet() {
    if (!model_->isOpen())
        return;
    commitEditedCell();
    // The worksheet is made from the folder and not from the model, so unsaved changes would be
    // missing from it.
    if (model_->modified() && !save())
        return;
    int level = 2; // as the game starts
    QString file = nameOf(model_->folder() / "arbeitsblatt.pdf");
    // The chooser starts from these values and overwrites them; after a false return they are not
    // used.
    if (!sheetChooser_(level, file))
        return;
    const QuizFiles::SheetResult sheet =
        QuizFiles::writeWorksheet(model_->folder(), level, pathOf(file));
    if (!sheet.error.isEmpty()) {
        ask(QMessageBox::Warning, sheet.error);
        return;
    }
    statusBar()->showMessage(tr("Worksheet written: %1 (pages: %2)").arg(file).arg(sheet.pages));
    // Missing pictures do not stop the sheet: it is already written, and it is still opened after
    // the warning.
    if (!sheet.missing.isEmpty())
        ask(QMessageBox::Warning, tr("These animals have no picture on the worksheet: %1")
                                      .arg(sheet.missing.join(QStringLiteral(", "))));
    if (!opener_(file))
        ask(QMessageBox::Information,
            tr("The worksheet is %1; open it in a PDF viewer to print it.").arg(file));
}

// Rebuilds the list from the quiz as it stands, saved or not. Stopping the timer first drops a
// waiting check that would only repeat this one. The label counts errors alone, so it can say
// "none" above a list of warnings and notes.
void EditorWindow::refreshProblems() {
    checkTimer_->stop();
    lwProblems_->clear();
    errorCount_ = 0;
    if (!model_->isOpen()) {
        stProblems_->setText(tr("&Problems: open or make a quiz folder first (Ctrl+O)."));
        return;
    }
    for (const QuizFiles::Problem& problem : model_->problems()) {
        QString text;
        switch (problem.kind) {
        case QuizFiles::Problem::Error:
            ++errorCount_;
            text = tr("Problem: %1").arg(problem.text);
            break;
        case QuizFiles::Problem::Warning:
            text = tr("Warning: %1").arg(problem.text);
            break;
        case QuizFiles::Problem::Note:
            text = tr("Note: %1").arg(problem.text);
            break;
        }
        // Giving the list as parent adds the item to it and hands over its ownership.
        auto* item = new QListWidgetItem(text, lwProblems_);
        // The model row goes along with the item, for showProblemRow() to read when it is clicked
        // or activated.
        item->setData(Qt::UserRole, problem.row);
    }
    stProblems_->setText(errorCount_ == 0 ? tr("&Problems: none")
                                          : tr("&Problems: %1").arg(errorCount_));
}

void EditorWindow::showProblemRow(int row) {
    // The list can lag behind the model until the next check, so a stored row may lie past the end
    // by now; such a row, or a negative one, is ignored.
    if (row < 0 || row >= model_->rowCount())
        return;
    // A row hidden by the filter has no index in the proxy, so the filter is cleared before the
    // row is mapped.
    edFind_->clear();
    const QModelIndex index = proxy_->mapFromSource(model_->index(row, AnimalModel::NameColumn));
    tvAnimals_->setCurrentIndex(index);
    tvAnimals_->scrollTo(index);
    tvAnimals_->setFocus();
}

void EditorWindow::removeSelected() {
    // These are model rows, so sorting and filter do not change which animals are removed.
    model_->removeAnimals(selectedRows());
}

void EditorWindow::moveCurrent(int by) {
    // This row is one of the model, so the sorting that follows does not change it.
    const int row = currentRow();
    // Moving shows in the catalogue's order.
    tvAnimals_->sortByColumn(AnimalModel::NumberColumn, Qt::AscendingOrder);
    // Without a current cell the column is -1, which becomes 0.
    const int column = std::max(0, tvAnimals_->currentIndex().column());
    // The moved animal stays current in the same column, so pressing the shortcut again moves it
    // on: from row 3, moving up leads to 2 and then to 1.
    if (model_->moveAnimal(row, row + by))
        tvAnimals_->setCurrentIndex(proxy_->mapFromSource(model_->index(row + by, column)));
}

void EditorWindow::renameCurrent() {
    const int row = currentRow();
    if (row < 0)
        return;
    // The name is edited whichever column was current, so the cell is moved there first.
    const QModelIndex index = proxy_->mapFromSource(model_->index(row, AnimalModel::NameColumn));
    tvAnimals_->setCurrentIndex(index);
    tvAnimals_->edit(index);
}

// Quit arrives here too, since its action calls close(). Ignoring the event keeps the window open.
void EditorWindow::closeEvent(QCloseEvent* event) {
    if (askToSave())
        event->accept();
    else
        event->ignore();
}

namespace {

// Keeps only local files, so web links in the drop are left out, and missing data gives an empty
// list. The format is not looked at here; what cannot be added is reported by addPhotos().
std::vector<fs::path> droppedPhotos(const QMimeData* data) {
    std::vector<fs::path> photos;
    if (!data || !data->hasUrls())
        return photos;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile())
            photos.push_back(PathFromUtf8(url.toLocalFile().toStdString()));
    return photos;
}

} // namespace

// Accepting the enter event is what lets the drop follow; a drag without local files is left
// unaccepted.
void EditorWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (!droppedPhotos(event->mimeData()).empty())
        event->acceptProposedAction();
}

void EditorWindow::dropEvent(QDropEvent* event) {
    // The paths are copied out of the event, since its data need not outlive the handler, and the
    // delayed call takes its own copy of them.
    const std::vector<fs::path> photos = droppedPhotos(event->mimeData());
    if (photos.empty())
        return;
    event->acceptProposedAction();
    // Not inside the drop: the drag's source waits for it to return.
    QTimer::singleShot(0, this, [this, photos] { addPhotos(photos); });
}

bool EditorWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == tvAnimals_->viewport()) {
        // Moves have to be accepted as well as the entry, or the table's own handling would decide
        // about them. An enter event derives from a move event, so one cast serves both.
        if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
            auto* drag = static_cast<QDragMoveEvent*>(event);
            if (!droppedPhotos(drag->mimeData()).empty()) {
                drag->acceptProposedAction();
                return true;
            }
        } else if (event->type() == QEvent::Drop) {
            // The drop is handed to the window's handler, and returning true keeps the table from
            // handling it too.
            dropEvent(static_cast<QDropEvent*>(event));
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}
