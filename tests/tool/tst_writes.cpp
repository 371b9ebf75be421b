// Nothing is lost while a quiz is made: init, fit and build on a file size limit, fit stopped
// in the middle and what it finds afterwards, and a quiz folder whose links lead elsewhere.
#include "picturefixtures.h"
#include "toolrun.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

namespace {

const QByteArray kHeader = "Name\tKurzname\tLevel\tUmlaut\n";

// Noise, so that the fitted JPEG is tens of kilobytes, not a few; in the format the name's
// extension says.
QByteArray photo(QSize size, int seed = 0, const char* format = "jpg") {
    QImage image(size, QImage::Format_RGB32);
    quint32 state = 2654435761u * quint32(seed + 1);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            state = state * 1664525u + 1013904223u;
            image.setPixel(x, y, state >> 8);
        }
    if (qstrcmp(format, "jpg") == 0)
        return fixture::jpegBytes(image, false, 95);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

QByteArray photoFor(const QString& name, QSize size, int seed = 0) {
    return photo(size, seed, name.endsWith(".png") ? "png" : "jpg");
}

// The tool under a file size limit of bytes. It is not started with SIGXFSZ ignored: the tool
// itself must take the limit as a failed write rather than be ended by it.
Run runLimited(qint64 bytes, const QStringList& arguments) {
    return runProgram(QStringLiteral("prlimit"),
                      QStringList{"--fsize=" + QString::number(bytes), "--",
                                  QStringLiteral(MORVASKEL_CATALOGUE_TOOL)} +
                          arguments,
                      {}, 60000);
}

QStringList hiddenFiles(const QString& folder) {
    QStringList found;
    for (const auto& [path, hash] : snapshot(folder))
        if (QFileInfo(path).fileName().startsWith('.'))
            found << path;
    return found;
}

bool fitsBox(const QString& path) {
    const QSize size = QImageReader(path, "jpg").size();
    return size.isValid() && size.width() <= 400 && size.height() <= 400;
}

} // namespace

class TestWrites : public QObject {
    Q_OBJECT

private slots:
    void writeFailureChangesNothing_data();
    void writeFailureChangesNothing();
    void stoppedFitLosesNothing();
    void fitTakesUpWhatAStoppedRunLeft_data();
    void fitTakesUpWhatAStoppedRunLeft();
    void recoveryKeepsTheOnlyCopy_data();
    void recoveryKeepsTheOnlyCopy();
    void staysInsideTheFolder_data();
    void staysInsideTheFolder();
};

void TestWrites::writeFailureChangesNothing_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("status");
    QTest::newRow("init, a new table") << "init" << 2;
    QTest::newRow("init --force over an edited table") << "init --force" << 2;
    QTest::newRow("fit") << "fit" << 1;
    QTest::newRow("build over a catalogue") << "build" << 2;
}

void TestWrites::writeFailureChangesNothing() {
    QFETCH(QString, command);
    QFETCH(int, status);
    QTemporaryDir game;
    QVERIFY(game.isValid());
    QVERIFY(QDir(game.path()).mkdir("pics"));
    const QString table = game.filePath("animals.tsv");
    qint64 limit = 2048;
    QStringList arguments{command.section(' ', 0, 0)};
    if (command == "fit") {
        // Each result is tens of kilobytes, over the limit; the photos were written before it.
        for (int i = 0; i < 3; ++i)
            QVERIFY(
                writeFile(game.filePath(QString("pics/Tier%1.jpg").arg(i)), photo({900, 700}, i)));
        QVERIFY(writeFile(game.filePath("pics/Wolf.png"), photo({600, 500}, 7, "png")));
        limit = 8192;
        arguments << game.path();
    } else if (command.startsWith("init")) {
        // init reads only the names; the table of 400 rows is over the limit.
        for (int i = 0; i < 400; ++i)
            QVERIFY(
                writeFile(game.filePath(QString("pics/Tier%1.jpg").arg(i, 3, 10, QChar('0'))), {}));
        arguments << game.path();
        if (command.endsWith("--force")) {
            QVERIFY(writeFile(table, kHeader + "Tier000\tTier\t12\t\n"));
            arguments << "--force";
        }
    } else {
        QByteArray rows = kHeader;
        for (int i = 0; i < 400; ++i)
            rows += "Tier" + QByteArray::number(i) + "\t\t1234\t\n";
        QVERIFY(writeFile(table, rows));
        QVERIFY(writeFile(game.filePath("morvaskel.dat"), QByteArray(69, 'x')));
        arguments << table << "-o" << game.filePath("morvaskel.dat");
    }
    const auto before = snapshot(game.path());

    const Run run = runLimited(limit, arguments);
    QCOMPARE(run.exitCode, status);
    QVERIFY2(run.err.contains("File too large"), describe(run));
    // The table, the catalogue and the photos as they were, and no temporary file beside them.
    QCOMPARE(snapshot(game.path()), before);
    QVERIFY(!QFileInfo::exists(game.filePath("originals")));
    QCOMPARE(hiddenFiles(game.path()), QStringList());
}

// Stopped by SIGTERM at some point in the middle: every photo is either as it was, or fitted
// with its original kept; no temporary file is left, and the next run finishes the work.
void TestWrites::stoppedFitLosesNothing() {
    QTemporaryDir game;
    QVERIFY(game.isValid());
    QVERIFY(QDir(game.path()).mkdir("pics"));
    std::map<QString, QByteArray> photos;
    for (int i = 0; i < 16; ++i) {
        const QString name = QString("Tier%1.jpg").arg(i, 2, 10, QChar('0'));
        photos[name] = photo({1600, 1200}, i);
        QVERIFY(writeFile(game.filePath("pics/" + name), photos[name]));
    }
    QProcess fit;
    fit.start(QStringLiteral(MORVASKEL_CATALOGUE_TOOL), {"fit", game.path()});
    QVERIFY(fit.waitForStarted());
    const QDir originals(game.filePath("originals"));
    QElapsedTimer waited;
    waited.start();
    while (fit.state() == QProcess::Running && waited.elapsed() < 20000 &&
           originals.entryList(QDir::Files).size() < 3)
        QTest::qWait(1);
    QVERIFY2(fit.state() == QProcess::Running, "fit ended before it could be stopped");
    fit.terminate();
    QVERIFY(fit.waitForFinished(10000));
    QCOMPARE(fit.exitStatus(), QProcess::CrashExit);

    QCOMPARE(hiddenFiles(game.path()), QStringList());
    for (const auto& [name, bytes] : photos) {
        const QString kept = game.filePath("originals/" + name);
        const QString shown = game.filePath("pics/" + name);
        const bool untouched = readFile(shown) == bytes;
        const bool fitted = readFile(kept) == bytes && fitsBox(shown);
        QVERIFY2(untouched || fitted, qPrintable(name));
    }

    const Run again = runTool({"fit", game.path()});
    QCOMPARE(again.exitCode, 0);
    for (const auto& [name, bytes] : photos) {
        QCOMPARE(readFile(game.filePath("originals/" + name)), bytes);
        QVERIFY2(fitsBox(game.filePath("pics/" + name)), qPrintable(name));
    }
}

void TestWrites::fitTakesUpWhatAStoppedRunLeft_data() {
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("photo"); // the photo's file name
    QTest::addColumn<QByteArray>("report");
    // As earlier versions left it: the original moved, its picture never written.
    QTest::newRow("the original moved, no picture")
        << "moved"
        << "Wolf.png" << QByteArray("pics/Wolf.png: back from originals/");
    // As a full disk left it under earlier versions: an empty picture.
    QTest::newRow("the original moved, an empty picture")
        << "empty"
        << "Wolf.jpg" << QByteArray("pics/Wolf.jpg: back from originals/");
    // Stopped after the original got its second name, before the picture replaced it.
    QTest::newRow("both names lead to the original")
        << "linked"
        << "Wolf.jpg" << QByteArray("pics/Wolf.jpg: an earlier fit was stopped");
    // Stopped after the picture was written, before the original was moved.
    QTest::newRow("the picture written, the original still there")
        << "written"
        << "Wolf.png"
        << QByteArray("pics/Wolf.png -> pics/Wolf.jpg: 1600 x 1200 to 400 x 300 (written by an "
                      "earlier fit that was stopped)");
}

void TestWrites::fitTakesUpWhatAStoppedRunLeft() {
    QFETCH(QString, left);
    QFETCH(QString, photo);
    QFETCH(QByteArray, report);
    QTemporaryDir game;
    QVERIFY(game.isValid());
    QVERIFY(QDir(game.path()).mkpath("pics") && QDir(game.path()).mkpath("originals"));
    const QByteArray original = photoFor(photo, {1600, 1200});
    const QString inPics = game.filePath("pics/" + photo);
    const QString kept = game.filePath("originals/" + photo);
    if (left == "moved" || left == "empty")
        QVERIFY(writeFile(kept, original));
    if (left == "empty")
        QVERIFY(writeFile(game.filePath("pics/Wolf.jpg"), {}));
    if (left == "linked") {
        QVERIFY(writeFile(inPics, original));
        QVERIFY(::link(QFile::encodeName(inPics).constData(),
                       QFile::encodeName(kept).constData()) == 0);
    }
    if (left == "written") {
        // What fit writes for this photo, made by fit in another folder.
        QTemporaryDir other;
        QVERIFY(QDir(other.path()).mkpath("pics"));
        QVERIFY(writeFile(other.filePath("pics/Wolf.png"), original));
        QCOMPARE(runTool({"fit", other.path()}).exitCode, 0);
        QVERIFY(QFile::copy(other.filePath("pics/Wolf.jpg"), game.filePath("pics/Wolf.jpg")));
        QVERIFY(writeFile(inPics, original));
    }

    const Run run = runTool({"fit", game.path()});
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.out.contains(report), describe(run));
    QCOMPARE(readFile(kept), original);
    QCOMPARE(QDir(game.filePath("pics")).entryList(QDir::Files | QDir::Hidden),
             QStringList{"Wolf.jpg"});
    QVERIFY(fitsBox(game.filePath("pics/Wolf.jpg")));
    // Done now: the next run finds nothing to do.
    QCOMPARE(runTool({"fit", game.path()}).out, QByteArray("0 pictures fitted, 1 already fit\n"));
}

// Names that look like a stopped run's two names of one original, but are one name seen twice:
// the original in originals/ is the only copy of the photo.
void TestWrites::recoveryKeepsTheOnlyCopy_data() {
    QTest::addColumn<QString>("link");
    QTest::newRow("the picture is a link to its original") << "picture";
    QTest::newRow("pics/ is a link to originals/") << "folder";
}

void TestWrites::recoveryKeepsTheOnlyCopy() {
    QFETCH(QString, link);
    QTemporaryDir game;
    QVERIFY(game.isValid());
    QVERIFY(QDir(game.path()).mkpath("originals"));
    const QByteArray original = photo({1600, 1200});
    QVERIFY(writeFile(game.filePath("originals/Wolf.jpg"), original));
    if (link == "picture") {
        QVERIFY(QDir(game.path()).mkpath("pics"));
        QVERIFY(QFile::link("../originals/Wolf.jpg", game.filePath("pics/Wolf.jpg")));
    } else {
        QVERIFY(QFile::link("originals", game.filePath("pics")));
    }

    const Run run = runTool({"fit", game.path()});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(!run.out.contains("an earlier fit was stopped"), describe(run));
    QCOMPARE(readFile(game.filePath("originals/Wolf.jpg")), original);
    QCOMPARE(hiddenFiles(game.path()), QStringList());
}

void TestWrites::staysInsideTheFolder_data() {
    QTest::addColumn<QString>("setUp");
    QTest::addColumn<QStringList>("arguments"); // QUIZ and LIBRARY stand for the folders
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("report");
    const QByteArray out = "is a link that leads outside the quiz folder";
    QTest::newRow("init, pics/ leads out")
        << "pics link" << QStringList{"init", "QUIZ"} << 2 << out;
    QTest::newRow("fit, pics/ leads out") << "pics link" << QStringList{"fit", "QUIZ"} << 2 << out;
    QTest::newRow("fit, a photo leads out")
        << "photo link" << QStringList{"fit", "QUIZ"} << 1
        << QByteArray("pics/Wolf.png: is a link; fit changes only the quiz's own files");
    QTest::newRow("init, the table is a link")
        << "table link" << QStringList{"init", "QUIZ", "-o", "QUIZ/liste.tsv", "--force"} << 2
        << QByteArray("liste.tsv is a link");
    QTest::newRow("init, the table is a dangling link")
        << "dangling link" << QStringList{"init", "QUIZ", "-o", "QUIZ/liste.tsv"} << 2
        << QByteArray("liste.tsv is a link");
    QTest::newRow("init -o a photo")
        << "" << QStringList{"init", "QUIZ", "-o", "QUIZ/pics/Rot.png", "--force"} << 2
        << QByteArray("Rot.png has the name of a picture");
    QTest::newRow("init -o into pics/")
        << "" << QStringList{"init", "QUIZ", "-o", "QUIZ/pics/liste.tsv"} << 2
        << QByteArray("liste.tsv lies in pics/");
    QTest::newRow("init -o into originals/")
        << "" << QStringList{"init", "QUIZ", "-o", "QUIZ/originals/Rot.tsv", "--force"} << 2
        << QByteArray("Rot.tsv lies in originals/");
    QTest::newRow("init -o the catalogue")
        << "" << QStringList{"init", "QUIZ", "-o", "QUIZ/morvaskel.dat", "--force"} << 2
        << QByteArray("morvaskel.dat is the quiz's catalogue");
}

void TestWrites::staysInsideTheFolder() {
    QFETCH(QString, setUp);
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QByteArray, report);
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString quiz = root.filePath("quiz");
    const QString library = root.filePath("library");
    QVERIFY(QDir(root.path()).mkpath("quiz/originals") && QDir(root.path()).mkpath("library"));
    QVERIFY(writeFile(library + "/Wolf.png", photo({900, 700}, 0, "png")));
    QVERIFY(writeFile(library + "/Luchs.jpg", photo({900, 700}, 1)));
    QVERIFY(writeFile(library + "/liste.tsv", kHeader + "Luchs\t\t1234\t\n"));
    if (setUp == "pics link")
        QVERIFY(QFile::link(library, quiz + "/pics"));
    else
        QVERIFY(QDir(quiz).mkdir("pics"));
    if (setUp != "pics link") {
        QVERIFY(writeFile(quiz + "/pics/Rot.png", photo({500, 300}, 2, "png")));
        QVERIFY(writeFile(quiz + "/originals/Rot.tsv", "kept"));
        QVERIFY(writeFile(quiz + "/morvaskel.dat", QByteArray(69, 'x')));
    }
    if (setUp == "photo link")
        QVERIFY(QFile::link(library + "/Wolf.png", quiz + "/pics/Wolf.png"));
    if (setUp == "table link")
        QVERIFY(QFile::link(library + "/liste.tsv", quiz + "/liste.tsv"));
    if (setUp == "dangling link")
        QVERIFY(QFile::link(library + "/neu.tsv", quiz + "/liste.tsv"));
    arguments.replaceInStrings("QUIZ", quiz);
    const auto outside = snapshot(library);
    const QByteArray pictureBefore = readFile(quiz + "/pics/Rot.png");

    const Run run = runTool(arguments);
    QCOMPARE(run.exitCode, status);
    QVERIFY2(run.err.contains(report), describe(run));
    QCOMPARE(snapshot(library), outside);
    QVERIFY(!QFileInfo::exists(library + "/neu.tsv"));
    if (arguments.front() == "init" && setUp != "pics link")
        QCOMPARE(readFile(quiz + "/pics/Rot.png"), pictureBefore);
}

QTEST_GUILESS_MAIN(TestWrites)
#include "tst_writes.moc"
