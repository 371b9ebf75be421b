// The picture reader the game and the catalogue check share: what it refuses, and why, and
// what it shows of the pictures it takes.
#include "picturefixtures.h"

#include "jpegheader.h"
#include "picturereader.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

Q_DECLARE_METATYPE(PictureFault)

namespace {

constexpr int kBox = 400;

// How each row's file is made; the file is always pics/Tier.<extension>.
enum class Make {
    Nothing,
    Jpeg,         // size from the row, orange with a green centre box
    Png,          // a PNG under the row's name
    Garbage,      // bytes that start like a JPEG
    Empty,        // zero bytes
    ManyScans,    // a progressive JPEG with 20 000 extra empty scans
    SomeScans,    // a progressive JPEG as Qt writes it
    Claimed,      // a small JPEG whose frame header claims the row's size
    Truncated,    // a real JPEG cut short
    Patched,      // a real JPEG cut short, with an end marker added
    Folder,       // a directory of that name
    Fifo,         // a named pipe
    Socket,       // a Unix socket
    Device,       // a link to the null device
    Unreadable,   // a JPEG with no permissions
    HiddenFolder, // a JPEG in a pics/ that may not be entered
    Sparse,       // a small JPEG, then a hole up to 100 MiB
    Progressive,  // a progressive JPEG whose frame header claims the row's size
};

} // namespace

Q_DECLARE_METATYPE(Make)

class TestPictureReader : public QObject {
    Q_OBJECT

private slots:
    void boxPicture_data();
    void boxPicture();
    void formatByExtension_data();
    void formatByExtension();
};

void TestPictureReader::boxPicture_data() {
    QTest::addColumn<Make>("make");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QSize>("size"); // made, and expected back where the header gives it
    QTest::addColumn<PictureFault>("fault");
    QTest::addColumn<bool>("cut");

    const QSize none;
    QTest::newRow("small JPEG") << Make::Jpeg << "jpg" << QSize(120, 80) << PictureFault::None
                                << false;
    QTest::newRow("exactly the box")
        << Make::Jpeg << "jpg" << QSize(400, 400) << PictureFault::None << false;
    QTest::newRow("one pixel higher than the box")
        << Make::Jpeg << "jpg" << QSize(400, 401) << PictureFault::None << true;
    QTest::newRow("wide") << Make::Jpeg << "jpg" << QSize(1000, 300) << PictureFault::None << true;
    // Over Qt's 128 MB decoding limit when decoded whole.
    QTest::newRow("8000 x 8000 photo")
        << Make::Jpeg << "jpg" << QSize(8000, 8000) << PictureFault::None << true;
    QTest::newRow("more than 100 megapixels")
        << Make::Claimed << "jpg" << QSize(12000, 9000) << PictureFault::TooLarge << false;
    // 3 bytes a pixel of coefficients, held whole whatever part is shown: 286 MiB.
    QTest::newRow("progressive, 100 megapixels")
        << Make::Progressive << "jpg" << QSize(10000, 10000) << PictureFault::TooCostly << false;
    QTest::newRow("a file of 100 MiB")
        << Make::Sparse << "jpg" << none << PictureFault::FileTooLarge << false;
    QTest::newRow("20 000 empty scans")
        << Make::ManyScans << "jpg" << QSize(64, 64) << PictureFault::TooManyScans << false;
    QTest::newRow("ordinary progressive JPEG")
        << Make::SomeScans << "jpg" << QSize(64, 64) << PictureFault::None << false;
    QTest::newRow("cut short") << Make::Truncated << "jpg" << QSize(300, 200)
                               << PictureFault::Damaged << false;
    QTest::newRow("cut short, end marker added")
        << Make::Patched << "jpg" << QSize(300, 200) << PictureFault::Damaged << false;
    QTest::newRow("PNG named .jpg") << Make::Png << "jpg" << none << PictureFault::Invalid << false;
    // It ends inside its first segment.
    QTest::newRow("garbage") << Make::Garbage << "jpg" << none << PictureFault::Damaged << false;
    QTest::newRow("empty") << Make::Empty << "jpg" << none << PictureFault::Invalid << false;
    QTest::newRow("missing") << Make::Nothing << "jpg" << none << PictureFault::Missing << false;
    QTest::newRow("folder") << Make::Folder << "jpg" << none << PictureFault::Directory << false;
    QTest::newRow("no decoder for the extension")
        << Make::Jpeg << "xyz" << none << PictureFault::NoDecoder << false;
#ifdef Q_OS_UNIX
    QTest::newRow("FIFO") << Make::Fifo << "jpg" << none << PictureFault::Fifo << false;
    QTest::newRow("socket") << Make::Socket << "jpg" << none << PictureFault::Socket << false;
    QTest::newRow("device") << Make::Device << "jpg" << none << PictureFault::Device << false;
    QTest::newRow("no read permission")
        << Make::Unreadable << "jpg" << none << PictureFault::NotReadable << false;
    QTest::newRow("pics may not be entered")
        << Make::HiddenFolder << "jpg" << none << PictureFault::FolderNotSearchable << false;
#endif
}

void TestPictureReader::boxPicture() {
    QFETCH(Make, make);
    QFETCH(QString, extension);
    QFETCH(QSize, size);
    QFETCH(PictureFault, fault);
    QFETCH(bool, cut);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkdir("pics"));
    const QString pics = dir.filePath("pics");
    const QString path = pics + "/Tier." + extension;
    const QColor outside(230, 140, 20);
    const QColor centre(20, 160, 40);

    switch (make) {
    case Make::Nothing:
        break;
    case Make::Jpeg:
        if (size.width() * size.height() > 10'000'000)
            QVERIFY(fixture::writeJpeg(path, size, Qt::darkGray, Qt::white)); // grey: less memory
        else
            QVERIFY(fixture::writeJpeg(path, size, outside, centre));
        break;
    case Make::Png:
        QVERIFY(fixture::picture({20, 20}, centre).save(path, "PNG"));
        break;
    case Make::Garbage:
        QVERIFY(fixture::writeBytes(path, QByteArray("\xFF\xD8\xFF\xE0garbage")));
        break;
    case Make::Empty:
        QVERIFY(fixture::writeBytes(path, {}));
        break;
    case Make::ManyScans:
        QVERIFY(fixture::writeBytes(path, fixture::manyScans(20'000)));
        break;
    case Make::SomeScans:
        QVERIFY(fixture::writeBytes(path, fixture::manyScans(0)));
        break;
    case Make::Claimed:
        QVERIFY(fixture::writeBytes(path, fixture::claimedSize(size)));
        break;
    case Make::Truncated:
        QVERIFY(fixture::writeBytes(path, fixture::truncatedJpeg()));
        break;
    case Make::Sparse: {
        QVERIFY(fixture::writeJpeg(path, {120, 80}));
        QFile file(path);
        QVERIFY(file.resize(100 * 1024 * 1024));
        break;
    }
    case Make::Progressive:
        QVERIFY(fixture::writeBytes(path, fixture::claimedSize(size, true)));
        break;
    case Make::Patched:
        QVERIFY(fixture::writeBytes(path, fixture::truncatedWithEnd()));
        break;
    case Make::Folder:
        QVERIFY(QDir(pics).mkdir("Tier." + extension));
        break;
#ifdef Q_OS_UNIX
    case Make::Fifo:
        QVERIFY(fixture::makeFifo(path));
        break;
    case Make::Socket:
        QVERIFY(fixture::makeSocket(path));
        break;
    case Make::Device:
        QVERIFY(QFile::link("/dev/null", path));
        break;
    case Make::Unreadable:
    case Make::HiddenFolder:
        QVERIFY(fixture::writeJpeg(path, {50, 50}));
        // Root reads it as nobody, who needs a way into the test's folders.
        QVERIFY(specialfile::openToOthers(dir.path()) && specialfile::openToOthers(pics));
        if (make == Make::Unreadable)
            QVERIFY(QFile::setPermissions(path, {}));
        else
            QVERIFY(QFile::setPermissions(pics, QFileDevice::ReadOwner));
        break;
#else
    default:
        QSKIP("needs POSIX");
#endif
    }

#ifdef Q_OS_UNIX
    std::optional<specialfile::Unprivileged> unprivileged;
    if (make == Make::Unreadable || make == Make::HiddenFolder) {
        unprivileged.emplace();
        QVERIFY(unprivileged->ok());
    }
#endif
    QElapsedTimer clock;
    clock.start();
    const PictureRead read = ReadBoxPicture(path, kBox);
    const qint64 took = clock.elapsed();
#ifdef Q_OS_UNIX
    unprivileged.reset();
#endif
    QFile::setPermissions(pics,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    QCOMPARE(read.fault, fault);
    QVERIFY2(took < 5000, qPrintable(QString::number(took) + " ms"));
    if (size.isValid())
        QCOMPARE(read.size, size);
    QCOMPARE(read.cut, cut);
    if (fault != PictureFault::None) {
        QVERIFY(read.image.isNull());
        return;
    }
    QCOMPARE(read.image.size(), size.boundedTo(QSize(kBox, kBox)));
    if (!cut)
        return;
    // Only the centred box is shown: its every edge holds the centre's colour (one pixel in, as
    // JPEG blurs colour edges).
    const QColor expected = size.width() * size.height() > 10'000'000 ? QColor(Qt::white) : centre;
    const int w = read.image.width() - 2;
    const int h = read.image.height() - 2;
    for (const QPoint p :
         {QPoint(1, 1), QPoint(w, 1), QPoint(1, h), QPoint(w, h), QPoint(w / 2, h / 2)}) {
        const QColor seen = read.image.pixelColor(p);
        QVERIFY2(std::abs(seen.red() - expected.red()) < 40 &&
                     std::abs(seen.green() - expected.green()) < 40 &&
                     std::abs(seen.blue() - expected.blue()) < 40,
                 qPrintable(QStringLiteral("%1,%2: %3").arg(p.x()).arg(p.y()).arg(seen.name())));
    }
}

void TestPictureReader::formatByExtension_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("format");
    QTest::newRow("jpg") << "pics/Wolf.jpg" << QByteArray("jpg");
    QTest::newRow("upper case") << "pics/Wolf.JPG" << QByteArray("jpg");
    QTest::newRow("jpeg") << "pics/Wolf.Jpeg" << QByteArray("jpg");
    QTest::newRow("png") << "pics/Wolf.PNG" << QByteArray("png");
    QTest::newRow("dots in the name") << "pics/Dr. Wolf.png" << QByteArray("png");
    QTest::newRow("none") << "pics/Wolf" << QByteArray();
}

void TestPictureReader::formatByExtension() {
    QFETCH(QString, file);
    QFETCH(QByteArray, format);
    QCOMPARE(PictureFormat(file), format);
}

QTEST_GUILESS_MAIN(TestPictureReader)
#include "tst_picturereader.moc"
