// Display names: short or full name, untrimmed, with the record's umlaut rule.
#include "cataloguefixture.h"
#include "level.h"

#include <QtTest>

using fixture::animal;
using fixture::bytes;

class TestNames : public QObject {
    Q_OBJECT

private slots:
    void appliesUmlautRule_data();
    void appliesUmlautRule();
    void choosesName_data();
    void choosesName();
};

// The rows describe one pass from left to right: "u" turns ae, oe and ue into umlauts, "s" turns
// ss into ß, and any other rule, capitals included, changes nothing. The expected texts are UTF-8,
// where each replacement takes two bytes, as many as the pair it replaces.
void TestNames::appliesUmlautRule_data() {
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("umlaut");
    QTest::addColumn<QByteArray>("shown");

    QTest::newRow("u: ae") << QByteArray("Gaensegeier") << QByteArray("u")
                           << QByteArray("Gänsegeier");
    QTest::newRow("u: oe") << QByteArray("Loewe") << QByteArray("u") << QByteArray("Löwe");
    QTest::newRow("u: ae at the end")
        << QByteArray("Braunbaer") << QByteArray("u") << QByteArray("Braunbär");
    // The first e of "ee" starts no pair, so the scan has to move on by one character and still
    // find the oe behind it.
    QTest::newRow("u: ee before oe")
        << QByteArray("Seeloewe") << QByteArray("u") << QByteArray("Seelöwe");
    QTest::newRow("u: ue") << QByteArray("Kuehe") << QByteArray("u") << QByteArray("Kühe");
    QTest::newRow("u: every pair, twice")
        << QByteArray("aeoeue aeoeue") << QByteArray("u") << QByteArray("äöü äöü");
    // A replaced pair is used up: in "aee" the first two letters become ä and the last e stands
    // alone. In "oae" and "uae" the first vowel forms no pair with the a, so it is kept and ae is
    // replaced.
    QTest::newRow("u: aee") << QByteArray("aee") << QByteArray("u") << QByteArray("äe");
    QTest::newRow("u: oae") << QByteArray("oae") << QByteArray("u") << QByteArray("oä");
    QTest::newRow("u: uae") << QByteArray("uae") << QByteArray("u") << QByteArray("uä");
    // The rule knows no syllables. It replaces the ue in "Feuer" too, although the German word has
    // none to replace.
    QTest::newRow("u: eue, any ue") << QByteArray("Feuer") << QByteArray("u") << QByteArray("Feür");
    QTest::newRow("u: capitals stay") << QByteArray("Aeffchen Uebel AE Oel") << QByteArray("u")
                                      << QByteArray("Aeffchen Uebel AE Oel");
    QTest::newRow("u: ss stays") << QByteArray("Weisser Hai") << QByteArray("u")
                                 << QByteArray("Weisser Hai");
    QTest::newRow("s: ss") << QByteArray("Weisser Hai") << QByteArray("s")
                           << QByteArray("Weißer Hai");
    // Pairs do not overlap: "sss" is one pair and a single s, "ssss" is two pairs.
    QTest::newRow("s: sss") << QByteArray("sss") << QByteArray("s") << QByteArray("ßs");
    QTest::newRow("s: ssss") << QByteArray("ssss") << QByteArray("s") << QByteArray("ßß");
    QTest::newRow("s: ae stays") << QByteArray("Braunbaer") << QByteArray("s")
                                 << QByteArray("Braunbaer");
    QTest::newRow("s: SS stays") << QByteArray("WEISSER") << QByteArray("s")
                                 << QByteArray("WEISSER");
    QTest::newRow("U: nothing") << QByteArray("Loewe") << QByteArray("U") << QByteArray("Loewe");
    QTest::newRow("S: nothing") << QByteArray("Weisser Hai") << QByteArray("S")
                                << QByteArray("Weisser Hai");
    QTest::newRow("x: nothing") << QByteArray("Loewe") << QByteArray("x") << QByteArray("Loewe");
    QTest::newRow("empty: nothing") << QByteArray("Loewe") << QByteArray() << QByteArray("Loewe");
}

void TestNames::appliesUmlautRule() {
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, umlaut);
    QFETCH(QByteArray, shown);

    // The same text goes into both name fields, so one expected value serves the full name, the
    // short name and the direct call of ApplyUmlautRule.
    const TQuizAnimals animals{animal(name, name, "1", umlaut)};
    QCOMPARE(bytes(AnimalName(animals, 0, false)), shown);
    QCOMPARE(bytes(AnimalName(animals, 0, true)), shown);
    QCOMPARE(bytes(ApplyUmlautRule(name.toStdString(), umlaut.toStdString())), shown);
}

void TestNames::choosesName_data() {
    QTest::addColumn<TQuizAnimals>("animals");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("shortNames");
    QTest::addColumn<QByteArray>("shown");

    // The third animal has the 30 spaces that stand for a missing short name. The first has spaces
    // at the ends of its names, which must reach the caller.
    const TQuizAnimals three{animal("Sumatra Tiger ", " Tiger ", "1", ""),
                             animal("Afrikanischer Loewe", "Loewe", "1", "u"),
                             animal("Gepard", QByteArray(30, ' '), "1", "")};
    QTest::newRow("full name, untrimmed") << three << 0 << false << QByteArray("Sumatra Tiger ");
    QTest::newRow("short name, untrimmed") << three << 0 << true << QByteArray(" Tiger ");
    QTest::newRow("full name with umlaut")
        << three << 1 << false << QByteArray("Afrikanischer Löwe");
    QTest::newRow("short name with umlaut") << three << 1 << true << QByteArray("Löwe");
    // Only loading replaces a 30-space short name.
    QTest::newRow("30 spaces as stored") << three << 2 << true << QByteArray(30, ' ');

    // The name fills its field with 30 characters, so a length of 200 counts as 30 and the X at
    // the end must still be shown. The short name is cut to its first 11 characters; uncut, it
    // would end in " ä".
    TQuizAnimal clamped = animal("Suedchinesischer Nebelparder X", "Nebelparder ae", "1", "u");
    clamped.Name.Length = 200;
    clamped.ShortName.Length = 11;
    QTest::newRow("name length 200")
        << TQuizAnimals{clamped} << 0 << false << QByteArray("Südchinesischer Nebelparder X");
    QTest::newRow("short name cut by its length byte")
        << TQuizAnimals{clamped} << 0 << true << QByteArray("Nebelparder");
    TQuizAnimal noRule = animal("Loewe", "Loewe", "1", "u");
    // The "u" is still stored, but a length of 0 means there is no rule, so "Loewe" stays as it
    // is.
    noRule.Umlaut.Length = 0;
    QTest::newRow("umlaut length 0") << TQuizAnimals{noRule} << 0 << true << QByteArray("Loewe");
    TQuizAnimal longRule = animal("Loewe", "Loewe", "1", "u");
    // A length of 200 counts as the one byte the field has, which is "u", so the rule applies as
    // usual.
    longRule.Umlaut.Length = 200;
    QTest::newRow("umlaut length 200") << TQuizAnimals{longRule} << 0 << true << QByteArray("Löwe");
}

void TestNames::choosesName() {
    QFETCH(TQuizAnimals, animals);
    QFETCH(int, index);
    QFETCH(bool, shortNames);
    QFETCH(QByteArray, shown);

    QCOMPARE(bytes(AnimalName(animals, index, shortNames)), shown);
}

QTEST_GUILESS_MAIN(TestNames)
#include "tst_names.moc"
