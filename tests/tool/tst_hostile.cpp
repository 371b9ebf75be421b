// The tool on what a downloaded quiz or a careless command line gives it: pipes and devices
// instead of files, its own table as output, huge junk, names that hold terminal controls, a
// doubled byte order mark, and being killed while it writes.
#include "catalogue.h"
#include "filekinds.h"
#include "replacingfile.h"
#include "toolrun.h"

#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

using specialfile::entries;
using specialfile::Kind;

// Lets Kind travel inside a QVariant, which the addColumn<Kind> and QFETCH of
// buildLeavesWhatIsNoFile need. The macro has to stand at global scope, so it cannot move into the
// namespace below.
Q_DECLARE_METATYPE(specialfile::Kind)

namespace {

const QByteArray kHeader = "Name\tKurzname\tLevel\tUmlaut\n";
// A table that build accepts, with a comment line, one animal without a short name and one with
// it. It joins kHeader at start-up, so kHeader has to be defined above it.
const QByteArray kTable = kHeader + "# Katzen\nGepard\t\t1234\t\nLuchs\tLuchs\t12\t\n";

// A line of output that a terminal shows as it is: no control byte but the line end.
QByteArray controlBytesIn(const QByteArray& output) {
    QByteArray found;
    for (const char c : output) {
        // Where char is signed, the bytes of UTF-8 letters are negative and would pass the test
        // for below 0x20: the 0xC3 that begins "ü" would be -61. A tab does count as a control
        // byte, so reports must write it as \t.
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && c != '\n') || byte == 0x7F)
            found += QByteArray::number(byte, 16) + ' ';
    }
    return found;
}

} // namespace

// Qt Test runs the private slots in the order declared here and calls a slot once for each row of
// the slot of the same name with _data added. Each run makes its own temporary folder, so no row
// depends on another.
class TestHostile : public QObject {
    Q_OBJECT

private slots:
    void hostileInput_data();
    void hostileInput();
    void buildKeepsItsTable_data();
    void buildKeepsItsTable();
    void buildLeavesWhatIsNoFile_data();
    void buildLeavesWhatIsNoFile();
    void killedBuildLeavesNoTemporaryFile_data();
    void killedBuildLeavesNoTemporaryFile();
    void buildWritesThroughALink();
    void photoNamesEscaped_data();
    void photoNamesEscaped();
};

// The setUp text picks the branch in hostileInput that makes the input, so both spellings must
// agree. A text without a branch leaves the folder as it is, which suits a row that brings its own
// path.
void TestHostile::hostileInput_data() {
    QTest::addColumn<QString>("setUp");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    // Lines the report must hold (each a part of one line), on stdout for check, else stderr.
    QTest::addColumn<QStringList>("lines");

    // Opening a FIFO to read waits until something opens it to write, and here nothing does. A
    // tool that opened it before looking at its kind would hang until the time limit.
    QTest::newRow("list: a FIFO as catalogue")
        << "fifo catalogue" << QStringList{"list", "morvaskel.dat"} << 2
        << QStringList{"cannot read morvaskel.dat: Is a named pipe (FIFO), not a file"};
    // For check the unreadable catalogue is a finding in its report, so the exit code is 1 and not
    // the 2 that list gives for the same FIFO.
    QTest::newRow("check: a FIFO as catalogue")
        << "fifo catalogue" << QStringList{"check", "."} << 1
        << QStringList{"morvaskel.dat: cannot be read: Is a named pipe (FIFO), not a file"};
    QTest::newRow("build: a FIFO as table")
        << "fifo table" << QStringList{"build", "t.tsv"} << 2
        << QStringList{"cannot read t.tsv: Is a named pipe (FIFO), not a file"};
    // Reading this device never reaches an end, so a tool that read up to the end of its input
    // would fill memory.
    QTest::newRow("build: /dev/zero as table")
        << "" << QStringList{"build", "/dev/zero"} << 2
        << QStringList{"cannot read /dev/zero: Is a character device, not a file"};
    // The set-up makes 100 << 20 = 104857600 bytes, above the limit of 80 << 20 = 83886080 that
    // the message names.
    QTest::newRow("build: a 100 MB table")
        << "huge table" << QStringList{"build", "t.tsv"} << 2
        << QStringList{"cannot read t.tsv: File too large (104857600 bytes; a table for the "
                       "largest catalogue has at most 83886080 bytes)"};
    QTest::newRow("build: 5000 junk lines")
        << "junk table" << QStringList{"build", "t.tsv"} << 1
        << QStringList{"t.tsv:2: has 1 field", "t.tsv:101: has 1 field",
                       "... and 4900 more not listed", "t.tsv: 5000 problems"};
    // Counted, not split into 40 million fields (that took 1.1 GB and 7 s).
    QTest::newRow("build: a line of 40 million fields")
        << "tab table" << QStringList{"build", "t.tsv"} << 1
        << QStringList{"t.tsv:2: has 40000001 fields, but a line needs 4"};
    QTest::newRow("build: ESC and BEL in names")
        << "control table" << QStringList{"build", "t.tsv"} << 1
        << QStringList{"t.tsv:2: Name contains the control character \\x1B",
                       "t.tsv:3: Kurzname contains the control character \\x07",
                       "t.tsv:4: Name contains the control character \\u009B"};
    QTest::newRow("list: ESC and BEL in names")
        << "control catalogue" << QStringList{"list"} << 1
        << QStringList{"morvaskel.dat: record 1: Name contains the control character \\x1B",
                       "morvaskel.dat: record 2: Kurzname contains the control character \\x07"};
    // The folder has no pictures, so both are reported missing, with the name from the record
    // escaped too. In the expected file name the space has become an underscore and the BEL at the
    // end is gone.
    QTest::newRow("check: ESC and BEL in names")
        << "control catalogue" << QStringList{"check"} << 1
        << QStringList{"record 1 \"Puma\\x1B]0;Spiel vorbei\\x07\": picture "
                       "pics/Puma\\x1B]0;Spiel_vorbei.jpg is missing",
                       "record 2 \"Wolf\": picture pics/Wolf.jpg is missing"};
    // One mark at the start is accepted and dropped. The second stays part of the first field, so
    // the header no longer matches, and the report spells the mark out because a terminal would
    // show nothing.
    QTest::newRow("build: two byte order marks")
        << "two boms" << QStringList{"build", "t.tsv"} << 1
        << QStringList{"t.tsv:1: should be the header line \"Name\\tKurzname\\tLevel\\tUmlaut\", "
                       "but is \"\\uFEFFName\\tKurzname\\tLevel\\tUmlaut\""};
}

// Builds the input the row names, runs the tool in that folder, then checks exit code, time,
// expected lines, control bytes and the folder's contents, in that order.
void TestHostile::hostileInput() {
    QFETCH(QString, setUp);
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QStringList, lines);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString table = folder.filePath("t.tsv");
    if (setUp == "fifo catalogue") {
        // specialfile::make answers with the reason it failed, so an empty string means that the
        // FIFO is there.
        QCOMPARE(specialfile::make(Kind::Fifo, folder.filePath("morvaskel.dat")), QString());
    } else if (setUp == "fifo table") {
        QCOMPARE(specialfile::make(Kind::Fifo, table), QString());
    } else if (setUp == "huge table") {
        // Sparse, so it costs no disk space; the tool must not read it anyway.
        QFile huge(table);
        QVERIFY(huge.open(QIODevice::WriteOnly) && huge.resize(100 << 20));
    } else if (setUp == "junk table") {
        QVERIFY(writeFile(table, kHeader + QByteArray("junk\n").repeated(5000)));
    } else if (setUp == "tab table") {
        // 40,000,000 tabs separate 40,000,001 fields. With the 27 bytes of the header the file has
        // 80,000,028 bytes, just under the size limit of 83886080, so the tool gets as far as
        // counting fields.
        QVERIFY(writeFile(table, kHeader + QByteArray("x\t").repeated(40'000'000) + '\n'));
    } else if (setUp == "control table") {
        // ESC ]0; up to BEL sets a terminal's window title. The 2 in the last name is written \x32
        // because a hex escape takes every hex digit that follows: \x9B2 would be read as one
        // number.
        QVERIFY(writeFile(table, kHeader + "Puma\x1B]0;Spiel vorbei\x07\t\t1\t\n"
                                           "Wolf\tWo\x07lf\t2\t\n"
                                           "Fuchs\xC2\x9B\x32J\t\t3\t\n"));
    } else if (setUp == "control catalogue") {
        // Written by the library directly, since build refuses such names, as the control table
        // row shows. The \a is the same byte as \x07.
        WriteAnimals({MakeAnimal("Puma\x1B]0;Spiel vorbei\x07", kNoShortName, "1234", ""),
                      MakeAnimal("Wolf", "Wo\alf", "1234", "")},
                     QFile::encodeName(folder.filePath("morvaskel.dat")).toStdString());
    } else if (setUp == "two boms") {
        QVERIFY(writeFile(table, "\xEF\xBB\xBF\xEF\xBB\xBF" + kTable));
    }
    // Taken after the set-up, so the input itself belongs to the list and the comparison at the
    // end finds only what the tool added or removed.
    const QStringList before = entries(folder.path());

    QElapsedTimer clock;
    clock.start();
    const Run run = runTool(arguments, folder.path(), 10000);
    QVERIFY2(run.exitCode != -1, "the tool did not end within 10 seconds");
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed()) + " ms"));
    // check writes its findings to standard output as its result; the other commands complain on
    // standard error.
    const QByteArray report = arguments.front() == "check" ? run.out : run.err;
    const QStringList reported = QString::fromUtf8(report).split('\n');
    for (const QString& line : lines) {
        // A part of a line is enough and the order is free, so a row can name just the lines that
        // matter to it.
        QVERIFY2(std::any_of(reported.begin(), reported.end(),
                             [&](const QString& text) { return text.contains(line); }),
                 qPrintable(line + "\n\n" + describe(run)));
    }
    QCOMPARE(controlBytesIn(run.out + run.err), QByteArray());
    // Nothing listed, nothing written, the report bounded.
    if (arguments.front() != "check")
        QCOMPARE(run.out, QByteArray());
    // The junk row sets the pace: 100 listed problems, the closing lines and the empty piece that
    // split leaves after the last line end. Raising the tool's limit of 100 means raising this
    // bound as well.
    QVERIFY2(reported.size() < 110, describe(run).left(2000));
    QCOMPARE(entries(folder.path()), before);
}

void TestHostile::buildKeepsItsTable_data() {
    QTest::addColumn<QString>("output");
    QTest::newRow("its own name") << "t.tsv";
    QTest::newRow("another name for it") << "../" + QStringLiteral("%1") + "/./t.tsv";
    QTest::newRow("a hard link to it") << "hard-link.tsv";
}

// The output must be recognised as the table by the file behind the name. Comparing paths would
// miss the hard link, which is a second, equal name for the same file.
void TestHostile::buildKeepsItsTable() {
    QFETCH(QString, output);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QVERIFY(writeFile(folder.filePath("t.tsv"), kTable));
    QVERIFY(::link(QFile::encodeName(folder.filePath("t.tsv")).constData(),
                   QFile::encodeName(folder.filePath("hard-link.tsv")).constData()) == 0);
    // For a folder /tmp/abc the output becomes ../abc/./t.tsv. The folder's name is random, so the
    // row can only leave a place for it; the other rows have no place to fill.
    if (output.contains("%1"))
        output = output.arg(QDir(folder.path()).dirName());
    const QStringList before = entries(folder.path());

    const Run run = runTool({"build", "t.tsv", "-o", output}, folder.path());
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.err.contains("cannot write " + output.toUtf8() + ": it is the table being read"),
             describe(run));
    QCOMPARE(readFile(folder.filePath("t.tsv")), kTable);
    QCOMPARE(entries(folder.path()), before);
}

void TestHostile::buildLeavesWhatIsNoFile_data() {
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("systemFile");
    QTest::newRow("-o a FIFO") << Kind::Fifo << QString();
    QTest::newRow("-o a device") << Kind::Device << QString();
    // Only root may replace it, and only root would lose it.
    QTest::newRow("-o /dev/null") << Kind::Device << QStringLiteral("/dev/null");
    // A link to the tool's own output, which the test reads through a pipe.
    QTest::newRow("-o /dev/stdout") << Kind::Fifo << QStringLiteral("/dev/stdout");
}

void TestHostile::buildLeavesWhatIsNoFile() {
    QFETCH(Kind, kind);
    QFETCH(QString, systemFile);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QVERIFY(writeFile(folder.filePath("t.tsv"), kTable));
    QString target = systemFile;
    if (!systemFile.isEmpty()) {
        // Without root the system would refuse the replacement anyway, and the test would pass
        // without showing anything about the tool.
        if (::geteuid() != 0)
            QSKIP("only root could replace a device of the system");
    } else {
        target = folder.filePath("out");
        // Making a device node usually needs root, so a failure here skips the row instead of
        // failing it.
        const QString why = specialfile::make(kind, target);
        if (!why.isEmpty())
            QSKIP(qPrintable(why));
    }
    // The name alone proves little: a tool that renamed a catalogue over the FIFO would leave the
    // same list of entries. The identity shows whether it is still the same object.
    const QString identity = specialfile::identity(target);
    const QStringList before = entries(folder.path());
    // A temporary file would be made next to the target, which for the system's devices is /dev
    // and not the test's folder.
    const QStringList beside = entries(QFileInfo(target).path());

    const Run run = runTool({"build", "t.tsv", "-o", target}, folder.path(), 10000);
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.err.contains("cannot write " + QFile::encodeName(target) + ": " +
                              specialfile::message(kind).toUtf8() +
                              "; a catalogue is written only onto a file or a new name"),
             describe(run));
    QCOMPARE(specialfile::identity(target), identity);
    QCOMPARE(entries(folder.path()), before);
    QCOMPARE(entries(QFileInfo(target).path()), beside);
}

void TestHostile::killedBuildLeavesNoTemporaryFile_data() {
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM") << SIGTERM;
    QTest::newRow("SIGINT") << SIGINT;
    // Cannot be caught: the file stays until the next build removes it.
    QTest::newRow("SIGKILL") << SIGKILL;
}

void TestHostile::killedBuildLeavesNoTemporaryFile() {
    QFETCH(int, signal);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // A million animals, so that writing takes a while.
    QByteArray big = kHeader;
    // A line has at most 5 + 6 + 8 = 19 bytes, so a million of them fit into these 25165824 bytes
    // without the array growing again.
    big.reserve(24 << 20);
    for (int i = 0; i < 1000000; ++i)
        big += "Tier " + QByteArray::number(i) + "\t\t1234\t\n";
    QVERIFY(writeFile(folder.filePath("big.tsv"), big));
    QVERIFY(writeFile(folder.filePath("small.tsv"), kTable));
    const QByteArray old = "the catalogue before";
    QVERIFY(writeFile(folder.filePath("morvaskel.dat"), old));
    const QStringList before = entries(folder.path());

    bool caught = false;
    for (int attempt = 0; attempt < 5 && !caught; ++attempt) {
        // Started directly, because the signal has to be sent while the tool is still running.
        QProcess build;
        build.setWorkingDirectory(folder.path());
        build.start(MORVASKEL_CATALOGUE_TOOL, {"build", "big.tsv"});
        QVERIFY(build.waitForStarted());
        // The signal comes while the temporary file is there, whatever its name.
        QElapsedTimer clock;
        clock.start();
        while (build.state() == QProcess::Running && clock.elapsed() < 60000) {
            if (entries(folder.path()) != before) {
                ::kill(build.processId(), signal);
                break;
            }
        }
        QVERIFY(build.waitForFinished(60000));
        // A run that got to its rename before the signal says nothing: try again.
        caught = build.exitStatus() == QProcess::CrashExit;
        // On Unix, QProcess gives the signal's number as exit code when a signal ended the
        // process. A tool that catches SIGTERM to remove its file must therefore still die of
        // SIGTERM and not return a code of its own.
        if (caught)
            QCOMPARE(build.exitCode(), signal); // ended by the signal itself
        else
            QVERIFY(writeFile(folder.filePath("morvaskel.dat"), old));
    }
    QVERIFY2(caught, "no run was caught while it wrote");
    // The old catalogue must be whole after every signal, SIGKILL included, which holds only if
    // the new one is written under another name and renamed when complete.
    QCOMPARE(readFile(folder.filePath("morvaskel.dat")), old);
    if (signal != SIGKILL)
        QCOMPARE(entries(folder.path()), before);
    else
        QCOMPARE(entries(folder.path()).size(), before.size() + 1);

    // The next build removes what a killed run left.
    const Run run = runTool({"build", "small.tsv"}, folder.path());
    QVERIFY2(run.exitCode == 0, describe(run));
    // The list includes morvaskel.dat, which this build replaces under the same name, so equality
    // means that the file SIGKILL left behind has gone.
    QCOMPARE(entries(folder.path()), before);
}

// "-o /dev/stdout" with the output sent to a file is a link to that file: it stays a link.
void TestHostile::buildWritesThroughALink() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QVERIFY(writeFile(folder.filePath("t.tsv"), kTable));
    QVERIFY(writeFile(folder.filePath("old.dat"), "old"));
    QVERIFY(QFile::link(folder.filePath("old.dat"), folder.filePath("link.dat")));
    QVERIFY(QFile::link(folder.filePath("gone.dat"), folder.filePath("broken.dat")));

    Run run = runTool({"build", "t.tsv", "-o", "link.dat"}, folder.path());
    QCOMPARE(run.exitCode, 0);
    QVERIFY(QFileInfo(folder.filePath("link.dat")).isSymLink());
    // A record takes 69 bytes, so a catalogue is a multiple of that. The old content of 3 bytes
    // would fail here, and an empty file, which would pass, fails on the next line.
    QCOMPARE(readFile(folder.filePath("old.dat")).size() % 69, 0);
    QVERIFY(readFile(folder.filePath("old.dat")).size() > 0);

    // A link that leads to no file is not replaced by one.
    run = runTool({"build", "t.tsv", "-o", "broken.dat"}, folder.path());
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.err.contains("Is a link that leads to no file"), describe(run));
    QVERIFY(QFileInfo(folder.filePath("broken.dat")).isSymLink());
    QVERIFY(!QFileInfo::exists(folder.filePath("gone.dat")));
    // The four are t.tsv, old.dat and the two links, so neither run left a temporary file.
    QCOMPARE(entries(folder.path()).size(), 4);
}

void TestHostile::photoNamesEscaped_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("init") << QStringList{"init", "."};
    QTest::newRow("fit") << QStringList{"fit", "."};
}

// Photo file names come from anywhere: what init and fit say of them must not reach the terminal
// as control bytes.
void TestHostile::photoNamesEscaped() {
    QFETCH(QStringList, arguments);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QVERIFY(QDir(folder.path()).mkdir("pics"));
    QImage photo(600, 450, QImage::Format_RGB32);
    photo.fill(Qt::darkYellow);
    // The format is given outright, so both files hold PNG data, even the one whose name ends in
    // .JPG.
    for (const char* name : {"Luchs\x1B]0;Spiel vorbei\x07.png", "Wolf\x1B[2J.JPG"})
        QVERIFY(photo.save(
            QFile::decodeName(QByteArray("pics/") + name).prepend(folder.path() + '/'), "PNG"));

    const Run run = runTool(arguments, folder.path());
    QVERIFY2(run.exitCode != -1, "the tool did not end");
    // Silence would pass the search for control bytes, so the tool must have said something, and
    // the last check wants the ESC there in its escaped form.
    QVERIFY2(!(run.out + run.err).isEmpty(), describe(run));
    QCOMPARE(controlBytesIn(run.out + run.err), QByteArray());
    QVERIFY2((run.out + run.err).contains("\\x1B"), describe(run));
}

// Runs the tests on a QCoreApplication, so no display is needed; QImage works without one.
QTEST_GUILESS_MAIN(TestHostile)
#include "tst_hostile.moc"
