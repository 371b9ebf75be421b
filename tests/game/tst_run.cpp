// The rules of a run, without a window: quizzes, scores, turns, draws, failed pictures, the
// slideshow, pause and stop, the settings, and "Neuer Quiz" in every phase.
#include "run.h"
#include "texts.h"

#include <QtTest>

#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

using game::Phase;
using game::Run;

namespace {

// The expected messages have the form in which Driver::showMessage() notes them, title and text
// joined by a colon. One comparison thus checks both.
const std::string kQuizEnd =
    std::string(texts::kQuizEndTitle) + ": " + std::string(texts::kQuizEnd);
const std::string kShowDone =
    std::string(texts::kSlideshowEndTitle) + ": " + std::string(texts::kSlideshowDone);
const std::string kShowStopped =
    std::string(texts::kSlideshowEndTitle) + ": " + std::string(texts::kSlideshowStopped);

// n animals on level 2 ("Tier 1" ...), one on level 3, none on level 4; "Baer" on level 2 and 3
// has a short name with an umlaut rule.
TQuizAnimals catalogue(int level2) {
    TQuizAnimals animals;
    // For level2 = 4 this makes "Tier 1" to "Tier 4" with the short names "T1" to "T4", all on
    // levels 1 and 2. With the last animal the catalogue has 5 entries, but the list of level 2
    // has 4.
    for (int i = 1; i <= level2; ++i) {
        const std::string number = std::to_string(i);
        animals.push_back(MakeAnimal(std::string("Tier ").append(number),
                                     std::string("T").append(number), "12", ""));
    }
    // The "u" mark turns "ae" into an umlaut, so the tests expect "Gänsegeier". It is the only
    // animal on level 3.
    animals.push_back(MakeAnimal("Gaensegeier", "Geier", "3", "u"));
    return animals;
}

// Level 1: tiger, bear. Level 2: tiger, leopard, bear. Level 3: all four. Level 4: none.
TQuizAnimals showCatalogue() {
    // Tests name pictures by their place in the list of the level, which shifts: the bear is entry
    // 1 on level 1 and entry 2 on levels 2 and 3.
    return {MakeAnimal("Sumatra Tiger", "Tiger", "123", ""),
            MakeAnimal("Schneeleopard", "Leopard", "23", ""),
            MakeAnimal("Braunbaer", "Baer", "123", "u"),
            MakeAnimal("Gaensegeier", "Geier", "3", "u")};
}

// The view of a test: pictures are shown (or fail), messages are closed, and what happened is
// noted, in the order the window keeps because both are driven by Run::present().
struct Driver : game::View {
    // The seed is fixed, so a test draws the same animals in every run.
    explicit Driver(int level2, int players = 1, std::uint32_t seed = 7)
        : Driver(catalogue(level2), players, seed) {}
    // Loads the catalogue and sets the players as a window would. One player is what a new run
    // starts with, so only two have to be chosen.
    Driver(TQuizAnimals animals, int players, std::uint32_t seed) : run(seed) {
        run.catalogueLoaded(std::move(animals));
        if (players == 2)
            run.playersChosen(2);
        settle();
    }

    // Call it after every event. Clearing the changes first means that they describe that one
    // event. present() then calls back into the functions below with what there is to show.
    void settle() {
        changes = 0;
        run.present(*this);
    }
    void start(bool right = true) {
        // Read before the press, since the press changes the phase. The same button starts, asks,
        // answers and stops. Only in the phase Question does the text matter, and there the
        // placeholder counts as a wrong answer.
        const bool answering = run.phase() == Phase::Question;
        run.startPressed(answering && right ? run.AnimalName(run.iAnimal())
                                            : std::string("-Keine Antwort-"));
        settle();
    }
    // Presses the button with any text, for answers that are neither the expected name nor the
    // placeholder.
    void answer(const std::string& text) {
        run.startPressed(text);
        settle();
    }
    // Stands in for one timeout of the window's timer. No real timer runs, so a slideshow goes as
    // fast as the test calls this.
    void tick() {
        run.tick();
        settle();
    }
    void newQuiz() {
        run.newQuiz();
        settle();
    }
    void slideshow() {
        run.slideshowChosen();
        settle();
    }
    void level(int level) {
        run.levelChosen(level);
        settle();
    }
    void toggleShortNames() {
        run.shortNamesToggled();
        settle();
    }
    // Plays the quiz to its end, every answer right.
    void playToEnd() {
        // Three animals take six clicks, a question and an answer for each. The limit of 100 ends
        // the loop if the closing message never comes. It expects that no message has been noted
        // before.
        for (int clicks = 0; messages.empty() && clicks < 100; ++clicks)
            start();
    }

    // Adds the bits up, so that nothing is lost if present() reports more than once for one event.
    void showChanges(std::uint32_t shownChanges) override { changes |= shownChanges; }
    bool showPicture(std::optional<std::size_t> animal) override {
        // No animal means an empty picture box. That succeeds and is not noted as a picture.
        if (!animal)
            return true;
        // Returning false tells the run that the picture could not be shown. Such an animal never
        // gets into the list of shown ones.
        if (failing.count(*animal))
            return false;
        shown.push_back(*animal);
        return true;
    }
    void reportFailedPicture(Run::Report report) override { reports.push_back(report); }
    void showMessage(const game::Message& message) override {
        messages.push_back(message.title + ": " + message.text);
        // Noted while the message is up, because a look at the timer after present() has returned
        // could come too late.
        timerAtMessage.push_back(run.timerOn());
    }

    Run run;
    std::uint32_t changes = 0; // what the last event changed
    // Entries of the current level's list whose pictures shall fail. A test may change the set at
    // any time.
    std::set<std::size_t> failing;
    std::vector<std::size_t> shown;
    std::vector<Run::Report> reports;
    std::vector<std::string> messages;
    // One entry per message: whether the slideshow's timer was running when it appeared.
    std::vector<bool> timerAtMessage;
};

// The number of questions can be smaller than the number of the current one: two players with one
// animal see "1 / 0".
std::string quizCount(int k, int n) {
    return "QUIZ: Raubtier " + std::to_string(k) + " / " + std::to_string(n);
}

std::string slideCount(int k, int n) {
    return "DIASHOW: Raubtier " + std::to_string(k) + " / " + std::to_string(n);
}

} // namespace

// Lets a std::string be a column of test data, as the caption in failedPictures_data() is.
Q_DECLARE_METATYPE(std::string)

class TestRun : public QObject {
    Q_OBJECT

private slots:
    void beforeTheCatalogue();
    void wholeQuiz_data();
    void wholeQuiz();
    void nextQuizStartsWithPlayer1();
    void sharedShortNameIsRightForBoth();
    void scoreText_data();
    void scoreText();
    void seededDraws();
    void drawRange_data();
    void drawRange();
    void failedPictures_data();
    void failedPictures();
    void emptyLevel();
    void slideshow();
    void slidesOfEachLevel_data();
    void slidesOfEachLevel();
    void shortNamesDuringShow_data();
    void shortNamesDuringShow();
    void chosenAgainDuringShow();
    void pauseAndStop_data();
    void pauseAndStop();
    void newQuizDuringShow_data();
    void newQuizDuringShow();
    void quizEndsLeftoverShow();
    void newQuizInEveryPhase_data();
    void newQuizInEveryPhase();
    void settings();
    void settingsLeaveTheGameAlone();
    void pace_data();
    void pace();
};

// Before (or without) a catalogue the run holds what the window shows when it opens.
void TestRun::beforeTheCatalogue() {
    // Made without the Driver, whose constructor would load a catalogue at once.
    Run r(1);
    // The starting state is not announced as a change, so a window has to read it for itself.
    QCOMPARE(r.takeChanges(), 0u);
    QCOMPARE(r.phase(), Phase::Idle);
    QCOMPARE(r.startCaption(), texts::kStart);
    QVERIFY(r.startEnabled() && r.settingsEnabled() && r.playersAndLevelEnabled());
    QCOMPARE(r.pauseCaption(), texts::kPause);
    QVERIFY(!r.pauseShown() && !r.slideShown() && !r.timerOn());
    QCOMPARE(r.quizCaption(), std::string(texts::kQuizCaption));
    QCOMPARE(r.slideCaption(), std::string(texts::kSlideCaption));
    QVERIFY(r.slideName().empty() && r.score1().empty() && r.answerText().empty());
    QCOMPARE(r.feedback(), game::Feedback::None);
    QCOMPARE(r.iPlayers(), 1);
    QCOMPARE(r.cLevel(), '2');
    QVERIFY(r.shortNamesChecked() && r.shortNamesEnabled());
    QCOMPARE(r.playerOnTurn(), 1);
    QCOMPARE(r.pace(), 2);
    QCOMPARE(r.timerInterval(), 1500);
    QVERIFY(r.aAnimals().empty() && r.aLevelAnimals().empty() && r.aAnimalsDone().empty());

    r.catalogueLoaded(catalogue(4));
    // Five animals in all, but four on level 2, the level chosen at the start. The marks for
    // animals already asked follow the list of the level, not the catalogue.
    QCOMPARE(r.aAnimals().size(), std::size_t(5));
    QCOMPARE(r.aLevelAnimals().size(), std::size_t(4));
    QCOMPARE(r.aAnimalsDone(), TQuizAnimalsDone(4, false));
    QVERIFY(r.quizCaption().empty());
    QVERIFY(r.takeChanges() & game::kChangeAnswerList);
}

void TestRun::wholeQuiz_data() {
    QTest::addColumn<int>("players");
    QTest::addColumn<int>("animals");
    QTest::addColumn<QString>("answers"); // R right, W wrong, one per question
    QTest::addColumn<int>("questions");
    QTest::addColumn<QString>("score1");
    QTest::addColumn<QString>("score2");

    // Three of five are right, which is 60 %. One player is asked every animal of the level.
    QTest::newRow("1 player") << 1 << 5 << "RWRRW" << 5 << "60 %"
                              << "";
    QTest::newRow("1 player, 1 of 3") << 1 << 3 << "WRW" << 3 << "33 %"
                                      << "";
    QTest::newRow("1 player, 1 of 8") << 1 << 8 << "WWWWRWWW" << 8 << "12 %"
                                      << "";
    QTest::newRow("1 player, 3 of 8") << 1 << 8 << "RRRWWWWW" << 8 << "38 %"
                                      << "";
    QTest::newRow("1 player, 5 of 8") << 1 << 8 << "WRWRWRRR" << 8 << "62 %"
                                      << "";
    QTest::newRow("1 player, 23 of 40")
        << 1 << 40 << QString(23, QLatin1Char('R')) + QString(17, QLatin1Char('W')) << 40 << "57 %"
        << "";
    // Player 1 answers questions 1 and 3, player 2 questions 2 and 4.
    QTest::newRow("2 players, even") << 2 << 4 << "WWWR" << 4 << "0 %"
                                     << "50 %";
    // Five animals give each player two questions, four in all. "RRWR" is R and W for player 1,
    // which is 50 %, and R and R for player 2, which is 100 %.
    QTest::newRow("2 players, odd count asks one fewer") << 2 << 5 << "RRWR" << 4 << "50 %"
                                                         << "100 %";
    // The one animal is drawn all the same; player 2 is never asked.
    QTest::newRow("2 players, one animal") << 2 << 1 << "R" << 0 << "100 %"
                                           << "";
}

void TestRun::wholeQuiz() {
    QFETCH(int, players);
    QFETCH(int, animals);
    QFETCH(QString, answers);
    QFETCH(int, questions);
    QFETCH(QString, score1);
    QFETCH(QString, score2);
    Driver d(animals, players);
    Run& r = d.run;
    QCOMPARE(r.startCaption(), texts::kStart);

    std::set<std::int32_t> drawn;
    // Counted from 1, so that an odd number is a question for player 1 and an even one for player
    // 2.
    for (int q = 1; q <= answers.size(); ++q) {
        d.start(); // "Start" begins the quiz, "Frage" puts the next question
        QCOMPARE(r.phase(), Phase::Question);
        QCOMPARE(r.startCaption(), texts::kAnswer);
        QCOMPARE(r.iQuestions(), questions);
        QCOMPARE(r.quizCaption(), quizCount(q, questions));
        QVERIFY(!r.settingsEnabled());
        QCOMPARE(r.playerOnTurn(), players == 2 && q % 2 == 0 ? 2 : 1);
        // The halves are rounded so that player 1 is ahead by one during his own question: at q =
        // 3 he has been asked 2 and player 2 has been asked 1.
        QCOMPARE(r.iAsked1(), players == 2 ? (q + 1) / 2 : q);
        QCOMPARE(r.iAsked2(), players == 2 ? q / 2 : 0);
        QVERIFY(r.answerText().empty() && r.correctText().empty());
        // The answer list keeps its selection from question to question.
        QVERIFY(!(d.changes & (game::kChangeAnswerReset | game::kChangeAnswerList)));
        // With two players and five animals the entries 0 to 3 can come. The lower limit of 1 is
        // for the single animal that is drawn although the number of questions is 0.
        QVERIFY(r.iAnimal() >= 0 && r.iAnimal() < std::max(questions, 1));
        // insert() reports false in second when the animal is already in the set.
        QVERIFY2(drawn.insert(r.iAnimal()).second, "an animal came twice");
        QCOMPARE(d.shown.back(), std::size_t(r.iAnimal()));
        // Marked as soon as it is shown, before the answer, so it can't be drawn again in this
        // quiz.
        QVERIFY(r.aAnimalsDone()[std::size_t(r.iAnimal())]);

        const bool right = answers[q - 1] == 'R';
        // The name in the form the current level and the short-name mark call for, which is the
        // form the correction shows.
        const std::string name = r.AnimalName(r.iAnimal());
        d.start(right);
        QCOMPARE(r.answerText(), right ? texts::kRight : texts::kWrong);
        QCOMPARE(r.feedback(), right ? game::Feedback::Right : game::Feedback::Wrong);
        QCOMPARE(r.correctText(), right ? std::string() : "Richtig: " + name);
        // The turn passes after every answer.
        QCOMPARE(r.playerOnTurn(), players == 2 && q % 2 == 1 ? 2 : 1);
        // The last answer ends the quiz directly, without a further click, so the phase Answered
        // is seen only between two questions.
        if (q < answers.size()) {
            QCOMPARE(r.phase(), Phase::Answered);
            QCOMPARE(r.startCaption(), texts::kQuestion);
            QVERIFY(d.messages.empty());
        }
    }
    QCOMPARE(d.messages, std::vector<std::string>{kQuizEnd});
    QCOMPARE(r.phase(), Phase::QuizEnded);
    QCOMPARE(r.startCaption(), texts::kStart);
    QVERIFY(!r.startEnabled());
    QVERIFY(r.settingsEnabled());
    QCOMPARE(QString::fromStdString(r.score1()), score1);
    QCOMPARE(QString::fromStdString(r.score2()), score2);
    QCOMPARE(r.iAsked1() + r.iAsked2(), int(answers.size()));
    // The letters R in the row count the right answers of both players together.
    QCOMPARE(r.iCorrect1() + r.iCorrect2(), int(answers.count(QLatin1Char('R'))));
    // Nothing more until "Neuer Quiz"; then every animal is asked again.
    d.start();
    QCOMPARE(d.messages.size(), std::size_t(1));
    // The extra press has left the caption alone, just as it brought no second message.
    QCOMPARE(r.quizCaption(), quizCount(int(answers.size()), questions));
    d.newQuiz();
    drawn.clear();
    // Plays on until the second closing message. Forty animals need 80 clicks, so the limit of 200
    // is reached only if the quiz does not end.
    for (int clicks = 0; d.messages.size() == 1 && clicks < 200; ++clicks) {
        d.start();
        if (r.phase() == Phase::Question)
            drawn.insert(r.iAnimal());
    }
    // As many different animals as in the first quiz: "Neuer Quiz" has cleared all the marks.
    QCOMPARE(drawn.size(), std::size_t(answers.size()));
    QCOMPARE(d.messages.size(), std::size_t(2));
}

// The turn a quiz ended on does not carry over: "Start" hands it to player 1.
void TestRun::nextQuizStartsWithPlayer1() {
    // One animal on level 2 and one on level 3. A single answer ends the quiz, and after it the
    // turn lies with player 2.
    Driver d(1, 2);
    Run& r = d.run;
    d.level(3); // one animal, "Gaensegeier"
    // The first round leaves player 2 on turn. The second shows that the next quiz still begins
    // with player 1.
    for (int round = 1; round <= 2; ++round) {
        d.start();
        QCOMPARE(r.playerOnTurn(), 1);
        // One animal shared by two players gives 0 questions, yet the first one is asked: "1 / 0".
        QCOMPARE(r.quizCaption(), quizCount(1, 0));
        d.start(false);
        QCOMPARE(r.correctText(), std::string("Richtig: Gänsegeier"));
        QCOMPARE(r.score1(), std::string("0 %"));
        QVERIFY(r.score2().empty());
        QCOMPARE(r.playerOnTurn(), 2);
        QCOMPARE(d.messages.size(), std::size_t(round));
        d.newQuiz();
        // "Neuer Quiz" leaves the turn where it was. It goes back to player 1 only at the
        // d.start() of the next round.
        QCOMPARE(r.playerOnTurn(), 2);
    }
}

// Two tigers share the short name "Tiger": it is the right answer for both.
void TestRun::sharedShortNameIsRightForBoth() {
    Driver d({MakeAnimal("Sumatra Tiger", "Tiger", "1", ""),
              MakeAnimal("Koenigstiger", "Tiger", "1", ""), MakeAnimal("Luchs", "Luchs", "1", "")},
             1, 3);
    Run& r = d.run;
    // All three animals are on level 1 alone, so without this the list would be empty.
    d.level(1);
    std::set<std::string> asked;
    for (int q = 1; q <= 3; ++q) {
        d.start();
        asked.insert(r.aLevelAnimals()[std::size_t(r.iAnimal())].Name.str());
        // Entry 2 of the list is the lynx, the one animal for which "Tiger" is wrong.
        const bool lynx = r.iAnimal() == 2;
        d.answer("Tiger");
        QCOMPARE(r.answerText(), lynx ? texts::kWrong : texts::kRight);
        QCOMPARE(r.correctText(), lynx ? std::string("Richtig: Luchs") : std::string());
    }
    // All three came up, so the shared name was really tried on both tigers, in whatever order
    // they were drawn.
    QCOMPARE(asked, (std::set<std::string>{"Sumatra Tiger", "Koenigstiger", "Luchs"}));
    QCOMPARE(r.iCorrect1(), 2);
    // Two of three are 66.7 %, rounded to 67.
    QCOMPARE(r.score1(), std::string("67 %"));
}

void TestRun::scoreText_data() {
    QTest::addColumn<int>("correct");
    QTest::addColumn<int>("asked");
    QTest::addColumn<QString>("text");
    // Nothing asked gives an empty text, which also avoids a division by zero.
    QTest::newRow("none asked") << 0 << 0 << "";
    QTest::newRow("0 of 5") << 0 << 5 << "0 %";
    QTest::newRow("1 of 3") << 1 << 3 << "33 %";
    QTest::newRow("2 of 3") << 2 << 3 << "67 %";
    // 12.5 lies between 12 and 13, and a tie goes to the even number. Rounding halves up would
    // give 13.
    QTest::newRow("half goes to even, down") << 1 << 8 << "12 %";
    // 37.5 goes up to 38 by the same rule, because 38 is the even neighbour.
    QTest::newRow("half goes to even, up") << 3 << 8 << "38 %";
    QTest::newRow("5 of 8") << 5 << 8 << "62 %";
    QTest::newRow("7 of 8") << 7 << 8 << "88 %";
    // Exactly 0.5 %, and the even neighbour is 0: a right answer can still show as "0 %".
    QTest::newRow("1 of 200") << 1 << 200 << "0 %";
    // By hand this is 57.5, which would go to the even 58. In double arithmetic 0.575 times 100
    // comes out slightly below 57.5, so it is no tie and goes down to 57.
    QTest::newRow("product just below a half") << 23 << 40 << "57 %";
    QTest::newRow("all") << 7 << 7 << "100 %";
}

void TestRun::scoreText() {
    QFETCH(int, correct);
    QFETCH(int, asked);
    QFETCH(QString, text);
    // Called on the class: the text depends only on the two numbers and not on the state of a run.
    QCOMPARE(QString::fromStdString(Run::scoreText(correct, asked)), text);
}

// The draws of a seed are fixed: the same seed plays the same quiz on every platform.
void TestRun::seededDraws() {
    Driver d(12, 1, 2026);
    std::vector<std::int32_t> draws;
    // Two presses per question: the first draws the animal, which is noted, and the second answers
    // it.
    for (int q = 0; q < 12; ++q) {
        d.start();
        draws.push_back(d.run.iAnimal());
        d.start();
    }
    // Each number from 0 to 11 appears once. The order is pinned, so a change in how the run turns
    // random numbers into animals, or one number drawn more or less, breaks this line.
    QCOMPARE(draws, (std::vector<std::int32_t>{2, 9, 4, 11, 1, 8, 5, 0, 7, 10, 3, 6}));
}

void TestRun::drawRange_data() {
    QTest::addColumn<int>("players");
    QTest::addColumn<std::set<int>>("firsts");
    // All five animals of the level can come first.
    QTest::newRow("1 player") << 1 << std::set<int>{0, 1, 2, 3, 4};
    // Four questions of five animals: the last one is outside the draw.
    QTest::newRow("2 players") << 2 << std::set<int>{0, 1, 2, 3};
}

// Over many seeds the first question falls on every animal the draw covers, and on no other.
// Going through the seeds backwards draws the same animal per seed: it hangs on the seed alone,
// not on the quizzes before.
void TestRun::drawRange() {
    QFETCH(int, players);
    QFETCH(std::set<int>, firsts);
    // One run serves all the seeds on purpose: anything carried over from quiz to quiz would make
    // the two directions differ.
    Driver d(5, players);
    auto firstAnimal = [&](std::uint32_t seed) {
        // Ends the question left open by the call before and frees all the animals. The seed is
        // set just before the start, so the first draw begins a fresh sequence.
        d.newQuiz();
        d.run.seed(seed);
        d.start();
        return d.run.iAnimal();
    };
    std::map<std::uint32_t, int> forwards;
    std::map<std::uint32_t, int> backwards;
    for (std::uint32_t seed = 1; seed <= 40; ++seed)
        forwards[seed] = firstAnimal(seed);
    // The seed is unsigned, so the loop has to stop at 1. A condition of >= 0 would always hold,
    // because 0 minus 1 wraps round to the largest number.
    for (std::uint32_t seed = 40; seed >= 1; --seed)
        backwards[seed] = firstAnimal(seed);
    std::set<int> seen;
    for (const auto& [seed, animal] : forwards)
        seen.insert(animal);
    // An animal that never came is missing from the set, and one outside the draw is too many in
    // it. The comparison finds both.
    QCOMPARE(seen, firsts);
    QCOMPARE(backwards, forwards);
}

void TestRun::failedPictures_data() {
    QTest::addColumn<int>("players");
    QTest::addColumn<int>("answeredFirst"); // questions answered before the pictures fail
    QTest::addColumn<int>("reports");
    QTest::addColumn<std::string>("caption");
    QTest::addColumn<int>("asked1");
    QTest::addColumn<int>("asked2");
    QTest::addColumn<int>("turn");

    // All five pictures fail, and the caption stays at "1 / 5", since no question was ever put.
    QTest::newRow("1 player, from the first question")
        << 1 << 0 << 5 << quizCount(1, 5) << 0 << 0 << 1;
    // Two answers leave three animals. Each of them fails as question 3, so the caption stays at
    // "3 / 5".
    QTest::newRow("1 player, after two answers") << 1 << 2 << 3 << quizCount(3, 5) << 2 << 0 << 1;
    // The turn passes only on an answer: player 2 stays on turn and is charged nothing.
    QTest::newRow("2 players, after one answer") << 2 << 1 << 3 << quizCount(2, 4) << 1 << 0 << 2;
}

// A picture that fails is not a question: not counted, the turn stays, the animal is used, and
// the quiz ends when none is left.
void TestRun::failedPictures() {
    QFETCH(int, players);
    QFETCH(int, answeredFirst);
    QFETCH(int, reports);
    QFETCH(std::string, caption);
    QFETCH(int, asked1);
    QFETCH(int, asked2);
    QFETCH(int, turn);
    Driver d(5, players);
    Run& r = d.run;
    // Each pass puts a question and answers it right, which is why the score below is "100 %" once
    // any were answered.
    for (int q = 0; q < answeredFirst; ++q) {
        d.start();
        d.start(true);
    }
    // From here on every picture fails, including those of the animals already asked, which must
    // not come again.
    for (std::size_t i = 0; i < 5; ++i)
        d.failing.insert(i);

    int clicks = 0;
    while (d.messages.empty() && clicks < 20) {
        const std::string answer = r.answerText();
        // Asks for the next question. As its picture fails, the run goes back to Answered, and the
        // following click tries another animal.
        d.start();
        ++clicks;
        if (d.messages.empty()) {
            QCOMPARE(r.phase(), Phase::Answered);
            QCOMPARE(r.startCaption(), texts::kQuestion);
            QVERIFY(!r.settingsEnabled());
            // A failed animal is used up. If it were still open, the loop could draw it again and
            // the quiz might not end.
            QVERIFY(r.aAnimalsDone()[std::size_t(r.iAnimal())]);
            // The feedback of the last answer stays.
            QCOMPARE(r.answerText(), answer);
        }
    }
    // One click per failed picture and one more that finds no animal left and ends the quiz: 5
    // reports take 6 clicks.
    QCOMPARE(clicks, reports + 1);
    QCOMPARE(d.reports, std::vector<Run::Report>(std::size_t(reports), Run::Report::Question));
    QCOMPARE(d.messages, std::vector<std::string>{kQuizEnd});
    QCOMPARE(r.quizCaption(), caption);
    QCOMPARE(r.iAsked1(), asked1);
    QCOMPARE(r.iAsked2(), asked2);
    QCOMPARE(r.playerOnTurn(), turn);
    // The percentage counts answered questions alone. Failed ones in the divisor would lower it.
    QCOMPARE(r.score1(), answeredFirst > 0 ? std::string("100 %") : std::string());
    QCOMPARE(r.phase(), Phase::QuizEnded);
    // The draw covers the entries 0 to 3, so the fifth animal is never used.
    if (players == 2)
        QVERIFY(!r.aAnimalsDone()[4]);
}

void TestRun::emptyLevel() {
    Driver d(3);
    d.level(4);
    QVERIFY(d.run.aLevelAnimals().empty());
    d.start();
    QCOMPARE(d.messages.size(), std::size_t(1));
    // Only the beginning is compared, so the hint that follows may be reworded freely.
    QVERIFY(d.messages[0].starts_with("Keine Raubtiere: Level 4 enthält keine Raubtiere."));
    // The refused start leaves the run as it was: no question is open, nothing is counted, and the
    // level can still be changed.
    QCOMPARE(d.run.phase(), Phase::Idle);
    QVERIFY(d.run.startEnabled() && d.run.settingsEnabled());
    QCOMPARE(d.run.iAsked1(), 0);
    QVERIFY(d.shown.empty());

    // A slideshow of it ends at the first tick.
    d.slideshow();
    d.tick();
    // With 0 slides the first tick already finds the show at its end, so the usual closing message
    // comes.
    QCOMPARE(d.messages.back(), kShowDone);
    QVERIFY(d.shown.empty());

    // Another level starts as usual.
    d.newQuiz();
    d.level(2);
    d.start();
    QCOMPARE(d.run.phase(), Phase::Question);
    // The empty level has left nothing behind. Level 2 has its three animals, and the count begins
    // at 1.
    QCOMPARE(d.run.quizCaption(), quizCount(1, 3));
}

void TestRun::slideshow() {
    Driver d(3);
    Run& r = d.run;
    // The first slide works and the other two fail, enough to tell the first failure of a show
    // from a later one.
    d.failing = {1, 2};
    d.slideshow();
    QCOMPARE(r.phase(), Phase::Slideshow);
    QCOMPARE(r.startCaption(), texts::kStop);
    QVERIFY(r.startEnabled() && r.pauseShown() && r.slideShown() && r.timerOn());
    QVERIFY(r.settingsEnabled() && !r.playersAndLevelEnabled());
    // Choosing the slideshow shows no slide yet. The first one comes with the first tick, so until
    // then the texts and the picture box are empty.
    QVERIFY(r.slideCaption().empty() && r.slideName().empty());
    QVERIFY(!r.pictureWanted());

    d.tick();
    QCOMPARE(r.slideCaption(), slideCount(1, 3));
    QCOMPARE(r.slideName(), std::string("T1"));
    d.tick();
    d.tick();
    // Failed slides count like any other, so the caption still reaches "3 / 3".
    QCOMPARE(r.slideCaption(), slideCount(3, 3));
    // Only the first failing slide of a show is reported, and the timer goes on.
    QCOMPARE(d.reports, (std::vector<Run::Report>{Run::Report::Slide, Run::Report::None}));
    QVERIFY(r.timerOn());
    // Just the one picture that could be shown.
    QCOMPARE(d.shown, std::vector<std::size_t>{0});
    QVERIFY(d.messages.empty());

    // Three slides need four ticks. The last slide stays up for its full time, and the tick after
    // it ends the show.
    d.tick();
    QCOMPARE(d.messages, std::vector<std::string>{kShowDone});
    // The timer was already off when the message came up, so no tick can fall into the time it is
    // open.
    QCOMPARE(d.timerAtMessage, std::vector<bool>{false});
    QCOMPARE(r.phase(), Phase::SlideshowEnded);
    // The button keeps the word for stopping but is disabled until "Neuer Quiz".
    QCOMPARE(r.startCaption(), texts::kStop);
    QVERIFY(!r.startEnabled() && !r.pauseShown() && !r.slideShown() && !r.timerOn());
    QVERIFY(r.playersAndLevelEnabled());
    // The last slide's texts stay.
    QCOMPARE(r.slideCaption(), slideCount(3, 3));

    // A new show reports its first failing slide again.
    d.slideshow();
    // The first slide works again and the second fails. It is reported as a slide, not with None
    // as the last failure of the first show was.
    d.tick();
    d.tick();
    QCOMPARE(d.reports.back(), Run::Report::Slide);
}

void TestRun::slidesOfEachLevel_data() {
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("shortNames");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<std::vector<std::size_t>>("pictures"); // entries of the level list

    QTest::newRow("Level 2, short names")
        << 2 << true << QStringList{"Tiger", "Leopard", "Bär"} << std::vector<std::size_t>{0, 1, 2};
    QTest::newRow("Level 2, full names")
        << 2 << false << QStringList{"Sumatra Tiger", "Schneeleopard", "Braunbär"}
        << std::vector<std::size_t>{0, 1, 2};
    // The leopard is not on level 1, so the bear moves up to entry 1 of that list.
    QTest::newRow("Level 1") << 1 << true << QStringList{"Tiger", "Bär"}
                             << std::vector<std::size_t>{0, 1};
    // The short-name mark stays on, but level 3 has full names.
    QTest::newRow("Level 3") << 3 << true
                             << QStringList{"Sumatra Tiger", "Schneeleopard", "Braunbär",
                                            "Gänsegeier"}
                             << std::vector<std::size_t>{0, 1, 2, 3};
    QTest::newRow("Level 4 without animals")
        << 4 << true << QStringList{} << std::vector<std::size_t>{};
}

void TestRun::slidesOfEachLevel() {
    QFETCH(int, level);
    QFETCH(bool, shortNames);
    QFETCH(QStringList, names);
    QFETCH(std::vector<std::size_t>, pictures);
    Driver d(showCatalogue(), 1, 1);
    Run& r = d.run;
    d.level(level);
    // The short names are switched on in a new run, so one toggle switches them off.
    if (!shortNames)
        d.toggleShortNames();
    // A picture left from a question: the slideshow begins with an empty box.
    if (!r.aLevelAnimals().empty())
        d.start();
    d.slideshow();
    // The question's picture is gone, and the window is told so even though no slide has come yet.
    QVERIFY(!r.pictureWanted());
    QVERIFY(d.changes & game::kChangePicture);
    QCOMPARE(r.iQuestions(), int(names.size()));
    // The slides are counted in the same counter as the questions of player 1. The question begun
    // above had set it to 1, so it has to start again at 0.
    QCOMPARE(r.iAsked1(), 0);
    // Forgets the picture of the question, so that only those of the slides are compared.
    d.shown.clear();

    const int slides = int(names.size());
    for (int slide = 1; slide <= slides; ++slide) {
        d.tick();
        QCOMPARE(r.iAsked1(), slide);
        QCOMPARE(r.slideCaption(), slideCount(slide, slides));
        QCOMPARE(QString::fromStdString(r.slideName()), names[slide - 1]);
        QCOMPARE(r.phase(), Phase::Slideshow);
    }
    QCOMPARE(d.shown, pictures);
    QVERIFY(d.messages.empty());
    d.tick();
    QCOMPARE(d.messages, std::vector<std::string>{kShowDone});
}

void TestRun::shortNamesDuringShow_data() {
    QTest::addColumn<int>("level");
    QTest::addColumn<QStringList>("names"); // the mark flips after every slide
    QTest::newRow("Level 1") << 1 << QStringList{"Tiger", "Braunbär"};
    // Flipping after each slide gives short, full, short. On this level that is "Tiger", then
    // "Schneeleopard" in full, then "Bär" short again.
    QTest::newRow("Level 2") << 2 << QStringList{"Tiger", "Schneeleopard", "Bär"};
}

void TestRun::shortNamesDuringShow() {
    QFETCH(int, level);
    QFETCH(QStringList, names);
    Driver d(showCatalogue(), 1, 1);
    d.level(level);
    d.slideshow();
    for (const QString& name : names) {
        d.tick();
        QCOMPARE(QString::fromStdString(d.run.slideName()), name);
        d.toggleShortNames();
        QVERIFY(d.changes & game::kChangeAnswerList);
        // The slide on screen keeps its name; the next one follows the new choice.
        QVERIFY(!(d.changes & game::kChangeSlideText));
        QCOMPARE(QString::fromStdString(d.run.slideName()), name);
    }
    // All the slides have been shown, but the show ends only with one more tick.
    QCOMPARE(d.run.phase(), Phase::Slideshow);
}

// Chosen again while it runs, the slideshow starts over from its first slide; the timer stays on.
void TestRun::chosenAgainDuringShow() {
    Driver d(3);
    Run& r = d.run;
    d.slideshow();
    d.tick();
    d.tick();
    d.slideshow();
    QCOMPARE(r.phase(), Phase::Slideshow);
    QVERIFY(r.timerOn());
    // Two slides had been counted. The counter is back at 0, and the texts and the picture are
    // cleared as for a first show.
    QCOMPARE(r.iAsked1(), 0);
    QCOMPARE(r.iQuestions(), 3);
    QVERIFY(r.slideCaption().empty() && r.slideName().empty());
    QVERIFY(!r.pictureWanted());
    d.tick();
    QCOMPARE(r.slideCaption(), slideCount(1, 3));
    // The first slide comes again and not the third, which was next before the restart.
    QCOMPARE(d.shown.back(), std::size_t(0));
    QVERIFY(d.messages.empty());
}

void TestRun::pauseAndStop_data() {
    QTest::addColumn<bool>("pauseFirst");
    QTest::newRow("running") << false;
    QTest::newRow("paused") << true;
}

void TestRun::pauseAndStop() {
    QFETCH(bool, pauseFirst);
    Driver d(3);
    Run& r = d.run;
    d.slideshow();
    d.tick();
    // Pressed on the run directly. The state can be read at once, and the view hears of it at the
    // next settle().
    r.pausePressed();
    QVERIFY(r.paused() && !r.timerOn());
    QCOMPARE(r.pauseCaption(), texts::kResume);
    QCOMPARE(r.slideCaption(), slideCount(1, 3));
    r.pausePressed();
    QVERIFY(!r.paused() && r.timerOn());
    QCOMPARE(r.pauseCaption(), texts::kPause);
    // For the second row this is the third press, so the show is paused when it is stopped.
    if (pauseFirst)
        r.pausePressed();
    d.settle();

    // During a slideshow the start button stops it. The text that goes along has no meaning here.
    d.start();
    QCOMPARE(d.messages, std::vector<std::string>{kShowStopped});
    // Stopping switches the timer off before the message, just as the natural end does.
    QCOMPARE(d.timerAtMessage, std::vector<bool>{false});
    QCOMPARE(r.phase(), Phase::SlideshowEnded);
    QVERIFY(!r.startEnabled() && !r.pauseShown() && !r.slideShown());
    QVERIFY(r.playersAndLevelEnabled());
    // "Weiter" stays until "Neuer Quiz".
    QCOMPARE(r.pauseCaption(), pauseFirst ? texts::kResume : texts::kPause);
    d.start();
    // The second press meets a disabled button and brings no further message.
    QCOMPARE(d.messages.size(), std::size_t(1));
    d.newQuiz();
    QCOMPARE(r.pauseCaption(), texts::kPause);
    QVERIFY(r.startEnabled());
}

void TestRun::newQuizDuringShow_data() {
    QTest::addColumn<int>("level");         // 0: left as it is
    QTest::addColumn<QStringList>("names"); // slides 2 and on
    QTest::addColumn<std::vector<std::size_t>>("pictures");

    // Slide 1 has been shown before "Neuer Quiz", so the lists of names and pictures begin with
    // slide 2.
    QTest::newRow("slides go on") << 0 << QStringList{"Leopard", "Bär"}
                                  << std::vector<std::size_t>{1, 2};
    // Level 1 has two animals: slide 3 is past its list.
    QTest::newRow("shorter level list") << 1 << QStringList{"Bär"} << std::vector<std::size_t>{1};
    // Level 3 has four, but the show counted three.
    QTest::newRow("longer level list")
        << 3 << QStringList{"Schneeleopard", "Braunbär"} << std::vector<std::size_t>{1, 2};
}

// "Neuer Quiz" leaves the slides, their texts and the timer alone; the show goes on and ends as
// any does, but with "Start" disabled.
void TestRun::newQuizDuringShow() {
    QFETCH(int, level);
    QFETCH(QStringList, names);
    QFETCH(std::vector<std::size_t>, pictures);
    Driver d(showCatalogue(), 1, 1);
    Run& r = d.run;
    d.slideshow();
    d.tick();
    d.newQuiz();
    // With the players and the level open again, the level can change while slides are still
    // running, which is what two of the rows do.
    QVERIFY(r.timerOn() && r.slideShown() && r.playersAndLevelEnabled());
    QVERIFY(!r.pauseShown());
    QCOMPARE(r.startCaption(), texts::kStart);
    QCOMPARE(r.slideCaption(), slideCount(1, 3));
    QCOMPARE(r.slideName(), std::string("Tiger"));

    if (level != 0)
        d.level(level);
    // Leaves out slide 1, which was shown before the list may have changed.
    d.shown.clear();
    for (int i = 0; i < names.size(); ++i) {
        d.tick();
        // The first pass is slide 2, hence i + 2. The total stays 3 whatever level was chosen in
        // between.
        QCOMPARE(r.slideCaption(), slideCount(i + 2, 3));
        QCOMPARE(QString::fromStdString(r.slideName()), names[i]);
    }
    QCOMPARE(d.shown, pictures);
    QVERIFY(d.messages.empty());
    // One tick beyond the last name ends the show, whether the total is used up or the shorter
    // list is.
    d.tick();
    QCOMPARE(d.messages, std::vector<std::string>{kShowDone});
    QCOMPARE(r.startCaption(), texts::kStart);
    QVERIFY(!r.startEnabled() && !r.slideShown() && !r.timerOn());
}

// Slides under a quiz would replace its picture, name the animal and count in iAsked1: "Start"
// switches off a slideshow "Neuer Quiz" left running or paused.
void TestRun::quizEndsLeftoverShow() {
    for (bool paused : {false, true}) {
        Driver d(3);
        Run& r = d.run;
        d.slideshow();
        d.tick();
        if (paused)
            r.pausePressed();
        d.newQuiz();
        // Running or paused, the leftover show still has its slide on view.
        QCOMPARE(r.slideShown(), true);
        d.start();
        QVERIFY(!r.timerOn() && !r.slideShown());
        // Announced in the paused case as well, where the timer was already off.
        QVERIFY(d.changes & game::kChangeTimer);
        QCOMPARE(r.phase(), Phase::Question);
        // The slide was counted in the same counter. A 2 here would mean that the quiz had gone on
        // counting from it.
        QCOMPARE(r.iAsked1(), 1);
        QCOMPARE(r.quizCaption(), quizCount(1, 3));
    }
}

void TestRun::newQuizInEveryPhase_data() {
    QTest::addColumn<QString>("steps"); // s start, t tick, p pause, d slideshow, o stop
    QTest::addColumn<bool>("timer");
    QTest::addColumn<bool>("slideShown");
    QTest::newRow("idle") << "" << false << false;
    QTest::newRow("question shown") << "s" << false << false;
    QTest::newRow("answer shown") << "ss" << false << false;
    // Two players with three animals have two questions, so four presses end the quiz. The last
    // two meet a disabled button and do nothing.
    QTest::newRow("quiz ended") << "ssssss" << false << false;
    QTest::newRow("slideshow running") << "dt" << true << true;
    QTest::newRow("slideshow paused") << "dtp" << false << true;
    QTest::newRow("slideshow ended") << "dto" << false << false;
}

void TestRun::newQuizInEveryPhase() {
    QFETCH(QString, steps);
    QFETCH(bool, timer);
    QFETCH(bool, slideShown);
    Driver d(3, 2);
    Run& r = d.run;
    for (QChar step : steps) {
        switch (step.toLatin1()) {
        case 's':
        case 'o':
            // Stopping is a press of the same button, so both letters lead here. When a question
            // is open, the answer given is the wrong one.
            d.start(false);
            break;
        case 't':
            d.tick();
            break;
        case 'p':
            r.pausePressed();
            d.settle();
            break;
        case 'd':
            d.slideshow();
            break;
        }
    }
    // Taken before the event, to compare with the same six numbers after it.
    const std::array counters{r.iQuestions(), r.iAsked1(),   r.iAsked2(),
                              r.iCorrect1(),  r.iCorrect2(), r.iAnimal()};
    const game::Feedback feedback = r.feedback();
    const int turn = r.playerOnTurn();
    const std::string slideCaption = r.slideCaption();
    const std::string slideName = r.slideName();

    // Not through the Driver, which would present the changes. Here takeChanges() is to hand over
    // the bits of this one event.
    r.newQuiz();
    const std::uint32_t changes = r.takeChanges();
    QCOMPARE(r.phase(), Phase::Idle);
    QCOMPARE(r.startCaption(), texts::kStart);
    QVERIFY(r.startEnabled() && r.settingsEnabled() && r.playersAndLevelEnabled());
    QVERIFY(!r.pauseShown());
    QCOMPARE(r.pauseCaption(), texts::kPause);
    QCOMPARE(r.aAnimalsDone(), TQuizAnimalsDone(3, false));
    QVERIFY(r.quizCaption().empty() && r.score1().empty() && r.score2().empty());
    QVERIFY(r.answerText().empty() && r.correctText().empty());
    QVERIFY(!r.pictureWanted());
    QVERIFY(changes & game::kChangePicture);
    QVERIFY(changes & game::kChangeAnswerReset);
    QVERIFY(changes & game::kChangePhase);
    // Untouched: the timer, the slide fields, the turn, the counters, the feedback's colour and
    // the settings.
    QCOMPARE(r.timerOn(), timer);
    QCOMPARE(r.slideShown(), slideShown);
    QCOMPARE(r.slideCaption(), slideCaption);
    QCOMPARE(r.slideName(), slideName);
    QCOMPARE(r.playerOnTurn(), turn);
    QVERIFY(!(changes & (game::kChangeTimer | game::kChangeSlideShown | game::kChangeSlideText |
                         game::kChangeTurn | game::kChangeSettings | game::kChangeAnswerList)));
    // The outer parentheses keep the commas inside the braces from being read as further arguments
    // of the macro.
    QCOMPARE((std::array{r.iQuestions(), r.iAsked1(), r.iAsked2(), r.iCorrect1(), r.iCorrect2(),
                         r.iAnimal()}),
             counters);
    QCOMPARE(r.feedback(), feedback);
    QCOMPARE(r.iPlayers(), 2);
    QCOMPARE(r.cLevel(), '2');
}

void TestRun::settings() {
    Driver d(3);
    Run& r = d.run;
    QVERIFY(r.shortNamesInUse());
    d.playToEnd();
    // All three animals are marked as asked. The next lines use these marks to see whether the
    // list of the level was made anew.
    QCOMPARE(r.aAnimalsDone(), TQuizAnimalsDone(3, true));
    QVERIFY(r.settingsEnabled());

    // The level already chosen changes nothing.
    d.level(2);
    // The level was 2 already. Building the list again would have cleared the marks, which must
    // not happen by choosing the same entry once more.
    QCOMPARE(d.changes, 0u);
    QCOMPARE(r.aAnimalsDone(), TQuizAnimalsDone(3, true));

    d.level(3);
    QVERIFY(d.changes & game::kChangeAnswerList);
    QVERIFY(d.changes & game::kChangeSettings);
    QCOMPARE(r.cLevel(), '3');
    // Level 3 has only the last animal of the catalogue, and its new list starts with a single
    // cleared mark.
    QCOMPARE(r.aLevelAnimals().size(), std::size_t(1));
    QCOMPARE(r.aAnimalsDone(), TQuizAnimalsDone(1, false));
    // The mark stays set but has no effect on level 3, which uses full names. Back on level 1 it
    // works again without a new click.
    QVERIFY(r.shortNamesChecked() && !r.shortNamesEnabled() && !r.shortNamesInUse());
    QCOMPARE(r.AnimalName(0), std::string("Gänsegeier"));
    d.level(1);
    QVERIFY(r.shortNamesInUse());
    QCOMPARE(r.AnimalName(0), std::string("T1"));
    d.toggleShortNames();
    QVERIFY(!r.shortNamesInUse() && !r.shortNamesChecked());
    QVERIFY(d.changes & game::kChangeAnswerList);
    QCOMPARE(r.AnimalName(0), std::string("Tier 1"));

    r.playersChosen(2);
    d.settle();
    QCOMPARE(r.iPlayers(), 2);
    QVERIFY(d.changes & game::kChangeSettings);
    // The turn colours wait for the next "Start".
    QCOMPARE(r.playerOnTurn(), 1);
    QVERIFY(!(d.changes & game::kChangeTurn));
    r.playersChosen(1);
    QCOMPARE(r.iPlayers(), 1);
}

// After a quiz, every setting leaves its counters, scores, feedback and picture alone.
void TestRun::settingsLeaveTheGameAlone() {
    Driver d(3, 2);
    Run& r = d.run;
    // Two questions, the first answered right and the second wrong. That ends the quiz with both
    // players having a score.
    d.start();
    d.start(true);
    d.start();
    d.start(false);
    QCOMPARE(r.phase(), Phase::QuizEnded);
    const std::array counters{r.iQuestions(), r.iAsked1(),   r.iAsked2(),
                              r.iCorrect1(),  r.iCorrect2(), r.iAnimal()};
    const std::array texts{r.quizCaption(), r.score1(), r.score2(), r.answerText(),
                           r.correctText()};
    // An entry of the list the quiz was played with. It has to stay even when the level, and with
    // it the list, is changed below.
    const std::optional<std::size_t> picture = r.pictureWanted();

    // The Driver forgets the changes at every event, so they are gathered here over all the
    // settings.
    std::uint32_t changes = 0;
    auto settle = [&] {
        d.settle();
        changes |= d.changes;
    };
    r.playersChosen(1);
    settle();
    r.playersChosen(2);
    settle();
    // d.level() and d.toggleShortNames() settle for themselves. A second settle() would wipe their
    // bits before they could be gathered.
    d.level(1);
    changes |= d.changes;
    d.toggleShortNames();
    changes |= d.changes;
    r.paceChosen(1);
    settle();
    // The level without animals is the hardest case: its list is empty, yet the finished quiz must
    // stay on view.
    d.level(4);
    changes |= d.changes;

    QCOMPARE((std::array{r.iQuestions(), r.iAsked1(), r.iAsked2(), r.iCorrect1(), r.iCorrect2(),
                         r.iAnimal()}),
             counters);
    QCOMPARE((std::array{r.quizCaption(), r.score1(), r.score2(), r.answerText(), r.correctText()}),
             texts);
    QCOMPARE(r.pictureWanted(), picture);
    QVERIFY(!(changes & (game::kChangePicture | game::kChangeScores | game::kChangeFeedback |
                         game::kChangeQuizCaption | game::kChangeTurn | game::kChangePhase)));
}

void TestRun::pace_data() {
    QTest::addColumn<int>("pace");
    QTest::addColumn<int>("interval");
    QTest::newRow("1,0 sec") << 1 << 1000;
    QTest::newRow("1,5 sec") << 2 << 1500;
    QTest::newRow("2,0 sec") << 3 << 2000;
    QTest::newRow("3,0 sec") << 4 << 3000;
}

// A pace sets the interval, running or not; the timer hears of it only when the interval changes.
void TestRun::pace() {
    QFETCH(int, pace);
    QFETCH(int, interval);
    // Once without and once with a running slideshow. The pace must neither start the timer nor
    // stop it.
    for (bool running : {false, true}) {
        Driver d(3);
        Run& r = d.run;
        if (running)
            d.slideshow();
        r.paceChosen(pace);
        const std::uint32_t changes = r.takeChanges();
        QCOMPARE(r.pace(), pace);
        QCOMPARE(r.timerInterval(), interval);
        QCOMPARE(r.timerOn(), running);
        QVERIFY(changes & game::kChangeSettings);
        // A run starts with 1500 ms, so choosing pace 2 is no change for the timer, while the
        // other three are.
        QCOMPARE(bool(changes & game::kChangeTimer), interval != 1500);
        r.paceChosen(pace);
        // The same pace a second time leaves the interval as it is, so a running timer isn't
        // disturbed.
        QVERIFY(!(r.takeChanges() & game::kChangeTimer));
    }
}

// Runs the slots without an application object. Nothing here needs a window or an event loop,
// because the tests call every tick themselves.
QTEST_APPLESS_MAIN(TestRun)
#include "tst_run.moc"
