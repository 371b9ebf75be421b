// The answer list: "-Keine Antwort-", then the display names, sorted and collapsed.
#include "catalogue.h"
#include "cataloguefixture.h"
#include "level.h"

#include <QtTest>

using fixture::animal;
using fixture::byteList;

namespace {

// Animals showing these names; the other name of each differs from all, so it cannot be the
// one that is listed.
TQuizAnimals showing(bool shortNames, const QByteArrayList& names) {
    // With shortNames true, {"Tiger", "Loewe"} becomes two records with the full names "Tier 0"
    // and "Tier 1", so a list built from the wrong field fails. Each record carries "u", which is
    // why "Loewe" is expected as "Löwe".
    TQuizAnimals animals;
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QByteArray other = "Tier " + QByteArray::number(i);
        animals.push_back(shortNames ? animal(other, names[i], "1", "u")
                                     : animal(names[i], other, "1", "u"));
    }
    return animals;
}

} // namespace

// Checks the list in two ways: fillsList hands records straight from its table to FillAnimalList,
// while listsReplacedShortNameAsFullName sends them through a file, the loader and the level
// selection first.
class TestAnswerList : public QObject {
    Q_OBJECT

private slots:
    void fillsList_data();
    void fillsList();
    void listsReplacedShortNameAsFullName_data();
    void listsReplacedShortNameAsFullName();
};

void TestAnswerList::fillsList_data() {
    QTest::addColumn<TQuizAnimals>("levelAnimals");
    QTest::addColumn<bool>("shortNames");
    QTest::addColumn<QByteArrayList>("entries");

    // Without animals the first entry must still be there, in either mode.
    QTest::newRow("no animals, short names")
        << TQuizAnimals{} << true << QByteArrayList{"-Keine Antwort-"};
    QTest::newRow("no animals, full names")
        << TQuizAnimals{} << false << QByteArrayList{"-Keine Antwort-"};

    // The umlaut rule comes before sorting, so "Loewe" sorts as "Löwe", behind "Luchs"; UTF-8
    // umlauts sort behind every ASCII letter.
    QTest::newRow("sorted byte-wise")
        << showing(true, {"tiger", "Äffchen", "Tigerhai", "Tiger", "Zebra", "aal", "Öko", "Tiger ",
                          "Loewe", "Luchs"})
        << true
        << QByteArrayList{"-Keine Antwort-", "Luchs", "Löwe",  "Tiger",   "Tiger ", "Tigerhai",
                          "Zebra",           "aal",   "tiger", "Äffchen", "Öko"};
    // A space sorts before "-"; the first entry is still "-Keine Antwort-".
    QTest::newRow("name below the first entry")
        << showing(true, {"Puma", " Puma", "!Puma"}) << true
        << QByteArrayList{"-Keine Antwort-", " Puma", "!Puma", "Puma"};
    // Sorting brings equal names together, so repeats go even when they were apart: six records
    // leave three names.
    QTest::newRow("all duplicates collapse")
        << showing(true, {"Tiger", "Loewe", "Tiger", "Gepard", "Tiger", "Loewe"}) << true
        << QByteArrayList{"-Keine Antwort-", "Gepard", "Löwe", "Tiger"};
    // "Loewe" with "u" turns into the "Löwe" that the third record already spells out. Duplicates
    // have to be dropped after the umlaut rule, or "Löwe" would be listed twice.
    QTest::newRow("equal once the umlaut rule is applied")
        << TQuizAnimals{animal("Tier 1", "Loewe", "1", "u"), animal("Tier 2", "Puma", "1", ""),
                        animal("Tier 3", "Löwe", "1", "")}
        << true << QByteArrayList{"-Keine Antwort-", "Löwe", "Puma"};
    // Only the exact repeat of "Tiger" goes. "Tiger" comes before the longer "Tiger ", and capital
    // T (0x54) before small t (0x74).
    QTest::newRow("short names: case and spaces make names differ")
        << showing(true, {"Tiger", "tiger", "Tiger ", "Tiger"}) << true
        << QByteArrayList{"-Keine Antwort-", "Tiger", "Tiger ", "tiger"};

    // Full names are not sorted: "Tiger" stays ahead of "Braunbär".
    QTest::newRow("catalogue order")
        << showing(false, {"Tiger", "Loewe", "Braunbaer", "Gepard"}) << false
        << QByteArrayList{"-Keine Antwort-", "Tiger", "Löwe", "Braunbär", "Gepard"};
    // A full name is dropped only when it equals the one just before it, so five records leave
    // three entries and "Tiger" returns after "Löwe".
    QTest::newRow("neighbours collapse")
        << showing(false, {"Tiger", "Tiger", "Loewe", "Loewe", "Tiger"}) << false
        << QByteArrayList{"-Keine Antwort-", "Tiger", "Löwe", "Tiger"};
    QTest::newRow("A, B, A stays") << showing(false, {"Tiger", "Loewe", "Tiger"}) << false
                                   << QByteArrayList{"-Keine Antwort-", "Tiger", "Löwe", "Tiger"};
    // The last "Tiger" stays because its neighbour is "Tiger " with a space, which is a different
    // name.
    QTest::newRow("full names: case and spaces make names differ")
        << showing(false, {"Tiger", "tiger", "Tiger ", "Tiger"}) << false
        << QByteArrayList{"-Keine Antwort-", "Tiger", "tiger", "Tiger ", "Tiger"};
}

void TestAnswerList::fillsList() {
    QFETCH(TQuizAnimals, levelAnimals);
    QFETCH(bool, shortNames);
    QFETCH(QByteArrayList, entries);

    // Comparing bytes makes a trailing space or a differently encoded umlaut count as a
    // difference.
    QCOMPARE(byteList(FillAnimalList(levelAnimals, shortNames)), entries);
}

void TestAnswerList::listsReplacedShortNameAsFullName_data() {
    QTest::addColumn<QByteArray>("shortName");
    QTest::addColumn<QByteArrayList>("entries");

    // A short name of 30 spaces gives way to the full name, which is then sorted among the short
    // names: "Sumatra Tiger" lands behind "Löwe".
    QTest::newRow("30 spaces") << QByteArray(30, ' ')
                               << QByteArrayList{"-Keine Antwort-", "Gepard", "Löwe",
                                                 "Sumatra Tiger"};
    // One space fewer and the short name is kept as it is. A space (0x20) sorts before any letter,
    // so it comes ahead of "Gepard".
    QTest::newRow("29 spaces") << QByteArray(29, ' ')
                               << QByteArrayList{"-Keine Antwort-", QByteArray(29, ' '), "Gepard",
                                                 "Löwe"};
}

void TestAnswerList::listsReplacedShortNameAsFullName() {
    QFETCH(QByteArray, shortName);
    QFETCH(QByteArrayList, entries);

    // The temporary folder is deleted with this object, so it has to live until the file has been
    // read.
    fixture::CatalogueFolder folder;
    QVERIFY(folder.isValid());
    // The levels decide who is listed at level 1: "12" includes it, while "Puma" has only "2" and
    // is missing from both expected lists.
    const std::filesystem::path file =
        folder.write({animal("Sumatra Tiger", shortName, "12", ""),
                      animal("Afrikanischer Loewe", "Loewe", "1", "u"),
                      animal("Gepard", "Gepard", "1", ""), animal("Puma", "Puma", "2", "")});

    // The records are read back from the file instead of being reused from above, so loading is
    // part of what is tested.
    TQuizAnimals animals;
    LoadAnimals(animals, file);
    TQuizAnimals levelAnimals;
    TQuizAnimalsDone done;
    SelectLevelAnimals(animals, '1', levelAnimals, done);
    QCOMPARE(byteList(FillAnimalList(levelAnimals, true)), entries);
}

QTEST_GUILESS_MAIN(TestAnswerList)
#include "tst_answerlist.moc"
