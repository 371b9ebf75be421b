// The formats phones and cameras save, from init to check: HEIC, AVIF, WebP and TIFF beside a
// JPEG, with a file no reader understands and the companions phones leave.
#include "picturereader.h"
#include "toolrun.h"

#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

class TestFormats : public QObject {
    Q_OBJECT

private slots:
    void phonePhotosBecomeAQuiz();
    void onlyTheToolsLinesOnStderr();
};

namespace {

// A photo as a phone or a camera saves it, made by ImageMagick; empty when it cannot.
QString makePhoto(const QString& path, QSize size) {
    QString program = QStandardPaths::findExecutable("magick");
    QStringList arguments;
    if (program.isEmpty())
        program = QStandardPaths::findExecutable("convert");
    else
        arguments << "convert";
    if (program.isEmpty())
        return "ImageMagick is not installed";
    arguments << "-size" << QString("%1x%2").arg(size.width()).arg(size.height())
              << "gradient:orange-navy" << path;
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0 || !QFile::exists(path))
        return "ImageMagick cannot write " + path + ": " + process.readAllStandardError();
    return {};
}

} // namespace

void TestFormats::phonePhotosBecomeAQuiz() {
    QTemporaryDir game;
    QVERIFY(game.isValid());
    QVERIFY(QDir(game.path()).mkdir("pics"));
    const QString pics = game.filePath("pics/");
    const std::map<QString, QSize> photos{{"Fuchs.heic", {800, 600}},
                                          {"Luchs.avif", {640, 480}},
                                          {"Otter.webp", {600, 800}},
                                          {"Wiesel.tif", {1000, 500}},
                                          {"Dachs.jpg", {900, 900}}};
    for (const auto& [file, size] : photos)
        if (const QString why = makePhoto(pics + file, size); !why.isEmpty())
            QSKIP(qPrintable(why));
    QVERIFY(writeFile(pics + "Skizze.xcf", "gimp"));
    for (const char* companion : {"IMG_0001.AAE", "IMG_0001.MOV", "Thumbs.db", ".DS_Store"})
        QVERIFY(writeFile(pics + companion, "x"));
    // Where this libheif has no AV1 decoder, AVIF is named as a file no reader understands.
    const bool avif = CanReadPictureFormat("avif");
    const QByteArray unreadable =
        ": no reader understands this kind of file, so it is left out (JPEG, PNG, HEIC, WebP, "
        "TIFF, GIF and BMP photos are read; convert it to one of them)\n";
    const QByteArray named =
        (avif ? "" : "pics/Luchs.avif" + unreadable) + "pics/Skizze.xcf" + unreadable;

    Run run = runTool({"init", game.path()});
    QCOMPARE(run.exitCode, 1);
    // Only the tool's own lines: the unreadable file and nothing of the companions or of Qt.
    QCOMPARE(run.err, named);
    QCOMPARE(readFile(game.filePath("animals.tsv")),
             "Name\tKurzname\tLevel\tUmlaut\nDachs\t\t1234\t\nFuchs\t\t1234\t\n" +
                 QByteArray(avif ? "Luchs\t\t1234\t\n" : "") +
                 "Otter\t\t1234\t\nWiesel\t\t1234\t\n");

    run = runTool({"fit", game.path()});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.err, named);
    const std::map<QString, QSize> fitted{{"Fuchs.jpg", {400, 300}},
                                          {"Luchs.jpg", {400, 300}},
                                          {"Otter.jpg", {300, 400}},
                                          {"Wiesel.jpg", {400, 200}},
                                          {"Dachs.jpg", {400, 400}}};
    for (const auto& [file, size] : fitted) {
        if (file == "Luchs.jpg" && !avif)
            continue;
        QCOMPARE(QImageReader(pics + file, "jpg").size(), size);
        const QString original = photos.count(file) ? file : QString(file).replace(".jpg", "");
        QVERIFY2(QDir(game.filePath("originals")).entryList(QDir::Files).filter(original).size() ==
                     1,
                 qPrintable(original));
    }
    // The colours came through: orange at the top, navy at the bottom.
    const QImage fox(pics + "Fuchs.jpg", "jpg");
    QVERIFY(fox.pixelColor(200, 2).red() > 200 && fox.pixelColor(200, 297).blue() > 80 &&
            fox.pixelColor(200, 297).red() < 60);

    run = runTool({"build", game.filePath("animals.tsv"), "-o", game.filePath("morvaskel.dat")});
    QCOMPARE(run.exitCode, 0);
    run = runTool({"check", game.path()});
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.out.contains("warning: pics/Skizze.xcf" + unreadable.chopped(1)) &&
                 !run.out.contains("AAE") && !run.out.contains("MOV"),
             describe(run));
}

// libpng and libtiff write their errors to standard error themselves, Qt its warnings through its
// log: both end up in the picture's reason, or nowhere.
void TestFormats::onlyTheToolsLinesOnStderr() {
    QTemporaryDir game;
    QVERIFY(game.isValid());
    QVERIFY(QDir(game.path()).mkdir("pics"));
    QImage image(300, 200, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QVERIFY(image.save(game.filePath("pics/Blau.png"), "PNG"));
    QVERIFY(writeFile(game.filePath("pics/Kaputt.png"),
                      readFile(game.filePath("pics/Blau.png")).left(70)));
    QVERIFY(writeFile(game.filePath("pics/Kopf.png"),
                      QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDRxxxx", 20)));
    QVERIFY(writeFile(game.filePath("pics/Stumpf.jpg"),
                      readFile(game.filePath("pics/Blau.png")).left(40)));
    // libtiff: a header and nothing more, and a directory beyond the file's end.
    QVERIFY(writeFile(game.filePath("pics/Kurz.tif"), QByteArray("II*\0", 4)));
    QVERIFY(writeFile(game.filePath("pics/Leer.tif"), QByteArray("II*\0\0\x10\0\0", 8)));

    const Run run = runTool({"fit", game.path()});
    QCOMPARE(run.exitCode, 1);
    const QList<QByteArray> lines = run.err.trimmed().split('\n');
    QCOMPARE(lines.size(), 5);
    for (const QByteArray& line : lines)
        QVERIFY2(line.startsWith("pics/K") || line.startsWith("pics/Stumpf.jpg: ") ||
                     line.startsWith("pics/Leer.tif: "),
                 describe(run));
    QVERIFY2(run.err.contains("pics/Kaputt.png: cannot be read as a PNG picture (Unable to read "
                              "image data: libpng error: Read Error)"),
             describe(run));
}

QTEST_GUILESS_MAIN(TestFormats)
#include "tst_formats.moc"
