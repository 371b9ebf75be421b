// The quiz editor's window: a view of AnimalModel with the problems of the quiz below it.
#pragma once

#include <QMainWindow>
#include <QMessageBox>

#include <filesystem>
#include <functional>
#include <vector>

class AnimalModel;
class QAction;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QSortFilterProxyModel;
class QTableView;
class QTimer;

class EditorWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit EditorWindow(QWidget* parent = nullptr);
    ~EditorWindow() override;

    // Every box the editor shows goes through here; a test answers them with setAnswerHook.
    QMessageBox::StandardButton ask(QMessageBox::Icon icon, const QString& text,
                                    QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                    QMessageBox::StandardButton preferred = QMessageBox::Ok);
    using AnswerHook = std::function<QMessageBox::StandardButton(const QString& text)>;
    static void setAnswerHook(AnswerHook hook);

    // Starting the game; a test puts its own in.
    using Launcher = std::function<bool(const QString& program, const QStringList& arguments)>;
    void setLauncher(Launcher launcher) { launcher_ = std::move(launcher); }
    // Asking for the worksheet's level and file, and opening it; a test puts its own in.
    using SheetChooser = std::function<bool(int& level, QString& file)>;
    void setSheetChooser(SheetChooser chooser) { sheetChooser_ = std::move(chooser); }
    using Opener = std::function<bool(const QString& file)>;
    void setOpener(Opener opener) { opener_ = std::move(opener); }

    // Opens a quiz folder, asking first about unsaved edits. False when it stayed closed.
    bool openFolder(const QString& folder);
    void addPhotos(const std::vector<std::filesystem::path>& photos);
    bool save();
    void play();
    void printWorksheet();
    // Looks at the problems now rather than after the next pause.
    void refreshProblems();

    AnimalModel* model() const { return model_; }
    QTableView* view() const { return tvAnimals_; }
    QSortFilterProxyModel* proxy() const { return proxy_; }
    QListWidget* problemList() const { return lwProblems_; }
    // The game beside this program.
    static QString gameProgram();

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void makeActions();
    void makeMenus();
    void updateTitle();
    void updateActions();
    void rememberFolder(const QString& folder);
    void fillRecentMenu();
    void commitEditedCell();
    bool askToSave();
    void chooseFolder();
    void choosePhotos();
    void removeSelected();
    void moveCurrent(int by);
    void renameCurrent();
    void showProblemRow(int row);
    std::vector<int> selectedRows() const;
    int currentRow() const;
    void offerLoosePhotos();

    AnimalModel* model_;
    QSortFilterProxyModel* proxy_;
    QTableView* tvAnimals_;
    QLineEdit* edFind_;
    QLabel* stProblems_;
    QListWidget* lwProblems_;
    QTimer* checkTimer_;
    QMenu* mRecent_ = nullptr;
    QAction* aOpen_ = nullptr;
    QAction* aAddPhotos_ = nullptr;
    QAction* aSave_ = nullptr;
    QAction* aPlay_ = nullptr;
    QAction* aWorksheet_ = nullptr;
    QAction* aQuit_ = nullptr;
    QAction* aUndo_ = nullptr;
    QAction* aRedo_ = nullptr;
    QAction* aRename_ = nullptr;
    QAction* aRemove_ = nullptr;
    QAction* aMoveUp_ = nullptr;
    QAction* aMoveDown_ = nullptr;
    QAction* aFind_ = nullptr;
    QAction* aHelp_ = nullptr;
    QAction* aAbout_ = nullptr;
    Launcher launcher_;
    SheetChooser sheetChooser_;
    Opener opener_;
    int errorCount_ = 0;
};
