// Writing morvaskel.dat: the bytes, replacing a catalogue, and what is left beside it.
#include "catalogue.h"
#include "cataloguefixture.h"
#include "messages.h"
#include "replacingfile.h"

#include <QDir>
#include <QFile>
#include <QtTest>

using fixture::animal;
using fixture::recordBytes;

namespace fs = std::filesystem;

namespace {

// Checks the catalogue writer by the bytes it leaves on disk, in a folder set up by the fixture
// for each test. A test first makes sure that folder is valid, writes records through the fixture
// or WriteAnimals, then looks at the result with contentOf and filesIn. The cases run from a plain
// write and read back, through replacing a catalogue that has a neighbour, to a target whose
// folder does not exist.
QByteArray contentOf(const fs::path& file) {
    QFile f(QString::fromStdString(file.string()));
    // A file that cannot be opened reads as empty, so a comparison with expected bytes fails
    // instead of passing unnoticed.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList filesIn(const fs::path& folder) {
    return QDir(QString::fromStdString(folder.string())).entryList(QDir::Files, QDir::Name);
}

} // namespace

class TestWriter : public QObject {
    Q_OBJECT

private slots:
    void writesRecordsAsTheyLie();
    void replacesCatalogueAndLeavesNeighboursAlone();
    void failureWritesNothing();
};

void TestWriter::writesRecordsAsTheyLie() {
    fixture::CatalogueFolder folder;
    QVERIFY(folder.isValid());
    // The second short name is 30 blanks: they have to come back as blanks, not be trimmed to an
    // empty field.
    const TQuizAnimals animals{animal("Sumatra Tiger", "Tiger", "1234", ""),
                               animal("Loewe", QByteArray(30, ' '), "1", "u")};
    const fs::path file = folder.write(animals);
    QCOMPARE(contentOf(file), recordBytes(animals[0]) + recordBytes(animals[1]));

    TQuizAnimals back;
    ReadAnimalRecords(back, file);
    // Equal sizes come first, since the loop uses the index of back on animals too.
    QCOMPARE(back.size(), animals.size());
    for (std::size_t i = 0; i < back.size(); ++i)
        QCOMPARE(recordBytes(back[i]), recordBytes(animals[i]));
}

void TestWriter::replacesCatalogueAndLeavesNeighboursAlone() {
    fixture::CatalogueFolder folder;
    QVERIFY(folder.isValid());
    const fs::path file = folder.write({animal("Wolf", "", "1", "")});
    // Set before the write, so that the same three bits afterwards show that replacing the file
    // kept its permissions.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // A file that only looks like a leftover of a write is somebody's: it stays as it is.
    const fs::path lookalike = folder.path("morvaskel.dat.tmp");
    {
        QFile f(QString::fromStdString(lookalike.string()));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("keep me");
    }

    const TQuizAnimals animals{animal("Luchs", "", "34", "")};
    WriteAnimals(animals, file);

    QCOMPARE(contentOf(file), recordBytes(animals[0]));
    QCOMPARE(fs::status(file).permissions(),
             fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    QCOMPARE(contentOf(lookalike), QByteArray("keep me"));
    // The whole list is compared, so an extra file left beside the catalogue would show up here.
    QCOMPARE(filesIn(file.parent_path()), (QStringList{"morvaskel.dat", "morvaskel.dat.tmp"}));
}

void TestWriter::failureWritesNothing() {
    fixture::CatalogueFolder folder;
    QVERIFY(folder.isValid());
    const fs::path file = folder.path().parent_path() / "no such folder" / "morvaskel.dat";
    try {
        WriteAnimals({animal("Wolf", "", "1", "")}, file);
        QFAIL("writing into a missing folder succeeded");
    } catch (const WriteError& e) {
        QCOMPARE(e.fault(), WriteFault::CannotCreate);
        QCOMPARE(QString::fromStdString(WriteErrorText(e)), QStringLiteral("File not found"));
        QCOMPARE(e.target(), file);
    }
    // The writer must not create the missing folder on its own.
    QVERIFY(!fs::exists(file.parent_path()));
}

// A QCoreApplication is enough here, so the test needs no display.
QTEST_GUILESS_MAIN(TestWriter)
#include "tst_writer.moc"
