// Reading morvaskel.dat: record count, short-name replacement, open errors, length bytes.
#include "catalogue.h"
#include "cataloguefixture.h"
#include "replacingfile.h"

#include <QCoreApplication>
#include <QFile>
#include <QtTest>

#include <array>
#include <chrono>
#include <functional>
#include <span>
#include <thread>
#include <utility>

#ifdef Q_OS_UNIX
#include <sys/wait.h>
#include <unistd.h>
#endif

using fixture::animal;
using fixture::bytes;
using fixture::Reader;
using fixture::readWith;
using fixture::recordBytes;

namespace {

// Two different texts that both fill a 30-character field, so that a mix-up of name and short
// name, or a read across their border, shows in the result.
const QByteArray kThirtyChars = "Suedchinesischer Nebelparder X";
const QByteArray kOtherThirtyChars = "Nebelparder Y Suedchinesischer";
const QByteArray kThirtySpaces(30, ' ');
// One space fewer than the text that stands for a missing short name, so it has to be kept as it
// is.
const QByteArray kTwentyNineSpaces(29, ' ');

} // namespace

// Most tests run both readers. LoadAnimals gives an animal without a short name its full name,
// while ReadAnimalRecords returns the records as they are stored.
class TestReader : public QObject {
    Q_OBJECT

private slots:
    void readsWholeRecordsOnly_data();
    void readsWholeRecordsOnly();
    void replacesThirtySpaceShortName_data();
    void replacesThirtySpaceShortName();
    void replacesShortNamesOfEveryRecord();
    void readsFileThatGrowsWhileRead();
    void openFailureThrows_data();
    void openFailureThrows();
    void loadsFileThatCannotBeWritten_data();
    void loadsFileThatCannotBeWritten();
    void clampsLengthBytes_data();
    void clampsLengthBytes();
};

// A record has 69 bytes, so a file holds size / 69 records, and the remainder is left over. 137
// bytes, for example, are one record and 68 bytes that must not become a second one.
void TestReader::readsWholeRecordsOnly_data() {
    QTest::addColumn<TQuizAnimals>("records");
    QTest::addColumn<QByteArray>("trailing");
    QTest::addColumn<qint64>("fileSize");

    const TQuizAnimal tiger = animal("Sumatra Tiger", "Tiger", "1234", "");
    const TQuizAnimal lion = animal("Loewe", "Loewe", "12", "u");
    // Trailing bytes are not zero, so a half record read anyway would show up as a record.
    QTest::newRow("empty file") << TQuizAnimals{} << QByteArray() << qint64(0);
    QTest::newRow("68 bytes: less than one record")
        << TQuizAnimals{} << QByteArray(68, 'x') << qint64(68);
    QTest::newRow("69 bytes") << TQuizAnimals{tiger} << QByteArray() << qint64(69);
    QTest::newRow("70 bytes") << TQuizAnimals{tiger} << QByteArray(1, 'x') << qint64(70);
    QTest::newRow("137 bytes") << TQuizAnimals{tiger} << QByteArray(68, 'x') << qint64(137);
    QTest::newRow("138 bytes") << TQuizAnimals{tiger, lion} << QByteArray() << qint64(138);
    // With no unused bytes in the name and short name, a field read at a wrong offset shows at
    // once. The size is 2 * 69 + 10 = 148.
    QTest::newRow("full-width fields, 30-character name")
        << TQuizAnimals{animal(kThirtyChars, kOtherThirtyChars, "1234", "s"), lion}
        << QByteArray(10, '\xff') << qint64(148);
    // Many records, and bytes after the last whole one.
    TQuizAnimals many;
    for (int i = 0; i < 3000; ++i)
        many.push_back(animal(QByteArray("Tier ") + QByteArray::number(i),
                              QByteArray("T") + QByteArray::number(i % 97), "1234", ""));
    QTest::newRow("3000 records") << many << QByteArray(30, 'x') << qint64(3000 * 69 + 30);
    // Sizes on and around powers of two, each with and without bytes after the last record.
    for (const int count : {16'383, 16'384, 16'385, 32'768 + 7}) {
        TQuizAnimals records;
        for (int i = 0; i < count; ++i)
            records.push_back(animal(QByteArray("Tier ") + QByteArray::number(i),
                                     QByteArray("T") + QByteArray::number(i % 89), "12", ""));
        // 68 is the longest tail that is still no record. For 16385 records it gives 16385 * 69 +
        // 68 = 1130633 bytes.
        for (const int extra : {0, 68})
            QTest::addRow("%d records and %d bytes", count, extra)
                << records << QByteArray(extra, 'x') << qint64(count) * 69 + extra;
    }
}

void TestReader::readsWholeRecordsOnly() {
    QFETCH(TQuizAnimals, records);
    QFETCH(QByteArray, trailing);
    QFETCH(qint64, fileSize);

    fixture::CatalogueFolder folder;
    QVERIFY(folder.isValid());
    const std::filesystem::path file = folder.write(records, trailing);
    // Checks the table and the fixture before the readers: a file of another size would make the
    // row test something other than its name says.
    QCOMPARE(qint64(std::filesystem::file_size(file)), fileSize);

    for (Reader reader : {Reader::Load, Reader::Records}) {
        TQuizAnimals loaded;
        // readWith returns the number of bytes behind the last whole record, here the size of the
        // trailing block. The call also fills loaded, so it has to come before the comparisons.
        QCOMPARE(readWith(reader, loaded, file), std::size_t(trailing.size()));
        QCOMPARE(loaded.size(), records.size());
        for (std::size_t i = 0; i < records.size(); ++i)
            QCOMPARE(recordBytes(loaded[i]), recordBytes(records[i]));
    }
}

// Only a short name of exactly 30 spaces is replaced, and the full name is copied untrimmed with
// its length. An empty name therefore gives an empty short name, while 29 spaces, or 29 spaces and
// a tab, are a short name like any other.
void TestReader::replacesThirtySpaceShortName_data() {
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("shortName");
    QTest::addColumn<QByteArray>("loadedShortName");

    QTest::newRow("30 spaces") << QByteArray("Sumatra Tiger") << kThirtySpaces
                               << QByteArray("Sumatra Tiger");
    QTest::newRow("30 spaces, name with trailing space")
        << QByteArray("Sumatra Tiger ") << kThirtySpaces << QByteArray("Sumatra Tiger ");
    QTest::newRow("30 spaces, 30-character name") << kThirtyChars << kThirtySpaces << kThirtyChars;
    QTest::newRow("30 spaces, empty name") << QByteArray() << kThirtySpaces << QByteArray();
    QTest::newRow("29 spaces") << QByteArray("Sumatra Tiger") << kTwentyNineSpaces
                               << kTwentyNineSpaces;
    QTest::newRow("29 spaces and a tab")
        << QByteArray("Sumatra Tiger") << kTwentyNineSpaces + '\t' << kTwentyNineSpaces + '\t';
    QTest::newRow("empty short name")
        << QByteArray("Sumatra Tiger") << QByteArray() << QByteArray();
    QTest::newRow("own short name")
        << QByteArray("Sumatra Tiger") << QByteArray("Tiger") << QByteArray("Tiger");
}

void TestReader::replacesThirtySpaceShortName() {
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, shortName);
    QFETCH(QByteArray, loadedShortName);

    // A neighbour with a short name of its own must keep it.
    const TQuizAnimals records{animal(name, shortName, "1", ""),
                               animal("Gepard", "Gepard", "2", "")};
    fixture::CatalogueFolder folder;
    QVERIFY(folder.isValid());
    const std::filesystem::path file = folder.write(records);

    TQuizAnimals loaded;
    LoadAnimals(loaded, file);
    QCOMPARE(loaded.size(), std::size_t(2));
    // The raw length byte is compared as well, because view() limits it to the field and would
    // hide a value that is too large.
    QCOMPARE(int(loaded[0].ShortName.Length), int(loadedShortName.size()));
    QCOMPARE(bytes(loaded[0].ShortName.view()), loadedShortName);
    QCOMPARE(recordBytes(loaded[1]), recordBytes(records[1]));
    QCOMPARE(bytes(loaded[0].Name.view()), name);

    TQuizAnimals stored;
    // The same file read through the other function must still have the 30 spaces, since the
    // replacement belongs to loading only.
    ReadAnimalRecords(stored, file);
    QCOMPARE(stored.size(), std::size_t(2));
    QCOMPARE(recordBytes(stored[0]), recordBytes(records[0]));
}

// The replacement in a large file, where names without a short name of their own come
// in no order among the others: each record gets what its own bytes say, none its neighbour's.
void TestReader::replacesShortNamesOfEveryRecord() {
    // Thirty characters with one that is not a space, first, in the middle and last, each also
    // with a length byte of 31 and 255.
    const QByteArray first = 'x' + kTwentyNineSpaces;
    // 15 spaces, the x and 14 spaces make 30 characters, so only the x in the middle tells this
    // name from the missing one.
    const QByteArray middle = QByteArray(15, ' ') + 'x' + QByteArray(14, ' ');
    const QByteArray last = kTwentyNineSpaces + 'x';
    // The 30 spaces stand in the list twice, so roughly two of nine records need the replacement.
    const QList<QByteArray> shortNames{
        kThirtySpaces, "Tiger", kTwentyNineSpaces, {}, first, kThirtySpaces,
        middle,        last,    kThirtyChars};
    TQuizAnimals records;
    // A fixed seed and unsigned arithmetic, which wraps around at 32 bits, give the same file in
    // every run, so a reported record number can be looked up again.
    std::uint32_t state = 12345;
    for (int i = 0; i < 50'000; ++i) {
        state = state * 1103515245u + 12345u;
        // Every eleventh name fills its field, so that the replacement also has to copy names of
        // the full 30 characters.
        const QByteArray name = i % 11 == 0 ? kThirtyChars : "Tier " + QByteArray::number(i);
        // The upper bits choose the short name, because the low bits of such a generator repeat
        // after a short cycle.
        records.push_back(animal(name, shortNames[(state >> 16) % shortNames.size()], "1", ""));
        // A length byte above 30 counts as 30, here as everywhere.
        if (records.back().ShortName.Length == 30)
            records.back().ShortName.Length = std::array<std::uint8_t, 3>{30, 31, 255}[state % 3];
    }
    fixture::CatalogueFolder folder;
    QVERIFY(folder.isValid());
    // 40 spaces are too few for a record, but they look like the text that stands for a missing
    // short name. They must not turn into an animal or touch the last one.
    const std::filesystem::path file = folder.write(records, QByteArray(40, ' '));

    TQuizAnimals loaded;
    LoadAnimals(loaded, file);
    QCOMPARE(loaded.size(), records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        // The expected record is worked out from the stored one. view() limits the length, so 30
        // spaces with a length byte of 31 or 255 count as missing too, and the assignment copies
        // the length byte along with the characters.
        TQuizAnimal expected = records[i];
        if (expected.ShortName.view() == kNoShortName)
            expected.ShortName = expected.Name;
        // Compared by hand, so that a failure can say which of the 50000 records is wrong.
        if (recordBytes(loaded[i]) != recordBytes(expected))
            QFAIL(qPrintable(QString("record %1: %2 instead of %3")
                                 .arg(i)
                                 .arg(QString::fromLatin1(bytes(loaded[i].ShortName.view())))
                                 .arg(QString::fromLatin1(bytes(expected.ShortName.view())))));
    }
}

// A catalogue that grows while it is read (another program appending to it): whatever the reader
// saw last, it has every record it read whole, each where it lies in the file.
void TestReader::readsFileThatGrowsWhileRead() {
    // The first part is 400000 * 69 = 27600000 bytes, large enough that reading takes some time.
    // The appended part adds 207000 bytes.
    constexpr int kFirst = 400'000;
    constexpr int kAppended = 3'000;
    // A record depends on nothing but its index, so the appending thread and the check below build
    // the same one without sharing data. The 30 spaces make loading replace the short name in the
    // appended records as well.
    const auto record = [](int i) {
        return animal(QByteArray("Tier ") + QByteArray::number(i), kThirtySpaces, "12", "");
    };
    TQuizAnimals records;
    for (int i = 0; i < kFirst; ++i)
        records.push_back(record(i));
    fixture::CatalogueFolder folder;
    QVERIFY(folder.isValid());
    const std::filesystem::path file = folder.path();

    // Whether the appender overlaps the read is up to the system; a few tries make it near
    // certain that one does.
    for (int attempt = 0; attempt < 5; ++attempt) {
        // Each attempt starts again with only the first records; what the attempt before appended
        // would otherwise count as growth.
        QVERIFY(folder.write(records) == file);
        // The thread writes this flag and the test reads it only after join(), which orders the
        // two, so no atomic is needed.
        bool opened = false;
        std::thread appender([&] {
            QFile out(QString::fromStdString(file.string()));
            opened = out.open(QIODevice::Append);
            // Spread over the time the file takes to read.
            for (int i = kFirst; opened && i < kFirst + kAppended; ++i) {
                const TQuizAnimal next = record(i);
                // Writes the record as it lies in memory, which is also its form in the file.
                out.write(reinterpret_cast<const char*>(&next), kRecordSize);
                // Without the flush, QFile would collect records in its buffer and the file would
                // grow in a few large steps.
                out.flush();
                // 60 of the 3000 records are followed by a pause. It doubles with each attempt,
                // from 200 to 3200 microseconds, so the appending lasts at least 12 milliseconds
                // at first and 192 in the last attempt.
                if (i % 50 == 0)
                    std::this_thread::sleep_for(std::chrono::microseconds(200 << attempt));
            }
        });
        TQuizAnimals loaded;
        LoadAnimals(loaded, file);
        // Has to come before the checks: a failed QVERIFY returns, and destroying a thread that
        // was not joined ends the whole program.
        appender.join();
        QVERIFY(opened);

        // How many appended records were seen depends on timing, so only the bounds are certain:
        // everything that was there before the read, and no more than was ever written.
        QVERIFY(loaded.size() >= std::size_t(kFirst));
        QVERIFY(loaded.size() <= std::size_t(kFirst + kAppended));
        for (std::size_t i = 0; i < loaded.size(); ++i) {
            TQuizAnimal expected = record(int(i));
            expected.ShortName = expected.Name;
            if (recordBytes(loaded[i]) != recordBytes(expected))
                QFAIL(qPrintable(QString("record %1 of %2").arg(i).arg(loaded.size())));
        }
        // More records than the first part prove that the file grew in time for the reader to see
        // it, so no further attempt is needed.
        if (loaded.size() > std::size_t(kFirst))
            return;
    }
    // No growth seen says nothing about the reader, only about the timing, so this is no failure.
    QSKIP("the file never grew while it was read");
}

void TestReader::openFailureThrows_data() {
    QTest::addColumn<QString>("setUp");
    QTest::addColumn<QString>("message");

    QTest::newRow("missing file") << "missing"
                                  << "File not found";
    QTest::newRow("missing folder") << "missing folder"
                                    << "File not found";
    QTest::newRow("unreadable file (mode 000)") << "mode 000"
                                                << "Access denied";
}

namespace {

#ifdef Q_OS_UNIX
// Runs check as the unprivileged user "nobody" when this process is root, whose rights
// would let it read any file; returns what check found wrong, empty when nothing.
QString asUnprivileged(const std::function<QString()>& check) {
    // Without root rights the file's mode already applies to this process, so the check can run
    // directly.
    if (::geteuid() != 0)
        return check();
    // The pipe has to exist before the fork, so that both processes hold its ends. The child's
    // findings cannot come back in a variable, since it works on a copy of the memory.
    int channel[2];
    if (::pipe(channel) != 0)
        return QStringLiteral("no pipe");
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        // Sent as it is when either change of identity fails, so a check that never ran is not
        // taken for a passed one.
        QByteArray found = "cannot become nobody";
        // The group goes first: once the user id is given up, the process may no longer change its
        // group.
        if (::setgid(65534) == 0 && ::setuid(65534) == 0)
            found = check().toUtf8();
        // In both cases the child ends here with _exit. If it returned, the copy would carry on
        // with the remaining tests and clean up the folder the parent still uses.
        if (::write(channel[1], found.constData(), std::size_t(found.size())) < 0)
            ::_exit(2);
        ::_exit(0);
    }
    ::close(channel[1]);
    QByteArray found;
    char buffer[256];
    // read returns 0 only when no process holds the writing end any more. That is why the parent
    // has closed its own copy above; otherwise it would wait here forever.
    for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;)
        found.append(buffer, n);
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child that crashed, or could not write, leaves the pipe empty, which would read as
    // "nothing wrong". Its exit status tells the two apart.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return QStringLiteral("the unprivileged check did not finish");
    return QString::fromUtf8(found);
}
#else
QString asUnprivileged(const std::function<QString()>& check) {
    return check();
}
#endif

} // namespace

void TestReader::openFailureThrows() {
    QFETCH(QString, setUp);
    QFETCH(QString, message);

    fixture::CatalogueFolder folder;
    QVERIFY(folder.isValid());
    // The folder starts without a catalogue, so "missing file" needs no branch of its own below.
    std::filesystem::path file = folder.path();
    if (setUp == "missing folder") {
        file = folder.path("nowhere") / "morvaskel.dat";
    } else if (setUp == "mode 000") {
#ifndef Q_OS_UNIX
        // No mode keeps the owner out there; the Windows check uses a file held without sharing.
        QSKIP("file modes do not stop reading on this system");
#endif
        folder.write({animal("Sumatra Tiger", "Tiger", "1", "")});
        std::filesystem::permissions(file, std::filesystem::perms::none);
        // Only the file's own mode may stand in the way, not its folder's.
        namespace fs = std::filesystem;
        // The unprivileged user needs the right to pass through the folder. Without it "Access
        // denied" could come from the folder, and the row would say nothing about the file.
        fs::permissions(file.parent_path(), fs::perms::owner_all | fs::perms::group_read |
                                                fs::perms::group_exec | fs::perms::others_read |
                                                fs::perms::others_exec);
    }

    // Returns its finding as text instead of using QVERIFY, because it may run in a forked child,
    // where a failure recorded by Qt Test would be lost to the parent.
    const auto check = [&]() -> QString {
        for (Reader reader : {Reader::Load, Reader::Records}) {
            // Records from before must not be mistaken for a loaded catalogue.
            TQuizAnimals animals{animal("Alt", "Alt", "1", "")};
            try {
                readWith(reader, animals, file);
                return QStringLiteral("no CatalogueError");
            } catch (const CatalogueError& error) {
                if (QString::fromUtf8(error.what()) != message)
                    return QStringLiteral("message \"%1\"").arg(QString::fromUtf8(error.what()));
                // The path must be the one passed in, also where the folder itself is missing.
                if (error.file() != file)
                    return QStringLiteral("another file named");
            }
            if (!animals.empty())
                return QStringLiteral("records left over");
        }
        return {};
    };
    // Only the mode row depends on the user's rights. The missing files fail for root as well and
    // are checked in this process.
    const QString found = setUp == "mode 000" ? asUnprivileged(check) : check();
    QVERIFY2(found.isEmpty(), qPrintable(found));
}

void TestReader::loadsFileThatCannotBeWritten_data() {
    QTest::addColumn<QString>("setUp");

    QTest::newRow("mode 0444") << "mode 0444";
    // Root may open a file of mode 0444 for writing; nobody may open a running program.
    QTest::newRow("running program") << "running program";
}

void TestReader::loadsFileThatCannotBeWritten() {
    QFETCH(QString, setUp);

    fixture::CatalogueFolder folder;
    QVERIFY(folder.isValid());
    std::filesystem::path file;
    // The first case has two known records, the second takes the test program's own file as a
    // catalogue. Its bytes mean nothing as animals, so the checks below compare only raw bytes and
    // counts.
    if (setUp == "mode 0444") {
        file = folder.write({animal("Sumatra Tiger", "Tiger", "1234", ""),
                             animal("Loewe", kThirtySpaces, "1", "u")});
        std::filesystem::permissions(file, std::filesystem::perms::owner_read |
                                               std::filesystem::perms::group_read |
                                               std::filesystem::perms::others_read);
    } else {
        file = QCoreApplication::applicationFilePath().toStdString();
        // ReadWrite neither creates nor truncates the file.
        QFile program(QCoreApplication::applicationFilePath());
        if (program.open(QIODevice::ReadWrite)) {
            program.close();
            QSKIP("this system lets this process open its running program for writing");
        }
    }

    // The expected values come from a plain read of the same file, which serves both cases alike.
    QFile raw(QString::fromStdString(file.string()));
    QVERIFY(raw.open(QIODevice::ReadOnly));
    const QByteArray content = raw.readAll();
    // Integer division drops an incomplete tail, as the readers do.
    const std::size_t count = std::size_t(content.size()) / kRecordSize;
    // With two or more records the first and the last are different ones, so the offset of the
    // last is really tested.
    QVERIFY(count >= 2);

    TQuizAnimals animals;
    ReadAnimalRecords(animals, file);
    QCOMPARE(animals.size(), count);
    QCOMPARE(recordBytes(animals.front()), content.left(qsizetype(kRecordSize)));
    // The last whole record starts at (count - 1) * 69, which is byte 69 in a file of two. Bytes
    // behind it do not belong to it.
    QCOMPARE(recordBytes(animals.back()),
             content.mid(qsizetype((count - 1) * kRecordSize), qsizetype(kRecordSize)));

    // The vector still holds the records of the first read, so the same count shows that loading
    // replaces them and does not append. The bytes are not compared, because loading may change
    // short names.
    LoadAnimals(animals, file);
    QCOMPARE(animals.size(), count);
}

void TestReader::clampsLengthBytes_data() {
    // Length bytes of name, short name, levels and umlaut, and the texts they give.
    QTest::addColumn<QList<int>>("lengths");
    QTest::addColumn<QByteArrayList>("texts");

    const QByteArrayList whole{kThirtyChars, kOtherThirtyChars, "1234", "u"};
    // A length byte larger than its field counts as the size of the field: 30, 30, 4 and 1. The
    // rows that exceed it must therefore give the same texts as this one.
    QTest::newRow("as stored") << QList<int>{30, 30, 4, 1} << whole;
    QTest::newRow("name 200") << QList<int>{200, 30, 4, 1} << whole;
    QTest::newRow("short name 31") << QList<int>{30, 31, 4, 1} << whole;
    QTest::newRow("levels 255, umlaut 200") << QList<int>{30, 30, 255, 200} << whole;
    QTest::newRow("all 255") << QList<int>{255, 255, 255, 255} << whole;
    // Smaller lengths are taken as they are, although every field is full: 5 gives "Suedc", 2
    // gives "12" and 0 gives an empty text.
    QTest::newRow("shorter than the bytes stored")
        << QList<int>{5, 0, 2, 0} << QByteArrayList{"Suedc", "", "12", ""};
}

void TestReader::clampsLengthBytes() {
    QFETCH(QList<int>, lengths);
    QFETCH(QByteArrayList, texts);

    // Every field is full, so a byte read beyond one would come from the next field.
    TQuizAnimal record = animal(kThirtyChars, kOtherThirtyChars, "1234", "u");
    record.Name.Length = static_cast<std::uint8_t>(lengths[0]);
    record.ShortName.Length = static_cast<std::uint8_t>(lengths[1]);
    record.Levels.Length = static_cast<std::uint8_t>(lengths[2]);
    record.Umlaut.Length = static_cast<std::uint8_t>(lengths[3]);

    fixture::CatalogueFolder folder;
    QVERIFY(folder.isValid());
    // Alone in the file, so that nothing lies behind the last field in memory either.
    const std::filesystem::path file = folder.write({record});

    TQuizAnimals animals;
    ReadAnimalRecords(animals, file);
    QCOMPARE(animals.size(), std::size_t(1));
    const TQuizAnimal& loaded = animals.front();
    // The length bytes come back as they were stored, 200 included. They are limited only when a
    // field is asked for its text or size.
    QCOMPARE(recordBytes(loaded), recordBytes(record));

    // str() and view() are checked separately, so that one of them cannot ignore the limit
    // unnoticed.
    const QByteArrayList strs{bytes(loaded.Name.str()), bytes(loaded.ShortName.str()),
                              bytes(loaded.Levels.str()), bytes(loaded.Umlaut.str())};
    QCOMPARE(strs, texts);
    const QByteArrayList views{bytes(loaded.Name.view()), bytes(loaded.ShortName.view()),
                               bytes(loaded.Levels.view()), bytes(loaded.Umlaut.view())};
    QCOMPARE(views, texts);
    // size() follows the same limit: a stored length of 200 gives 30 here.
    QCOMPARE(loaded.Name.size(), std::size_t(texts[0].size()));
}

// The tests need no window system, so this main creates only a QCoreApplication. That object also
// provides applicationFilePath() for the row with the running program.
QTEST_GUILESS_MAIN(TestReader)
#include "tst_reader.moc"
