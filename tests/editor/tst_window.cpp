// The quiz editor's window: keyboard, screen reader names, dropping photos, closing, playing.

#include "animalmodel.h"
#include "editorwindow.h"
#include "picturefixtures.h"
#include "utf8path.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMimeData>
#include <QSortFilterProxyModel>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

namespace {

// Several tests compare the saved table with expected text byte for byte, so the header, the tabs
// and the final line break all count. Both animals are on all four levels and have empty short
// name and umlaut fields.
const QByteArray kTable = "Name\tKurzname\tLevel\tUmlaut\nWolf\t\t1234\t\nLuchs\t\t1234\t\n";

// A quiz of two animals with their pictures.
struct Quiz {
    // The pics folder is made before the two pictures are written into it.
    Quiz() {
        QDir(dir.path()).mkpath("pics");
        fixture::writeBytes(dir.filePath("animals.tsv"), kTable);
        fixture::writeJpeg(dir.filePath("pics/Wolf.jpg"), {200, 150});
        fixture::writeJpeg(dir.filePath("pics/Luchs.jpg"), {200, 150});
    }
    // Reads the file afresh at each call, so a test sees what was saved and not what the model
    // holds. A table that can't be opened gives an empty array, in which contains() finds nothing.
    QByteArray table() const {
        QFile in(dir.filePath("animals.tsv"));
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }
    // Deletes the folder when the Quiz goes out of scope. The tests declare their Quiz before the
    // window, so the folder outlives the window that has it open.
    QTemporaryDir dir;
};

// Takes a row and column of the animal model and gives the index the view works with. The view
// sits on the proxy, which may sort or filter, so an index of the model itself would be foreign to
// it.
QModelIndex cell(EditorWindow& window, int row, int column) {
    return window.proxy()->mapFromSource(window.model()->index(row, column));
}

// Asks the model directly, so the row is the animal's place in the table whatever the proxy shows.
QString name(EditorWindow& window, int row) {
    return window.model()->index(row, AnimalModel::NameColumn).data().toString();
}

// The line edit of a cell opened with Return, as a user opens it.
QLineEdit* editCell(EditorWindow& window, int row, int column) {
    QTableView* view = window.view();
    // The key must meet a focused view, because the editor is found afterwards as the widget that
    // has the focus. The window therefore has to be shown and exposed before this is called.
    view->setFocus();
    view->setCurrentIndex(cell(window, row, column));
    QTest::keyClick(view, Qt::Key_Return);
    // Null when Return opened no line edit, for instance on a column that is ticked instead.
    // Callers check the pointer before typing into it.
    return qobject_cast<QLineEdit*>(QApplication::focusWidget());
}

} // namespace

// Each test makes its own window, and its own quiz where it needs one. What they share is the
// static answer hook and the stored settings. A function ending in _data supplies the rows, and
// the test of the same name runs once per row.
class TestEditorWindow : public QObject {
    Q_OBJECT
private slots:
    // Sends the writable locations of QStandardPaths to test folders, before the first window is
    // made.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    // The hook is static and outlives its window, while the tests' lambdas refer to their local
    // variables. Qt Test calls this after every row, also after a failed one, so no hook reaches
    // the next test.
    void cleanup() { EditorWindow::setAnswerHook({}); }

    void everyActionInAMenuWithAShortcut();
    void everyControlNamed();
    void deleteWhileEditingEditsText();
    void returnEditsOrTicks();
    void typingFindsAnAnimal();
    void droppedPhotosAreAdded();
    void closingWithEditsAsks_data();
    void closingWithEditsAsks();
    void aCellBeingEditedIsAnEdit_data();
    void aCellBeingEditedIsAnEdit();
    void playSavesThenStartsTheGame_data();
    void playSavesThenStartsTheGame();
    void worksheetFromTheSavedQuiz_data();
    void worksheetFromTheSavedQuiz();
    void remembersRecentFolders();
};

void TestEditorWindow::everyActionInAMenuWithAShortcut() {
    EditorWindow window;
    QStringList keys;
    // A std::function, because the lambda calls itself for submenus and needs a named type to do
    // so.
    std::function<void(QMenu*)> walk = [&](QMenu* menu) {
        for (QAction* action : menu->actions()) {
            if (action->isSeparator())
                continue;
            if (action->menu()) {
                walk(action->menu());
                continue;
            }
            // The macro returns from the lambda only, so the walk goes on with the next top menu,
            // but the test already counts as failed.
            QVERIFY2(!action->shortcut().isEmpty(), qPrintable(action->text()));
            // An action may have several shortcuts. All of them go into the list, so that a clash
            // with a secondary one is found too.
            for (const QKeySequence& key : action->shortcuts())
                keys << key.toString(QKeySequence::PortableText);
        }
    };
    for (QAction* top : window.menuBar()->actions())
        walk(top->menu());
    // The portable text form is the same on every platform and in every language, so plain strings
    // can be looked up.
    for (const char* wanted : {"Ctrl+O", "Ctrl+S", "Ctrl+Z", "Ctrl+Shift+Z", "Del", "F1"})
        QVERIFY2(keys.contains(wanted), qPrintable(keys.join(' ')));
    // The set drops duplicates, so the sizes differ as soon as two actions share a key: Ctrl+S,
    // Ctrl+S, F1 would be 3 against 2. Qt treats a shared key as ambiguous and triggers neither
    // action.
    QCOMPARE(keys.size(), QSet<QString>(keys.begin(), keys.end()).size());
}

void TestEditorWindow::everyControlNamed() {
    Quiz quiz;
    EditorWindow window;
    window.show();
    QVERIFY(window.openFolder(quiz.dir.path()));
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    int controls = 0;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        // Counts what the Tab key can reach. StrongFocus contains the TabFocus bit and counts,
        // ClickFocus alone does not. Nothing is visible until the window has been shown.
        if (!widget->isVisible() || !(widget->focusPolicy() & Qt::TabFocus))
            continue;
        ++controls;
        QVERIFY2(!widget->accessibleName().isEmpty(), widget->metaObject()->className());
    }
    // The exact number also keeps the loop from passing because it found nothing. A new control
    // that takes Tab has to be counted here.
    QCOMPARE(controls, 3); // the find field, the table, the problems
    // Each cell says what it is, the boxes included.
    QCOMPARE(cell(window, 0, AnimalModel::Level2Column).data(Qt::AccessibleTextRole).toString(),
             QString("Level 2: yes"));
}

void TestEditorWindow::deleteWhileEditingEditsText() {
    Quiz quiz;
    EditorWindow window;
    window.show();
    QVERIFY(window.openFolder(quiz.dir.path()));
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTableView* view = window.view();
    QLineEdit* editor = editCell(window, 0, AnimalModel::NameColumn);
    QVERIFY(editor);
    // Setting the cursor also drops any selection, so Delete takes just the "W" and not the whole
    // name.
    editor->setCursorPosition(0);
    QTest::keyClick(editor, Qt::Key_Delete);
    QCOMPARE(editor->text(), QString("olf"));
    // Both animals are still there: the key went to the text and not to the action that removes an
    // animal.
    QCOMPARE(window.model()->rowCount(), 2);
    // Typed at the start of "olf", which makes "Grolf".
    QTest::keyClicks(editor, "Gr");
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_COMPARE(name(window, 0), QString("Grolf"));

    // Not editing, Delete removes the animal; Ctrl+Z brings it back.
    view->setFocus();
    view->setCurrentIndex(cell(window, 1, AnimalModel::NameColumn));
    QTest::keyClick(view, Qt::Key_Delete);
    QCOMPARE(window.model()->rowCount(), 1);
    // The undo stack now holds the renaming and, on top of it, the removal. This takes back the
    // removal alone, and Luchs returns to its old row.
    QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(window.model()->rowCount(), 2);
    QCOMPARE(name(window, 1), QString("Luchs"));
    QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(window.model()->rowCount(), 1);
    // Two steps back: first the repeated removal, then the renaming. That is the state that was
    // loaded, so the model no longer counts as modified.
    QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(name(window, 0), QString("Wolf"));
    QVERIFY(!window.model()->modified());
}

void TestEditorWindow::returnEditsOrTicks() {
    Quiz quiz;
    EditorWindow window;
    window.show();
    QVERIFY(window.openFolder(quiz.dir.path()));
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTableView* view = window.view();
    QLineEdit* editor = editCell(window, 1, AnimalModel::ShortNameColumn);
    QVERIFY(editor);
    QTest::keyClicks(editor, "Luxi");
    QTest::keyClick(editor, Qt::Key_Return);
    // The delegate commits after the editor has seen the key.
    QTRY_COMPARE(window.model()->index(1, AnimalModel::ShortShownColumn).data().toString(),
                 QString("Luxi"));

    view->setCurrentIndex(cell(window, 1, AnimalModel::Level3Column));
    // On a level column Return flips the tick at once and opens no editor: "1234" without the 3 is
    // "124".
    QTest::keyClick(view, Qt::Key_Return);
    QCOMPARE(window.model()->animals()[1].Levels.str(), std::string("124"));
    QVERIFY(window.save());
    // The file has both changes in the row of Luchs, while the row of Wolf is the same as before.
    QCOMPARE(quiz.table(), QByteArray("Name\tKurzname\tLevel\tUmlaut\nWolf\t\t1234\t\n"
                                      "Luchs\tLuxi\t124\t\n"));
}

void TestEditorWindow::typingFindsAnAnimal() {
    Quiz quiz;
    EditorWindow window;
    window.show();
    QVERIFY(window.openFolder(quiz.dir.path()));
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.view()->setFocus();
    // The search starts from a level column, yet it must look through the names. The current cell
    // showing "Luchs" afterwards proves that both the row and the column moved.
    window.view()->setCurrentIndex(cell(window, 0, AnimalModel::Level1Column));
    QTest::keyClicks(window.view(), "lu");
    QCOMPARE(window.view()->currentIndex().data().toString(), QString("Luchs"));
}

void TestEditorWindow::droppedPhotosAreAdded() {
    Quiz quiz;
    // The photo lies outside the quiz folder, as one from a camera would. The umlaut in its file
    // name has to survive as far as the animal's name.
    QTemporaryDir camera;
    QVERIFY(fixture::writeJpeg(camera.filePath("Braunbär.jpg"), {800, 600}));
    EditorWindow window;
    window.show();
    QVERIFY(window.openFolder(quiz.dir.path()));
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The events keep only a pointer to this data, so it has to live until both have been sent.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(camera.filePath("Braunbär.jpg"))});
    // In a scroll area such as the table, drag and drop events arrive at the viewport and not at
    // the view itself.
    QWidget* viewport = window.view()->viewport();
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &enter);
    // Qt delivers a drop only where the drag was accepted. Sending the events by hand skips that
    // rule, so it is checked here.
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &drop);
    QTRY_COMPARE(window.model()->rowCount(), 3);
    QCOMPARE(name(window, 2), QString("Braunbär"));
    QCOMPARE(window.view()->currentIndex().data().toString(), QString("Braunbär"));
}

void TestEditorWindow::closingWithEditsAsks_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("saved");
    // Only "cancel" keeps the window open, and only "save" may change the table on disk.
    QTest::newRow("save") << int(QMessageBox::Save) << true << true;
    QTest::newRow("discard") << int(QMessageBox::Discard) << true << false;
    QTest::newRow("cancel") << int(QMessageBox::Cancel) << false << false;
}

void TestEditorWindow::closingWithEditsAsks() {
    QFETCH(int, answer);
    QFETCH(bool, closed);
    QFETCH(bool, saved);
    Quiz quiz;
    EditorWindow window;
    window.show();
    QVERIFY(window.openFolder(quiz.dir.path()));
    // An empty return means that the model took the text. The edit makes the window ask when it is
    // closed.
    QVERIFY(window.model()->setText(0, QuizFiles::ShortNameField, "Isegrim").isEmpty());
    QStringList asked;
    EditorWindow::setAnswerHook([&](const QString& text) {
        asked << text;
        return QMessageBox::StandardButton(answer);
    });
    // close() returns false when the window refuses to close.
    QCOMPARE(window.close(), closed);
    QCOMPARE(asked.size(), 1);
    QCOMPARE(quiz.table().contains("Isegrim"), saved);
}

void TestEditorWindow::aCellBeingEditedIsAnEdit_data() {
    QTest::addColumn<QString>("action");
    QTest::newRow("close asks, then saves it") << "close";
    QTest::newRow("play saves it") << "play";
}

// The text typed into a cell that is still open counts as an edit.
void TestEditorWindow::aCellBeingEditedIsAnEdit() {
    QFETCH(QString, action);
    Quiz quiz;
    EditorWindow window;
    window.show();
    QVERIFY(window.openFolder(quiz.dir.path()));
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QLineEdit* editor = editCell(window, 1, AnimalModel::ShortNameColumn);
    QVERIFY(editor);
    // Return is not pressed, so "Luxi" exists only in the open editor and the model has not
    // received it yet.
    QTest::keyClicks(editor, "Luxi");
    QStringList asked;
    EditorWindow::setAnswerHook([&](const QString& text) {
        asked << text;
        return QMessageBox::Save;
    });
    // Claims success without starting a program.
    window.setLauncher([](const QString&, const QStringList&) { return true; });
    if (action == "close") {
        QVERIFY(window.close());
        // The question proves that the open cell was noticed before the window decided whether
        // anything needed saving.
        QCOMPARE(asked.size(), 1);
    } else {
        window.play();
    }
    QCOMPARE(quiz.table(), QByteArray("Name\tKurzname\tLevel\tUmlaut\nWolf\t\t1234\t\n"
                                      "Luchs\tLuxi\t1234\t\n"));
}

void TestEditorWindow::playSavesThenStartsTheGame_data() {
    QTest::addColumn<bool>("missingPicture");
    QTest::addColumn<int>("answer"); // to "problems remain"
    QTest::addColumn<bool>("started");
    // The answer is No although the game must start: a question asked without need would stop it
    // and show up as a failure.
    QTest::newRow("no problems") << false << int(QMessageBox::No) << true;
    QTest::newRow("problems, play anyway") << true << int(QMessageBox::Yes) << true;
    QTest::newRow("problems, not now") << true << int(QMessageBox::No) << false;
}

void TestEditorWindow::playSavesThenStartsTheGame() {
    QFETCH(bool, missingPicture);
    QFETCH(int, answer);
    QFETCH(bool, started);
    Quiz quiz;
    if (missingPicture)
        QVERIFY(QFile::remove(quiz.dir.filePath("pics/Luchs.jpg")));
    EditorWindow window;
    QVERIFY(window.openFolder(quiz.dir.path()));
    // An unsaved edit, so that the table can show whether play() saved.
    QVERIFY(window.model()->setText(1, QuizFiles::ShortNameField, "Luxi").isEmpty());
    QStringList asked;
    EditorWindow::setAnswerHook([&](const QString& text) {
        asked << text;
        return QMessageBox::StandardButton(answer);
    });
    // The game beside the editor: here, beside the test.
    const QString game = EditorWindow::gameProgram();
    // Remembers whether the file is the test's own. A game that was already there is neither
    // overwritten nor removed.
    const bool made = !QFile::exists(game);
    if (made) {
        QFile file(game);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QString program;
    QStringList arguments;
    // Notes the call instead of starting anything, so the empty file made above is never run.
    window.setLauncher([&](const QString& p, const QStringList& a) {
        program = p;
        arguments = a;
        return true;
    });
    window.play();
    // Removed before the checks, because a failed check leaves the function at once and the file
    // would stay behind.
    if (made)
        QFile::remove(game);
    QVERIFY(quiz.table().contains("Luxi")); // saved first in every case
    QCOMPARE(asked.size(), missingPicture ? 1 : 0);
    // The program stays empty when the launcher was not called.
    QCOMPARE(!program.isEmpty(), started);
    if (started) {
        QCOMPARE(program, QDir(QCoreApplication::applicationDirPath()).filePath("morvaskel"));
        QCOMPARE(arguments, QStringList{quiz.dir.path()});
    }
}

void TestEditorWindow::worksheetFromTheSavedQuiz_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("refusal"); // a word of the message, empty when written

    QTest::newRow("new sheet") << "arbeitsblatt.pdf" << 2 << "";
    QTest::newRow("over the table") << "animals.tsv" << 2 << "not a PDF";
    QTest::newRow("level without animals") << "arbeitsblatt.pdf" << 3 << "no animals";
}

void TestEditorWindow::worksheetFromTheSavedQuiz() {
    QFETCH(QString, file);
    QFETCH(int, level);
    QFETCH(QString, refusal);
    Quiz quiz;
    EditorWindow window;
    QVERIFY(window.openFolder(quiz.dir.path()));
    // Taking level 3 from both animals turns "1234" into "124". That leaves unsaved edits to be
    // saved first, and a level without animals for the third row.
    window.model()->setLevel(0, 3, false);
    window.model()->setLevel(1, 3, false);
    QStringList asked;
    EditorWindow::setAnswerHook([&](const QString& text) {
        asked << text;
        return QMessageBox::Ok;
    });
    int offered = 0;
    QString offeredFile;
    // The references work both ways: on entry they hold what the window suggests, on return what
    // the user chose. True stands for a confirmed dialog.
    window.setSheetChooser([&](int& chosenLevel, QString& chosenFile) {
        offered = chosenLevel;
        offeredFile = chosenFile;
        chosenLevel = level;
        chosenFile = quiz.dir.filePath(file);
        return true;
    });
    QString opened;
    window.setOpener([&](const QString& pdf) {
        opened = pdf;
        return true;
    });
    window.findChild<QAction*>("mFileWorksheet")->trigger();
    QCOMPARE(offered, 2);
    QCOMPARE(offeredFile, quiz.dir.filePath("arbeitsblatt.pdf"));
    QVERIFY(!window.model()->modified()); // saved first: the sheet is made from the files
    QFile sheet(quiz.dir.filePath(file));
    if (refusal.isEmpty()) {
        QVERIFY2(asked.isEmpty(), qPrintable(asked.join('\n')));
        QCOMPARE(opened, quiz.dir.filePath(file));
        QVERIFY(sheet.open(QIODevice::ReadOnly));
        // Every PDF file begins with these five characters.
        QCOMPARE(sheet.read(5), QByteArray("%PDF-"));
        return;
    }
    QCOMPARE(asked.size(), 1);
    QVERIFY2(asked.front().contains(refusal), qPrintable(asked.front()));
    QVERIFY(opened.isEmpty());
    // What was there stays: the saved table, or nothing.
    const QByteArray kept = sheet.open(QIODevice::ReadOnly) ? sheet.readAll() : QByteArray();
    QCOMPARE(kept, file == "animals.tsv"
                       ? QByteArray("Name\tKurzname\tLevel\tUmlaut\nWolf\t\t124\t\n"
                                    "Luchs\t\t124\t\n")
                       : QByteArray());
}

void TestEditorWindow::remembersRecentFolders() {
    Quiz first;
    Quiz second;
    {
        // This window is gone before the next one is made, so the list has to come from what was
        // stored.
        EditorWindow window;
        QVERIFY(window.openFolder(first.dir.path()));
        QVERIFY(window.openFolder(second.dir.path()));
    }
    EditorWindow window;
    QMenu* recent = window.findChild<QMenu*>("mFileRecent");
    QVERIFY(recent);
    // Not exactly two, since folders opened by other tests may be in the list as well.
    QVERIFY(recent->actions().size() >= 2);
    // The newest folder comes first. Only the end is compared, so the entry may have something in
    // front of the path.
    QVERIFY(recent->actions()[0]->text().endsWith(second.dir.path()));
    QVERIFY(recent->actions()[1]->text().endsWith(first.dir.path()));
    recent->actions()[1]->trigger();
    QCOMPARE(window.model()->folder(), PathFromUtf8(first.dir.path().toStdString()));
}

// Makes a QApplication, which widgets need, and then runs the test slots.
QTEST_MAIN(TestEditorWindow)
#include "tst_window.moc"
