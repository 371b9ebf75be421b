// The settings menu: players, level, short names and the slideshow's pace.
#include "answerlist.h"
#include "errorreport.h"
#include "gamefolder.h"
#include "level.h"
#include "modalcloser.h"
#include "tfmorvaskel.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <array>
#include <memory>

namespace {

// Level 1: 2 animals, 2: 4, 3: 5, 4: 6. Two tigers share a short name; the fox has none.
TQuizAnimals levelAnimals() {
    // The last argument decides how a name is shown: "Loewe" with "u" reaches the list as "Löwe",
    // while "Koenigstiger" with "" keeps its "oe". Each digit of the third argument puts the
    // animal on that level.
    return {
        MakeAnimal("Sumatra Tiger", "Tiger", "1234", ""),
        MakeAnimal("Loewe", "Loewe", "234", "u"),
        MakeAnimal("Koenigstiger", "Tiger", "234", ""),
        MakeAnimal("Braunbaer", "Baer", "1234", "u"),
        MakeAnimal("Fuchs", kNoShortName, "34", ""),
        MakeAnimal("Gaensegeier", "Geier", "4", "u"),
    };
}

} // namespace

class TestSettings : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void levelSwitch_data();
    void levelSwitch();
    void checkedLevelChangesNothing();
    void fullNamesLevelKeepsShortNameMark();
    void shortNamesToggle();
    void players_data();
    void players();
    void pace_data();
    void pace();
    void settingsLeaveTheGameAlone();

private:
    TfMorvaskel& window() { return *window_; }
    // Level n sits at index n - 1, so callers subtract one and must stay within 1 to 4.
    std::array<QAction*, 4> levelItems() {
        return {window_->mSettingsLevel1, window_->mSettingsLevel2, window_->mSettingsLevel3,
                window_->mSettingsLevel4};
    }
    std::array<QAction*, 4> paceItems() {
        return {window_->mSettingsSlideshow1, window_->mSettingsSlideshow2,
                window_->mSettingsSlideshow3, window_->mSettingsSlideshow4};
    }

    // Declared before window_, so that the folder would outlive the window even without cleanup().
    std::unique_ptr<GameFolder> folder_;
    std::unique_ptr<TfMorvaskel> window_;
};

// Runs before every test function and every data row. The catalogue has to be written first,
// because tests such as shortNamesToggle expect the new window's list to be filled already.
void TestSettings::init() {
    folder_ = std::make_unique<GameFolder>();
    folder_->writeCatalogue(levelAnimals());
    window_ = std::make_unique<TfMorvaskel>();
}

// The window goes first, so it never outlives the folder it works on.
void TestSettings::cleanup() {
    window_.reset();
    folder_.reset();
}

void TestSettings::levelSwitch_data() {
    QTest::addColumn<int>("level");
    QTest::addColumn<QStringList>("list");
    QTest::addColumn<bool>("shortNamesEnabled");

    // Short names come sorted, "Bär" before "Tiger", although the tiger leads the catalogue. Level
    // 2 has no row because it is the starting level; checkedLevelChangesNothing covers it.
    QTest::newRow("Level 1") << 1 << QStringList{"-Keine Antwort-", "Bär", "Tiger"} << true;
    QTest::newRow("Level 3") << 3 << QStringList{"-Keine Antwort-", "Sumatra Tiger", "Löwe",
                                                 "Koenigstiger",    "Braunbär",      "Fuchs"}
                             << false;
    QTest::newRow("Level 4") << 4 << QStringList{"-Keine Antwort-", "Sumatra Tiger", "Löwe",
                                                 "Koenigstiger",    "Braunbär",      "Fuchs",
                                                 "Gänsegeier"}
                             << false;
}

void TestSettings::levelSwitch() {
    QFETCH(int, level);
    QFETCH(QStringList, list);
    QFETCH(bool, shortNamesEnabled);
    TfMorvaskel& w = window();
    // Moves the choice off the first entry, otherwise the check for index 0 below would pass
    // without any reset.
    w.cobAnimals->setCurrentIndex(2);

    levelItems()[std::size_t(level - 1)]->trigger();

    for (int n = 1; n <= 4; ++n)
        QCOMPARE(levelItems()[std::size_t(n - 1)]->isChecked(), n == level);
    QCOMPARE(w.run().cLevel(), char('0' + level));
    QCOMPARE(entries(w.cobAnimals), list);
    QCOMPARE(w.cobAnimals->currentIndex(), 0);
    // One entry is "-Keine Antwort-", so level 1 has 3 entries for 2 animals. This holds only
    // while no two animals in a row's list share an entry; on level 2 the two tigers would break
    // it.
    QCOMPARE(w.run().aLevelAnimals().size(), std::size_t(list.size() - 1));
    for (const TQuizAnimal& animal : w.run().aLevelAnimals())
        QVERIFY(IsOnLevel(animal, w.run().cLevel()));
    QCOMPARE(w.mSettingsShortNames->isEnabled(), shortNamesEnabled);
    QVERIFY(w.mSettingsShortNames->isChecked());
}

// The used-flags it keeps are the run's (tests/game); the list is not filled anew.
void TestSettings::checkedLevelChangesNothing() {
    TfMorvaskel& w = window();
    w.cobAnimals->setCurrentIndex(2);

    w.mSettingsLevel2->trigger();

    QVERIFY(w.mSettingsLevel2->isChecked());
    // Filling the list anew would put the index back to 0, as levelSwitch shows, so the surviving
    // 2 proves that it was left alone.
    QCOMPARE(w.cobAnimals->currentIndex(), 2);
    QCOMPARE(w.run().cLevel(), '2');
}

void TestSettings::fullNamesLevelKeepsShortNameMark() {
    // Level 3 shows full names; back on level 1 the short names return without a click.
    TfMorvaskel& w = window();
    w.mSettingsLevel3->trigger();
    QVERIFY(!w.mSettingsShortNames->isEnabled());
    QVERIFY(w.mSettingsShortNames->isChecked());
    QVERIFY(entries(w.cobAnimals).contains("Sumatra Tiger"));

    // Only the level is clicked here. The mark that stayed set while the item was disabled is what
    // brings the short names back.
    w.mSettingsLevel1->trigger();
    QVERIFY(w.mSettingsShortNames->isEnabled());
    QCOMPARE(entries(w.cobAnimals), (QStringList{"-Keine Antwort-", "Bär", "Tiger"}));
}

void TestSettings::shortNamesToggle() {
    TfMorvaskel& w = window();
    // Four animals give three names, since both tigers fall together into one "Tiger".
    const QStringList shortNames{"-Keine Antwort-", "Bär", "Löwe", "Tiger"};
    QCOMPARE(entries(w.cobAnimals), shortNames);

    // Index 3 exists in both lists (4 short entries, 5 full ones), so a 0 afterwards comes from a
    // reset and not from a list that became too short.
    w.cobAnimals->setCurrentIndex(3);
    w.mSettingsShortNames->trigger();
    QVERIFY(!w.mSettingsShortNames->isChecked());
    // Full names keep the catalogue's order.
    QCOMPARE(entries(w.cobAnimals),
             (QStringList{"-Keine Antwort-", "Sumatra Tiger", "Löwe", "Koenigstiger", "Braunbär"}));
    QCOMPARE(w.cobAnimals->currentIndex(), 0);

    w.cobAnimals->setCurrentIndex(3);
    w.mSettingsShortNames->trigger();
    QVERIFY(w.mSettingsShortNames->isChecked());
    QCOMPARE(entries(w.cobAnimals), shortNames);
    QCOMPARE(w.cobAnimals->currentIndex(), 0);
}

void TestSettings::players_data() {
    // The items to trigger in order: 1 or 2 stands for the menu item with that number of players.
    QTest::addColumn<QList<int>>("clicks");
    QTest::addColumn<int>("players");
    QTest::newRow("two") << QList<int>{2} << 2;
    QTest::newRow("two, then one") << QList<int>{2, 1} << 1;
    QTest::newRow("two clicked twice") << QList<int>{2, 2} << 2;
    QTest::newRow("one while one") << QList<int>{1} << 1;
}

void TestSettings::players() {
    QFETCH(QList<int>, clicks);
    QFETCH(int, players);
    TfMorvaskel& w = window();
    for (int click : clicks)
        (click == 1 ? w.mSettingsPlayers1 : w.mSettingsPlayers2)->trigger();

    QCOMPARE(w.run().iPlayers(), players);
    QCOMPARE(w.mSettingsPlayers1->isChecked(), players == 1);
    QCOMPARE(w.mSettingsPlayers2->isChecked(), players == 2);
    QCOMPARE(w.edName2->isEnabled(), players == 2);
    QCOMPARE(w.edScore2->isEnabled(), players == 2);
    // The turn colours are set by the next quiz, not here.
    QCOMPARE(w.background(w.edName1), TfMorvaskel::clAqua);
    QCOMPARE(w.background(w.edName2), w.defaultBackground());
}

void TestSettings::pace_data() {
    QTest::addColumn<int>("pace");
    QTest::addColumn<int>("interval");
    QTest::addColumn<bool>("running");
    // Milliseconds, with pace n at index n - 1: pace 3 gives 2000.
    const int intervals[] = {1000, 1500, 2000, 3000};
    for (int pace = 1; pace <= 4; ++pace)
        for (bool running : {false, true})
            QTest::addRow("%d,%s", pace, running ? "running" : "stopped")
                << pace << intervals[pace - 1] << running;
}

void TestSettings::pace() {
    QFETCH(int, pace);
    QFETCH(int, interval);
    QFETCH(bool, running);
    TfMorvaskel& w = window();
    // The slideshow starts before the pace is chosen, so the last check shows that a new pace
    // neither stops a running timer nor starts a stopped one.
    if (running)
        w.mFileSlideshow->trigger();

    paceItems()[std::size_t(pace - 1)]->trigger();

    for (int n = 1; n <= 4; ++n)
        QCOMPARE(paceItems()[std::size_t(n - 1)]->isChecked(), n == pace);
    QCOMPARE(w.tiMorvaskel->interval(), interval);
    QCOMPARE(w.tiMorvaskel->isActive(), running);
}

// After a quiz; which fields a setting may change is the run's (tests/game), and this shows that
// the window rewrites none of the others.
void TestSettings::settingsLeaveTheGameAlone() {
    for (const TQuizAnimal& animal : levelAnimals())
        folder_->addPicture(animal, Qt::red);
    // init() wrote only the catalogue, so the window is built again now that the pictures exist.
    // The old window is destroyed once the new one is complete, so a reference to it must not be
    // taken before this line.
    window_ = std::make_unique<TfMorvaskel>();
    TfMorvaskel& w = window();
    ModalCloser closer;
    // Level 2 has 4 animals, and each takes one click for the question and one for the answer: 4 x
    // 2 = 8. The list is never touched, hence the "0 %" below.
    for (int click = 0; click < 8; ++click)
        w.btStart->click();
    QCOMPARE(closer.seen.size(), std::size_t(1));
    auto shown = [&w] {
        return QStringList{w.stQuiz->text(), w.edScore1->text(), w.edScore2->text(),
                           w.edAnswer->text(), w.edAnswer2->text()};
    };
    const QStringList before = shown();
    QCOMPARE(before[0], QStringLiteral("QUIZ: Raubtier 4 / 4"));
    QCOMPARE(before[1], QStringLiteral("0 %"));

    // The order matters: the short names item is enabled on level 1 but not on level 4, and a
    // disabled action ignores trigger().
    for (QAction* item : {w.mSettingsPlayers2, w.mSettingsPlayers1, w.mSettingsLevel1,
                          w.mSettingsShortNames, w.mSettingsSlideshow1, w.mSettingsLevel4})
        item->trigger();

    QCOMPARE(shown(), before);
    // Every picture is red, so the check holds whichever animal came last.
    QVERIFY(nearColour(w.imAnimal->pixmap().toImage().pixelColor(5, 5), Qt::red));
    QCOMPARE(closer.seen.size(), std::size_t(1));
}

int main(int argc, char** argv) {
    // The application object must exist before any widget is made, and init() makes the window
    // only inside qExec().
    MorvaskelApplication application(argc, argv);
    TestSettings test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_settings.moc"
