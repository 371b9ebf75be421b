// The table reader and writer: which lines make which records, which problems are found where,
// and that a formatted table parses back into the very same bytes.
#include "catalogue.h"
#include "messages.h"
#include "table.h"
#include "text.h"

#include <QCryptographicHash>
#include <QStringDecoder>
#include <QtTest>

#include <cstring>
#include <stdexcept>

namespace {

// Borrows the memory of the array without copying, so the array must outlive the view. The size is
// passed along because several tables hold NUL bytes, at which a plain C string would end.
std::string_view view(const QByteArray& bytes) {
    return std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

QByteArray bytes(std::string_view text) {
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

// The record as stored, so that a failed comparison shows every byte.
QByteArray recordBytes(const TQuizAnimal& animal) {
    // Every byte of the record counts here, including length bytes and whatever lies behind a
    // short text. Two records that read alike but differ in a leftover byte therefore compare
    // unequal.
    return QByteArray(reinterpret_cast<const char*>(&animal), sizeof animal).toHex(' ');
}

// Takes the fields in the order name, short name, levels, umlaut flag; value() gives an empty
// array for a field that is missing. Each value() is a temporary that lives until the end of the
// return statement, just long enough for the views handed to MakeAnimal.
TQuizAnimal animal(const QByteArrayList& fields) {
    return MakeAnimal(view(fields.value(0)), view(fields.value(1)), view(fields.value(2)),
                      view(fields.value(3)));
}

// "2:Name" for a problem with the Name of line (or record) 2, "2:" for the line as a whole.
QStringList problemKeys(const std::vector<TableProblem>& problems) {
    // The column's text is built from pointer and size, so it need not end in a NUL. A problem of
    // the whole line has an empty column name, which leaves only the number and the colon.
    QStringList keys;
    for (const TableProblem& problem : problems)
        keys << QString::number(problem.line) + ":" +
                    QString::fromUtf8(ColumnName(problem.column).data(),
                                      qsizetype(ColumnName(problem.column).size()));
    return keys;
}

// Joins all problems into one line, for the output of a check that expected none.
QString messages(const std::vector<TableProblem>& problems) {
    QStringList texts;
    for (const TableProblem& problem : problems)
        texts << QString::fromStdString(TableProblemText(problem));
    return texts.join(" | ");
}

const QByteArray kHeader = "Name\tKurzname\tLevel\tUmlaut\n";
// The stored form of an empty Kurzname. Reading turns an empty field into these 30 bytes and
// formatting turns them back into an empty field.
const QByteArray kThirtySpaces(30, ' ');
// 30 bytes in 27 characters, and 31 bytes in 30 characters: the limit counts bytes.
const QByteArray kThirtyBytesUtf8 = "Südafrikanischer Löwe, groß";
const QByteArray kThirtyCharsUtf8 = "Südamerikanischer Ozelot-Kater";

} // namespace

// Qt Test calls each slot by its name and runs it once for every row that the slot of the same
// name with _data has added. A failed QCOMPARE or QVERIFY returns from the slot at once, so later
// lines in a test may rely on the earlier checks.
class TestTable : public QObject {
    Q_OBJECT

private slots:
    void readsRecords_data();
    void readsRecords();
    void reportsProblems_data();
    void reportsProblems();
    void readsLargeTable();
    void readsEdgesOfTheText_data();
    void readsEdgesOfTheText();
    void formatsCanonicalTable();
    void formatsLargeTable();
    void countsProblemsOfEveryRecord_data();
    void countsProblemsOfEveryRecord();
    void formatParsesBack_data();
    void formatParsesBack();
    void refusesWhatATableCannotHold_data();
    void refusesWhatATableCannotHold();
    void notesBytesOutsideTheTexts_data();
    void notesBytesOutsideTheTexts();
    void recognisesUtf8_data();
    void recognisesUtf8();
    void agreesWithQtOnUtf8();
    void quotesTextOnOneLine_data();
    void quotesTextOnOneLine();
};

// Each row pairs a whole table text with the records it must give, and none of these texts may
// raise a problem.
void TestTable::readsRecords_data() {
    QTest::addColumn<QByteArray>("table");
    // The four fields of each record as stored.
    QTest::addColumn<QList<QByteArrayList>>("records");

    QTest::newRow("all four fields")
        << kHeader + "Sibirischer Tiger\tTiger\t1234\tu\n"
        << QList<QByteArrayList>{{"Sibirischer Tiger", "Tiger", "1234", "u"}};
    QTest::newRow("empty Kurzname is 30 spaces")
        << kHeader + "Dingo\t\t34\t\n"
        << QList<QByteArrayList>{{"Dingo", kThirtySpaces, "34", ""}};
    // Gives the same record as the empty field in the row before, so the two spellings cannot be
    // told apart once read.
    QTest::newRow("30 spaces written out")
        << kHeader + "Dingo\t" + kThirtySpaces + "\t34\t\n"
        << QList<QByteArrayList>{{"Dingo", kThirtySpaces, "34", ""}};
    // Two spaces stay a text of two bytes and do not become the 30 spaces that stand for an empty
    // field.
    QTest::newRow("fields are not trimmed") << kHeader + " Luchs \t  \t4\ts\n"
                                            << QList<QByteArrayList>{{" Luchs ", "  ", "4", "s"}};
    // A line may have no level at all, and the digits keep the order in which they were written:
    // 4213 is not sorted to 1234.
    QTest::newRow("no level, any order of levels")
        << kHeader + "Puma\t\t\t\nOzelot\t\t4213\t\n"
        << QList<QByteArrayList>{{"Puma", kThirtySpaces, "", ""},
                                 {"Ozelot", kThirtySpaces, "4213", ""}};
    QTest::newRow("30 bytes of UTF-8")
        << kHeader + kThirtyBytesUtf8 + "\tLöwe\t12\t\n"
        << QList<QByteArrayList>{{kThirtyBytesUtf8, "Löwe", "12", ""}};
    // The CR belongs to the line end and must not reach the Umlaut field, which is the last one on
    // the line. The final line counts although nothing ends it.
    QTest::newRow("CR LF line ends, none at the end")
        << QByteArray("Name\tKurzname\tLevel\tUmlaut\r\nGepard\t\t1\t\r\nLuchs\t\t2\tu")
        << QList<QByteArrayList>{{"Gepard", kThirtySpaces, "1", ""},
                                 {"Luchs", kThirtySpaces, "2", "u"}};
    // Lines of spaces only, of tabs only and of a bare CR LF all count as blank. A # makes a
    // comment only at the start of a line, so the short name #1 is ordinary text.
    QTest::newRow("comments and blank lines anywhere")
        << QByteArray("# made by hand\n\n") + kHeader +
               "# big cats\nGepard\t\t1\t\n   \n\t\t\t\n\r\nLuchs\t#1\t2\t\n"
        << QList<QByteArrayList>{{"Gepard", kThirtySpaces, "1", ""}, {"Luchs", "#1", "2", ""}};
    QTest::newRow("byte order mark") << "\xEF\xBB\xBF" + kHeader + "Gepard\t\t1\t\n"
                                     << QList<QByteArrayList>{{"Gepard", kThirtySpaces, "1", ""}};
    QTest::newRow("header only") << kHeader << QList<QByteArrayList>{};
}

void TestTable::readsRecords() {
    QFETCH(QByteArray, table);
    QFETCH(QList<QByteArrayList>, records);

    const ParsedTable parsed = ParseAnimalTable(view(table));
    QVERIFY2(parsed.problems.empty(), qPrintable(messages(parsed.problems)));
    // The sizes must agree before the loop, which indexes the parsed animals by the position of
    // the expected ones.
    QCOMPARE(parsed.animals.size(), static_cast<std::size_t>(records.size()));
    for (qsizetype i = 0; i < records.size(); ++i)
        QCOMPARE(recordBytes(parsed.animals[static_cast<std::size_t>(i)]),
                 recordBytes(animal(records[i])));
}

void TestTable::reportsProblems_data() {
    QTest::addColumn<QByteArray>("table");
    QTest::addColumn<QStringList>("keys");
    // Words the first message must hold, so that it says what is wrong.
    QTest::addColumn<QString>("words");

    QTest::newRow("name of 31 bytes in 30 characters") << kHeader + kThirtyCharsUtf8 + "\t\t1\t\n"
                                                       << QStringList{"2:Name"} << "31 bytes";
    QTest::newRow("Kurzname of 31 bytes") << kHeader + "Luchs\t" + QByteArray(31, 'k') + "\t1\t\n"
                                          << QStringList{"2:Kurzname"} << "31 bytes";
    QTest::newRow("empty name") << kHeader + "\tLuchs\t1\t\n" << QStringList{"2:Name"} << "empty";
    QTest::newRow("name of spaces") << kHeader + "   \tLuchs\t1\t\n"
                                    << QStringList{"2:Name"} << "visible";
    QTest::newRow("slash in name") << kHeader + "Tiger/../../x\t\t1\t\n"
                                   << QStringList{"2:Name"} << "outside pics/";
    QTest::newRow("backslash in name") << kHeader + "Tiger\\x\t\t1\t\n"
                                       << QStringList{"2:Name"} << "outside pics/";
    QTest::newRow("carriage return inside a field") << kHeader + "Tiger\r\t\t1\t\n"
                                                    << QStringList{"2:Name"} << "carriage return";
    // The length is given because the literal holds a NUL: B, NUL, two bytes for ä, r, two tabs,
    // 3, a tab and the line break make 10 bytes.
    QTest::newRow("NUL in name") << kHeader + QByteArray("B\0\xC3\xA4r\t\t3\t\n", 10)
                                 << QStringList{"2:Name"} << "NUL byte";
    // Refused whole, at its first line that is not UTF-8, and never guessed.
    QTest::newRow("Windows-1252 text")
        << kHeader + "Luchs\t\t1\t\n# comment\nL\xF6we\t\t1\t\nB\xE4r\t\t1\t\n"
        << QStringList{"4:"} << "save as CSV UTF-8, or as tab-separated UTF-8 text";
    // Letters with NUL bytes between them are valid UTF-8, so the UTF-8 check alone would not
    // catch this text. It must still be refused as a whole, with advice on how to save it.
    QTest::newRow("UTF-16 without byte order mark")
        << QByteArray("N\0a\0m\0e\0", 8) << QStringList{"1:"} << "save as CSV UTF-8";
    QTest::newRow("UTF-16 with a lone surrogate")
        << QByteArray("\xFF\xFEN\0\n\0\x00\xDC", 8) << QStringList{"2:"} << "neither UTF-8";
    // Big-endian after its mark: one whole unit for N, then a single byte that is only half a
    // unit.
    QTest::newRow("UTF-16 of an odd length")
        << QByteArray("\xFE\xFF\0N\0", 5) << QStringList{"1:"} << "neither UTF-8";
    QTest::newRow("unbalanced quote") << kHeader + "\"Puma\t\t1\t\n"
                                      << QStringList{"2:"} << "double quote";
    QTest::newRow("text after the closing quote") << kHeader + "\"Puma\"x\t\t1\t\n"
                                                  << QStringList{"2:"} << "double quote";
    // The header decides the separator, here a semicolon. Puma;1234; has two separators and so
    // three fields, the last of them empty.
    QTest::newRow("semicolons, a field short")
        << QByteArray("Name;Kurzname;Level;Umlaut\nPuma;1234;\n") << QStringList{"2:"}
        << "has 3 fields, but a line needs 4, separated by semicolons";
    // Both give pics/Roter_Fuchs.jpg; the later line names the earlier one.
    QTest::newRow("one picture for two rows")
        << kHeader + "Roter Fuchs\t\t1\t\n# a comment\nLuchs\t\t1\t\n Roter_Fuchs\t\t2\t\n"
        << QStringList{"5:Name"} << "pics/Roter_Fuchs.jpg, as line 2 does";
    // 1 and 2 are good levels, but the 5 spoils the field, and the message quotes the field in
    // full.
    QTest::newRow("level 5") << kHeader + "Luchs\t\t125\t\n" << QStringList{"2:Level"} << "\"125\"";
    QTest::newRow("levels with commas") << kHeader + "Luchs\t\t1,2\t\n"
                                        << QStringList{"2:Level"} << "digits 1 to 4";
    QTest::newRow("a level twice") << kHeader + "Luchs\t\t121\t\n"
                                   << QStringList{"2:Level"} << "level 1 more than once";
    QTest::newRow("capital U") << kHeader + "Luchs\t\t1\tU\n" << QStringList{"2:Umlaut"} << "\"U\"";
    QTest::newRow("both flags") << kHeader + "Luchs\t\t1\tus\n"
                                << QStringList{"2:Umlaut"} << "\"us\"";
    QTest::newRow("three fields") << kHeader + "Luchs\tLuchs\t1\n"
                                  << QStringList{"2:"} << "3 fields";
    QTest::newRow("five fields") << kHeader + "Luchs\t\t1\t\t\n" << QStringList{"2:"} << "5 fields";
    QTest::newRow("spaces instead of tabs") << kHeader + "Luchs  Luchs  1\n"
                                            << QStringList{"2:"} << "1 field";
    // A bad field does not hide the others: all four are reported, in column order. The expected
    // word belongs to the first, the empty name.
    QTest::newRow("every field of a line")
        << kHeader + "\t" + QByteArray(31, 'k') + "\t5\tx\n"
        << QStringList{"2:Name", "2:Kurzname", "2:Level", "2:Umlaut"} << "empty";
    QTest::newRow("line numbers count comments and blank lines")
        << kHeader + "# cats\n\nGepard\t\t1\t\r\n\r\nLuchs\t\t9\t\nPuma\t\t1\t\n"
        << QStringList{"6:Level"} << "\"9\"";
    // Only the header is reported; the line after it is sound and must add nothing.
    QTest::newRow("misspelt header, then a sound line")
        << QByteArray("Name\tKurzname\tLevels\tUmlaut\nLuchs\t\t1\t\n") << QStringList{"1:"}
        << "header";
    QTest::newRow("no header") << QByteArray("# cats\nLuchs\t\t1\t\n") << QStringList{"2:"}
                               << "header";
    QTest::newRow("empty text") << QByteArray() << QStringList{"1:"} << "header";
}

void TestTable::reportsProblems() {
    QFETCH(QByteArray, table);
    QFETCH(QStringList, keys);
    QFETCH(QString, words);

    const ParsedTable parsed = ParseAnimalTable(view(table));
    // This comes before front() is used below: each row lists at least one key, so equal lists
    // mean there is a first problem.
    QCOMPARE(problemKeys(parsed.problems), keys);
    QVERIFY2(QString::fromStdString(TableProblemMessage(parsed.problems.front())).contains(words),
             qPrintable(messages(parsed.problems)));
}

// Checks that records and line numbers stay right over a long text. Each name carries its own
// number, so no two lines lead to the same picture.
void TestTable::readsLargeTable() {
    // Plain lines, lines with umlauts, CR LF, comments and a faulty one, 100,000 in all.
    QByteArray table = kHeader;
    for (int i = 0; i < 100000; ++i) {
        // True for 7, 1007 and so on up to 99007, which adds 100 comment lines that count as lines
        // but give no record.
        if (i % 1000 == 7)
            table += "# " + QByteArray::number(i) + "\n";
        table += (i % 997 == 3 ? "Löwe " : "Loewe ") + QByteArray::number(i) + "\t" +
                 (i % 3 == 0 ? QByteArray() : "Loewe") + "\t" + QByteArray("1234").left(i % 5) +
                 "\t" + (i % 4 == 0 ? "u" : "") + (i % 101 == 5 ? "\r\n" : "\n");
    }
    table += "Puma\t\t5\t\n";

    const ParsedTable parsed = ParseAnimalTable(view(table));
    QCOMPARE(parsed.animals.size(), std::size_t{100000});
    // For 3 the rules above give an umlaut in the name, an empty short name, the first three
    // levels and no flag, since 3 % 997 is 3, 3 % 3 is 0, 3 % 5 is 3 and 3 % 4 is 3.
    QCOMPARE(recordBytes(parsed.animals[3]),
             recordBytes(animal({"Löwe 3", kThirtySpaces, "123", ""})));
    QCOMPARE(recordBytes(parsed.animals.back()),
             recordBytes(animal({"Loewe 99999", kThirtySpaces, "1234", ""})));
    QCOMPARE(problemKeys(parsed.problems), QStringList{"100102:Level"});
}

// These rows give both the number of animals and the problems, because many of them have a fault
// and still yield records.
void TestTable::readsEdgesOfTheText_data() {
    QTest::addColumn<QByteArray>("table");
    QTest::addColumn<int>("animals");
    QTest::addColumn<QStringList>("keys");

    QByteArray plain = kHeader;
    for (int i = 0; i < 300; ++i)
        plain += "Puma " + QByteArray::number(i) + "\t" + (i % 2 ? "Puma" : "") + "\t1234\tu\n";
    QTest::newRow("no line break at the end") << plain + "Luchs\t\t12\ts" << 301 << QStringList{};
    QTest::newRow("byte order mark only") << QByteArray("\xEF\xBB\xBF") << 0 << QStringList{"1:"};
    QTest::newRow("part of a byte order mark") << QByteArray("\xEF\xBB") << 0 << QStringList{"1:"};
    // Only one mark is dropped. The second becomes part of the first header name, which no longer
    // matches, yet the 300 lines below are still read.
    QTest::newRow("byte order mark twice")
        << "\xEF\xBB\xBF\xEF\xBB\xBF" + plain << 300 << QStringList{"1:"};
    QTest::newRow("header without line break") << kHeader.chopped(1) << 0 << QStringList{};
    // The first line is taken for the header.
    QTest::newRow("header missing") << plain.mid(kHeader.size()) << 299 << QStringList{"1:"};
    // The bad header is reported once, and the animals under it are read all the same, although
    // its line ends differ from theirs.
    QTest::newRow("wrong header, CR LF")
        << "Name\tKurz\r\n" + plain.mid(kHeader.size()) << 300 << QStringList{"1:"};
    // A blank line of 100,000 tabs is skipped; the second header is an animal line whose Level
    // is no level, its Umlaut no flag.
    QByteArray second = plain;
    // Renames the animals so that they do not clash with the pictures of the first half. Short
    // names are left alone, as a tab and not a space follows them.
    second.replace("Puma ", "Luchs ");
    QTest::newRow("long line") << plain + QByteArray(100000, '\t') + "\n" + second << 600
                               << QStringList{"303:Level", "303:Umlaut"};
    QTest::newRow("long unended line")
        << plain + "Name" + QByteArray(70000, 'z') << 300 << QStringList{"302:"};

    // The line after the last that fits is a problem, and nothing after it is read.
    QByteArray full = kHeader;
    full.reserve(full.size() + 16 * qsizetype(kMaxAnimals + 2));
    for (std::size_t i = 0; i <= kMaxAnimals; ++i)
        full += "Ara " + QByteArray::number(qulonglong(i)) + "\t\t1\t\n";
    // Level 9 would add a second problem if this line were read, so the single expected key proves
    // that reading has stopped.
    full += "Kea\t\t9\t\n";
    QTest::newRow("one animal too many")
        << full << int(kMaxAnimals) << QStringList{QString::number(kMaxAnimals + 2) + ":"};
}

void TestTable::readsEdgesOfTheText() {
    QFETCH(QByteArray, table);
    QFETCH(int, animals);
    QFETCH(QStringList, keys);

    const ParsedTable parsed = ParseAnimalTable(view(table));
    QCOMPARE(problemKeys(parsed.problems), keys);
    QCOMPARE(parsed.animals.size(), std::size_t(animals));
}

// Fixes the exact bytes of the output: tabs between fields, a bare line feed after each line, 30
// spaces written as an empty field but two spaces written as they are.
void TestTable::formatsCanonicalTable() {
    const TQuizAnimals animals = {
        animal({"Afrikanischer Loewe", "Loewe", "1234", "u"}),
        animal({"Dingo", kThirtySpaces, "34", ""}),
        animal({kThirtyBytesUtf8, "  ", "", "s"}),
    };
    const FormattedTable table = FormatAnimalTable(animals);
    QVERIFY2(table.problems.empty(), qPrintable(messages(table.problems)));
    QVERIFY(table.notes.empty());
    QCOMPARE(bytes(table.text), kHeader +
                                    "Afrikanischer Loewe\tLoewe\t1234\tu\n"
                                    "Dingo\t\t34\t\n" +
                                    kThirtyBytesUtf8 + "\t  \t\ts\n");
    // An empty catalogue still gives a header, which the reader accepts as a table without
    // records.
    QCOMPARE(bytes(FormatAnimalTable({}).text), kHeader);
}

void TestTable::formatsLargeTable() {
    // Lines of every shape.
    TQuizAnimals animals;
    QByteArray expected = kHeader;
    for (int i = 0; i < 30000; ++i) {
        // Cuts the letters to leave room for up to six digits, so a name has at most 30 bytes. For
        // 29 that is 30 times d, cut to 29, then the last digit of 29. Names do repeat: 0 and 2730
        // both give a single a, and the formatter is expected to write both.
        const QByteArray name = QByteArray(1 + i % 30, 'a' + i % 26).left(30 - i % 7) +
                                QByteArray::number(i).right(i % 7);
        // Short names of 1 to 30 letters, with every third one the stored form of an empty field,
        // which the expected text must show as empty.
        const QByteArray shortName = i % 3 == 0 ? kThirtySpaces : QByteArray(1 + i % 30, 'k');
        const QByteArray levels = QByteArray("1234").left(i % 5);
        const QByteArray umlaut = i % 4 == 0 ? "u" : "";
        animals.push_back(animal({name, shortName, levels, umlaut}));
        expected += name + "\t" + (i % 3 == 0 ? QByteArray() : shortName) + "\t" + levels + "\t" +
                    umlaut + "\n";
    }
    QCOMPARE(bytes(FormatAnimalTable(animals).text), expected);
}

// Problems and notes have to be counted over all 9000 records, wherever they lie, while only a
// limited number of problems is listed.
void TestTable::countsProblemsOfEveryRecord_data() {
    QTest::addColumn<QList<int>>("unholdable"); // records whose name has a tab
    QTest::addColumn<QList<int>>("stray");      // records with a byte after the umlaut flag
    QTest::addColumn<QStringList>("firstProblems");
    QTest::addColumn<int>("moreProblems");

    // Indexes start at 0 and keys at 1, so index 8500 is expected as record 8501. The stray bytes
    // at 20 and 8999 give notes, not problems.
    QTest::newRow("near the end") << QList<int>{8500} << QList<int>{20, 8999}
                                  << QStringList{"8501:Name"} << 0;
    QList<int> many;
    // Gives 0, 50 and so on to 2950, then 4096, 4121 and so on to 8821: 250 different indexes
    // below 9000. With 100 problems listed, 150 are left to be counted as more. Index 30 is not
    // among them, which the count of notes below needs.
    for (int i = 0; i < 250; ++i)
        many.append(i < 60 ? i * 50 : 4096 + (i - 60) * 25);
    QTest::newRow("more than are listed")
        << many << many << QStringList{"1:Name", "51:Name"} << 150;
    QTest::newRow("none") << QList<int>{} << QList<int>{8999} << QStringList{} << 0;
}

void TestTable::countsProblemsOfEveryRecord() {
    QFETCH(QList<int>, unholdable);
    QFETCH(QList<int>, stray);
    QFETCH(QStringList, firstProblems);
    QFETCH(int, moreProblems);

    TQuizAnimals animals;
    for (int i = 0; i < 9000; ++i)
        animals.push_back(animal({"Luchs " + QByteArray::number(i), kThirtySpaces, "1", ""}));
    // Replaces whole records, so it must run before the stray bytes are set: in one row both lists
    // name the same records, and the other order would wipe those bytes out.
    for (const int i : unholdable)
        animals[std::size_t(i)] =
            animal({"Lu\tchs " + QByteArray::number(i), kThirtySpaces, "1", ""});
    // The flag's text is empty, so a u in its place lies outside the text. The length byte stays 0
    // and the record still has no flag.
    for (const int i : stray)
        animals[std::size_t(i)].Umlaut.Chars[0] = 'u';
    // Whatever the row, a stray byte after the levels' text of record 31.
    animals[30].Levels.Chars[1] = '2';

    const FormattedTable checks = FormatAnimalTable(animals);
    QCOMPARE(problemKeys(checks.problems).mid(0, int(firstProblems.size())), firstProblems);
    QCOMPARE(int(checks.problems.size()), std::min(100, int(unholdable.size())));
    QCOMPARE(int(checks.moreProblems), moreProblems);
    // Listed and unlisted notes together must cover each stray flag byte and the one byte in the
    // levels of record 31. Notes are counted even for records that also have a problem.
    QCOMPARE(checks.notes.size() + checks.moreNotes, std::size_t(stray.size()) + 1);
    QVERIFY(problemKeys(checks.notes).contains("31:Level"));
    // Nothing is listed once a record has a problem.
    QCOMPARE(checks.text.empty(), !unholdable.empty());
    // 9000 animals and the header, each ended by one line feed.
    if (unholdable.empty())
        QCOMPARE(bytes(checks.text).count('\n'), qsizetype(9001));
}

// Each row is a record at the edge of what a table can hold, where writing and reading could
// easily disagree.
void TestTable::formatParsesBack_data() {
    QTest::addColumn<QByteArrayList>("fields");

    QTest::newRow("30-byte names")
        << QByteArrayList{kThirtyBytesUtf8, QByteArray(30, 'k'), "1234", "u"};
    QTest::newRow("no short name") << QByteArrayList{"Gepard", kThirtySpaces, "1", ""};
    QTest::newRow("short name of spaces") << QByteArrayList{"Gepard", "     ", "2", ""};
    QTest::newRow("short name beginning with #") << QByteArrayList{"Gepard", "#1", "3", "s"};
    QTest::newRow("spaces around the name") << QByteArrayList{"  Gepard ", "Gepard", "4", ""};
    // The space before the # keeps the line from being read as a comment. It works only because
    // names are written and read untrimmed.
    QTest::newRow("# after a space") << QByteArrayList{" #Gepard", kThirtySpaces, "", ""};
    // Only the first line that counts is the header, so a later line with the same words is an
    // ordinary animal.
    QTest::newRow("name like the header") << QByteArrayList{"Name", "Kurzname", "", ""};
    QTest::newRow("levels backwards") << QByteArrayList{"Gepard", "Gepard", "4321", "u"};
    QTest::newRow("four-byte character")
        << QByteArrayList{"Tiger \xF0\x9F\x90\xAF", kThirtySpaces, "12", ""};
}

void TestTable::formatParsesBack() {
    QFETCH(QByteArrayList, fields);

    // A plain record comes first, so that the record under test is an animal line after other
    // animals and is found with back().
    const TQuizAnimals animals = {animal({"Luchs", kThirtySpaces, "1", ""}), animal(fields)};
    const FormattedTable table = FormatAnimalTable(animals);
    QVERIFY2(table.problems.empty(), qPrintable(messages(table.problems)));
    QVERIFY(table.notes.empty());
    const ParsedTable parsed = ParseAnimalTable(table.text);
    QVERIFY2(parsed.problems.empty(), qPrintable(messages(parsed.problems)));
    QCOMPARE(parsed.animals.size(), animals.size());
    // Compares stored bytes and not just texts, so length bytes and unused bytes must also survive
    // the round trip.
    QCOMPARE(recordBytes(parsed.animals.back()), recordBytes(animals.back()));
}

// Each row has one field that would not come back unchanged or that the reader would refuse. The
// keys say 2 because a sound record is put in front.
void TestTable::refusesWhatATableCannotHold_data() {
    QTest::addColumn<QByteArrayList>("fields");
    QTest::addColumn<QStringList>("keys");

    // Written as it is, the tab would split the name in two and give the line five fields.
    QTest::newRow("tab in name") << QByteArrayList{"Gep\tard", kThirtySpaces, "1", ""}
                                 << QStringList{"2:Name"};
    QTest::newRow("line break in short name")
        << QByteArrayList{"Gepard", "Ge\npard", "1", ""} << QStringList{"2:Kurzname"};
    // The flag is the last field, so its CR would run into the line feed and be read as part of a
    // CR LF line end.
    QTest::newRow("CR at the end of the umlaut flag")
        << QByteArrayList{"Gepard", kThirtySpaces, "1", "\r"} << QStringList{"2:Umlaut"};
    QTest::newRow("CR at the end of a name")
        << QByteArrayList{"Gepard\r", kThirtySpaces, "1", ""} << QStringList{"2:Name"};
    // The name starts the line, so the reader would skip the whole animal as a comment.
    QTest::newRow("name beginning with #")
        << QByteArrayList{"#Gepard", kThirtySpaces, "1", ""} << QStringList{"2:Name"};
    QTest::newRow("empty name") << QByteArrayList{"", "Gepard", "1", ""} << QStringList{"2:Name"};
    QTest::newRow("name of spaces only")
        << QByteArrayList{"  ", kThirtySpaces, "", ""} << QStringList{"2:Name"};
    QTest::newRow("NUL in name") << QByteArrayList{QByteArray("Ge\0pard", 7), kThirtySpaces, "1",
                                                   ""}
                                 << QStringList{"2:Name"};
    QTest::newRow("slash in name")
        << QByteArrayList{"Ge/pard", kThirtySpaces, "1", ""} << QStringList{"2:Name"};
    QTest::newRow("not UTF-8") << QByteArrayList{"Gepard", "L\xF6we", "1", ""}
                               << QStringList{"2:Kurzname"};
    // An empty field is read as 30 spaces, so a short name of no bytes at all could not be told
    // from that and would come back changed.
    QTest::newRow("short name of no bytes")
        << QByteArrayList{"Gepard", "", "1", ""} << QStringList{"2:Kurzname"};
    QTest::newRow("level 0") << QByteArrayList{"Gepard", kThirtySpaces, "01", ""}
                             << QStringList{"2:Level"};
    QTest::newRow("level 5") << QByteArrayList{"Gepard", kThirtySpaces, "15", ""}
                             << QStringList{"2:Level"};
    QTest::newRow("level twice") << QByteArrayList{"Gepard", kThirtySpaces, "2342", ""}
                                 << QStringList{"2:Level"};
    // The length keeps the NUL inside the text, as a second level character. Without it the field
    // would be a valid 1.
    QTest::newRow("NUL among the levels")
        << QByteArrayList{"Gepard", kThirtySpaces, QByteArray("1\0", 2), ""}
        << QStringList{"2:Level"};
    QTest::newRow("umlaut flag x")
        << QByteArrayList{"Gepard", kThirtySpaces, "1", "x"} << QStringList{"2:Umlaut"};
    QTest::newRow("umlaut flag of a space")
        << QByteArrayList{"Gepard", kThirtySpaces, "1", " "} << QStringList{"2:Umlaut"};
}

void TestTable::refusesWhatATableCannotHold() {
    QFETCH(QByteArrayList, fields);
    QFETCH(QStringList, keys);

    // MakeAnimal stores an empty text as it is; only a table turns it into 30 spaces.
    const TQuizAnimals animals = {animal({"Luchs", kThirtySpaces, "1", ""}), animal(fields)};
    const FormattedTable table = FormatAnimalTable(animals);
    QCOMPARE(problemKeys(table.problems), keys);
    // One bad record is enough to withhold the text of all, the sound first record included.
    QVERIFY(table.text.empty());
}

// Offsets count from the start of the record. Each text is a length byte followed by its field,
// which puts the length bytes at 0, 31, 62 and 67.
void TestTable::notesBytesOutsideTheTexts_data() {
    QTest::addColumn<int>("offset");
    QTest::addColumn<char>("byte");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("words");

    // Offset 0 is the length and Gepard fills 1 to 6, so 7 is the first byte behind the text.
    QTest::newRow("leftover after the name") << 1 + 6 << 'x' << "Name"
                                             << "not zero";
    QTest::newRow("leftover after the umlaut flag") << 67 + 1 << 'u' << "Umlaut"
                                                    << "not zero";
    // The levels field has room for 4 characters, so a length of 9 points beyond it. The text is
    // still expected to come out as 1234, with a note and no problem.
    QTest::newRow("level length byte beyond the field") << 62 << '\x09' << "Level"
                                                        << "says 9";
    QTest::newRow("leftover after the short name") << 31 + 1 + 6 << 'x' << "Kurzname"
                                                   << "not zero";
}

void TestTable::notesBytesOutsideTheTexts() {
    QFETCH(int, offset);
    QFETCH(char, byte);
    QFETCH(QString, field);
    QFETCH(QString, words);

    const TQuizAnimal clean = animal({"Gepard", "Gepard", "1234", ""});
    TQuizAnimal stored = clean;
    // Changes one byte of a sound record in place, so the single expected note can only come from
    // that byte.
    reinterpret_cast<char*>(&stored)[offset] = byte;

    const FormattedTable table = FormatAnimalTable({stored});
    QVERIFY2(table.problems.empty(), qPrintable(messages(table.problems)));
    QCOMPARE(problemKeys(table.notes), QStringList{"1:" + field});
    QVERIFY(QString::fromStdString(TableProblemMessage(table.notes.front())).contains(words));
    // A note is only a remark: the table must be the same as for the untouched record.
    QCOMPARE(bytes(table.text), bytes(FormatAnimalTable({clean}).text));
}

void TestTable::recognisesUtf8_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("utf8");

    QTest::newRow("ASCII") << QByteArray("Gepard") << true;
    QTest::newRow("umlauts") << QByteArray("Löwe, Bär, Strauß") << true;
    QTest::newRow("four bytes") << QByteArray("\xF0\x9F\x90\xAF") << true;
    // The highest code point there is; the row beyond it raises the second byte by one and must
    // fail.
    QTest::newRow("U+10FFFF") << QByteArray("\xF4\x8F\xBF\xBF") << true;
    QTest::newRow("Latin-1") << QByteArray("L\xF6we") << false;
    QTest::newRow("cut off at the end") << QByteArray("L\xC3") << false;
    // The first two bytes announce a third that does not come. The literal is split because A is a
    // hex digit and would otherwise be taken into the escape before it.
    QTest::newRow("cut off before ASCII") << QByteArray("\xE2\x82"
                                                        "A")
                                          << false;
    // Decoded without care these two bytes give 2F, a slash. UTF-8 allows only the shortest form,
    // so a slash cannot hide in a longer one.
    QTest::newRow("overlong slash") << QByteArray("\xC0\xAF") << false;
    QTest::newRow("overlong in three bytes") << QByteArray("\xE0\x80\xAF") << false;
    // These bytes would give D800, which is reserved for UTF-16 pairs and is no character of its
    // own.
    QTest::newRow("surrogate") << QByteArray("\xED\xA0\x80") << false;
    QTest::newRow("beyond U+10FFFF") << QByteArray("\xF4\x90\x80\x80") << false;
    QTest::newRow("lone continuation byte") << QByteArray("\x80") << false;
}

void TestTable::recognisesUtf8() {
    QFETCH(QByteArray, text);
    QFETCH(bool, utf8);
    QCOMPARE(IsUtf8(view(text)), utf8);
}

// Every sequence of up to three bytes, and four-byte ones around each lead byte's limits.
void TestTable::agreesWithQtOnUtf8() {
    const auto qtSaysUtf8 = [](const QByteArray& text) {
        // Stateless makes an unfinished sequence at the end an error; otherwise the decoder would
        // keep it and wait for more bytes.
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        // decode() converts only when its result is turned into a string, so this variable is
        // needed although nothing reads it: hasError() would otherwise be asked before any
        // decoding.
        const QString decoded = decoder.decode(text);
        return !decoder.hasError();
    };
    const auto compare = [&](const QByteArray& text) {
        if (IsUtf8(view(text)) == qtSaysUtf8(text))
            return true;
        qWarning("disagreement on %s", text.toHex(' ').constData());
        return false;
    };
    // Values on both sides of the limits that matter: 7F and 80, 8F and 90, 9F and A0, BF and C0.
    // They serve as third and fourth bytes, while the first two bytes run through all values.
    const QByteArray seconds = QByteArray::fromHex("00417f808f909fa0bfc0ff");
    bool agreed = true;
    for (int a = 0; a < 256 && agreed; ++a) {
        for (int b = 0; b < 256 && agreed; ++b) {
            const QByteArray two{char(a), char(b)};
            agreed = compare(QByteArray(1, char(a))) && compare(two);
            // A byte below C0 cannot start a longer sequence, so a third byte is tried only from
            // C0 on, which saves most of the work.
            for (int c = 0; c < 256 && agreed && a >= 0xC0; ++c)
                agreed = compare(two + char(c));
            for (int c = 0; c < seconds.size() && agreed && a >= 0xF0; ++c) {
                for (int d = 0; d < seconds.size() && agreed; ++d)
                    agreed = compare(two + seconds[c] + seconds[d]);
            }
        }
    }
    // The loops stop at the first disagreement, whose bytes the warning has shown. The check
    // stands here because QVERIFY returns without a value, which the lambda with its bool result
    // could not do.
    QVERIFY(agreed);
}

// Quoted text must fit on one line of a message, so whatever would break the line or not show is
// written as an escape, and readable UTF-8 is left alone.
void TestTable::quotesTextOnOneLine_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("quoted");

    QTest::newRow("UTF-8 stays") << QByteArray("Löwe") << QByteArray("\"Löwe\"");
    QTest::newRow("line ends and tabs")
        << QByteArray("a\tb\nc\r") << QByteArray("\"a\\tb\\nc\\r\"");
    QTest::newRow("other control bytes")
        << QByteArray("a\x01\x7F", 3) << QByteArray("\"a\\x01\\x7F\"");
    // Only the byte that is not UTF-8 is escaped; the letters around it stay as they are.
    QTest::newRow("not UTF-8") << QByteArray("L\xF6we") << QByteArray("\"L\\xF6we\"");
}

void TestTable::quotesTextOnOneLine() {
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, quoted);
    QCOMPARE(bytes(QuoteText(view(text))), quoted);
}

// Makes a main() without a GUI application, so the tests run without a display. The moc file is
// included below because the class with Q_OBJECT is defined in this source file and not in a
// header.
QTEST_GUILESS_MAIN(TestTable)
#include "tst_table.moc"
