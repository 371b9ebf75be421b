// The morvaskel-catalogue program as a teacher runs it: build, list and check on real files.
#include "catalogue.h"
#include "messages.h"
#include "picturefixtures.h"
#include "picturepath.h"
#include "replacingfile.h"
#include "toolrun.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QRegularExpression>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QtTest>

#include <fstream>
#include <map>

namespace {

// The view points into the array's own bytes and copies nothing, so the array must outlive it
// unchanged. In catalogueOf the fields belong to the caller's list, which lasts through the call
// of MakeAnimal. The length is passed along, so a zero byte would not cut the text short.
std::string_view view(const QByteArray& bytes) {
    return std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// Takes the record as it lies in memory, so an expected catalogue is simply these pieces end to
// end. That ties the tests to the layout TQuizAnimal is compiled with: they compare the tool's
// file with the same struct, not with a stored sample.
QByteArray recordBytes(const TQuizAnimal& animal) {
    return QByteArray(reinterpret_cast<const char*>(&animal), sizeof animal);
}

// WriteAnimals; the error text, or empty when the catalogue was written.
QByteArray writeCatalogue(const QString& path, const TQuizAnimals& animals) {
    // WriteAnimals reports failure by throwing. Turning that into text lets a caller write
    // QVERIFY2(written.isEmpty(), written), which stops the test and prints the reason. An
    // exception other than WriteError is not caught here.
    try {
        WriteAnimals(animals, QFile::encodeName(path).toStdString());
    } catch (const WriteError& error) {
        return QByteArray::fromStdString(WriteErrorText(error));
    }
    return {};
}

bool writeJpeg(const QString& path, int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(170, 120, 40));
    return image.save(path, "JPG");
}

// Every file below folder with a hash of its bytes, to see that nothing was changed.
// "3:Name" for each "TABLE:3: Name ..." line of a build's report, "4:" for a line-wide one.
QStringList problemKeys(const QByteArray& err, const QString& table) {
    const QRegularExpression line("^" + QRegularExpression::escape(table) +
                                  ":(\\d+): (Name|Kurzname|Level|Umlaut)?");
    QStringList keys;
    for (const QString& text : QString::fromUtf8(err).split('\n')) {
        if (const QRegularExpressionMatch match = line.match(text); match.hasMatch())
            keys << match.captured(1) + ":" + match.captured(2);
    }
    return keys;
}

const QByteArray kHeader = "Name\tKurzname\tLevel\tUmlaut\n";

// The table build and list agree on: an empty Kurzname stands for 30 spaces.
const QList<QByteArrayList> kAwkwardAnimals = {
    {"Schneeleopard aus Zentralasien", "Schneeleopard", "1234", ""},
    {"Südafrikanischer Löwe, groß", "Löwe", "1", ""},
    {"Afrikanischer Loewe", "Loewe", "2", "u"},
    {"Grosskatze", "", "3", "s"},
    {"Nebelparder", "Suedchinesischer Nebelparder X", "4", "u"},
    {"Luchs", "     ", "12", ""},
    {" Ozelot ", "Ozelot", "34", ""},
    {"Tiger #2", "#2", "4321", "s"},
    {"Puma", "", "", ""},
    {"Gepard", "Gepard", "24", ""},
    {"Wildkatze", "", "13", "u"},
};

// More animals than build takes at a time.
QList<QByteArrayList> manyAnimals() {
    QList<QByteArrayList> animals;
    // The index is part of the name, so the names stay distinct. Odd rows have a short name and
    // even ones an empty field, so both forms occur throughout. Row i becomes record i + 1 of a
    // catalogue and line i + 2 of a table.
    for (int i = 0; i < 50000; ++i)
        animals.append({"Luchs " + QByteArray::number(i), i % 2 ? "Luchs" : "", "34", ""});
    return animals;
}

// Fields are joined as they are, without quoting, in the header's order. A field that held a tab
// or a line end would shift the columns, so such names reach the tests only through catalogueOf.
QByteArray tableOf(const QList<QByteArrayList>& animals) {
    QByteArray table = kHeader;
    for (const QByteArrayList& fields : animals)
        table += fields.join('\t') + '\n';
    return table;
}

// Builds the expected bytes in this process, without running build. An empty short name becomes
// kNoShortName, the same rule by which a table's empty field is read. Values are not checked for
// sense here, which is how the list tests get a tab into a name or a 5 into a level.
QByteArray catalogueOf(const QList<QByteArrayList>& animals) {
    QByteArray catalogue;
    for (const QByteArrayList& f : animals)
        catalogue += recordBytes(MakeAnimal(view(f[0]), f[1].isEmpty() ? kNoShortName : view(f[1]),
                                            view(f[2]), view(f[3])));
    return catalogue;
}

// The table as a spreadsheet saves it: fields with the separator or a quote in quotes, "" for a ".
QByteArray spreadsheetOf(const QList<QByteArrayList>& animals, char separator,
                         const QByteArray& lineEnd, bool quoteAll = false) {
    // The header passes through the same quoting as the rows, so quoteAll puts quotes around its
    // words as well. A field is quoted only where needed otherwise: "Südafrikanischer Löwe, groß"
    // gets quotes when the separator is a comma, but not when it is a semicolon.
    QByteArray table;
    for (const QByteArrayList& fields :
         QList<QByteArrayList>{{"Name", "Kurzname", "Level", "Umlaut"}} + animals) {
        QByteArrayList cells;
        // Taken by value, because replace changes the field in place. The inner quotes are doubled
        // before the outer ones are added: Kater "Mio" becomes "Kater ""Mio""".
        for (QByteArray field : fields) {
            if (quoteAll || field.contains(separator) || field.contains('"'))
                field = '"' + field.replace("\"", "\"\"") + '"';
            cells << field;
        }
        table += cells.join(separator) + lineEnd;
    }
    return table;
}

// Excel's "Unicode text": UTF-16 with its byte order mark.
QByteArray utf16(const QByteArray& text, QStringConverter::Encoding encoding) {
    // Made without the flag for a byte order mark, the encoder writes none, so the mark is put in
    // front by hand. A caller that needs text for the middle of a file can cut exactly two bytes
    // off again, as initAddKeepsTheTable_data does.
    QStringEncoder encoder(encoding);
    // The mark is U+FEFF in the byte order of the text after it: FF FE with the low byte first, FE
    // FF with the high byte first. It has to match the encoding passed in, as the rest is read by
    // it.
    const QByteArray bom = encoding == QStringConverter::Utf16LE ? "\xFF\xFE" : "\xFE\xFF";
    return bom + QByteArray(encoder(QString::fromUtf8(text)));
}

} // namespace

// Qt Test runs the private slots in the order they are declared, and a slot with a partner ending
// in _data once for each row that partner adds. A failing check returns from the slot at once, so
// what must happen regardless of the outcome has to come before the checks.
class TestCommands : public QObject {
    Q_OBJECT

private slots:
    void buildAndListRoundTrip_data();
    void buildAndListRoundTrip();
    void buildReadsSpreadsheetTables_data();
    void buildReadsSpreadsheetTables();
    void lateProblemKeepsCatalogue();
    void usesFilesInWorkingFolder();
    void refusesFaultyTable_data();
    void refusesFaultyTable();
    void listRefusesRecordsATableCannotHold();
    void listNotesBytesATableDropsButLists();
    void listNotesAPictureTwoRecordsShare();
    void listRefusesLateRecord();
    void listSaysWhenItCannotWrite();
    void listIntoAFile_data();
    void listIntoAFile();
    void listIntoAFileWithItsMessages();
    void checkReportsEveryProblem();
    void checkPassesSoundFolder();
    void checkWithoutCatalogue();
    void photosToQuiz();
    void fitKeepsTakenOriginals();
    void fitReadsDeepPngs_data();
    void fitReadsDeepPngs();
    void fitWritesOnlyNewNames_data();
    void fitWritesOnlyNewNames();
    void initAddKeepsTheTable_data();
    void initAddKeepsTheTable();
    void initReportsNamesThatCannotBe_data();
    void initReportsNamesThatCannotBe();
    void checkTiesAMissingPictureToASimilarFile_data();
    void checkTiesAMissingPictureToASimilarFile();
    void checkSaysWhenTheTableGivesAnotherCatalogue();
    void checkNotesAndWarnings();
    void checkReportsPicturesAsTheGameReadsThem_data();
    void checkReportsPicturesAsTheGameReadsThem();
    void usage_data();
    void usage();
    void speaksTheDesktopsLanguage_data();
    void speaksTheDesktopsLanguage();

private:
    // Shared by the slots that need only a place for a few files; it lasts as long as the test
    // object. Files stay between slots and rows: buildAndListRoundTrip and listIntoAFile both use
    // listed.tsv, so a slot must write or remove what it reads. Tests that look at a folder's
    // whole content make a folder of their own.
    QTemporaryDir dir_;
};

void TestCommands::buildAndListRoundTrip_data() {
    QTest::addColumn<QList<QByteArrayList>>("animals");
    QTest::newRow("awkward animals") << kAwkwardAnimals;
    // These are 50 000 rows. The same steps as for the short list then also cross the borders
    // between the blocks that build writes.
    QTest::newRow("more animals than build writes at a time") << manyAnimals();
}

// Goes round once: table to catalogue, catalogue to table, and that table to a second catalogue.
// Each stage is compared with an expected value made here, so two errors that cancel each other
// out in build and list would still show.
void TestCommands::buildAndListRoundTrip() {
    QFETCH(QList<QByteArrayList>, animals);
    QVERIFY(dir_.isValid());
    const QString table = dir_.filePath("table.tsv");
    const QString first = dir_.filePath("first.dat");
    const QString listed = dir_.filePath("listed.tsv");
    const QString second = dir_.filePath("second.dat");
    QVERIFY(writeFile(table, tableOf(animals)));

    Run run = runTool({"build", table, "-o", first});
    QVERIFY2(run.exitCode == 0, describe(run));
    // Compared with bytes made in this process from the same fields, so the order of the records,
    // the padding and the treatment of the empty short name all have to agree.
    QCOMPARE(readFile(first), catalogueOf(animals));

    run = runTool({"list", first});
    QVERIFY2(run.exitCode == 0, describe(run));
    QVERIFY2(run.err.isEmpty(), run.err);
    // The output has to be the original table to the byte, including the blanks around " Ozelot "
    // and the five blanks that are Luchs's short name. The empty error stream above shows that
    // none of these odd values earns a note.
    QCOMPARE(run.out, tableOf(animals));

    QVERIFY(writeFile(listed, run.out));
    // The listed text is built through a file of its own and with the long spelling of -o, so both
    // spellings of the option are covered by one round.
    run = runTool({"build", listed, "--output", second});
    QVERIFY2(run.exitCode == 0, describe(run));
    QCOMPARE(readFile(second), readFile(first));
}

// The rows differ in separator, line end, quoting and encoding but hold the same animals. The list
// has to stay equal to the one in buildReadsSpreadsheetTables, which compares with it: 11 awkward
// animals and Mio, together the 12 named in build's message.
void TestCommands::buildReadsSpreadsheetTables_data() {
    QTest::addColumn<QByteArray>("table");
    QTest::addColumn<QString>("fileName");
    // With a name that holds a comma and one that holds quotes.
    const QList<QByteArrayList> animals =
        kAwkwardAnimals + QList<QByteArrayList>{{"Kater \"Mio\"", "Mio", "12", ""}};
    QTest::newRow("semicolons, CR LF, byte order mark")
        << "\xEF\xBB\xBF" + spreadsheetOf(animals, ';', "\r\n") << "tiere.csv";
    QTest::newRow("commas") << spreadsheetOf(animals, ',', "\n") << "tiere.csv";
    QTest::newRow("every field quoted") << spreadsheetOf(animals, ';', "\n", true) << "tiere.csv";
    QTest::newRow("UTF-16 LE, tabs, CR LF")
        << utf16(spreadsheetOf(animals, '\t', "\r\n"), QStringConverter::Utf16LE) << "tiere.txt";
    QTest::newRow("UTF-16 BE, semicolons")
        << utf16(spreadsheetOf(animals, ';', "\n"), QStringConverter::Utf16BE) << "tiere.txt";
}

// Each gives the tab-separated table's catalogue byte for byte; without -o it goes beside the
// table, wherever build is run from.
void TestCommands::buildReadsSpreadsheetTables() {
    QFETCH(QByteArray, table);
    QFETCH(QString, fileName);
    const QList<QByteArrayList> animals =
        kAwkwardAnimals + QList<QByteArrayList>{{"Kater \"Mio\"", "Mio", "12", ""}};
    // The blank in "Klasse 4b" and the separate working folder are part of the test: the table is
    // named by a relative path that leads out of the folder build runs in.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QVERIFY(QDir(folder.path()).mkpath("Klasse 4b/quiz"));
    QVERIFY(QDir(folder.path()).mkdir("elsewhere"));
    QVERIFY(writeFile(folder.filePath("Klasse 4b/quiz/animals.tsv"), tableOf(animals)));
    QVERIFY(writeFile(folder.filePath("Klasse 4b/quiz/") + fileName, table));

    // The tab-separated table is built first and sets the reference. It is checked against
    // catalogueOf before it is used, so a fault common to both formats cannot pass as agreement.
    Run run = runTool({"build", "../Klasse 4b/quiz/animals.tsv", "-o", "tab.dat"},
                      folder.filePath("elsewhere"));
    QVERIFY2(run.exitCode == 0, describe(run));
    const QByteArray expected = readFile(folder.filePath("elsewhere/tab.dat"));
    QCOMPARE(expected, catalogueOf(animals));

    // No -o here. The path in the message is the table's own relative folder with morvaskel.dat
    // added, so it shows where the catalogue went as seen from the working folder.
    run = runTool({"build", "../Klasse 4b/quiz/" + fileName}, folder.filePath("elsewhere"));
    QVERIFY2(run.exitCode == 0, describe(run));
    QCOMPARE(run.out, "../Klasse 4b/quiz/morvaskel.dat: 12 animals written\n");
    QCOMPARE(readFile(folder.filePath("Klasse 4b/quiz/morvaskel.dat")), expected);
    // The working folder holds only the file that -o named in the first run. A catalogue written
    // there by the second run would appear in this list.
    QCOMPARE(QDir(folder.filePath("elsewhere")).entryList(QDir::Files), QStringList{"tab.dat"});
}

void TestCommands::lateProblemKeepsCatalogue() {
    // A problem in the last line, after build has taken many blocks of records.
    const QList<QByteArrayList> animals = manyAnimals();
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString table = folder.filePath("animals.tsv");
    const QString catalogue = folder.filePath("morvaskel.dat");
    const QByteArray old = catalogueOf({{"Gepard", "", "1", ""}});
    QVERIFY(writeFile(catalogue, old));
    QVERIFY(writeFile(table, tableOf(animals) + "Puma\t\t5\t\n"));
    // Hidden files are counted too, so a temporary file left behind under a name that starts with
    // a dot would be noticed after the run.
    const QStringList before = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden);

    const Run run = runTool({"build", table, "-o", catalogue});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(problemKeys(run.err, table),
             QStringList{QString::number(animals.size() + 2) + ":Level"});
    QCOMPARE(readFile(catalogue), old);
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), before);
}

// Covers both default names: build without -o writes morvaskel.dat beside the table, and list
// without an argument reads morvaskel.dat in the working folder. The text put there first is no
// catalogue, so build has to replace the file whatever it held.
void TestCommands::usesFilesInWorkingFolder() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QList<QByteArrayList> animals = {{"Gepard", "", "1234", ""}};
    QVERIFY(writeFile(folder.filePath("animals.tsv"), tableOf(animals)));
    QVERIFY(writeFile(folder.filePath("morvaskel.dat"), "an older catalogue"));

    Run run = runTool({"build", "animals.tsv"}, folder.path());
    QVERIFY2(run.exitCode == 0, describe(run));
    QCOMPARE(readFile(folder.filePath("morvaskel.dat")), catalogueOf(animals));
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files),
             (QStringList{"animals.tsv", "morvaskel.dat"}));

    run = runTool({"list"}, folder.path());
    QVERIFY2(run.exitCode == 0, describe(run));
    QCOMPARE(run.out, tableOf(animals));
}

void TestCommands::refusesFaultyTable_data() {
    QTest::addColumn<bool>("catalogueExists");
    QTest::newRow("over an existing catalogue") << true;
    QTest::newRow("no catalogue yet") << false;
}

// One table with a different fault in nearly each line, run with and without a catalogue in place.
// The tool must go on after the first fault, report each one by line, and leave the folder as it
// was.
void TestCommands::refusesFaultyTable() {
    QFETCH(bool, catalogueExists);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString table = folder.filePath("faulty.tsv");
    const QString catalogue = folder.filePath("morvaskel.dat");
    const QByteArray old = catalogueOf({{"Gepard", "", "1", ""}});
    if (catalogueExists)
        QVERIFY(writeFile(catalogue, old));
    QVERIFY(writeFile(table, kHeader +
                                 "# line 2\n"
                                 "Gepard\t\t1\t\n"
                                 "Ein sehr langer Name fuer ein Tier\t\t1\t\n" // 4: 34 bytes
                                 "\n"
                                 "Luchs\t\t15\t\n"   // 6: level 5
                                 "Puma\tPuma\t1\n"   // 7: three fields
                                 "Wolf\t\t2\tx\r\n"  // 8: flag x
                                 "Bär/Wolf\t\t3\t\n" // 9: slash
                                 "\tKurz\t3\t\n"     // 10: no name
                                 "Ozelot\t" +
                                 QByteArray(31, 'o') + "\t4\t\n" + // 11: short name
                                 "Dachs\t\t4\tu\n"));
    const QStringList before = QDir(folder.path()).entryList(QDir::Files);

    const Run run = runTool({"build", table});
    QCOMPARE(run.exitCode, 1);
    // Compared as a whole list, so the order, a report too many and a report too few all fail.
    // "7:" has no column, because with three fields it cannot be said which one is absent.
    QCOMPARE(problemKeys(run.err, table), (QStringList{"4:Name", "6:Level", "7:", "8:Umlaut",
                                                       "9:Name", "10:Name", "11:Kurzname"}));
    QVERIFY2(run.err.contains("7 problems"), run.err);
    // The same names before and after: in the row without a catalogue this shows that none was
    // begun, and in the other that nothing was added beside the old one.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), before);
    if (catalogueExists)
        QCOMPARE(readFile(catalogue), old);
}

// The catalogue is written by the library, which takes values that a table could not carry. Record
// 3 holds a truly empty short name, unlike kNoShortName in record 1, and list refuses it: an empty
// field in a table means the 30 spaces.
void TestCommands::listRefusesRecordsATableCannotHold() {
    const QString catalogue = dir_.filePath("unlistable.dat");
    const QByteArray written = writeCatalogue(
        catalogue,
        {MakeAnimal("Gepard", kNoShortName, "1", ""), MakeAnimal("Gep\tard", kNoShortName, "1", ""),
         MakeAnimal("Luchs", "", "2", ""), MakeAnimal("#Puma", "Puma", "3", "x")});
    QVERIFY2(written.isEmpty(), written);

    const Run run = runTool({"list", catalogue});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.out.isEmpty(), run.out);
    // Record 4 is wrong in two ways and must be named twice, so list may not stop at a record's
    // first problem. Nothing goes to the standard output, since a table with some animals left out
    // would look complete.
    for (const char* expected :
         {": record 2: Name contains a tab", ": record 3: Kurzname is empty",
          ": record 4: Name starts with \"#\"", ": record 4: Umlaut holds \"x\""})
        QVERIFY2(run.err.contains(expected), run.err);
    QVERIFY2(!run.err.contains("record 1"), run.err);
}

void TestCommands::listNotesBytesATableDropsButLists() {
    const QString catalogue = dir_.filePath("leftovers.dat");
    TQuizAnimal stored = MakeAnimal("Gepard", kNoShortName, "12", "");
    stored.Name.Chars[10] = 'x'; // a leftover of a longer name
    // "Gepard" is six letters, so index 10 lies behind the name and the name reads as before. The
    // four bytes of "tail" are too few for a record. Both are losses a table cannot show, so list
    // writes the table, exits with 0 and mentions them on the error stream.
    QVERIFY(writeFile(catalogue, recordBytes(stored) + "tail"));

    const Run run = runTool({"list", catalogue});
    QVERIFY2(run.exitCode == 0, describe(run));
    QCOMPARE(run.out, tableOf({{"Gepard", "", "12", ""}}));
    QVERIFY2(run.err.contains("record 1: note: Name"), run.err);
    QVERIFY2(run.err.contains("the last 4 bytes"), run.err);
}

// An older catalogue may hold two records with one picture; its table says that build refuses it.
void TestCommands::listNotesAPictureTwoRecordsShare() {
    // A space in a name becomes an underscore in the picture's file name, so "Roter Fuchs" and
    // "Roter_Fuchs" lead to the same file. Luchs stands between them, so the pair has to be found
    // across other records.
    const QString catalogue = dir_.filePath("pair.dat");
    QVERIFY(writeCatalogue(catalogue, {MakeAnimal("Roter Fuchs", kNoShortName, "1", ""),
                                       MakeAnimal("Luchs", kNoShortName, "1", ""),
                                       MakeAnimal("Roter_Fuchs", kNoShortName, "2", "")})
                .isEmpty());
    const Run run = runTool({"list", catalogue});
    QVERIFY2(run.exitCode == 0, describe(run));
    // The whole error stream is compared: one note, given at the later record and pointing back to
    // the earlier one. The exit code stays 0 and all three records are listed.
    QCOMPARE(run.err, catalogue.toUtf8() +
                          ": record 3: note: Name: gives the picture pics/Roter_Fuchs.jpg, as "
                          "record 1 does; build refuses such a pair, so this table builds only "
                          "after one of them is renamed\n");
    QCOMPARE(run.out, tableOf({{"Roter Fuchs", "", "1", ""},
                               {"Luchs", "", "1", ""},
                               {"Roter_Fuchs", "", "2", ""}}));
}

void TestCommands::listRefusesLateRecord() {
    // A record late in a large catalogue that a table cannot hold: nothing is listed.
    QList<QByteArrayList> animals = manyAnimals();
    // Index 40000 is record 40 001, as the message below counts from 1. The tab makes the name
    // unfit for a table, and it sits far behind the first records, so a list that wrote while it
    // checked would have put out lines already.
    animals[40000][0] = "Luchs\t40000";
    const QString catalogue = dir_.filePath("late.dat");
    QVERIFY(writeFile(catalogue, catalogueOf(animals)));
    const Run run = runTool({"list", catalogue});
    QCOMPARE(run.exitCode, 1);
    QVERIFY(run.out.isEmpty());
    QVERIFY2(run.err.contains(": record 40001: Name contains a tab"), run.err);
    QVERIFY2(run.err.contains(": 1 problem that a table cannot hold"), run.err);
}

// On Linux a write to /dev/full fails with "No space left on device", which gives a full disk
// without filling one. Elsewhere the slot is skipped.
void TestCommands::listSaysWhenItCannotWrite() {
#ifndef Q_OS_LINUX
    QSKIP("needs /dev/full");
#endif
    const QString catalogue = dir_.filePath("full.dat");
    const QByteArray written =
        writeCatalogue(catalogue, {MakeAnimal("Gepard", kNoShortName, "1", "")});
    QVERIFY2(written.isEmpty(), written);
    // Started directly, because the standard output has to go to the device and not to the test.
    // The exit code is 2, the one for work that could not be done, where 1 stands for problems
    // found in the data.
    QProcess process;
    process.setStandardOutputFile(QStringLiteral("/dev/full"));
    process.start(QStringLiteral(MORVASKEL_CATALOGUE_TOOL), {"list", catalogue});
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitCode(), 2);
    const QByteArray err = process.readAllStandardError();
    QVERIFY2(err.contains("cannot write the table to the standard output: No space left"), err);
}

// The scripts differ in how the output file is opened and what it holds before list begins. After
// a late problem the file must hold exactly what it held before, including text that another
// program wrote.
void TestCommands::listIntoAFile_data() {
    QTest::addColumn<QString>("script");    // $0 the tool, $1 the catalogue, $2 the file
    QTest::addColumn<bool>("late");         // a record in a late block that a table cannot hold
    QTest::addColumn<QByteArray>("before"); // the file's bytes before the table
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("message");

    // With sh -c the words after the script become $0, $1 and so on, so paths need no quoting
    // inside the script text. exec replaces the shell by the tool, and the exit code seen by the
    // test is the tool's own.
    const QString into = R"(exec "$0" list "$1" > "$2")";
    // The braces share one redirection, so the tool starts with its output already four bytes into
    // the file. A list that went back to the start of the file would overwrite "keep".
    const QString after = R"({ printf keep; exec "$0" list "$1"; } > "$2")";
    // Here the file is opened for appending, where each write goes to the end of the file whatever
    // the current position. It is kept apart from the row above, as the two act differently when a
    // program moves the position.
    const QString appended = R"(printf keep > "$2"; exec "$0" list "$1" >> "$2")";
    QTest::newRow("into a file") << into << false << QByteArray() << 0 << QByteArray();
    QTest::newRow("into a file, a late problem")
        << into << true << QByteArray() << 1 << QByteArray("nothing was listed");
    QTest::newRow("after other output")
        << after << false << QByteArray("keep") << 0 << QByteArray();
    QTest::newRow("after other output, a late problem")
        << after << true << QByteArray("keep") << 1 << QByteArray("nothing was listed");
    QTest::newRow("appended") << appended << false << QByteArray("keep") << 0 << QByteArray();
    QTest::newRow("appended, a late problem")
        << appended << true << QByteArray("keep") << 1 << QByteArray("nothing was listed");
    // The limit stops the writing after the first lines.
    QTest::newRow("beyond the file size limit")
        << QString(R"(ulimit -f 64; trap "" XFSZ; )") + into << false << QByteArray() << 2
        << QByteArray("cannot write the table to the standard output: File too large");
}

void TestCommands::listIntoAFile() {
#ifndef Q_OS_UNIX
    QSKIP("needs a POSIX shell");
#endif
    QFETCH(QString, script);
    QFETCH(bool, late);
    QFETCH(QByteArray, before);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, message);
    // A record late in a large catalogue: every record is checked before a line is written.
    QList<QByteArrayList> animals = manyAnimals();
    // The flag decides whether record 40 001 gets a name that a table cannot hold. The other
    // records are the same in both cases, so the rows differ only in that one problem.
    if (late)
        animals[40000][0] = "Luchs\t40000";
    const QString catalogue = dir_.filePath("listed.dat");
    const QString file = dir_.filePath("listed.tsv");
    QVERIFY(writeFile(catalogue, catalogueOf(animals)));
    // An earlier row, or buildAndListRoundTrip, may have left a file of this name. Without it,
    // what is read below can come only from this row's script.
    QFile::remove(file);

    // In the row with the size limit the script also ignores the signal XFSZ, and an ignored
    // signal stays ignored across exec. The write then fails with an error that list can report,
    // where the signal would have ended the process without a word.
    const Run run = runProgram(
        QStringLiteral("sh"),
        {"-c", script, QStringLiteral(MORVASKEL_CATALOGUE_TOOL), catalogue, file}, {}, 60000);
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY2(run.err.contains(message), run.err);
    const QByteArray written = readFile(file);
    // Only the row with the size limit ends with 2. How many bytes arrived depends on the limit's
    // unit and on the size of the writes, so the test asks for a true beginning of the table and
    // not for an exact length.
    if (exitCode == 2) {
        // What the system took before it refused stays, and is never more than the table.
        QVERIFY(written.size() < (before + tableOf(animals)).size());
        QVERIFY((before + tableOf(animals)).startsWith(written));
    } else {
        // With 0 the file is the earlier bytes and the full table; with 1 it is the earlier bytes
        // alone. A single line of the table left in front of the message would fail here.
        QCOMPARE(written, exitCode == 0 ? before + tableOf(animals) : before);
    }
}

void TestCommands::listIntoAFileWithItsMessages() {
#ifndef Q_OS_UNIX
    QSKIP("needs a POSIX shell");
#endif
    // Nothing is written before every record is checked: the file holds the messages only.
    QList<QByteArrayList> animals = manyAnimals();
    // Two problems in different blocks: a tab in the name of record 40 001 and level 5 in record
    // 45 001. Both have to be found before anything is written.
    animals[40000][0] = "Luchs\t40000";
    animals[45000][2] = "5";
    const QString catalogue = dir_.filePath("messages.dat");
    const QString file = dir_.filePath("messages.tsv");
    QVERIFY(writeFile(catalogue, catalogueOf(animals)));
    // The first run, with its streams apart, gives the messages to compare with. The second sends
    // both streams into one file. The files are equal only if the table added nothing, before the
    // messages or between them.
    const Run piped = runTool({"list", catalogue});
    QCOMPARE(piped.exitCode, 1);
    const Run run = runProgram(QStringLiteral("sh"),
                               {"-c", R"(exec "$0" list "$1" > "$2" 2>&1)",
                                QStringLiteral(MORVASKEL_CATALOGUE_TOOL), catalogue, file},
                               {}, 60000);
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(readFile(file), piped.err);
}

// One folder with many faults at once, to see that check reports each, puts them in a fixed order
// and keeps problems, warnings and notes apart. The numbers in the comments below are the record
// numbers that the expected lines use.
void TestCommands::checkReportsEveryProblem() {
    QTemporaryDir game;
    QTemporaryDir elsewhere;
    QVERIFY(game.isValid() && elsewhere.isValid());
    QVERIFY(QDir(game.path()).mkdir("pics"));
    const QString pics = game.filePath("pics") + "/";

    TQuizAnimals animals;
    // Records are numbered in the order of these calls. An animal added in the middle would shift
    // the numbers in the expected lines and the total in the summary.
    const auto add = [&](const char* name, const char* shortName, const char* levels,
                         const char* umlaut) {
        animals.push_back(MakeAnimal(name, shortName, levels, umlaut));
    };
    add("Gepard", "Gepard", "123", "");      // 1: 500 x 300
    add("Serval", "Serval", "123", "");      // 2: 400 x 401
    add("Puma", "Puma", "123", "");          // 3: a PNG named .jpg
    add("Luchs", "Luchs", "123", "");        // 4: no picture
    add("Ozelot", "Ozelot", "123", "");      // 5: only pics/ozelot.jpg
    add("Tiger/Loewe", "Liger", "123", "");  // 6: slash
    add("Dingo", "Dingo", "", "");           // 7: on no level
    add("Loewe", "Loewe", "3", "u");         // 8 and 9 both show as Löwe
    add("Löwe", "Löwe", "3", "");            //
    // A blank at the end of a name is dropped for the picture, so both lead to pics/Wolf.jpg. The
    // same two records are therefore expected twice: once for the shared picture and once for the
    // same name on level 2.
    add("Wolf", "Wolf", "2", "");            // 10 and 11: one picture, one name
    add("Wolf ", "Wolf", "2", "");           //
    add("Koenigstiger", "Tiger", "12", "u"); // 12 and 13 share a short name: a note
    add("Sumatra-Tiger", "Tiger", "12", ""); //
    add("Baer", "Baer", "123", "u");         // 14: a link out of the folder, as the game shows
    const QByteArray written = writeCatalogue(game.filePath("morvaskel.dat"), animals);
    QVERIFY2(written.isEmpty(), written);
    QFile catalogue(game.filePath("morvaskel.dat"));
    // Seven bytes behind the 14 whole records. They are not enough for another one, so the animals
    // must still be read and only the rest reported.
    QVERIFY(catalogue.open(QIODevice::Append) && catalogue.write("partial", 7) == 7);
    catalogue.close();

    QVERIFY(writeJpeg(pics + "Gepard.jpg", 500, 300));
    QVERIFY(writeJpeg(pics + "Serval.jpg", 400, 401));
    // The ending says JPEG and the content is PNG. check has to go by the content, or this picture
    // would pass although it cannot be read as the game expects.
    QImage png(50, 50, QImage::Format_RGB32);
    png.fill(Qt::white);
    QVERIFY(png.save(pics + "Puma.jpg", "PNG"));
    // Differs from the name "Ozelot" only in the case of its first letter. This counts as missing
    // where file names tell upper from lower case; the expected line ties the two together and
    // offers both ways to rename.
    QVERIFY(writeJpeg(pics + "ozelot.jpg", 100, 100));
    for (const char* sound : {"Dingo", "Loewe", "Löwe", "Wolf", "Koenigstiger", "Sumatra-Tiger"})
        QVERIFY(writeJpeg(pics + sound + ".jpg", 400, 400));
    // The picture itself is sound and small enough. Only its place outside the game folder is
    // remarkable, so it gives a note and does not add to the number of problems.
    QVERIFY(writeJpeg(elsewhere.filePath("Baer.jpg"), 100, 100));
    QVERIFY(QFile::link(elsewhere.filePath("Baer.jpg"), pics + "Baer.jpg"));
    QVERIFY(writeJpeg(pics + "Alt.jpg", 100, 100));
    QVERIFY(writeFile(pics + "notes.txt", "not a picture"));
    // Taken after the last file is in place and compared right after the run: check may report,
    // but it must not change, add or remove a file.
    const auto before = snapshot(game.path());

    const Run run = runTool({"check", game.path()});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(snapshot(game.path()), before);

    QStringList lines = QString::fromUtf8(run.out).split('\n', Qt::SkipEmptyParts);
    QVERIFY2(!lines.isEmpty(), describe(run));
    const QString summary = lines.takeLast();
    // The lines are sorted by their first word: notes and warnings are taken out, and what stays
    // in lines is problems only, still in the order check wrote them. The summary was removed
    // first because it is the last line.
    QStringList notes = lines.filter(QRegularExpression("^note: "));
    for (const QString& note : notes)
        lines.removeOne(note);
    const QStringList warnings = lines.filter(QRegularExpression("^warning: "));
    for (const QString& warning : warnings)
        lines.removeOne(warning);
    // What the game shows is read and noted, wherever the link leads; a file no reader
    // understands is named.
    QVERIFY2(notes.removeOne("note: record 14 \"Baer\": picture pics/Baer.jpg is a link to a "
                             "file outside the game folder; the game shows it, but a copy of the "
                             "folder goes without it"),
             run.out);
    QCOMPARE(warnings, QStringList({"warning: pics/notes.txt: no reader understands this kind of "
                                    "file, so it is left out (JPEG, PNG, HEIC, WebP, TIFF, GIF and "
                                    "BMP photos are read; convert it to one of them)"}));
    // The order is part of what is tested: the catalogue file, the pictures by record, the pair
    // that shares one, the animal on no level, the levels, and last the pictures without an
    // animal. These 13 lines are also the 13 of the summary. Only beginnings are compared.
    const QStringList expected = {
        "morvaskel.dat: the last 7 of its",
        "record 1 \"Gepard\": picture pics/Gepard.jpg is 500 x 300 pixels",
        "record 2 \"Serval\": picture pics/Serval.jpg is 400 x 401 pixels",
        "record 3 \"Puma\": picture pics/Puma.jpg cannot be read as a JPEG picture",
        "record 4 \"Luchs\": picture pics/Luchs.jpg is missing",
        "record 5 \"Ozelot\": picture pics/Ozelot.jpg is missing, and pics/ozelot.jpg is used by "
        "no animal: rename pics/ozelot.jpg to pics/Ozelot.jpg, or the name back to \"ozelot\"",
        "record 6 \"Tiger/Loewe\": the name contains \"/\"",
        "records 10 \"Wolf\" and 11 \"Wolf \" use the same picture pics/Wolf.jpg",
        "record 7 \"Dingo\": is on no level",
        "level 2 with short names off: records 10 \"Wolf\" and 11 \"Wolf \" both show as \"Wolf\"",
        "level 3: records 8 \"Loewe\" and 9 \"Löwe\" both show as \"Löwe\"",
        "level 4: has no animals",
        "pics/Alt.jpg: no animal uses this picture",
    };
    // Checked before the loop, as the loop uses the same index in both lists and would read past
    // the end of lines if it were shorter.
    QCOMPARE(lines.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i)
        QVERIFY2(lines[i].startsWith(expected[i]), qPrintable(lines[i] + "\n\n" + run.out));
    QVERIFY2(summary.endsWith(": 13 problems found (14 animals)"), qPrintable(summary));
    // Notes of this kind appear only where the shown name differs from the stored one. Record 9 is
    // stored as "Löwe" already and has none, while record 8 is changed into the same word.
    const QStringList shown = notes.filter(" shows as ");
    QCOMPARE(shown, (QStringList{"note: record 8 \"Loewe\" shows as \"Löwe\"",
                                 "note: record 12 \"Koenigstiger\" shows as \"Königstiger\"",
                                 "note: record 14 \"Baer\" shows as \"Bär\""}));
    for (const QString& note : shown)
        notes.removeOne(note);
    // Records 12 and 13 are together on levels 1 and 2, and two notes about their common answer
    // remain. Sharing a short name is allowed, so they do not count as problems.
    QCOMPARE(notes.size(), 2);
    for (const QString& note : notes)
        QVERIFY2(note.contains("records 12 \"Koenigstiger\" and 13 \"Sumatra-Tiger\" share the "
                               "answer \"Tiger\""),
                 qPrintable(note));
}

// The counterpart of the test above: a folder at the edges of what is allowed must give exit code
// 0. Two animals share the short name "Tiger", and there is a file in pics/ that is no picture,
// yet neither counts as a problem.
void TestCommands::checkPassesSoundFolder() {
    QTemporaryDir game;
    QVERIFY(game.isValid());
    QVERIFY(QDir(game.path()).mkdir("pics"));
    const QByteArray written = writeCatalogue(game.filePath("morvaskel.dat"),
                                              {MakeAnimal("Koenigstiger", "Tiger", "1234", "u"),
                                               MakeAnimal("Sumatra-Tiger", "Tiger", "1234", ""),
                                               MakeAnimal("Schnee-Eule", kNoShortName, "34", ""),
                                               MakeAnimal("Grosser Tuemmler", "Delfin", "2", "u")});
    QVERIFY2(written.isEmpty(), written);
    const QString pics = game.filePath("pics") + "/";
    // 400 pixels is the greatest side that passes, and there is no smallest one: 400 x 400, 400 x
    // 10 and 1 x 400 are all accepted. The checks of the test above begin at 401.
    QVERIFY(writeJpeg(pics + "Koenigstiger.jpg", 400, 400));
    QVERIFY(writeJpeg(pics + "Sumatra-Tiger.jpg", 400, 10));
    QVERIFY(writeJpeg(pics + "Schnee-Eule.jpg", 1, 400));
    QVERIFY(writeJpeg(pics + "Grosser_Tuemmler.jpg", 320, 240));
    QVERIFY(writeFile(pics + "Thumbs.db", "not a picture"));

    const Run run = runTool({"check", game.path()});
    QVERIFY2(run.exitCode == 0, describe(run));
    // Only the end is compared, since notes may stand before the summary.
    QVERIFY2(run.out.endsWith(": no problems found (4 animals)\n"), run.out);
    QVERIFY2(run.err.isEmpty(), run.err);

    // "." is the default folder.
    QCOMPARE(runTool({"check"}, game.path()).out, runTool({"check", "."}, game.path()).out);
}

// An empty folder is still a folder, so this is a finding with exit code 1 on the standard output,
// not a wrong call with code 2. The absent pics/ adds no second problem: the summary counts one.
void TestCommands::checkWithoutCatalogue() {
    QTemporaryDir game;
    QVERIFY(game.isValid());
    const Run run = runTool({"check", game.path()});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.out.startsWith("morvaskel.dat: cannot be read: File not found\n"), run.out);
    QVERIFY2(run.out.contains(": 1 problem found (0 animals)"), run.out);
}

// Help that was asked for is a result: exit code 0 on the standard output. A wrong call ends with
// 2 and speaks on the error stream, so that it cannot be taken for output in a pipe.
void TestCommands::usage_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    // Where the answer must go; the other stream stays empty.
    QTest::addColumn<bool>("toStdout");
    QTest::addColumn<QString>("words");

    QTest::newRow("tool help") << QStringList{"--help"} << 0 << true
                               << "Usage: morvaskel-catalogue [options] COMMAND";
    QTest::newRow("build help") << QStringList{"build", "--help"} << 0 << true
                                << "Usage: morvaskel-catalogue [options] build TABLE";
    QTest::newRow("list help") << QStringList{"list", "-h"} << 0 << true
                               << "Usage: morvaskel-catalogue [options] list [CATALOGUE]";
    QTest::newRow("check help") << QStringList{"check", "--help"} << 0 << true
                                << "Usage: morvaskel-catalogue [options] check [GAME-FOLDER]";
    QTest::newRow("init help") << QStringList{"init", "--help"} << 0 << true
                               << "Usage: morvaskel-catalogue [options] init FOLDER";
    QTest::newRow("fit help") << QStringList{"fit", "--help"} << 0 << true
                              << "Usage: morvaskel-catalogue [options] fit FOLDER";
    QTest::newRow("init without folder")
        << QStringList{"init"} << 2 << false << "init needs exactly one FOLDER";
    // The folder itself does not exist either. init names the pics/ inside it, as that is the
    // folder the photos have to be in.
    QTest::newRow("init without pics")
        << QStringList{"init", "no-such-folder"} << 2 << false
        << "no-such-folder/pics is not a folder; put the photos there first";
    QTest::newRow("fit with a size that is no number")
        << QStringList{"fit", ".", "--size", "groß"} << 2 << false
        << "--size needs a number of pixels from 16 to 10000, not \"groß\"";
    QTest::newRow("no command") << QStringList{} << 2 << false << "no command given";
    QTest::newRow("unknown command")
        << QStringList{"make"} << 2 << false << "unknown command \"make\"";
    QTest::newRow("build without table")
        << QStringList{"build"} << 2 << false << "exactly one TABLE";
    QTest::newRow("build with two tables")
        << QStringList{"build", "a.tsv", "b.tsv"} << 2 << false << "exactly one TABLE";
    QTest::newRow("unknown option")
        << QStringList{"build", "--force", "a.tsv"} << 2 << false << "Unknown option 'force'";
    QTest::newRow("-o without a file")
        << QStringList{"build", "a.tsv", "-o"} << 2 << false << "Missing value after '-o'";
    QTest::newRow("missing table")
        << QStringList{"build", "no-such.tsv"} << 2 << false << "cannot read no-such.tsv";
    QTest::newRow("missing catalogue") << QStringList{"list", "no-such.dat"} << 2 << false
                                       << "cannot read no-such.dat: File not found";
    QTest::newRow("list with two catalogues")
        << QStringList{"list", "a.dat", "b.dat"} << 2 << false << "at most one CATALOGUE";
    // The file is this test program itself. usage() runs the tool in the program's own folder,
    // where this name exists and is a file, so the answer concerns its kind and not its absence.
    QTest::newRow("check a file") << QStringList{"check", "tst_commands"} << 2 << false
                                  << "tst_commands is not a folder";
    QTest::newRow("check with two folders")
        << QStringList{"check", ".", ".."} << 2 << false << "at most one GAME-FOLDER";
}

void TestCommands::usage() {
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(bool, toStdout);
    QFETCH(QString, words);

    // Relative names in the rows are looked up from here. The rows with no-such in their names
    // need it to be a folder without such files.
    const Run run = runTool(arguments, QCoreApplication::applicationDirPath());
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY2(QString::fromUtf8(toStdout ? run.out : run.err).contains(words), describe(run));
    // The stream that is not expected has to be empty, so a message sent to both would fail even
    // though its words are right.
    QVERIFY2((toStdout ? run.err : run.out).isEmpty(), describe(run));
}

namespace {

// The picture with an EXIF orientation of 6 (turn 90° clockwise to show), the way a phone that
// was held upright stores it: an APP1 segment right after the start marker.
QByteArray withOrientation(QByteArray jpeg) {
    // The length 0x0022 is 34: its own two bytes and the 32 after them; with the two marker bytes
    // that makes 36. The size is given because the text holds zero bytes that would end it early.
    // The break before "Exif" is needed, as the E would otherwise be read as part of the escape
    // \x22.
    const QByteArray app1("\xFF\xE1\x00\x22"
                          "Exif\x00\x00"
                          "MM\x00\x2A\x00\x00\x00\x08"
                          "\x00\x01"
                          "\x01\x12\x00\x03\x00\x00\x00\x01\x00\x06\x00\x00"
                          "\x00\x00\x00\x00",
                          36);
    // Offset 2 is just behind the two bytes of the start marker, so the array must begin with a
    // JPEG's start. The pixels are not touched: only the way a reader is told to show them
    // changes.
    jpeg.insert(2, app1);
    return jpeg;
}

// Red above, blue below: which way up a picture came out.
QImage halves(QSize size) {
    // The colour changes at height / 2. Two even fields survive scaling and JPEG coding well, so a
    // single pixel from the middle of a half tells how the picture lies.
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(200, 30, 30));
    for (int y = size.height() / 2; y < size.height(); ++y) {
        // Writing a row as QRgb values relies on Format_RGB32, in which a pixel is one 32-bit
        // word. With another format the cast would write the wrong bytes.
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        std::fill(line, line + size.width(), qRgb(30, 30, 200));
    }
    return image;
}

// The limits are wide because JPEG does not keep colours exactly. The red of halves, 200, 30, 30,
// lies well inside, and its blue, 30, 30, 200, fails both conditions; bluish is the same test the
// other way round.
bool reddish(const QColor& c) {
    return c.red() > 150 && c.blue() < 90;
}
bool bluish(const QColor& c) {
    return c.blue() > 150 && c.red() < 90;
}
bool whitish(const QColor& c) {
    return c.red() > 235 && c.green() > 235 && c.blue() > 235;
}

} // namespace

// The teacher's path: photos in pics/, init, fit, build, check; every step as the README says.
void TestCommands::photosToQuiz() {
    // Each command works on what the one before it left: init writes the table from the file
    // names, build needs the table, check needs the catalogue, and fit renames and shrinks the
    // pictures to the names the catalogue asks for. The steps cannot be reordered without changing
    // the expected texts.
    QTemporaryDir game;
    QVERIFY(game.isValid());
    QVERIFY(QDir(game.path()).mkdir("pics"));
    const QString pics = game.filePath("pics") + "/";
    const QByteArray longName = "Zentralamerikanischer Tapirbul"; // 30 bytes, and one more:
    const QString tooLong = QString::fromUtf8(longName + "l.jpg");
    // Confirms that the name takes one byte for each letter on disk: 31 for the name and 4 for
    // ".jpg". The message expected below speaks of 31 bytes, one more than a name may have.
    QCOMPARE(QFile::encodeName(tooLong).size(), 31 + 4);

    QVERIFY(writeFile(pics + "Rotmilan.jpg",
                      withOrientation(fixture::jpegBytes(halves({4000, 3000}), false, 95))));
    // A filled rectangle, 300 x 150 pixels, on a transparent ground. JPEG has no transparency, so
    // fit has to choose a colour for the ground; the corner of the result is checked for white
    // further down.
    QImage cutOut(500, 250, QImage::Format_ARGB32);
    cutOut.fill(Qt::transparent);
    for (int y = 50; y < 200; ++y)
        for (int x = 100; x < 400; ++x)
            cutOut.setPixelColor(x, y, QColor(230, 150, 20));
    QVERIFY(cutOut.save(pics + "Königstiger.png", "PNG"));
    QVERIFY(writeFile(pics + "Weißer Hai.JPG", fixture::jpegBytes(halves({640, 480}))));
    // Smaller than 400 x 400, so it needs no shrinking, but its name has blanks where the
    // picture's name has underscores. It is fitted at its own size and counts among the five.
    QVERIFY(writeFile(pics + "Bär mit Fisch.jpg", fixture::jpegBytes(halves({300, 200}))));
    QVERIFY(writeFile(pics + tooLong, fixture::jpegBytes(halves({800, 800}))));
    // The only photo that is right as it is, in name, format and size. It has to stay in pics/ and
    // makes up the "1 already fit".
    QVERIFY(writeFile(pics + "Luchs.jpg", fixture::jpegBytes(halves({200, 200}))));
    // What phones and desktops leave beside the photos is passed over without a word.
    QVERIFY(writeFile(pics + "IMG_0001.AAE", "<plist/>"));
    QVERIFY(writeFile(pics + "Thumbs.db", "cache"));
    // Maps each path to a hash before the tool has touched anything. After fit, every entry, the
    // two files that are no photos included, has to turn up again with the same hash.
    const auto photos = snapshot(game.filePath("pics"));

    // init reports the long name with its fix and leaves it out.
    const QString table = game.filePath("animals.tsv");
    // Exit code 1 reports the one name that does not fit, but the table is written all the same
    // with the other photos in it. That is why the next run of init meets an existing table.
    Run run = runTool({"init", game.path()});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains("pics/" + longName + "l.jpg: the name") &&
                 run.err.contains("31 bytes") && run.err.contains("rename the file"),
             describe(run));
    QVERIFY2(!readFile(table).contains("Tapir"), readFile(table));

    QVERIFY2(!run.err.contains("AAE") && !run.err.contains("Thumbs"), describe(run));
    // The new name has an underscore where the animal's name has a blank. init turns it back, so
    // the row below reads "Zentralamerikanischer Tapir".
    QVERIFY(QFile::rename(pics + tooLong, pics + "Zentralamerikanischer_Tapir.jpg"));
    const QByteArray firstTable = readFile(table);
    // A table may have been edited by hand, so init does not replace it unasked: exit code 2 and
    // the same bytes as before. Only --force writes it anew.
    run = runTool({"init", game.path()});
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.err.contains("exists already"), describe(run));
    QCOMPARE(readFile(table), firstTable);
    run = runTool({"init", game.path(), "--force"});
    QCOMPARE(run.exitCode, 0);
    // The rows come sorted by name, with each animal on all four levels and no short name. "Weißer
    // Hai" shows that an ending in capitals is recognised and removed too.
    QCOMPARE(readFile(table), kHeader + "Bär mit Fisch\t\t1234\t\n"
                                        "Königstiger\t\t1234\t\n"
                                        "Luchs\t\t1234\t\n"
                                        "Rotmilan\t\t1234\t\n"
                                        "Weißer Hai\t\t1234\t\n"
                                        "Zentralamerikanischer Tapir\t\t1234\t\n");

    // Before fit, check finds what fit is for.
    run = runTool({"build", table, "-o", game.filePath("morvaskel.dat")});
    QCOMPARE(run.exitCode, 0);
    run = runTool({"check", game.path()});
    QCOMPARE(run.exitCode, 1);
    // The folder's table is what made the catalogue, so its lines name the animals.
    QVERIFY2(run.out.contains("animals.tsv line 5 \"Rotmilan\": picture pics/Rotmilan.jpg is 4000 "
                              "x 3000 pixels; the game shows only 400 x 400 of it and cuts off the "
                              "rest (fit shrinks it)") &&
                 run.out.contains("animals.tsv line 3 \"Königstiger\": picture "
                                  "pics/Königstiger.jpg is missing, and pics/Königstiger.png is "
                                  "used by no animal: run fit, which makes pics/Königstiger.jpg "
                                  "of it\n") &&
                 !run.out.contains("Königstiger.png: no animal uses"),
             describe(run));

    // The turned photo is 3000 x 4000, and its longer side sets the scale: 400 / 4000 is 0.1,
    // which gives 300 x 400. The result takes the photo's own name in pics/, and the original is
    // moved out of the way first.
    run = runTool({"fit", game.path()});
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.out.contains("pics/Rotmilan.jpg -> pics/Rotmilan.jpg: 3000 x 4000 to 300 x 400, "
                              "turned upright; original in originals/Rotmilan.jpg"),
             describe(run));
    QVERIFY2(run.out.endsWith("5 pictures fitted, 1 already fit\n"), describe(run));

    // Every original is still there, byte for byte: moved, or left where it was.
    std::map<QString, QByteArray> kept = snapshot(game.filePath("originals"));
    const std::map<QString, QByteArray> stayed = snapshot(game.filePath("pics"));
    for (const auto& [path, hash] : photos) {
        const QString name = QFileInfo(path).fileName();
        const QString moved = game.filePath("originals/" + name);
        // The overlong photo was renamed after the snapshot was taken, so its original is looked
        // up under the new name. The other names are unchanged, blanks included, because
        // originals/ keeps a file's name as it was.
        const QString renamed = name == tooLong ? "Zentralamerikanischer_Tapir.jpg" : name;
        const bool found = (kept.count(game.filePath("originals/" + renamed)) &&
                            kept[game.filePath("originals/" + renamed)] == hash) ||
                           (stayed.count(pics + name) && stayed.at(pics + name) == hash);
        QVERIFY2(found, qPrintable(moved));
    }
    // Exactly the five fitted photos. Luchs.jpg and the two files that are no photos must not have
    // been moved.
    QCOMPARE(kept.size(), std::size_t(5));

    const QStringList expectedFiles{
        "Bär_mit_Fisch.jpg", "IMG_0001.AAE", "Königstiger.jpg", "Luchs.jpg",
        "Rotmilan.jpg",      "Thumbs.db",    "Weißer_Hai.jpg",  "Zentralamerikanischer_Tapir.jpg"};
    QCOMPARE(QDir(pics).entryList(QDir::Files, QDir::Name), expectedFiles);
    const std::map<QString, QSize> sizes{
        {"Bär_mit_Fisch.jpg", {300, 200}}, {"Königstiger.jpg", {400, 200}},
        {"Luchs.jpg", {200, 200}},         {"Rotmilan.jpg", {300, 400}},
        {"Weißer_Hai.jpg", {400, 300}},    {"Zentralamerikanischer_Tapir.jpg", {400, 400}}};
    for (const auto& [file, size] : sizes) {
        // Read expressly as "jpg", as the game wants it, so a file with the right name but another
        // format would fail. size() gives the stored width and height before any turning.
        QImageReader reader(pics + file, "jpg");
        QCOMPARE(reader.size(), size);
        // The pixels have been turned already. If the old orientation were still in the file, a
        // program that obeys it would turn the picture a second time.
        QVERIFY2(reader.transformation() == QImageIOHandler::TransformationNone, qPrintable(file));
    }
    // Upright: the photo's top (red) was on its left side as stored, so it is now on the right.
    const QImage bird(pics + "Rotmilan.jpg", "jpg");
    QVERIFY(bluish(bird.pixelColor(30, 200)) && reddish(bird.pixelColor(270, 200)));
    const QImage shark(pics + "Weißer_Hai.jpg", "jpg");
    QVERIFY(reddish(shark.pixelColor(200, 30)) && bluish(shark.pixelColor(200, 270)));
    const QImage tiger(pics + "Königstiger.jpg", "jpg");
    // 500 x 250 shrinks by 0.8 to 400 x 200, so the rectangle lies from about 80 to 320 across and
    // 40 to 160 down. The point 10, 10 is ground and must be white; 200, 100 is inside the
    // rectangle.
    QVERIFY(whitish(tiger.pixelColor(10, 10)));
    QVERIFY(!whitish(tiger.pixelColor(200, 100)));

    // A second run changes nothing.
    const auto fitted = snapshot(game.path());
    run = runTool({"fit", game.path()});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, QByteArray("0 pictures fitted, 6 already fit\n"));
    QCOMPARE(snapshot(game.path()), fitted);

    run = runTool({"build", table, "-o", game.filePath("morvaskel.dat")});
    QCOMPARE(run.exitCode, 0);
    run = runTool({"check", game.path()});
    QVERIFY2(run.exitCode == 0 && run.out.endsWith(": no problems found (6 animals)\n"),
             describe(run));
}

// fit moves the original before it writes the result. Here the place in originals/ is taken by
// another picture, and overwriting it would destroy the only copy. The photo is therefore left as
// it was and the run ends with 1.
void TestCommands::fitKeepsTakenOriginals() {
    QTemporaryDir game;
    QVERIFY(game.isValid());
    QVERIFY(QDir(game.path()).mkpath("pics") && QDir(game.path()).mkpath("originals"));
    const QByteArray photo = fixture::jpegBytes(halves({900, 600}));
    // Another size than the new photo, so the two files have different bytes and a mix-up would
    // show in the comparisons below.
    const QByteArray earlier = fixture::jpegBytes(halves({1200, 900}));
    QVERIFY(writeFile(game.filePath("pics/Wolf.jpg"), photo));
    QVERIFY(writeFile(game.filePath("originals/Wolf.jpg"), earlier));

    const Run run = runTool({"fit", game.path()});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains("pics/Wolf.jpg: its original would go to originals/Wolf.jpg, which "
                              "exists already"),
             describe(run));
    QCOMPARE(readFile(game.filePath("pics/Wolf.jpg")), photo);
    QCOMPARE(readFile(game.filePath("originals/Wolf.jpg")), earlier);
}

// The text in setUp picks the files and links that the test makes; the report is the beginning of
// the message for the photo that must be left alone.
void TestCommands::fitWritesOnlyNewNames_data() {
    QTest::addColumn<QString>("setUp");
    QTest::addColumn<QByteArray>("report");
    // Both become pics/A_B.jpg: the second must not replace the first's result.
    QTest::newRow("two photos, one name")
        << "two photos" << QByteArray("pics/A_B.png: would become pics/A_B.jpg, which exists");
    // A downloaded folder: the link would let fit write wherever it leads.
    QTest::newRow("a link where the result goes")
        << "link to outside" << QByteArray("pics/Wolf.png: would become pics/Wolf.jpg, which");
    QTest::newRow("originals is a link")
        << "originals link" << QByteArray("pics/Wolf.png: originals/ is a link");
}

void TestCommands::fitWritesOnlyNewNames() {
    QFETCH(QString, setUp);
    QFETCH(QByteArray, report);
    QTemporaryDir game;
    QTemporaryDir outside;
    QVERIFY(game.isValid() && outside.isValid());
    QVERIFY(QDir(game.path()).mkdir("pics"));
    const QImage photo = halves({900, 600});
    if (setUp == "two photos") {
        QVERIFY(photo.save(game.filePath("pics/A B.png"), "PNG"));
        // Mirrored, so the two photos are different pictures and replacing one result by the other
        // would be a real loss. Both names lead to A_B.jpg, since a blank becomes an underscore.
        QVERIFY(photo.mirrored().save(game.filePath("pics/A_B.png"), "PNG"));
    } else {
        QVERIFY(photo.save(game.filePath("pics/Wolf.png"), "PNG"));
    }
    // The link's target does not exist. A test for existence that follows the link would find
    // nothing there, and writing through it would then create planted.jpg outside the game folder.
    // The name itself has to count as taken.
    if (setUp == "link to outside")
        QVERIFY(QFile::link(outside.filePath("planted.jpg"), game.filePath("pics/Wolf.jpg")));
    if (setUp == "originals link")
        QVERIFY(QFile::link(outside.path(), game.filePath("originals")));

    const Run run = runTool({"fit", game.path()});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(report), describe(run));
    // Nothing may arrive in the outside folder in any row, neither a result written through the
    // first link nor an original moved through the second.
    QCOMPARE(QDir(outside.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList());
    // The photo "A B.png" is handled first and takes the name; "A_B.png" is then refused and stays
    // in pics/. In the rows with a link the only photo must still be in its place.
    if (setUp == "two photos") {
        // The first one's result and both photos are there; nothing was written twice.
        QVERIFY(QFile::exists(game.filePath("pics/A_B.jpg")));
        QVERIFY(QFile::exists(game.filePath("originals/A B.png")));
        QVERIFY(QFile::exists(game.filePath("pics/A_B.png")));
    } else {
        QVERIFY(QFile::exists(game.filePath("pics/Wolf.png")));
    }
}

void TestCommands::fitReadsDeepPngs_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QByteArray>("report");
    // 16 bits a channel with alpha: 8 bytes a pixel, and as much again for the copy that smooth
    // scaling works on; 179 MiB in all.
    QTest::newRow("within the bound")
        << QSize(3400, 3450)
        << QByteArray("pics/Wal.png -> pics/Wal.jpg: 3400 x 3450 to 394 x 400");
    // Just over the 256 MiB: refused before decoding, with the reason.
    QTest::newRow("over the bound")
        << QSize(4200, 4000)
        << QByteArray("pics/Wal.png: would need 257 MiB of memory to decode, more than the 256 MiB "
                      "a picture may take");
}

void TestCommands::fitReadsDeepPngs() {
    // The need is counted as width x height x 8 bytes, twice. 3400 x 3450 gives about 179 MiB and
    // is fitted; 4200 x 4000 gives about 256.4 MiB, just above the limit, and the message rounds
    // it up to 257.
    QFETCH(QSize, size);
    QFETCH(QByteArray, report);
    QTemporaryDir game;
    QVERIFY(game.isValid());
    QVERIFY(QDir(game.path()).mkdir("pics"));
    QImage deep(size, QImage::Format_RGBA64);
    deep.fill(QColor(40, 90, 200));
    QVERIFY(deep.save(game.filePath("pics/Wal.png"), "PNG", 0));
    // Releases the test's own copy, up to some 128 MiB, before the tool starts and needs memory
    // for the same picture.
    deep = QImage();

    const Run run = runTool({"fit", game.path()});
    // The arrow stands only in the report of a success, so the row's text also tells which stream
    // and exit code to expect. For the smaller picture the height sets the scale: 400 / 3450 of
    // 3400 is 394.
    const bool fits = report.contains("->");
    QCOMPARE(run.exitCode, fits ? 0 : 1);
    QVERIFY2((fits ? run.out : run.err).startsWith(report), describe(run));
    if (fits)
        QCOMPARE(QImageReader(game.filePath("pics/Wal.jpg"), "jpg").size(), QSize(394, 400));
    else
        QVERIFY(!QFile::exists(game.filePath("pics/Wal.jpg")));
}

// added holds exactly the bytes expected behind the old table, in its separator, line end and
// encoding, so init has to take all three from the file it finds.
void TestCommands::initAddKeepsTheTable_data() {
    QTest::addColumn<QByteArray>("table");
    QTest::addColumn<QByteArray>("added");
    // Edited by hand: a comment, a short name, levels, an umlaut rule, a row for Puma.jpg
    // whose file is Puma.png; the last line without its line end.
    const QByteArray edited = "# Klasse 4b\r\nName;Kurzname;Level;Umlaut\r\nLuchs;;12;\r\n"
                              "\"Wildkatze, europ\xC3\xA4isch\";Wildkatze;34;\r\nPuma;;1;";
    QTest::newRow("semicolons, CR LF, byte order mark")
        << "\xEF\xBB\xBF" + edited
        << QByteArray("\r\nGrauwolf;;1234;\r\nWei\xC3\x9F"
                      "er Hai;;1234;\r\n");
    // The expected addition is encoded with a mark and then loses its first two bytes: a byte
    // order mark belongs at the start of a file only and would be a stray character in the middle.
    QTest::newRow("UTF-16 LE, tabs")
        << utf16(QByteArray(edited).replace(';', '\t').replace("\r\n", "\n") + "\n",
                 QStringConverter::Utf16LE)
        << utf16("Grauwolf\t\t1234\t\nWei\xC3\x9F"
                 "er Hai\t\t1234\t\n",
                 QStringConverter::Utf16LE)
               .mid(2);
}

// A photo added later gets its row; every line of the edited table stays byte for byte.
void TestCommands::initAddKeepsTheTable() {
    // Five pictures and three rows. Luchs, the Wildkatze and Puma have theirs, so two rows are
    // due. The match goes by the picture a name leads to: the blank after the comma is an
    // underscore in the file name, and Puma's row counts although the file ends in .png.
    QFETCH(QByteArray, table);
    QFETCH(QByteArray, added);
    QTemporaryDir game;
    QVERIFY(game.isValid());
    QVERIFY(QDir(game.path()).mkdir("pics"));
    for (const char* file :
         {"Luchs.jpg", "Wildkatze,_europäisch.jpg", "Puma.png", "Grauwolf.jpg", "Weißer_Hai.JPG"})
        QVERIFY(writeJpeg(game.filePath("pics/") + QString::fromUtf8(file), 40, 30));
    const QString tablePath = game.filePath("animals.tsv");
    QVERIFY(writeFile(tablePath, table));

    Run run = runTool({"init", game.path(), "--add"});
    QVERIFY2(run.exitCode == 0, describe(run));
    QVERIFY2(run.out.contains("animals.tsv: 2 rows added at the end (Grauwolf, Weißer Hai)"),
             run.out);
    // The old bytes are compared as a prefix of the whole, so the comment, the quotes and the
    // hand-set levels may not be written anew in another form.
    QCOMPARE(readFile(tablePath), table + added);

    // A second run has to find the rows the first one added, or each call would add them again.
    run = runTool({"init", game.path(), "--add"});
    QVERIFY2(run.exitCode == 0, describe(run));
    QVERIFY2(run.out.contains("every picture has its row already; nothing added"), run.out);
    QCOMPARE(readFile(tablePath), table + added);
    // Shows that the joined table still reads as one: the three old rows and the two new ones give
    // five animals.
    run = runTool({"build", tablePath});
    QVERIFY2(run.exitCode == 0, describe(run));
    QVERIFY2(run.out.endsWith("morvaskel.dat: 5 animals written\n"), run.out);
}

// Each file name is one that cannot become a row. The report names the file, and in the later rows
// also the name that would have come of it.
void TestCommands::initReportsNamesThatCannotBe_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("report");
    QTest::newRow("a comment") << QByteArray("#Wolf.jpg")
                               << QByteArray("pics/#Wolf.jpg: the name starts with \"#\"");
    // Both files would give the name "Luchs", and an animal has one picture. The JPEG keeps the
    // row, as it already has the name the game looks for.
    QTest::newRow("one picture, two files")
        << QByteArray("Luchs.png")
        << QByteArray("pics/Luchs.png: the name \"Luchs\" would share the picture "
                      "pics/Luchs.jpg with pics/Luchs.jpg");
    // The underscore stands for a blank, so the name would be "Luchs " with a blank at its end.
    // That blank is dropped when the picture's name is made, which leads to the picture of another
    // animal.
    QTest::newRow("an underscore at the end")
        << QByteArray("Luchs_.jpg")
        << QByteArray("pics/Luchs_.jpg: the name \"Luchs \" would share the picture "
                      "pics/Luchs.jpg");
#ifdef Q_OS_UNIX
    QTest::newRow("a tab") << QByteArray("Wild\tkatze.jpg")
                           << QByteArray("\"pics/Wild\\tkatze.jpg\": the name contains a tab");
    // The byte F6 is an ö in Latin-1 but no valid UTF-8 here. It is shown as an escape in quotes,
    // so the message itself stays readable text.
    QTest::newRow("not UTF-8") << QByteArray("L\xF6we.jpg")
                               << QByteArray("\"pics/L\\xF6we.jpg\": the name is not UTF-8");
    QTest::newRow("a backslash") << QByteArray("Tiger\\Loewe.jpg")
                                 << QByteArray("pics/Tiger\\Loewe.jpg: the name "
                                               "\"Tiger\\Loewe\" holds a \\");
#endif
}

void TestCommands::initReportsNamesThatCannotBe() {
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, report);
    QTemporaryDir game;
    QVERIFY(game.isValid());
    QVERIFY(QDir(game.path()).mkdir("pics"));
    const QString pics = game.filePath("pics") + "/";
    // A sound photo beside the faulty one in every row. It must get its row even though the run
    // ends with 1.
    QVERIFY(fixture::writeJpeg(pics + "Luchs.jpg", {50, 50}));
    // By its bytes: a name that is not UTF-8 would not survive a QString.
    std::ofstream(QFile::encodeName(pics).toStdString() + file.toStdString(), std::ios::binary)
        << fixture::jpegBytes(fixture::picture({50, 50}, Qt::red)).toStdString();

    const Run run = runTool({"init", game.path()});
    QCOMPARE(run.exitCode, 1);
    // One line break means one message: the file is reported once, under its first reason, and no
    // summary follows on the error stream.
    QVERIFY2(run.err.startsWith(report) && run.err.count('\n') == 1, describe(run));
    QCOMPARE(readFile(game.filePath("animals.tsv")), kHeader + "Luchs\t\t1234\t\n");
}

void TestCommands::checkTiesAMissingPictureToASimilarFile_data() {
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("picture"); // empty: a JPEG
    QTest::addColumn<QByteArrayList>("lines");
    const QByteArray line = "animals.tsv line 4 \"";
    QTest::newRow("renamed in the table")
        << QByteArray("Rotfuchs") << "Roter_Fuchs.jpg" << QByteArray()
        << QByteArrayList{line + "Rotfuchs\": picture pics/Rotfuchs.jpg is missing, and "
                                 "pics/Roter_Fuchs.jpg is used by no animal: rename "
                                 "pics/Roter_Fuchs.jpg to pics/Rotfuchs.jpg, or the name back to "
                                 "\"Roter Fuchs\""};
    // Case and the spelling of umlauts are set aside when a similar file is sought: "Löwe" and
    // "LOEWE" are taken as the same word, though their file names share hardly a letter.
    QTest::newRow("umlaut spelt out, another case")
        << QByteArray("Löwe") << "LOEWE.jpg" << QByteArray()
        << QByteArrayList{line + "Löwe\": picture pics/Löwe.jpg is missing, and pics/LOEWE.jpg "
                                 "is used by no animal: rename pics/LOEWE.jpg to pics/Löwe.jpg, or "
                                 "the name back to \"LOEWE\""};
    // The photo is a PNG, and renaming alone would not give the game its JPEG. The advice
    // therefore keeps the ending .png and adds fit as the second step.
    QTest::newRow("two letters apart, another format")
        << QByteArray("Schneeleopard") << "Schneleopard.png" << QByteArray()
        << QByteArrayList{line + "Schneeleopard\": picture pics/Schneeleopard.jpg is missing, and "
                                 "pics/Schneleopard.png is used by no animal: rename "
                                 "pics/Schneleopard.png to pics/Schneeleopard.png and run fit, or "
                                 "the name back to \"Schneleopard\""};
    QTest::newRow("a photo no reader can read")
        << QByteArray("xc1n0g08") << "xc1n0g08.png" << QByteArray("\x89PNG\r\n\x1A\nbroken")
        << QByteArrayList{line + "xc1n0g08\": picture pics/xc1n0g08.jpg is missing; "
                                 "pics/xc1n0g08.png is there, but no reader can read it: it cannot "
                                 "be read as a PNG picture"};
    // Two of four letters differ, too much for a guess. The line break right after "missing" shows
    // that no file is suggested, and the picture is reported on its own, which makes two problems.
    QTest::newRow("too far apart")
        << QByteArray("Puma") << "Lama.jpg" << QByteArray()
        << QByteArrayList{line + "Puma\": picture pics/Puma.jpg is missing\n",
                          "pics/Lama.jpg: no animal uses this picture"};
}

// One mistake, one line: a renamed animal and its picture, named by the table's line.
void TestCommands::checkTiesAMissingPictureToASimilarFile() {
    // The quiz has two animals, and Luchs is sound, so each line found concerns the other one or
    // its file. The catalogue is made by build from the table in the same folder, which is why
    // check can name lines instead of records.
    QFETCH(QByteArray, name);
    QFETCH(QString, file);
    QFETCH(QByteArray, picture);
    QFETCH(QByteArrayList, lines);
    QTemporaryDir game;
    QVERIFY(game.isValid());
    QVERIFY(QDir(game.path()).mkdir("pics"));
    QVERIFY(writeJpeg(game.filePath("pics/Luchs.jpg"), 40, 30));
    QImage photo(40, 30, QImage::Format_RGB32);
    photo.fill(Qt::gray);
    // The format follows the ending here, unlike in writeJpeg, because check looks at the content
    // of the file it suggests. A row with bytes of its own writes those instead.
    if (picture.isEmpty())
        QVERIFY(photo.save(game.filePath("pics/") + file, file.endsWith(".png") ? "PNG" : "JPG"));
    else
        QVERIFY(writeFile(game.filePath("pics/") + file, picture));
    QVERIFY(writeFile(game.filePath("animals.tsv"),
                      "# Klasse 4b\n" + kHeader + "Luchs\t\t1234\t\n" + name + "\t\t1234\t\n"));
    Run run = runTool({"build", game.filePath("animals.tsv")});
    QVERIFY2(run.exitCode == 0, describe(run));

    run = runTool({"check", game.path()});
    QCOMPARE(run.exitCode, 1);
    for (const QByteArray& line : lines)
        QVERIFY2(run.out.contains(line), run.out);
    // The expected lines are also the full count. If the missing picture and the unused file were
    // reported separately as well, the number would be higher than lines.size().
    QVERIFY2(run.out.endsWith(": " + QByteArray::number(lines.size()) +
                              (lines.size() == 1 ? " problem" : " problems") +
                              " found (2 animals)\n"),
             run.out);
}

// Compared by what the table gives, not by the files' times.
void TestCommands::checkSaysWhenTheTableGivesAnotherCatalogue() {
    // The table is called tiere.csv and not animals.tsv, so check has to find the table in the
    // folder by more than that one name. build without -o puts the catalogue beside it.
    QTemporaryDir game;
    QVERIFY(game.isValid());
    QVERIFY(QDir(game.path()).mkdir("pics"));
    for (const char* picture : {"Luchs.jpg", "Roter_Fuchs.jpg"})
        QVERIFY(writeJpeg(game.filePath("pics/") + picture, 40, 30));
    const QString table = game.filePath("tiere.csv");
    const QByteArray built = "Name;Kurzname;Level;Umlaut\nLuchs;;1234;\nRoter Fuchs;;1234;\n";
    QVERIFY(writeFile(table, built));
    Run run = runTool({"build", table});
    QVERIFY2(run.exitCode == 0, describe(run));

    // Written again as it was, later than the catalogue: nothing to say.
    QVERIFY(writeFile(table, built));
    run = runTool({"check", game.path()});
    QVERIFY2(run.exitCode == 0, describe(run));

    // Renamed in the table, but not built: check says so instead of checking the old quiz.
    QVERIFY(writeFile(table, QByteArray(built).replace("Roter Fuchs", "Rotfuchs")));
    run = runTool({"check", game.path()});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.out.startsWith("tiere.csv: morvaskel.dat is not what this table gives (its line "
                                "3 \"Rotfuchs\" is not record 2 \"Roter Fuchs\"), so the quiz "
                                "plays an older table; run build (morvaskel-catalogue build " +
                                table.toUtf8() + ")\n"),
             run.out);

    // A build that failed leaves the old catalogue: check names the table's problems.
    QVERIFY(writeFile(table, built + "Puma;;5;\n"));
    // Level 5 makes the build fail, and the catalogue of the first build stays. check has to say
    // so by itself, since the folder gives no other sign of the failed run.
    run = runTool({"build", table});
    QCOMPARE(run.exitCode, 1);
    run = runTool({"check", game.path()});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.out.startsWith("tiere.csv: has 1 problem, so morvaskel.dat is not what it "
                                "gives; run build to see them"),
             run.out);
}

// Notes and warnings alone leave the exit code at 0. Four names are changed wrongly or doubtfully
// by their rule, and the test fixes which of them deserve a warning and which only the note on how
// they show.
void TestCommands::checkNotesAndWarnings() {
    QTemporaryDir game;
    QVERIFY(game.isValid());
    QVERIFY(QDir(game.path()).mkdir("pics"));
    const TQuizAnimals animals{
        MakeAnimal("Koenigstiger", "Tiger", "1234", "u"), // 1: shows as Königstiger
        MakeAnimal("Feuersalamander", "", "1234", "u"),   // 2: "eu" + "e": Feür
        MakeAnimal("Hornisse", "", "1234", "s"),          // 3: Horniße
        MakeAnimal("Weisser Hai", "", "1234", "s"),       // 4: Weißer Hai, "ei" before "ss"
        MakeAnimal("Bauernkatze", "", "1234", "u"),       // 5: "au" + "e": Baür
        MakeAnimal("Puma", "Puma", "1234", "u"),          // 6: nothing to change
    };
    const QByteArray written = writeCatalogue(game.filePath("morvaskel.dat"), animals);
    QVERIFY2(written.isEmpty(), written);
    // Each picture goes to the path the library works out for the animal, so blanks become
    // underscores by the same rule that check uses. Puma's picture is then replaced by one stored
    // on its side.
    for (const TQuizAnimal& animal : animals)
        QVERIFY(fixture::writeJpeg(
            game.filePath(QFile::decodeName(AnimalPicturePath(animal).c_str())), {100, 100}));
    // 6: a camera's picture stored on its side
    QVERIFY(writeFile(game.filePath("pics/Puma.jpg"),
                      withOrientation(fixture::jpegBytes(halves({120, 90})))));

    const Run run = runTool({"check", game.path()});
    QCOMPARE(run.exitCode, 0);
    const QStringList lines = QString::fromUtf8(run.out).split('\n', Qt::SkipEmptyParts);
    const QStringList shows = lines.filter(" shows as ");
    // Five of the six: Puma has the flag u but nothing that it could change, so there is no note
    // for it.
    QCOMPARE(shows, (QStringList{
                        "note: record 1 \"Koenigstiger\" shows as \"Königstiger\"",
                        "note: record 2 \"Feuersalamander\" shows as \"Feürsalamander\"",
                        "note: record 3 \"Hornisse\" shows as \"Horniße\"",
                        "note: record 4 \"Weisser Hai\" shows as \"Weißer Hai\"",
                        "note: record 5 \"Bauernkatze\" shows as \"Baürnkatze\"",
                    }));
    // Pictures come first, as everywhere in check's report.
    const QStringList warnings = lines.filter(QRegularExpression("^warning: "));
    // Puma's picture comes first although it is record 6, then the names in the order of their
    // records. Koenigstiger and Weisser Hai are changed correctly and are missing here on purpose.
    const QStringList expected{
        "warning: record 6 \"Puma\": picture pics/Puma.jpg is stored turned or mirrored",
        "warning: record 2 \"Feuersalamander\": Umlaut u makes it \"Feürsalamander\", but the "
        "\"eue\" in it",
        "warning: record 3 \"Hornisse\": Umlaut s makes it \"Horniße\", but the \"iss\" in it",
        "warning: record 5 \"Bauernkatze\": Umlaut u makes it \"Baürnkatze\", but the \"aue\" "
        "in it",
    };
    QCOMPARE(warnings.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i)
        QVERIFY2(warnings[i].startsWith(expected[i]), qPrintable(warnings[i]));
    QVERIFY2(warnings[1].endsWith("write the name with the real letters (ä, ö, ü, ß) and leave "
                                  "Umlaut empty"),
             qPrintable(warnings[1]));
}

void TestCommands::checkReportsPicturesAsTheGameReadsThem_data() {
    QTest::addColumn<QString>("make");
    QTest::addColumn<QString>("line"); // what check says after "record 1 "Luchs": picture ..."

    QTest::newRow("8000 x 8000 photo") << "big"
                                       << "is 8000 x 8000 pixels; the game shows only";
    // 12000 x 9000 is 108 megapixels, above the limit. The 8000 x 8000 photo before it is 64 and
    // below, so it gets the ordinary advice about its size.
    QTest::newRow("more than 100 megapixels")
        << "claimed"
        << "is 12000 x 9000 pixels, more than the 100 megapixels";
    QTest::newRow("20 000 empty scans") << "scans"
                                        << "has more than 100 scans";
    QTest::newRow("cut short") << "truncated"
                               << "is damaged: it ends before the picture does";
    // The end marker is there, yet the picture is not. The answer has to be the same as for the
    // plain cut, so looking at the last two bytes is not enough.
    QTest::newRow("cut short, end marker added") << "patched"
                                                 << "is damaged: it ends before the picture does";
    QTest::newRow("folder") << "folder"
                            << "is a folder, not a file";
#ifdef Q_OS_UNIX
    // Opening a FIFO for reading normally waits until somebody writes to it. check has to see what
    // kind of file it is before opening it, or the run would hang here.
    QTest::newRow("FIFO") << "fifo"
                          << "is a FIFO (named pipe), not a regular file";
    QTest::newRow("no read permission") << "unreadable"
                                        << "may not be read (no read permission)";
    QTest::newRow("pics not readable")
        << "pics unreadable"
        << "cannot be looked at: the folder pics/ may not be entered";
#endif
}

void TestCommands::checkReportsPicturesAsTheGameReadsThem() {
    // One animal, and one way in which its picture is unusable for each row. The line must be the
    // first of the report, directly about this picture.
    QFETCH(QString, make);
    QFETCH(QString, line);
    QTemporaryDir game;
    QVERIFY(game.isValid());
    QVERIFY(QDir(game.path()).mkdir("pics"));
    const QByteArray written =
        writeCatalogue(game.filePath("morvaskel.dat"), {MakeAnimal("Luchs", "", "1234", "")});
    QVERIFY2(written.isEmpty(), written);
    const QString pics = game.filePath("pics");
    const QString path = pics + "/Luchs.jpg";
    if (make == "big")
        QVERIFY(fixture::writeJpeg(path, {8000, 8000}, Qt::darkGray));
    if (make == "claimed")
        QVERIFY(fixture::writeBytes(path, fixture::claimedSize({12000, 9000})));
    if (make == "scans")
        QVERIFY(fixture::writeBytes(path, fixture::manyScans(20'000)));
    if (make == "truncated")
        QVERIFY(fixture::writeBytes(path, fixture::truncatedJpeg()));
    if (make == "patched")
        QVERIFY(fixture::writeBytes(path, fixture::truncatedWithEnd()));
    if (make == "folder")
        QVERIFY(QDir(pics).mkdir("Luchs.jpg"));
#ifdef Q_OS_UNIX
    if (make == "fifo")
        QVERIFY(fixture::makeFifo(path));
    // Holds for both permission rows, as the text is part of "pics unreadable" too. The picture
    // itself is sound, so nothing but the mode can be the reason reported.
    if (make.contains("unreadable")) {
        QVERIFY(fixture::writeJpeg(path, {50, 50}));
        // Read by nobody when root: only the picture's or pics/'s mode may stand in the way.
        QVERIFY(specialfile::openToOthers(game.path()) && specialfile::openToOthers(pics));
        QVERIFY(QFile::setPermissions(game.filePath("morvaskel.dat"), QFileDevice::ReadOwner |
                                                                          QFileDevice::WriteOwner |
                                                                          QFileDevice::ReadOther));
    }
    if (make == "unreadable")
        QVERIFY(QFile::setPermissions(path, {}));
    // On Unix a folder without the execute permission can be listed but nothing in it can be
    // reached, so the picture's state is unknown. That is why the message differs from the one for
    // a file without read permission.
    if (make == "pics unreadable")
        QVERIFY(QFile::setPermissions(pics, QFileDevice::ReadOwner));
#endif

#ifdef Q_OS_UNIX
    // Root is not held back by file modes, so these two rows would pass as readable if the tests
    // ran as root. They use the variant without those rights.
    const Run run = make.contains("unreadable") ? runToolUnprivileged({"check", game.path()})
                                                : runTool({"check", game.path()});
#else
    const Run run = runTool({"check", game.path()});
#endif
    // Set back before the first check, because a failing check leaves the slot at once. The
    // temporary folder could then not be removed, as pics/ could not be entered.
    QFile::setPermissions(pics,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QCOMPARE(run.exitCode, 1);
    const QString expected = "record 1 \"Luchs\": picture pics/Luchs.jpg " + line;
    QVERIFY2(QString::fromUtf8(run.out).startsWith(expected), qPrintable(describe(run)));
}

// The texts are compared in full, in both languages. The environment of a row is all the tool gets
// apart from PATH.
void TestCommands::speaksTheDesktopsLanguage_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<QByteArray>("err");
    const QByteArray german = "tiere.csv:3: ist weder UTF-8- noch UTF-16-Text, darum wird die "
                              "Tabelle nicht gelesen; als \"CSV UTF-8\" speichern, oder als Text "
                              "mit Tabulatoren in UTF-8\ntiere.csv: 1 Problem, darum wurde kein "
                              "Katalog geschrieben\n";
    const QByteArray english =
        "tiere.csv:3: is neither UTF-8 nor UTF-16 text, so the table is not "
        "read; save as CSV UTF-8, or as tab-separated UTF-8 text\ntiere.csv: "
        "1 problem, so no catalogue was written\n";
    // No locale needs to be installed: Qt reads the variables itself.
    const QStringList germanDesktop{"LANGUAGE=de", "LANG=C.UTF-8"};
    QTest::newRow("LANG German") << "build" << QStringList{"LANG=de_DE.UTF-8"} << 1 << QByteArray()
                                 << german;
    QTest::newRow("LANGUAGE German") << "build" << germanDesktop << 1 << QByteArray() << german;
    QTest::newRow("LC_ALL Austrian")
        << "build" << QStringList{"LC_ALL=de_AT.UTF-8"} << 1 << QByteArray() << german;
    // LANGUAGE is a list in order of preference and goes before LANG. English comes first in it,
    // so the German further back, and the German LANG, must not win.
    QTest::newRow("English first") << "build" << QStringList{"LANGUAGE=en:de", "LANG=de_DE.UTF-8"}
                                   << 1 << QByteArray() << english;
    // There is no French translation to fall back on, so the answer is English, the same as
    // without any language set.
    QTest::newRow("French") << "build" << QStringList{"LANG=fr_FR.UTF-8"} << 1 << QByteArray()
                            << english;
    QTest::newRow("no locale") << "build" << QStringList{} << 1 << QByteArray() << english;

    // A line put together from several texts: the table's line, the missing picture and the fix.
    QTest::newRow("check, German")
        << "check" << germanDesktop << 1
        << QByteArray("animals.tsv Zeile 2 \"Rotfuchs\": Bild pics/Rotfuchs.jpg fehlt, und "
                      "pics/Roter_Fuchs.jpg gehört zu keinem Raubtier: pics/Roter_Fuchs.jpg in "
                      "pics/Rotfuchs.jpg umbenennen, oder den Namen wieder in \"Roter Fuchs\" "
                      "ändern\n.: 1 Problem gefunden (1 Raubtier)\n")
        << QByteArray();
    QTest::newRow("check, English")
        << "check" << QStringList{} << 1
        << QByteArray("animals.tsv line 2 \"Rotfuchs\": picture pics/Rotfuchs.jpg is missing, and "
                      "pics/Roter_Fuchs.jpg is used by no animal: rename pics/Roter_Fuchs.jpg to "
                      "pics/Rotfuchs.jpg, or the name back to \"Roter Fuchs\"\n.: 1 problem "
                      "found (1 animal)\n")
        << QByteArray();
    // 500 x 300 shrinks by 0.8 to 400 x 240. The run ends with 1 because of the text file,
    // although the photo was fitted: the result goes to one stream and the complaint to the other,
    // and both have to be in the same language.
    QTest::newRow("fit, German")
        << "fit" << germanDesktop << 1
        << QByteArray("pics/Luchs.png -> pics/Luchs.jpg: 500 x 300 auf 400 x 240; Original in "
                      "originals/Luchs.png\n1 Bild eingepasst, 0 schon passend\n")
        << QByteArray("pics/notiz.txt: kein Leser versteht diese Art Datei, darum wird sie "
                      "ausgelassen (gelesen werden Fotos in JPEG, PNG, HEIC, WebP, TIFF, GIF und "
                      "BMP; die Datei in eines davon umwandeln)\n");
    QTest::newRow("fit, English")
        << "fit" << QStringList{} << 1
        << QByteArray("pics/Luchs.png -> pics/Luchs.jpg: 500 x 300 to 400 x 240; original in "
                      "originals/Luchs.png\n1 picture fitted, 0 already fit\n")
        << QByteArray("pics/notiz.txt: no reader understands this kind of file, so it is left out "
                      "(JPEG, PNG, HEIC, WebP, TIFF, GIF and BMP photos are read; convert it to "
                      "one of them)\n");
}

// German where the desktop's first language is German, from the translation built into the tool.
void TestCommands::speaksTheDesktopsLanguage() {
    // Prepares the folder for one of three commands and then starts the tool with a chosen
    // environment, so the language of the machine the tests run on has no effect.
    QFETCH(QString, command);
    QFETCH(QStringList, environment);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, out);
    QFETCH(QByteArray, err);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QStringList arguments{command};
    if (command == "build") {
        // Excel's plain CSV: Windows-1252.
        QVERIFY(writeFile(folder.filePath("tiere.csv"),
                          "Name;Kurzname;Level;Umlaut\r\nLuchs;;1234;\r\nL\xF6we;;1234;\r\n"));
        // Passed as a bare name and run from the folder, so the messages begin with "tiere.csv"
        // and not with a temporary path that changes from run to run.
        arguments << "tiere.csv";
    } else {
        QVERIFY(QDir(folder.path()).mkdir("pics"));
    }
    if (command == "check") {
        // Renamed in the table after the photo was named.
        QVERIFY(writeFile(folder.filePath("animals.tsv"), kHeader + "Rotfuchs\t\t1234\t\n"));
        // Written by the library from the same fields as the table. The two agree, so check adds
        // no line about an older catalogue, and the missing picture is the only problem.
        QCOMPARE(writeCatalogue(folder.filePath("morvaskel.dat"),
                                {MakeAnimal("Rotfuchs", kNoShortName, "1234", "")}),
                 QByteArray());
        QVERIFY(writeJpeg(folder.filePath("pics/Roter_Fuchs.jpg"), 40, 30));
    }
    if (command == "fit") {
        QImage photo(500, 300, QImage::Format_RGB32);
        photo.fill(Qt::darkGreen);
        QVERIFY(photo.save(folder.filePath("pics/Luchs.png"), "PNG"));
        QVERIFY(writeFile(folder.filePath("pics/notiz.txt"), "Luchs: Foto vom Ausflug\n"));
        arguments << ".";
    }
    QProcess process;
    // A new QProcessEnvironment is empty, so LANG, LC_ALL and LANGUAGE of the calling shell are
    // not passed on. PATH is carried over by hand.
    QProcessEnvironment bare;
    bare.insert("PATH", qEnvironmentVariable("PATH"));
    // Split at the first equals sign: section 0 is the variable's name and everything from section
    // 1 on its value, so a value may hold further equals signs.
    for (const QString& variable : environment)
        bare.insert(variable.section('=', 0, 0), variable.section('=', 1));
    process.setProcessEnvironment(bare);
    process.setWorkingDirectory(folder.path());
    process.start(QStringLiteral(MORVASKEL_CATALOGUE_TOOL), arguments);
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitCode(), exitCode);
    // The whole text of each stream is compared, so a part that stayed in the other language, or a
    // line too many, fails here.
    QCOMPARE(process.readAllStandardOutput(), out);
    QCOMPARE(process.readAllStandardError(), err);
    if (command == "build")
        QVERIFY(!QFile::exists(folder.filePath("morvaskel.dat")));
}

// Starts a QCoreApplication without a window system, so the tests run where there is no display;
// QImage needs none for reading and writing files. usage() depends on this object for the
// program's folder.
QTEST_GUILESS_MAIN(TestCommands)
#include "tst_commands.moc"
