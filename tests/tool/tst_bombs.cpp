// Pictures that cost far more to decode than their bytes suggest: each is refused, or fitted,
// within the bound, the tool's peak memory measured as a child process. Not built with the
// sanitizers, whose own memory would hide the figure.
#include "picturefixtures.h"
#include "toolrun.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <zlib.h>

#include <vector>

extern char** environ;

namespace {

constexpr qint64 kMebibyte = 1024 * 1024;

struct Measured {
    int status = -1;
    qint64 peakBytes = 0;
    qint64 milliseconds = 0;
};

// The tool as a child of its own, whose peak wait4 reports. The figure is at least this
// process's own high-water mark when it started the child, so the bounds hold with room.
Measured measure(const QStringList& arguments) {
    std::vector<QByteArray> bytes{QByteArray(MORVASKEL_CATALOGUE_TOOL)};
    for (const QString& argument : arguments)
        bytes.push_back(QFile::encodeName(argument));
    std::vector<char*> argv;
    for (QByteArray& argument : bytes)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    Measured measured;
    QElapsedTimer timer;
    timer.start();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return measured;
    int status = 0;
    rusage usage{};
    if (::wait4(child, &status, 0, &usage) != child)
        return measured;
    measured.milliseconds = timer.elapsed();
    measured.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    measured.peakBytes = qint64(usage.ru_maxrss) * 1024;
    return measured;
}

QByteArray chunk(const char* type, const QByteArray& data) {
    QByteArray bytes;
    const auto number = [&](quint32 value) {
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes += char(value >> shift & 0xFF);
    };
    number(quint32(data.size()));
    const QByteArray body = QByteArray(type) + data;
    bytes += body;
    number(quint32(crc32(0, reinterpret_cast<const Bytef*>(body.constData()), uInt(body.size()))));
    return bytes;
}

// Pixels of 16 bits a channel with alpha, each of the one value: 8 bytes a pixel decoded.
// Written row by row, so that this process never holds the picture (its own peak would count).
QByteArray deepPng(QSize size, char value) {
    QByteArray row(1 + qsizetype(size.width()) * 8, value);
    row[0] = '\0'; // no filter
    z_stream stream{};
    deflateInit(&stream, 9);
    QByteArray packed(4 << 20, Qt::Uninitialized);
    stream.next_out = reinterpret_cast<Bytef*>(packed.data());
    stream.avail_out = uInt(packed.size());
    for (int y = 0; y < size.height(); ++y) {
        stream.next_in = reinterpret_cast<Bytef*>(row.data());
        stream.avail_in = uInt(row.size());
        deflate(&stream, y + 1 == size.height() ? Z_FINISH : Z_NO_FLUSH);
    }
    packed.truncate(packed.size() - qsizetype(stream.avail_out));
    deflateEnd(&stream);
    QByteArray header;
    for (const int number : {size.width(), size.height()})
        for (int shift = 24; shift >= 0; shift -= 8)
            header += char(number >> shift & 0xFF);
    header += QByteArray("\x10\x06\x00\x00\x00", 5);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IDAT", packed) +
           chunk("IEND", {});
}

// 10 000 x 10 000 pixels of 8 bits, run-length coded as nothing but its end: 1 KB.
QByteArray rleBmp() {
    QByteArray bytes;
    const auto little = [&](quint32 value, int size) {
        for (int i = 0; i < size; ++i)
            bytes += char(value >> (8 * i) & 0xFF);
    };
    const quint32 offset = 14 + 40 + 256 * 4;
    bytes += "BM";
    little(offset + 2, 4);
    little(0, 4);
    little(offset, 4);
    for (const auto& [value, size] : std::initializer_list<std::pair<quint32, int>>{{40, 4},
                                                                                    {10000, 4},
                                                                                    {10000, 4},
                                                                                    {1, 2},
                                                                                    {8, 2},
                                                                                    {1, 4},
                                                                                    {2, 4},
                                                                                    {2835, 4},
                                                                                    {2835, 4},
                                                                                    {256, 4},
                                                                                    {0, 4}})
        little(value, size);
    bytes += QByteArray(256 * 4, '\0');
    bytes += QByteArray("\x00\x01", 2);
    return bytes;
}

// A drawing whose text unpacks to 300 MB, packed with gzip into 0.3 MB.
QByteArray drawingBomb() {
    z_stream stream{};
    deflateInit2(&stream, 9, Z_DEFLATED, 16 + MAX_WBITS, 9, Z_DEFAULT_STRATEGY);
    QByteArray packed(1 << 20, Qt::Uninitialized);
    stream.next_out = reinterpret_cast<Bytef*>(packed.data());
    stream.avail_out = uInt(packed.size());
    const QByteArray start = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" "
                             "height=\"400\"><!--";
    const QByteArray blanks(1 << 20, ' ');
    const QByteArray end = "--><rect width=\"400\" height=\"400\" fill=\"red\"/></svg>";
    const auto feed = [&](const QByteArray& text, int flush) {
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.constData()));
        stream.avail_in = uInt(text.size());
        deflate(&stream, flush);
    };
    feed(start, Z_NO_FLUSH);
    for (int i = 0; i < 300; ++i)
        feed(blanks, Z_NO_FLUSH);
    feed(end, Z_FINISH);
    packed.truncate(packed.size() - qsizetype(stream.avail_out));
    deflateEnd(&stream);
    return packed;
}

// A progressive JPEG whose frame says 10 000 x 10 000 pixels, with 100 scans: a decoder keeps
// the coefficients of all of it, 300 MB, whatever part it shows.
QByteArray progressiveBomb() {
    QByteArray bytes = fixture::jpegBytes(fixture::picture({64, 64}, QColor(90, 140, 60)), true);
    for (qsizetype i = 2; i + 8 < bytes.size(); ++i) {
        if (static_cast<unsigned char>(bytes[i]) == 0xFF &&
            static_cast<unsigned char>(bytes[i + 1]) == 0xC2) {
            for (const int at : {5, 7}) {
                bytes[i + at] = char(10000 >> 8);
                bytes[i + at + 1] = char(10000 & 0xFF);
            }
            break;
        }
    }
    const QByteArray scan("\xFF\xDA\x00\x08\x01\x01\x00\x01\x3F\x10", 10);
    QByteArray scans;
    for (int i = 0; i < 90; ++i)
        scans += scan;
    bytes.insert(bytes.size() - 2, scans);
    return bytes;
}

} // namespace

class TestBombs : public QObject {
    Q_OBJECT

private slots:
    void boundedInMemory_data();
    void boundedInMemory();
    void sparseFileRefusedAtOnce();
};

void TestBombs::boundedInMemory_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("status");
    QTest::addColumn<qint64>("peakMiB");
    // The bounds of the speed and memory figures: fit 400 MiB, the game's reading 300 MiB.
    QTest::newRow("16-bit PNG, 100 megapixels") << "Bombe.png"
                                                << "fit" << 1 << qint64(400);
    QTest::newRow("RLE BMP, 100 megapixels") << "Bombe.bmp"
                                             << "fit" << 1 << qint64(400);
    QTest::newRow("svgz of 300 MB") << "Bombe.svgz"
                                    << "fit" << 1 << qint64(400);
    QTest::newRow("16-bit PNG within the bound") << "Wal.png"
                                                 << "fit" << 0 << qint64(400);
    // check reads each picture exactly as the game does.
    QTest::newRow("progressive JPEG, 100 scans, 100 megapixels") << "Bombe.jpg"
                                                                 << "check" << 1 << qint64(300);
}

void TestBombs::boundedInMemory() {
    QFETCH(QString, file);
    QFETCH(QString, command);
    QFETCH(int, status);
    QFETCH(qint64, peakMiB);
    QTemporaryDir game;
    QVERIFY(game.isValid());
    QVERIFY(QDir(game.path()).mkdir("pics"));
    const QString path = game.filePath("pics/" + file);
    if (file == "Bombe.png")
        // 800 MB decoded, 0.8 MB packed.
        QVERIFY(writeFile(path, deepPng({10000, 10000}, '\0')));
    if (file == "Bombe.bmp")
        QVERIFY(writeFile(path, rleBmp()));
    if (file == "Bombe.svgz")
        QVERIFY(writeFile(path, drawingBomb()));
    if (file == "Bombe.jpg") {
        QVERIFY(writeFile(path, progressiveBomb()));
        // One animal, Bombe, on every level.
        QVERIFY(writeFile(game.filePath("animals.tsv"),
                          "Name\tKurzname\tLevel\tUmlaut\nBombe\t\t1234\t\n"));
        QCOMPARE(
            runTool({"build", game.filePath("animals.tsv"), "-o", game.filePath("morvaskel.dat")})
                .exitCode,
            0);
    }
    if (file == "Wal.png") {
        // 179 MiB while fitted: decoded at 8 bytes a pixel, and the copy smooth scaling makes.
        QVERIFY(writeFile(path, deepPng({3400, 3450}, '\x7F')));
    }

    const Measured run = measure({command, game.path()});
    QCOMPARE(run.status, status);
    QVERIFY2(run.peakBytes > 0 && run.peakBytes <= peakMiB * kMebibyte,
             qPrintable(QString("peak %1 MiB").arg(run.peakBytes / kMebibyte)));
    if (command == "fit" && status == 1)
        QCOMPARE(QDir(game.filePath("pics")).entryList(QDir::Files), QStringList{file});
    qInfo("%s: %lld MiB, %lld ms", qPrintable(file), run.peakBytes / kMebibyte, run.milliseconds);
}

// 5 GB that take 8 KB on disk: refused by its size before a byte is read.
void TestBombs::sparseFileRefusedAtOnce() {
    QTemporaryDir game;
    QVERIFY(game.isValid());
    QVERIFY(QDir(game.path()).mkdir("pics"));
    QFile hole(game.filePath("pics/Loch.jpg"));
    QVERIFY(hole.open(QIODevice::WriteOnly));
    QVERIFY(hole.write(fixture::jpegBytes(fixture::picture({64, 64}, Qt::gray)).chopped(2)) > 0);
    QVERIFY(hole.seek(qint64(5) << 30) && hole.write("\xFF\xD9", 2) == 2);
    hole.close();
    QVERIFY(
        writeFile(game.filePath("animals.tsv"), "Name\tKurzname\tLevel\tUmlaut\nLoch\t\t1\t\n"));
    QCOMPARE(runTool({"build", game.filePath("animals.tsv"), "-o", game.filePath("morvaskel.dat")})
                 .exitCode,
             0);
    const Run run = runTool({"check", game.path()});
    QCOMPARE(run.exitCode, 1);
    // The folder's table made the catalogue, so check names its line.
    QVERIFY2(run.out.contains("animals.tsv line 2 \"Loch\": picture pics/Loch.jpg is a file of "
                              "5368709122 "
                              "bytes, more than the 64 MiB a picture may have; it is not read"),
             describe(run));
    const Measured measured = measure({"check", game.path()});
    QVERIFY2(measured.milliseconds < 2000, qPrintable(QString::number(measured.milliseconds)));
}

QTEST_GUILESS_MAIN(TestBombs)
#include "tst_bombs.moc"
