// The quiz editor's model: opening, editing, photos, renames, removals, undo, saving, problems.

#include "animalmodel.h"
#include "catalogue.h"
#include "picturefixtures.h"
#include "quizfiles.h"
#include "replacingfile.h"
#include "utf8path.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QSortFilterProxyModel>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#ifdef Q_OS_UNIX
#include <sys/resource.h>

#include <csignal>
#endif

namespace fs = std::filesystem;

namespace {

// Drives AnimalModel the way the editor does, on real quiz folders in temporary directories, and
// checks both what the model shows and what lies on disk. A test typically builds a Quiz, opens
// its folder, edits through setData or the model's own methods, saves, and compares the table, the
// catalogue, pics/ and originals/. Edits live in the model and on its undo stack until save, so
// several tests look at the folder before and after that call. Failing saves are provoked by a
// fault hook, by a file size limit or by a link in the folder, and must leave the quiz as it was.
const QByteArray kHeader = "Name\tKurzname\tLevel\tUmlaut\n";

fs::path path(const QString& name) {
    return PathFromUtf8(name.toStdString());
}

QByteArray readAll(const QString& file) {
    // A missing file and an empty one both give an empty array; tests that care about the
    // difference ask Quiz::exists.
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

// The picture with an EXIF orientation of 6 (turn 90° clockwise to show), as a phone held
// upright stores it.
QByteArray withOrientation(QByteArray jpeg) {
    // The length is given because the data holds zero bytes, at which a constructor without it
    // would stop. The literal is broken before Exif because E is a hex digit and would otherwise
    // be read as part of the escape \x22.
    const QByteArray app1("\xFF\xE1\x00\x22"
                          "Exif\x00\x00"
                          "MM\x00\x2A\x00\x00\x00\x08"
                          "\x00\x01"
                          "\x01\x12\x00\x03\x00\x00\x00\x01\x00\x06\x00\x00"
                          "\x00\x00\x00\x00",
                          36);
    // A JPEG begins with a two-byte start marker, and the segment has to follow directly after it,
    // hence offset 2.
    jpeg.insert(2, app1);
    return jpeg;
}

// A quiz folder made from a table, with a small picture for each name given.
class Quiz {
public:
    // A null array and an empty one differ here: the default null writes no animals.tsv at all,
    // while an empty but non-null one would write a table with only the header. pics/ is made in
    // either case, since writing the pictures needs it.
    explicit Quiz(const QByteArray& rows = {}, const QStringList& pictures = {}) {
        QDir(dir.path()).mkpath(QStringLiteral("pics"));
        if (!rows.isNull())
            fixture::writeBytes(file("animals.tsv"), kHeader + rows);
        for (const QString& picture : pictures)
            fixture::writeJpeg(file(QStringLiteral("pics/") + picture), {200, 150});
    }
    QString file(const QString& name) const { return dir.filePath(name); }
    fs::path folder() const { return path(dir.path()); }
    bool exists(const QString& name) const { return QFile::exists(file(name)); }
    QByteArray table() const { return readAll(file("animals.tsv")); }
    QByteArray catalogue() const { return readAll(file("morvaskel.dat")); }
    // Hidden files are listed too, so a temporary file left under a dotted name makes a comparison
    // fail. The list is sorted by name, and a folder that does not exist gives an empty list, just
    // like an empty one.
    QStringList files(const QString& sub) const {
        return QDir(file(sub)).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
    // Though declared last, it is ready before the constructor body uses it. The folder is deleted
    // together with the Quiz, so the tests declare the Quiz before the model that works on it.
    QTemporaryDir dir;
};

QString text(const AnimalModel& model, int row, int column) {
    return model.data(model.index(row, column), Qt::DisplayRole).toString();
}

// Levels count from 1 and their columns lie side by side, so level 3 is found at Level1Column + 2.
bool onLevel(const AnimalModel& model, int row, int level) {
    return model.data(model.index(row, AnimalModel::Level1Column + level - 1), Qt::CheckStateRole)
               .toInt() == Qt::Checked;
}

QStringList names(const AnimalModel& model) {
    QStringList names;
    for (int row = 0; row < model.rowCount(); ++row)
        names << text(model, row, AnimalModel::NameColumn);
    return names;
}

} // namespace

// Qt Test runs a slot once for each row that the function of the same name ending in _data
// provides. A failed QVERIFY or QCOMPARE leaves the slot at once, so anything that outlives a slot
// has to be reset elsewhere or before the next check.
class TestEditorModel : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function and each data row. The commit fault is not part
    // of a model, so one left behind by a test that stopped early would otherwise make the next
    // saves fail.
    void init() { QuizFiles::setCommitFaultForTesting({}); }

    void opensFolders_data();
    void opensFolders();
    void editsFieldsAsTheTableAllows_data();
    void editsFieldsAsTheTableAllows();
    void keepsAnUnknownUmlautValue();
    void levelsAreCheckBoxes();
    void addsPhotosFitted_data();
    void addsPhotosFitted();
    void addedNameClashGetsAFreeName();
    void refusedPhotosAreNamed_data();
    void refusedPhotosAreNamed();
    void photoFromPicsGoesToOriginals();
    void renameAndRemoveReachTheFilesOnlyAtSave();
    void removedPicturesStayInTheQuizOwnFolder();
    void swappedNamesKeepTheirPictures();
    void undoAfterSaveIsSavedBack();
    void undoRedoEveryEdit();
    void failedSaveChangesNothing_data();
    void failedSaveChangesNothing();
#ifdef Q_OS_UNIX
    void fullDiskChangesNothing_data();
    void fullDiskChangesNothing();
    void fullDiskWhileCheckingNamesTheFile();
#endif
    void sortingTheViewKeepsTheOrder();
    void moveChangesTheSavedOrder();
    void problemsPointAtTheirRows_data();
    void problemsPointAtTheirRows();
};

void TestEditorModel::opensFolders_data() {
    QTest::addColumn<QByteArray>("table"); // null: none
    QTest::addColumn<bool>("catalogue");   // a catalogue of one "Luchs" beside it
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QString>("error"); // a word of the message when it cannot be opened

    QTest::newRow("table") << QByteArray("Rotfuchs\tFuchs\t12\t\nWolf\t\t1234\t\n") << false
                           << QStringList{"Rotfuchs", "Wolf"} << QString();
    // The table is the quiz's source, even beside a catalogue.
    QTest::newRow("table beside a catalogue")
        << QByteArray("Wolf\t\t1234\t\n") << true << QStringList{"Wolf"} << QString();
    QTest::newRow("catalogue only") << QByteArray() << true << QStringList{"Luchs"} << QString();
    // Neither table nor catalogue is no error: the folder opens as a quiz without animals.
    QTest::newRow("new quiz") << QByteArray() << false << QStringList{} << QString();
    QTest::newRow("table with a problem")
        << QByteArray("Wolf\t\t1239\t\n") << false << QStringList{} << QString("animals.tsv:2");
}

void TestEditorModel::opensFolders() {
    QFETCH(QByteArray, table);
    QFETCH(bool, catalogue);
    QFETCH(QStringList, expected);
    QFETCH(QString, error);
    // The rows without a table carry a null array, for which Quiz writes no animals.tsv; that is
    // what makes "catalogue only" and "new quiz" differ from an empty table.
    Quiz quiz(table);
    if (catalogue)
        WriteAnimals({MakeAnimal("Luchs", kNoShortName, "34", "")},
                     quiz.folder() / kCatalogueFileName);
    // Taken before opening, to show that a table which cannot be read is not rewritten.
    const QByteArray before = quiz.table();

    AnimalModel model;
    const QString message = model.open(quiz.folder());
    if (!error.isEmpty()) {
        QVERIFY2(message.contains(error), qPrintable(message));
        // After a failed open the model holds no quiz, not a half-read one.
        QVERIFY(!model.isOpen());
        QCOMPARE(quiz.table(), before);
        return;
    }
    QVERIFY2(message.isEmpty(), qPrintable(message));
    QCOMPARE(names(model), expected);
    // Reading from a catalogue without a table does not count as a change either.
    QVERIFY(!model.modified());
}

void TestEditorModel::editsFieldsAsTheTableAllows_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<QString>("full");       // as the game shows the name
    QTest::addColumn<QString>("shortShown"); // with short names

    const int name = AnimalModel::NameColumn;
    const int shortName = AnimalModel::ShortNameColumn;
    const int umlaut = AnimalModel::UmlautColumn;
    QTest::newRow("short name") << shortName << "Petz" << true << "Braunbaer"
                                << "Petz";
    QTest::newRow("short name emptied: the full name") << shortName << "" << true << "Braunbaer"
                                                       << "Braunbaer";
    // Rule u shows the ae of Braunbaer as ä, giving Braunbär. The short name is already stored
    // with its ä and stays as it is.
    QTest::newRow("umlaut rule u") << umlaut << "u" << true << "Braunbär"
                                   << "Bär";
    QTest::newRow("rename with umlaut and space")
        << name << "Europäischer Bär" << true << "Europäischer Bär"
        << "Bär";
    // The limit of 30 counts bytes, not letters; 31 plain letters are one byte too many.
    QTest::newRow("name of 31 bytes") << name << QString(31, 'a') << false << "Braunbaer"
                                      << "Bär";
    QTest::newRow("name with a slash") << name << "Bär/Wolf" << false << "Braunbaer"
                                       << "Bär";
    QTest::newRow("name with a tab") << name << "Bär\tWolf" << false << "Braunbaer"
                                     << "Bär";
    QTest::newRow("empty name") << name << "" << false << "Braunbaer"
                                << "Bär";
    QTest::newRow("unknown umlaut rule") << umlaut << "x" << false << "Braunbaer"
                                         << "Bär";
    // Wolf is the second row of the table this test opens; two animals may not share a name.
    QTest::newRow("name of another animal") << name << "Wolf" << false << "Braunbaer"
                                            << "Bär";
}

void TestEditorModel::editsFieldsAsTheTableAllows() {
    QFETCH(int, column);
    QFETCH(QString, value);
    QFETCH(bool, taken);
    QFETCH(QString, full);
    QFETCH(QString, shortShown);
    Quiz quiz("Braunbaer\tBär\t1234\t\nWolf\t\t1234\t\n", {"Braunbaer.jpg", "Wolf.jpg"});
    AnimalModel model;
    QVERIFY(model.open(quiz.folder()).isEmpty());
    QString refused;
    // Model and test live in one thread, so the lambda runs inside setData and refused is filled
    // by the time that call returns.
    connect(&model, &AnimalModel::editRefused, this, [&](const QString& why) { refused = why; });

    // Three signs have to agree: the return value, the silence of editRefused and the modified
    // state. A refused value must give a reason and must not count as an edit.
    QCOMPARE(model.setData(model.index(0, column), value, Qt::EditRole), taken);
    QCOMPARE(refused.isEmpty(), taken);
    QCOMPARE(model.modified(), taken);
    // For a refused value the expected names are those from before the edit, so a half-applied
    // change would be noticed.
    QCOMPARE(text(model, 0, AnimalModel::FullShownColumn), full);
    QCOMPARE(text(model, 0, AnimalModel::ShortShownColumn), shortShown);
}

void TestEditorModel::keepsAnUnknownUmlautValue() {
    // A catalogue may hold what the table cannot: it stays, and saving says why it cannot.
    Quiz quiz;
    // The catalogue record takes any letter here, while an edit to the rule x is refused, as the
    // test above shows. Such a value can therefore only come in by opening a catalogue.
    WriteAnimals({MakeAnimal("Baer", kNoShortName, "1234", "x")},
                 quiz.folder() / kCatalogueFileName);
    const QByteArray catalogue = quiz.catalogue();
    AnimalModel model;
    QVERIFY(model.open(quiz.folder()).isEmpty());
    QCOMPARE(text(model, 0, AnimalModel::UmlautColumn), QString("x"));
    QCOMPARE(text(model, 0, AnimalModel::FullShownColumn), QString("Baer"));
    // Editing another field of the same animal must not reset the rule nobody touched.
    QVERIFY(model.setData(model.index(0, AnimalModel::ShortNameColumn), "Bär", Qt::EditRole));
    QCOMPARE(text(model, 0, AnimalModel::UmlautColumn), QString("x"));
    QCOMPARE(model.animals().front().Umlaut.str(), std::string("x"));
    const QString error = model.save();
    QVERIFY2(error.contains("Umlaut"), qPrintable(error));
    // A refused save leaves the catalogue byte for byte as it was and does not start a table
    // beside it.
    QCOMPARE(quiz.catalogue(), catalogue);
    QVERIFY(!quiz.exists("animals.tsv"));
    bool pointed = false;
    // It is enough that one problem on row 0 names Umlaut; others, such as the missing picture,
    // may be reported as well.
    for (const QuizFiles::Problem& problem : model.problems())
        pointed |= problem.row == 0 && problem.text.contains("Umlaut");
    QVERIFY(pointed);
}

void TestEditorModel::levelsAreCheckBoxes() {
    Quiz quiz("Wolf\t\t24\t\n", {"Wolf.jpg"});
    AnimalModel model;
    QVERIFY(model.open(quiz.folder()).isEmpty());
    QVERIFY(model.flags(model.index(0, AnimalModel::Level1Column)) & Qt::ItemIsUserCheckable);
    QCOMPARE(QList<bool>({onLevel(model, 0, 1), onLevel(model, 0, 2), onLevel(model, 0, 3),
                          onLevel(model, 0, 4)}),
             QList<bool>({false, true, false, true}));
    // The levels start as 24. Ticking level 1 gives 124 and unticking level 4 gives 12, so the
    // digits stay in ascending order whatever the order of the clicks.
    model.setData(model.index(0, AnimalModel::Level1Column), Qt::Checked, Qt::CheckStateRole);
    model.setData(model.index(0, AnimalModel::Level4Column), Qt::Unchecked, Qt::CheckStateRole);
    QCOMPARE(model.animals().front().Levels.str(), std::string("12"));
    // Each click is an undo step of its own: this brings back level 4 but keeps level 1, and 124
    // is what gets saved.
    model.undoStack()->undo();
    QCOMPARE(model.animals().front().Levels.str(), std::string("124"));
    QCOMPARE(model.save(), QString());
    QCOMPARE(quiz.table(), kHeader + "Wolf\t\t124\t\n");
}

void TestEditorModel::addsPhotosFitted_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size"); // of the picture written

    // 1600 by 1200 is scaled by a quarter, so the longer side becomes 400 and the proportions
    // stay.
    QTest::newRow("large JPEG") << "Rotfuchs.jpg"
                                << fixture::jpegBytes(fixture::picture({1600, 1200}, Qt::darkRed))
                                << "Rotfuchs" << QSize(400, 300);
    // The stored 1200 by 900 is shown upright as 900 by 1200, and a third of that is 300 by 400.
    // Fitting without turning would give 400 by 300.
    QTest::newRow("on its side by EXIF")
        << "IMG 0042.JPG"
        << withOrientation(fixture::jpegBytes(fixture::picture({1200, 900}, Qt::darkBlue)))
        << "IMG 0042" << QSize(300, 400);
    QImage transparent(800, 800, QImage::Format_ARGB32);
    transparent.fill(Qt::transparent);
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        transparent.save(&buffer, "PNG");
    }
    QTest::newRow("PNG with transparency, umlauts and spaces")
        << "Weißer Hai.png" << png << "Weißer Hai" << QSize(400, 400);
    // Both sides are already below 400, so 120 by 90 is kept.
    QTest::newRow("small PNG, not scaled up") << "Luchs.png" << [] {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        fixture::picture({120, 90}, Qt::darkGreen).save(&buffer, "PNG");
        return bytes;
    }() << "Luchs" << QSize(120, 90);
}

void TestEditorModel::addsPhotosFitted() {
    QFETCH(QString, file);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, name);
    QFETCH(QSize, size);
    Quiz quiz;
    // The photos come from a folder outside the quiz, so the test can tell copying from moving.
    QTemporaryDir camera;
    const QString photo = camera.filePath(file);
    QVERIFY(fixture::writeBytes(photo, bytes));

    AnimalModel model;
    QVERIFY(model.open(quiz.folder()).isEmpty());
    const AnimalModel::AddResult result = model.addPhotos({path(photo)});
    QVERIFY2(result.problems.isEmpty(), qPrintable(result.problems.join('\n')));
    QCOMPARE(result.added, 1);
    QCOMPARE(names(model), QStringList{name});
    // The picture is already there for display although no file has been written yet.
    QVERIFY(!model.data(model.index(0, AnimalModel::PictureColumn), Qt::DecorationRole)
                 .value<QImage>()
                 .isNull());
    // A new photo starts on all four levels, which is the 1234 in the saved table.
    for (int level = 1; level <= 4; ++level)
        QVERIFY(onLevel(model, 0, level));
    // Nothing reaches the folder before saving.
    QVERIFY(quiz.files("pics").isEmpty());
    QVERIFY(!quiz.exists("originals"));

    QCOMPARE(model.save(), QString());
    // Spaces become underscores only in the picture's file name: IMG 0042 is saved as
    // pics/IMG_0042.jpg, while the table keeps the space and originals/ keeps the photo's own
    // name. The copy is needed because replace changes the string it is called on.
    const QString picture =
        QStringLiteral("pics/") + QString(name).replace(' ', '_') + QStringLiteral(".jpg");
    // QImageReader does not apply an EXIF orientation unless told to, so the size below is that of
    // the stored pixels. The photo on its side passes only if its pixels were really turned.
    QImageReader reader(quiz.file(picture));
    const QImage written = reader.read();
    QCOMPARE(written.size(), size);
    // JPEG has no transparency, so the clear areas must be filled with white instead of turning
    // black. The point is the middle of the 400 by 400 picture.
    if (name == "Weißer Hai")
        QCOMPARE(written.pixelColor(200, 200), QColor(Qt::white));
    // The photo is copied, never moved.
    QCOMPARE(readAll(photo), bytes);
    QCOMPARE(readAll(quiz.file(QStringLiteral("originals/") + file)), bytes);
    QCOMPARE(quiz.table(), kHeader + name.toUtf8() + "\t\t1234\t\n");
}

void TestEditorModel::addedNameClashGetsAFreeName() {
    Quiz quiz("Wolf\t\t1234\t\n", {"Wolf.jpg", "Wolf_2.jpg"});
    QTemporaryDir camera;
    QVERIFY(fixture::writeJpeg(camera.filePath("Wolf.jpg"), {640, 480}));
    // A second folder is needed to have two photos with the same file name.
    QDir(camera.path()).mkpath("more");
    QVERIFY(fixture::writeJpeg(camera.filePath("more/Wolf.jpg"), {640, 480}));
    AnimalModel model;
    QVERIFY(model.open(quiz.folder()).isEmpty());
    const AnimalModel::AddResult result = model.addPhotos(
        {path(camera.filePath("Wolf.jpg")), path(camera.filePath("more/Wolf.jpg"))});
    // pics/Wolf_2.jpg lies there unused, so it is taken too.
    QCOMPARE(names(model), QStringList({"Wolf", "Wolf 3", "Wolf 4"}));
    // Both photos had to give up the name Wolf, and the user is told about each of them.
    QCOMPARE(result.renamed.size(), 2);
    QVERIFY2(result.renamed.front().contains("Wolf 3"), qPrintable(result.renamed.front()));
    QCOMPARE(model.save(), QString());
    QVERIFY(quiz.exists("pics/Wolf_3.jpg") && quiz.exists("pics/Wolf_4.jpg"));
    QVERIFY(quiz.exists("pics/Wolf_2.jpg"));
    // Two photos of one file name: the second original gets a free name.
    QCOMPARE(quiz.files("originals"), QStringList({"Wolf (2).jpg", "Wolf.jpg"}));
}

void TestEditorModel::refusedPhotosAreNamed_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("words");

    QTest::newRow("no reader for it") << "Wolf.xcf" << QByteArray("gimp xcf file") << "no reader";
    QTest::newRow("not a HEIC") << "Wolf.heic" << QByteArray("....ftypheic") << "HEIC";
    QTest::newRow("cut short") << "Wolf.jpg" << fixture::truncatedJpeg() << "cut short";
    // The picture itself is fine; only the name is refused. It has 32 characters, but with two
    // bytes for each ä it takes 34 bytes.
    QTest::newRow("name too long")
        << "Europäischer Braunbär mit Jungen.jpg"
        << fixture::jpegBytes(fixture::picture({50, 50}, Qt::gray)) << "more than the 30";
}

void TestEditorModel::refusedPhotosAreNamed() {
    QFETCH(QString, file);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, words);
    Quiz quiz;
    QTemporaryDir camera;
    QVERIFY(fixture::writeBytes(camera.filePath(file), bytes));
    // A good photo goes in after the bad one, to show that one refusal does not stop the rest of
    // the batch.
    QVERIFY(fixture::writeJpeg(camera.filePath("Luchs.jpg"), {50, 50}));
    AnimalModel model;
    QVERIFY(model.open(quiz.folder()).isEmpty());
    const AnimalModel::AddResult result =
        model.addPhotos({path(camera.filePath(file)), path(camera.filePath("Luchs.jpg"))});
    QCOMPARE(result.added, 1);
    QCOMPARE(names(model), QStringList{"Luchs"});
    QCOMPARE(result.problems.size(), 1);
    // The message has to give the reason and the file, since several photos may be added at once.
    QVERIFY2(result.problems.front().contains(words), qPrintable(result.problems.front()));
    QVERIFY2(result.problems.front().contains(file), qPrintable(result.problems.front()));
    QCOMPARE(readAll(camera.filePath(file)), bytes);
}

void TestEditorModel::photoFromPicsGoesToOriginals() {
    // A folder of photos in pics/ and no table yet: the photos become the quiz, as fit does it.
    Quiz quiz;
    const QByteArray big = fixture::jpegBytes(fixture::picture({1600, 1200}, Qt::darkRed));
    QVERIFY(fixture::writeBytes(quiz.file("pics/Rotfuchs.JPG"), big));
    AnimalModel model;
    QVERIFY(model.open(quiz.folder()).isEmpty());
    // The photo's own file in pics/ does not count as a clash, so the animal gets the plain name.
    // In the test above, a different picture lying in pics/ did block its name.
    QCOMPARE(model.addPhotos({quiz.folder() / "pics" / "Rotfuchs.JPG"}).renamed, QStringList());
    QCOMPARE(names(model), QStringList{"Rotfuchs"});
    QCOMPARE(model.save(), QString());
    // The fitted picture takes the place of the big one, which moves to originals/ with its old
    // name and bytes. A photo from outside the quiz would have stayed where it was as well.
    QCOMPARE(quiz.files("pics"), QStringList{"Rotfuchs.jpg"});
    QCOMPARE(quiz.files("originals"), QStringList{"Rotfuchs.JPG"});
    QCOMPARE(readAll(quiz.file("originals/Rotfuchs.JPG")), big);
}

void TestEditorModel::renameAndRemoveReachTheFilesOnlyAtSave() {
    Quiz quiz("Rotfuchs\t\t1234\t\nWolf\t\t1234\t\nLuchs\t\t1234\t\n",
              {"Rotfuchs.jpg", "Wolf.jpg", "Luchs.jpg"});
    QVERIFY(QDir(quiz.dir.path()).mkpath("originals"));
    // This occupies the name the removed wolf's picture would get in originals/, so that save has
    // to find a free one.
    QVERIFY(fixture::writeJpeg(quiz.file("originals/Wolf.jpg"), {10, 10}));
    const QByteArray fox = readAll(quiz.file("pics/Rotfuchs.jpg"));
    AnimalModel model;
    QVERIFY(model.open(quiz.folder()).isEmpty());
    QVERIFY(model.setText(0, QuizFiles::NameField, "Roter Fuchs").isEmpty());
    // Rows are counted as they stand at the time of the call: row 1 is Wolf, and afterwards Luchs
    // moves up from row 2 to row 1.
    model.removeAnimals({1});
    QCOMPARE(names(model), QStringList({"Roter Fuchs", "Luchs"}));
    // Neither the rename nor the removal has touched a file so far.
    QCOMPARE(quiz.files("pics"), QStringList({"Luchs.jpg", "Rotfuchs.jpg", "Wolf.jpg"}));

    QCOMPARE(model.save(), QString());
    QCOMPARE(quiz.files("pics"), QStringList({"Luchs.jpg", "Roter_Fuchs.jpg"}));
    // The same bytes under the new name: the picture is renamed, not compressed a second time.
    QCOMPARE(readAll(quiz.file("pics/Roter_Fuchs.jpg")), fox);
    // Nothing is deleted: the removed animal's picture is kept under a free name.
    QCOMPARE(quiz.files("originals"), QStringList({"Wolf (2).jpg", "Wolf.jpg"}));
    QCOMPARE(quiz.table(), kHeader + "Roter Fuchs\t\t1234\t\nLuchs\t\t1234\t\n");
    TQuizAnimals saved;
    // Save writes the catalogue along with the table, so both must hold the two animals left.
    LoadAnimals(saved, quiz.folder() / kCatalogueFileName);
    QCOMPARE(saved.size(), std::size_t(2));
    QCOMPARE(saved[0].Name.str(), std::string("Roter Fuchs"));
    QVERIFY(!model.modified());
}

// originals/ as a link would move a removed animal's picture out of the quiz: refused, as fit
// refuses it, and nothing moves.
void TestEditorModel::removedPicturesStayInTheQuizOwnFolder() {
    Quiz quiz("Wolf\t\t1234\t\nLuchs\t\t1234\t\n", {"Wolf.jpg", "Luchs.jpg"});
    QTemporaryDir elsewhere;
    // The link has to be there before the save, which would otherwise make a real folder of that
    // name.
    QVERIFY(QFile::link(elsewhere.path(), quiz.file("originals")));
    const QByteArray table = quiz.table();
    AnimalModel model;
    QVERIFY(model.open(quiz.folder()).isEmpty());
    model.removeAnimals({0});
    QVERIFY(model.save().contains("originals/ is a link"));
    QCOMPARE(quiz.files("pics"), QStringList({"Luchs.jpg", "Wolf.jpg"}));
    QCOMPARE(QDir(elsewhere.path()).entryList(QDir::Files), QStringList());
    QCOMPARE(quiz.table(), table);
    // The removal is still pending in the model, so it is not lost by the refused save.
    QVERIFY(model.modified());
}

void TestEditorModel::swappedNamesKeepTheirPictures() {
    Quiz quiz("Puma\t\t1234\t\nLuchs\t\t1234\t\n");
    // Different colours give different bytes, so the comparisons below can tell which picture
    // ended up where.
    QVERIFY(fixture::writeJpeg(quiz.file("pics/Puma.jpg"), {100, 100}, Qt::red));
    QVERIFY(fixture::writeJpeg(quiz.file("pics/Luchs.jpg"), {100, 100}, Qt::blue));
    const QByteArray puma = readAll(quiz.file("pics/Puma.jpg"));
    const QByteArray lynx = readAll(quiz.file("pics/Luchs.jpg"));
    AnimalModel model;
    QVERIFY(model.open(quiz.folder()).isEmpty());
    // Two animals may not share a name even for a moment, so the swap goes through a third one:
    // Puma becomes Tmp, Luchs becomes Puma, Tmp becomes Luchs.
    QVERIFY(model.setText(0, QuizFiles::NameField, "Tmp").isEmpty());
    QVERIFY(model.setText(1, QuizFiles::NameField, "Puma").isEmpty());
    QVERIFY(model.setText(0, QuizFiles::NameField, "Luchs").isEmpty());
    // Each picture's new name is still held by the other one. Moving them one by one straight to
    // their targets would overwrite a picture before it was moved itself.
    QCOMPARE(model.save(), QString());
    QCOMPARE(readAll(quiz.file("pics/Luchs.jpg")), puma);
    QCOMPARE(readAll(quiz.file("pics/Puma.jpg")), lynx);
    // The name used in between must not leave a file behind.
    QCOMPARE(quiz.files("pics"), QStringList({"Luchs.jpg", "Puma.jpg"}));
}

void TestEditorModel::undoAfterSaveIsSavedBack() {
    Quiz quiz("Wolf\t\t1234\t\nLuchs\t\t1234\t\n", {"Wolf.jpg", "Luchs.jpg"});
    const QByteArray wolf = readAll(quiz.file("pics/Wolf.jpg"));
    AnimalModel model;
    QVERIFY(model.open(quiz.folder()).isEmpty());
    model.removeAnimals({0});
    // After the removal Luchs is row 0, so this renames Luchs and not Wolf.
    QVERIFY(model.setText(0, QuizFiles::NameField, "Nordluchs").isEmpty());
    QCOMPARE(model.save(), QString());
    QCOMPARE(quiz.files("pics"), QStringList{"Nordluchs.jpg"});
    // The first undo takes back the rename, the second the removal. Both go behind the state that
    // was saved, so the model counts as modified again.
    model.undoStack()->undo();
    model.undoStack()->undo();
    QVERIFY(model.modified());
    QCOMPARE(model.save(), QString());
    QCOMPARE(quiz.files("pics"), QStringList({"Luchs.jpg", "Wolf.jpg"}));
    QCOMPARE(readAll(quiz.file("pics/Wolf.jpg")), wolf);
    // The wolf's picture went to originals/ with the first save and is moved back by the second,
    // not copied, so nothing stays there.
    QVERIFY(quiz.files("originals").isEmpty());
    QCOMPARE(quiz.table(), kHeader + "Wolf\t\t1234\t\nLuchs\t\t1234\t\n");
}

void TestEditorModel::undoRedoEveryEdit() {
    Quiz quiz("Wolf\t\t1234\t\nLuchs\t\t34\t\n", {"Wolf.jpg", "Luchs.jpg"});
    QTemporaryDir camera;
    QVERIFY(fixture::writeJpeg(camera.filePath("Puma.jpg"), {500, 500}));
    AnimalModel model;
    QVERIFY(model.open(quiz.folder()).isEmpty());
    const TQuizAnimals loaded = model.animals();
    // Whole records are compared byte by byte, including what lies behind the end of a text, so
    // undo has to restore the record itself and not just what is shown. The sizes are compared
    // first because std::equal reads as many elements from b as a has.
    const auto same = [](const TQuizAnimals& a, const TQuizAnimals& b) {
        return a.size() == b.size() &&
               std::equal(a.begin(), a.end(), b.begin(), [](const auto& x, const auto& y) {
                   return std::memcmp(&x, &y, sizeof x) == 0;
               });
    };
    // The row numbers follow the edits. Puma is added as row 2 and moved to row 0, giving Puma,
    // Wolf, Luchs; row 1 is then Wolf, which becomes Timberwolf. Removing rows 0 and 2 leaves only
    // Timberwolf, which gets the rule u as row 0.
    model.setText(0, QuizFiles::ShortNameField, "Grauwolf");
    model.setLevel(1, 1, true);
    model.addPhotos({path(camera.filePath("Puma.jpg"))});
    model.moveAnimal(2, 0);
    model.setText(1, QuizFiles::NameField, "Timberwolf");
    model.removeAnimals({0, 2});
    model.setText(0, QuizFiles::UmlautField, "u");
    const TQuizAnimals edited = model.animals();
    // Each of the seven calls is one step, also the removal of two animals at once.
    QCOMPARE(model.undoStack()->count(), 7);
    while (model.undoStack()->canUndo())
        model.undoStack()->undo();
    QVERIFY(same(model.animals(), loaded));
    // Undoing everything leads back to the state that was opened, which counts as unmodified.
    QVERIFY(!model.modified());
    while (model.undoStack()->canRedo())
        model.undoStack()->redo();
    QVERIFY(same(model.animals(), edited));
    QCOMPARE(names(model), QStringList{"Timberwolf"});
}

void TestEditorModel::failedSaveChangesNothing_data() {
    QTest::addColumn<QString>("step");
    // The value is the name of the step that the fault hook is called with, so it has to match the
    // name used in the save.
    QTest::newRow("catalogue") << "catalogue";
    // After the catalogue is in place: it comes back.
    QTest::newRow("table") << "table";
}

void TestEditorModel::failedSaveChangesNothing() {
    QFETCH(QString, step);
    Quiz quiz("Wolf\t\t1234\t\nLuchs\t\t1234\t\n", {"Wolf.jpg", "Luchs.jpg"});
    WriteAnimals({MakeAnimal("Wolf", kNoShortName, "1234", ""),
                  MakeAnimal("Luchs", kNoShortName, "1234", "")},
                 quiz.folder() / kCatalogueFileName);
    const QByteArray table = quiz.table();
    const QByteArray catalogue = quiz.catalogue();
    QTemporaryDir camera;
    QVERIFY(fixture::writeJpeg(camera.filePath("Puma.jpg"), {500, 500}));
    AnimalModel model;
    QVERIFY(model.open(quiz.folder()).isEmpty());
    // A rename, a removal and a new photo together make the save move a picture out of pics/,
    // rename another and write a third, all of which has to be taken back.
    model.setText(0, QuizFiles::NameField, "Grauwolf");
    model.removeAnimals({1});
    model.addPhotos({path(camera.filePath("Puma.jpg"))});
    // The exception is thrown in the middle of the save, at the chosen step. The lambda refers to
    // the local step, so it must not be called after this function has ended; it is cleared below,
    // or by init if a check fails first.
    QuizFiles::setCommitFaultForTesting([&](const char* at) {
        if (step == QLatin1String(at))
            throw std::runtime_error("No space left on device");
    });
    const QString error = model.save();
    QVERIFY2(error.contains("No space left on device"), qPrintable(error));
    QCOMPARE(quiz.table(), table);
    QCOMPARE(quiz.catalogue(), catalogue);
    QCOMPARE(quiz.files("pics"), QStringList({"Luchs.jpg", "Wolf.jpg"}));
    QVERIFY(!quiz.exists("originals")); // not even as an empty folder
    // Hidden files are included, so a leftover temporary file would be found here.
    QCOMPARE(QDir(quiz.dir.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList({"animals.tsv", "morvaskel.dat"}));
    // The edits are kept, which is what makes the second attempt below possible without entering
    // them again.
    QVERIFY(model.modified());

    // Once there is room again, the same edits are saved.
    QuizFiles::setCommitFaultForTesting({});
    QCOMPARE(model.save(), QString());
    QCOMPARE(quiz.files("pics"), QStringList({"Grauwolf.jpg", "Puma.jpg"}));
    QCOMPARE(quiz.table(), kHeader + "Grauwolf\t\t1234\t\nPuma\t\t1234\t\n");
}

#ifdef Q_OS_UNIX
void TestEditorModel::fullDiskChangesNothing_data() {
    QTest::addColumn<int>("limit"); // bytes a file may grow to
    QTest::addColumn<QString>("failing");
    // The new catalogue (138 bytes) does not fit, nor the table.
    QTest::newRow("neither fits") << 100 << "morvaskel.dat";
    // The catalogue fits and is put in place, the table (169 bytes) does not: the old
    // catalogue comes back.
    QTest::newRow("only the catalogue fits") << 150 << "animals.tsv";
}

void TestEditorModel::fullDiskChangesNothing() {
    QFETCH(int, limit);
    QFETCH(QString, failing);
    Quiz quiz("Wolf\t\t1234\t\nLuchs\t\t1234\t\n", {"Wolf.jpg", "Luchs.jpg"});
    // The old catalogue has one animal and the new one would have two, so the comparison below can
    // tell the old file from a new one left in place.
    WriteAnimals({MakeAnimal("Wolf", kNoShortName, "1234", "")},
                 quiz.folder() / kCatalogueFileName);
    const QByteArray table = quiz.table();
    const QByteArray catalogue = quiz.catalogue();
    AnimalModel model;
    QVERIFY(model.open(quiz.folder()).isEmpty());
    // Catalogue records have a fixed size, while table rows grow with their texts. Long names
    // therefore push the table past the size of the catalogue, which makes room for a limit that
    // only the catalogue fits.
    const std::string longName = "Eurasischer Wolf aus dem Osten"; // 30 bytes, as the short names
    QVERIFY(model.setText(0, QuizFiles::NameField, longName).isEmpty());
    QVERIFY(model.setText(0, QuizFiles::ShortNameField, std::string(30, 'w')).isEmpty());
    QVERIFY(model.setText(1, QuizFiles::NameField, std::string(30, 'L')).isEmpty());
    QVERIFY(model.setText(1, QuizFiles::ShortNameField, std::string(30, 'l')).isEmpty());

    // A file limit makes writes fail as a full disk does (EFBIG instead of ENOSPC).
    rlimit old{};
    QVERIFY(::getrlimit(RLIMIT_FSIZE, &old) == 0);
    // By default SIGXFSZ ends the process when a write goes over the limit. With the signal
    // ignored, the write fails with an error that save can report.
    const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // Only the soft limit is lowered; the hard limit stays, so the process may raise the soft one
    // again afterwards.
    small.rlim_cur = rlim_t(limit);
    QVERIFY(::setrlimit(RLIMIT_FSIZE, &small) == 0);
    // The result is only kept here and checked after the limit and the signal handler are back. A
    // failing check in between would leave the function with the limit still set for the rest of
    // the run.
    const QString error = model.save();
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldSignal);

    QVERIFY2(error.contains(failing), qPrintable(error));
    QCOMPARE(quiz.table(), table);
    QCOMPARE(quiz.catalogue(), catalogue);
    QCOMPARE(quiz.files("pics"), QStringList({"Luchs.jpg", "Wolf.jpg"}));
    QCOMPARE(QDir(quiz.dir.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList({"animals.tsv", "morvaskel.dat"}));
    // With the old limit back, the same model saves the same edits, which shows that the failure
    // did not spoil its state.
    QCOMPARE(model.save(), QString());
    QVERIFY(quiz.exists("pics/Eurasischer_Wolf_aus_dem_Osten.jpg"));
}

// The check looks at a copy of the quiz made in a temporary folder; when that cannot be written,
// the message says which file and why.
void TestEditorModel::fullDiskWhileCheckingNamesTheFile() {
    Quiz quiz("Wolf\t\t1234\t\nLuchs\t\t1234\t\n", {"Wolf.jpg", "Luchs.jpg"});
    AnimalModel model;
    QVERIFY(model.open(quiz.folder()).isEmpty());
    rlimit old{};
    QVERIFY(::getrlimit(RLIMIT_FSIZE, &old) == 0);
    const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 100; // the catalogue of two animals has 138 bytes
    QVERIFY(::setrlimit(RLIMIT_FSIZE, &small) == 0);
    // The limit has to cover just this call, since it is the one that writes the copy. The
    // problems are collected in a variable and looked at once the limit is lifted.
    const std::vector<QuizFiles::Problem> problems = model.problems();
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldSignal);

    QStringList seen;
    for (const QuizFiles::Problem& problem : problems)
        seen << problem.text;
    // Exactly one message is expected: without the copy there is nothing to check, so no other
    // problems are listed. The system's text for EFBIG depends on the locale, so it is fetched
    // here instead of being spelled out.
    QCOMPARE(seen, QStringList{"The quiz cannot be checked: morvaskel.dat cannot be written: " +
                               QString::fromLocal8Bit(std::strerror(EFBIG))});
}
#endif

void TestEditorModel::sortingTheViewKeepsTheOrder() {
    Quiz quiz("Wolf\t\t1234\t\nDachs\t\t1234\t\nLuchs\t\t1234\t\n",
              {"Wolf.jpg", "Dachs.jpg", "Luchs.jpg"});
    AnimalModel model;
    QVERIFY(model.open(quiz.folder()).isEmpty());
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(&model);
    // The view now shows Dachs, Luchs, Wolf, while the model still holds Wolf, Dachs, Luchs. Row 0
    // of the view is therefore row 1 of the model.
    proxy.sort(AnimalModel::NameColumn, Qt::AscendingOrder);
    QCOMPARE(proxy.index(0, AnimalModel::NameColumn).data().toString(), QString("Dachs"));
    // An edit through the sorted view reaches its own row.
    QVERIFY(proxy.setData(proxy.index(0, AnimalModel::ShortNameColumn), "Grimbart", Qt::EditRole));
    // The table is saved in the model's order; sorting a view is no edit.
    QCOMPARE(model.save(), QString());
    QCOMPARE(quiz.table(), kHeader + "Wolf\t\t1234\t\nDachs\tGrimbart\t1234\t\nLuchs\t\t1234\t\n");
}

void TestEditorModel::moveChangesTheSavedOrder() {
    Quiz quiz("Wolf\t\t1234\t\nDachs\t\t1234\t\nLuchs\t\t1234\t\n",
              {"Wolf.jpg", "Dachs.jpg", "Luchs.jpg"});
    AnimalModel model;
    QVERIFY(model.open(quiz.folder()).isEmpty());
    // The second number is the row where the animal ends up. Moving 2 to 0 gives Luchs, Wolf,
    // Dachs, and moving 1 to 2 gives Luchs, Dachs, Wolf.
    QVERIFY(model.moveAnimal(2, 0));
    QVERIFY(model.moveAnimal(1, 2));
    QCOMPARE(names(model), QStringList({"Luchs", "Dachs", "Wolf"}));
    // The number shown is the row plus one, so it follows the position and does not travel with
    // the animal.
    QCOMPARE(text(model, 2, AnimalModel::NumberColumn), QString("3"));
    // Three animals have rows 0 to 2, so row 3 is no place to move to.
    QVERIFY(!model.moveAnimal(2, 3));
    QCOMPARE(model.save(), QString());
    QCOMPARE(quiz.table(), kHeader + "Luchs\t\t1234\t\nDachs\t\t1234\t\nWolf\t\t1234\t\n");
}

void TestEditorModel::problemsPointAtTheirRows_data() {
    QTest::addColumn<QByteArray>("table");
    QTest::addColumn<QStringList>("pictures");
    QTest::addColumn<int>("row"); // -1: about the quiz as a whole
    QTest::addColumn<QString>("words");
    QTest::addColumn<int>("kind");

    const QStringList both{"Wolf.jpg", "Luchs.jpg"};
    QTest::newRow("missing picture")
        << QByteArray("Wolf\t\t1234\t\nLuchs\t\t1234\t\n") << QStringList{"Wolf.jpg"} << 1
        << "missing" << int(QuizFiles::Problem::Error);
    // No single animal is to blame for an empty level, so the problem belongs to the quiz and has
    // row -1.
    QTest::newRow("level without animals") << QByteArray("Wolf\t\t123\t\nLuchs\t\t123\t\n") << both
                                           << -1 << "level 4" << int(QuizFiles::Problem::Error);
    QTest::newRow("no level") << QByteArray("Wolf\t\t1234\t\nLuchs\t\t\t\n") << both << 1
                              << "no level" << int(QuizFiles::Problem::Error);
    // Rule u also turns the ue in Feuerluchs into ü and would show Feürluchs. That may be meant,
    // so it is only a warning.
    QTest::newRow("doubtful umlaut") << QByteArray("Wolf\t\t1234\t\nLuchs\tFeuerluchs\t1234\tu\n")
                                     << both << 1 << "Feür" << int(QuizFiles::Problem::Warning);
    // Luchs.jpg lies in pics/ but the table has only Wolf; without an animal there is no row to
    // point at.
    QTest::newRow("unused picture") << QByteArray("Wolf\t\t1234\t\n") << both << -1
                                    << "no animal uses" << int(QuizFiles::Problem::Error);
    // The names differ in the table, but rule u shows Baer as Bär, so the player would see the
    // same answer twice.
    QTest::newRow("same answer on a level")
        << QByteArray("Bär\t\t1234\t\nBaer\t\t1234\tu\n") << QStringList{"Bär.jpg", "Baer.jpg"} << 0
        << "cannot tell them apart" << int(QuizFiles::Problem::Error);
}

void TestEditorModel::problemsPointAtTheirRows() {
    QFETCH(QByteArray, table);
    QFETCH(QStringList, pictures);
    QFETCH(int, row);
    QFETCH(QString, words);
    QFETCH(int, kind);
    Quiz quiz(table, pictures);
    AnimalModel model;
    QVERIFY(model.open(quiz.folder()).isEmpty());
    QStringList seen;
    bool found = false;
    for (const QuizFiles::Problem& problem : model.problems()) {
        // Everything reported is collected, so a failure prints what was found instead of only
        // that the expected problem was missing.
        seen << QStringLiteral("%1 %2 %3").arg(problem.kind).arg(problem.row).arg(problem.text);
        // One problem has to match in row, kind and words together; further problems are allowed.
        found |= problem.row == row && problem.kind == kind && problem.text.contains(words);
    }
    QVERIFY2(found, qPrintable(seen.join('\n')));
}

// Unlike the guiless variant, this sets up a GUI application when the GUI modules are linked, as
// suits a model that hands out pictures for display.
QTEST_MAIN(TestEditorModel)
#include "tst_model.moc"
