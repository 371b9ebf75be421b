// The picture path of an animal: trimmed name, underscores, and no way out of the folder.
#include "cataloguefixture.h"
#include "picturepath.h"

#include <QtTest>

#include <filesystem>

using fixture::animal;

namespace {

// The tables write paths with '/'. The cast is needed because the preferred separator is a wchar_t
// on Windows.
QByteArray native(QByteArray path) {
    return path.replace('/', char(std::filesystem::path::preferred_separator));
}

// Changes only the length byte of its own copy; the characters stored in the field stay, so a row
// can have text behind the counted part.
TQuizAnimal withNameLength(TQuizAnimal record, int length) {
    record.Name.Length = static_cast<std::uint8_t>(length);
    return record;
}

} // namespace

class TestPicturePath : public QObject {
    Q_OBJECT

private slots:
    void buildsPath_data();
    void buildsPath();
    void rejectsEscape_data();
    void rejectsEscape();
};

void TestPicturePath::buildsPath_data() {
    QTest::addColumn<TQuizAnimal>("record");
    QTest::addColumn<QByteArray>("path");

    QTest::newRow("one word") << animal("Tiger") << QByteArray("./pics/Tiger.jpg");
    // Trimming comes before the underscores. In the other order the trailing space would become
    // "Sumatra_Tiger_".
    QTest::newRow("two words, trailing space")
        << animal("Sumatra Tiger ", "Tiger") << QByteArray("./pics/Sumatra_Tiger.jpg");
    QTest::newRow("blanks and control bytes at both ends")
        << animal("\t \x01Schneeleopard \r\n\x1f") << QByteArray("./pics/Schneeleopard.jpg");
    // Each inner space gives an underscore of its own, so two in a row are not merged into one.
    QTest::newRow("every inner space")
        << animal(" Weisser  Hai X ") << QByteArray("./pics/Weisser__Hai_X.jpg");
    QTest::newRow("case unchanged")
        << animal("NebelPARDER") << QByteArray("./pics/NebelPARDER.jpg");
    // 33 is the first byte that is kept; bytes above 127 are no control bytes either.
    QTest::newRow("bytes 33 and 127 kept")
        << animal("!Puma\x7f") << QByteArray("./pics/!Puma\x7f.jpg");
    // Ä and Ü begin with a byte above 127, which is negative where char is signed. A trim that
    // compared plain char values with 32 would cut them off.
    QTest::newRow("UTF-8 at both ends kept")
        << animal("Äsche Ü") << QByteArray("./pics/Äsche_Ü.jpg");
    QTest::newRow("30-character name") << animal("Suedchinesischer Nebelparder X", "Parder")
                                       << QByteArray("./pics/Suedchinesischer_Nebelparder_X.jpg");
    // Two dots without a separator only make an odd file name inside the folder, so they are
    // accepted.
    QTest::newRow("dots without separator") << animal("..") << QByteArray("./pics/...jpg");
    // The slash lies behind the five counted characters, so it must neither appear in the path nor
    // cause an error.
    QTest::newRow("only the length byte's count")
        << withNameLength(animal("Tiger/Hai", "Tiger"), 5) << QByteArray("./pics/Tiger.jpg");
    // The short name holds slashes on purpose: reading past the 30 characters of the name would
    // run into them.
    QTest::newRow("length 200 clamped to the field")
        << withNameLength(animal("Suedchinesischer Nebelparder X", "/../x", "1234", "u"), 200)
        << QByteArray("./pics/Suedchinesischer_Nebelparder_X.jpg");
}

void TestPicturePath::buildsPath() {
    QFETCH(TQuizAnimal, record);
    QFETCH(QByteArray, path);

    QCOMPARE(fixture::bytes(AnimalPicturePath(record)), native(path));
}

void TestPicturePath::rejectsEscape_data() {
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QString>("reason");

    // The reasons are words looked for in the message, so its wording may change around them.
    // Separators are reported before anything is said about dots or absolute paths.
    QTest::newRow("slash") << QByteArray("Sumatra/Tiger") << "Pfadtrenner";
    QTest::newRow("climbs up with slashes") << QByteArray("../../etc/passwd") << "Pfadtrenner";
    QTest::newRow("absolute") << QByteArray(" /etc/passwd") << "Pfadtrenner";
    QTest::newRow("backslash") << QByteArray("Sumatra\\Tiger") << "Pfadtrenner";
    QTest::newRow("climbs up with a backslash") << QByteArray("..\\x") << "Pfadtrenner";
    // The size is given because QByteArray would otherwise stop at the NUL: 7 letters, the NUL and
    // 5 letters make 13. In the next row 9 counts 7 letters, the space and the NUL.
    QTest::newRow("NUL inside") << QByteArray("Sumatra\0Tiger", 13) << "Nullbyte";
    QTest::newRow("NUL after a space") << QByteArray("Sumatra \0", 9) + "Tiger"
                                       << "Nullbyte";
}

void TestPicturePath::rejectsEscape() {
    QFETCH(QByteArray, name);
    QFETCH(QString, reason);

    try {
        // Only PicturePathError is caught below. Any other exception leaves the slot and is no
        // pass.
        const std::string path = AnimalPicturePath(animal(name, "Tiger", "1", ""));
        QFAIL(qPrintable("no PicturePathError, path " + QString::fromStdString(path)));
    } catch (const PicturePathError& error) {
        const QString message = QString::fromUtf8(error.what());
        QVERIFY2(message.contains(reason), qPrintable(message));
    }
}

QTEST_GUILESS_MAIN(TestPicturePath)
#include "tst_picturepath.moc"
