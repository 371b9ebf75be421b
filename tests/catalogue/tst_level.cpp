// Choosing the animals of one level.
#include "cataloguefixture.h"
#include "level.h"

#include <QtTest>

using fixture::animal;
using fixture::recordBytes;

namespace {

// The expected results name animals by their position in this list, so a new entry belongs at the
// end.
TQuizAnimals catalogue() {
    TQuizAnimal ocelot = animal("Ozelot", "Ozelot", "4");
    // The byte "4" stays stored, but a length of 0 hides it, so level 4 does not choose index 4.
    ocelot.Levels.Length = 0;
    TQuizAnimal lynx = animal("Luchs", "Luchs", "1234");
    // Cuts the levels to "12": index 5 is chosen on levels 1 and 2 but not on 3 and 4.
    lynx.Levels.Length = 2;
    // Levels "2222" with a length byte of 200; the umlaut field right behind holds "3".
    TQuizAnimal jaguar = animal("Jaguar", "Jaguar", "2222", "3");
    jaguar.Levels.Length = 200;
    return {animal("Tiger", "Tiger", "1234"),
            animal("Loewe", "Loewe", "1", "u"),
            animal("Gepard", "Gepard", "32"),
            animal("Puma", "Puma", ""),
            ocelot,
            lynx,
            jaguar,
            animal("Tiger", "Tiger", "4")};
}

} // namespace

class TestLevel : public QObject {
    Q_OBJECT

private slots:
    void selectsLevelAnimals_data();
    void selectsLevelAnimals();
};

void TestLevel::selectsLevelAnimals_data() {
    QTest::addColumn<TQuizAnimals>("animals");
    QTest::addColumn<char>("level");
    QTest::addColumn<QList<int>>("chosen");

    const TQuizAnimals all = catalogue();
    QTest::newRow("level 1") << all << '1' << QList<int>{0, 1, 5};
    // Index 6 appears once although its levels read "2222". It is missing on level 3, because a
    // length of 200 counts as the field's 4 bytes and does not reach the umlaut field.
    QTest::newRow("level 2") << all << '2' << QList<int>{0, 2, 5, 6};
    QTest::newRow("level 3") << all << '3' << QList<int>{0, 2};
    QTest::newRow("level 4") << all << '4' << QList<int>{0, 7};
    QTest::newRow("level nobody has") << all << '5' << QList<int>{};
    QTest::newRow("NUL behind the stored levels") << all << '\0' << QList<int>{};
    QTest::newRow("empty catalogue") << TQuizAnimals{} << '1' << QList<int>{};
}

void TestLevel::selectsLevelAnimals() {
    QFETCH(TQuizAnimals, animals);
    QFETCH(char, level);
    QFETCH(QList<int>, chosen);

    // A level chosen before must leave nothing behind.
    TQuizAnimals levelAnimals{animal("Alt", "Alt", "1")};
    TQuizAnimalsDone done{true, true};
    SelectLevelAnimals(animals, level, levelAnimals, done);

    // The sizes come first, since a mismatch ends the test before the loop could index past
    // levelAnimals. The loop then compares position by position, so catalogue order has to be
    // kept.
    QCOMPARE(levelAnimals.size(), std::size_t(chosen.size()));
    for (qsizetype i = 0; i < chosen.size(); ++i)
        QCOMPARE(recordBytes(levelAnimals[std::size_t(i)]),
                 recordBytes(animals[std::size_t(chosen[i])]));
    QCOMPARE(done, TQuizAnimalsDone(std::size_t(chosen.size()), false));
}

QTEST_GUILESS_MAIN(TestLevel)
#include "tst_level.moc"
