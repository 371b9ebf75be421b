// A catalogue that is no file, or far too large, and catalogues written over what is no file:
// an error that says what is there, at once, and nothing changed.
#include "catalogue.h"
#include "cataloguefixture.h"
#include "filekinds.h"
#include "messages.h"
#include "replacingfile.h"

#include <QDir>
#include <QtTest>

#include <sys/wait.h>

using fixture::animal;
using fixture::Reader;
using fixture::readWith;
using specialfile::Kind;

namespace fs = std::filesystem;

// QTest::addColumn and QFETCH carry values in a QVariant, so Kind has to be a known metatype. The
// macro belongs outside any namespace and before the first table that uses the type.
Q_DECLARE_METATYPE(specialfile::Kind)

namespace {

QString name(const fs::path& file) {
    return QFile::decodeName(file.c_str());
}

QStringList entries(const fs::path& folder) {
    return specialfile::entries(name(folder));
}

// A process id that no process has: one that has just ended.
int endedProcess() {
    // The child leaves through _exit, so it runs none of the exit handlers it copied from the
    // test. Until waitpid collects it, the ended child is a zombie that still holds its id, and a
    // check for a living process would find it.
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return int(child);
}

} // namespace

// Qt Test finds the tests through the private slots. It runs a slot ending in _data first, then
// the slot it belongs to once for each row.
class TestHostile : public QObject {
    Q_OBJECT

private slots:
    void readerRefusesWhatIsNoFile_data();
    void readerRefusesWhatIsNoFile();
    void readerRefusesHugeFile();
    void writerLeavesWhatIsNoFile_data();
    void writerLeavesWhatIsNoFile();
    void writerRemovesWhatKilledRunsLeft();
};

void TestHostile::readerRefusesWhatIsNoFile_data() {
    QTest::addColumn<Kind>("kind");
    // Empty: made in the test's folder; otherwise a file of the system.
    QTest::addColumn<QString>("systemFile");
    QTest::addColumn<bool>("throughLink");

    QTest::newRow("FIFO") << Kind::Fifo << QString() << false;
    QTest::newRow("link to a FIFO") << Kind::Fifo << QString() << true;
    QTest::newRow("folder") << Kind::Folder << QString() << false;
    QTest::newRow("socket") << Kind::Socket << QString() << false;
    // /dev/null ends at once and would pass for an empty catalogue, /dev/zero never ends. The
    // reader has to refuse them for what they are, not for what they yield.
    QTest::newRow("/dev/null") << Kind::Device << QStringLiteral("/dev/null") << false;
    QTest::newRow("/dev/zero") << Kind::Device << QStringLiteral("/dev/zero") << false;
}

void TestHostile::readerRefusesWhatIsNoFile() {
    QFETCH(Kind, kind);
    QFETCH(QString, systemFile);
    QFETCH(bool, throughLink);

    fixture::CatalogueFolder folder;
    QVERIFY(folder.isValid());
    QString target = systemFile;
    if (target.isEmpty()) {
        target = name(folder.path("special"));
        const QString why = specialfile::make(kind, target);
        if (!why.isEmpty())
            QSKIP(qPrintable(why));
    }
    fs::path file = QFile::encodeName(target).toStdString();
    if (throughLink) {
        // The link takes the catalogue's usual path while target keeps the path of the special
        // file, because hangs() is given the FIFO itself and the reader the link.
        file = folder.path();
        fs::create_symlink(QFile::encodeName(target).toStdString(), file);
    }

    for (const Reader reader : {Reader::Load, Reader::Records}) {
        // One animal is there beforehand, so the empty list at the end shows that a refused read
        // also clears old records.
        TQuizAnimals animals{animal("Alt", "Alt", "1", "")};
        QString message;
        bool namesFile = false;
        // Opening a FIFO for reading normally blocks until some process opens it for writing, so
        // the read runs under hangs(). The lambda only stores what it caught: QVERIFY and QCOMPARE
        // return from the function they stand in, which would be the lambda and not the test.
        const bool hung = specialfile::hangs(
            [&] {
                try {
                    readWith(reader, animals, file);
                } catch (const CatalogueError& error) {
                    message = QString::fromUtf8(error.what());
                    namesFile = error.file() == file;
                }
            },
            kind == Kind::Fifo ? target : QString());
        QVERIFY2(!hung, "the reader waited for a writer");
        QCOMPARE(message, specialfile::message(kind));
        // Through a link, the error has to name the path the caller passed, not the link's target.
        QVERIFY(namesFile);
        QVERIFY(animals.empty());
    }
}

void TestHostile::readerRefusesHugeFile() {
    fixture::CatalogueFolder folder;
    QVERIFY(folder.isValid());
    const fs::path file = folder.path();
    // Sparse: the size costs no disk space.
    QFile huge(name(file));
    QVERIFY(huge.open(QIODevice::WriteOnly));
    // The message below gives the numbers: 69000069 bytes are 1000001 records of 69 bytes. The
    // limit is therefore 69000068, which is 1000000 records and the longest incomplete tail, 68
    // bytes.
    QVERIFY(huge.resize(qint64(kMaxCatalogueBytes) + 1));
    huge.close();

    for (const Reader reader : {Reader::Load, Reader::Records}) {
        TQuizAnimals animals;
        try {
            readWith(reader, animals, file);
            QFAIL("a catalogue larger than the limit was read");
        } catch (const CatalogueError& error) {
            QCOMPARE(QString::fromUtf8(error.what()),
                     QStringLiteral("File too large (69000069 bytes; a catalogue holds at most "
                                    "1000000 animals)"));
        }
        QVERIFY(animals.empty());
    }
}

void TestHostile::writerLeavesWhatIsNoFile_data() {
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("systemFile");

    QTest::newRow("FIFO") << Kind::Fifo << QString();
    QTest::newRow("folder") << Kind::Folder << QString();
    QTest::newRow("socket") << Kind::Socket << QString();
    QTest::newRow("device") << Kind::Device << QString();
    // Only root may replace it, and only root would lose it.
    QTest::newRow("/dev/null") << Kind::Device << QStringLiteral("/dev/null");
}

void TestHostile::writerLeavesWhatIsNoFile() {
    QFETCH(Kind, kind);
    QFETCH(QString, systemFile);

    fixture::CatalogueFolder folder;
    QVERIFY(folder.isValid());
    QString target = systemFile;
    if (!systemFile.isEmpty()) {
        if (::geteuid() != 0)
            QSKIP("only root could replace a device of the system");
    } else {
        target = name(folder.path());
        const QString why = specialfile::make(kind, target);
        if (!why.isEmpty())
            QSKIP(qPrintable(why));
    }
    const fs::path file = QFile::encodeName(target).toStdString();
    // Both are taken before the write and compared after it. The listing alone would not show a
    // target swapped for another file of the same name, and identity() would not show a temporary
    // file left beside it.
    const QString before = specialfile::identity(target);
    const QStringList beside = entries(file.parent_path());

    try {
        WriteAnimals({animal("Wolf", "", "1", "")}, file);
        QFAIL("the catalogue was written");
    } catch (const WriteError& error) {
        QCOMPARE(error.fault(), WriteFault::NotARegularFile);
        QCOMPARE(QString::fromStdString(WriteErrorText(error)),
                 specialfile::message(kind) +
                     "; a catalogue is written only onto a file or a new name");
    }
    QCOMPARE(specialfile::identity(target), before);
    QCOMPARE(entries(file.parent_path()), beside);
}

void TestHostile::writerRemovesWhatKilledRunsLeft() {
    fixture::CatalogueFolder folder;
    QVERIFY(folder.isValid());
    const fs::path file = folder.write({animal("Wolf", "", "1", "")});
    const QString dead = QString::number(endedProcess());
    // The parent of the test process is running, so its id stands for a writer still at work.
    const QString alive = QString::number(::getppid());
    // Both names have the same form: a dot, the catalogue's file name, .tmp-, the id of an ended
    // process, a dash and eight lower-case hex digits. Each name in others departs from it
    // somewhere and must survive the write.
    const QStringList left = {".morvaskel.dat.tmp-" + dead + "-0123abcd",
                              ".morvaskel.dat.tmp-" + dead + "-ffffffff"};
    // A run still writing, other catalogues' files, and names that only look alike.
    const QStringList others = {
        ".morvaskel.dat.tmp-" + alive + "-0123abcd",    ".other.dat.tmp-" + dead + "-0123abcd",
        ".morvaskel.dat.tmp-" + dead + "-0123abcd.jpg", ".morvaskel.dat.tmp-" + dead + "-0123ABCD",
        "morvaskel.dat.tmp-" + dead + "-0123abcd",      "morvaskel.dat.tmp"};
    for (const QString& leftover : left + others) {
        QFile f(name(file.parent_path() / QFile::encodeName(leftover).toStdString()));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    QStringList expected = others + QStringList{"morvaskel.dat"};
    expected.sort();

    WriteAnimals({animal("Luchs", "", "34", "")}, file);
    // The exact listing also shows that this write left no temporary file of its own.
    QCOMPARE(entries(file.parent_path()), expected);
}

QTEST_GUILESS_MAIN(TestHostile)
#include "tst_hostile.moc"
