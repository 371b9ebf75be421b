// The rules of a run, without a window: quizzes, scores, turns, failed pictures, the slideshow,
// pause and stop, and "Neuer Quiz" in every phase.
#include "run.h"
#include "texts.h"

#include <QtTest>

#include <set>
#include <string>
#include <vector>

using game::Phase;
using game::Run;

namespace {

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
    for (int i = 1; i <= level2; ++i) {
        const std::string number = std::to_string(i);
        animals.push_back(MakeAnimal(std::string("Tier ").append(number),
                                     std::string("T").append(number), "12", ""));
    }
    animals.push_back(MakeAnimal("Gaensegeier", "Geier", "3", "u"));
    return animals;
}

// Answers the run the way the window does: pictures are shown (or fail), messages are closed,
// and what happened is noted.
struct Driver {
    explicit Driver(int level2, int players = 1, std::uint32_t seed = 7) : run(seed) {
        run.aAnimals = catalogue(level2);
        run.catalogueLoaded();
        if (players == 2)
            run.playersChosen(2);
        settle();
    }

    void settle() {
        const std::uint32_t changes = run.takeChanges();
        if ((changes & game::kChangePicture) && run.pictureWanted()) {
            const std::size_t index = *run.pictureWanted();
            if (failing.count(index))
                reports.push_back(run.pictureFailed());
            else {
                shown.push_back(index);
                run.pictureShown();
            }
        }
        run.takeChanges();
        if (const auto& message = run.message()) {
            messages.push_back(message->title + ": " + message->text);
            timerAtMessage.push_back(run.timerOn());
            run.messageClosed();
            run.takeChanges();
        }
    }

    void start(bool right = true) {
        const bool answering = run.phase() == Phase::Question;
        run.startPressed(answering && right ? run.AnimalName(run.iAnimal)
                                            : std::string("-Keine Antwort-"));
        settle();
    }
    void tick() {
        run.tick();
        settle();
    }

    Run run;
    std::set<std::size_t> failing;
    std::vector<std::size_t> shown;
    std::vector<Run::Report> reports;
    std::vector<std::string> messages;
    std::vector<bool> timerAtMessage;
};

std::string quizCount(int k, int n) {
    return "QUIZ: Raubtier " + std::to_string(k) + " / " + std::to_string(n);
}

} // namespace

class TestRun : public QObject {
    Q_OBJECT

private slots:
    void wholeQuiz_data();
    void wholeQuiz();
    void scoreText_data();
    void scoreText();
    void seededDraws();
    void failedPictures_data();
    void failedPictures();
    void emptyLevel();
    void slideshow();
    void pauseAndStop_data();
    void pauseAndStop();
    void shortenedLevelList();
    void newQuizInEveryPhase_data();
    void newQuizInEveryPhase();
    void settings();
};

void TestRun::wholeQuiz_data() {
    QTest::addColumn<int>("players");
    QTest::addColumn<int>("animals");
    QTest::addColumn<QString>("answers"); // R right, W wrong, one per question
    QTest::addColumn<int>("questions");
    QTest::addColumn<QString>("score1");
    QTest::addColumn<QString>("score2");

    QTest::newRow("1 player") << 1 << 5 << "RWRRW" << 5 << "60 %"
                              << "";
    QTest::newRow("1 player, 1 of 8") << 1 << 8 << "WWWWRWWW" << 8 << "12 %"
                                      << "";
    // Player 1 answers questions 1 and 3, player 2 questions 2 and 4.
    QTest::newRow("2 players, even") << 2 << 4 << "WWWR" << 4 << "0 %"
                                     << "50 %";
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
    for (int q = 1; q <= answers.size(); ++q) {
        d.start(); // "Start" begins the quiz, "Frage" puts the next question
        QCOMPARE(r.phase(), Phase::Question);
        QCOMPARE(r.startCaption(), texts::kAnswer);
        QCOMPARE(r.iQuestions, questions);
        QCOMPARE(r.quizCaption(), quizCount(q, questions));
        QVERIFY(!r.settingsEnabled());
        QCOMPARE(r.playerOnTurn(), players == 2 && q % 2 == 0 ? 2 : 1);
        QVERIFY(r.answerText().empty() && r.correctText().empty());
        QVERIFY(r.iAnimal >= 0 && r.iAnimal < std::max(questions, 1));
        QVERIFY2(drawn.insert(r.iAnimal).second, "an animal came twice");
        QCOMPARE(d.shown.back(), std::size_t(r.iAnimal));

        const bool right = answers[q - 1] == 'R';
        const std::string name = r.AnimalName(r.iAnimal);
        d.start(right);
        QCOMPARE(r.answerText(), right ? texts::kRight : texts::kWrong);
        QCOMPARE(r.feedback(), right ? game::Feedback::Right : game::Feedback::Wrong);
        QCOMPARE(r.correctText(), right ? std::string() : "Richtig: " + name);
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
    QCOMPARE(r.iAsked1 + r.iAsked2, int(answers.size()));
    if (players == 2)
        QCOMPARE(r.iAsked1, (int(answers.size()) + 1) / 2);
}

void TestRun::scoreText_data() {
    QTest::addColumn<int>("correct");
    QTest::addColumn<int>("asked");
    QTest::addColumn<QString>("text");
    QTest::newRow("none asked") << 0 << 0 << "";
    QTest::newRow("1 of 3") << 1 << 3 << "33 %";
    QTest::newRow("2 of 3") << 2 << 3 << "67 %";
    QTest::newRow("half goes to even, down") << 1 << 8 << "12 %";
    QTest::newRow("half goes to even, up") << 3 << 8 << "38 %";
    QTest::newRow("5 of 8") << 5 << 8 << "62 %";
    QTest::newRow("product just below a half") << 23 << 40 << "57 %";
    QTest::newRow("all") << 7 << 7 << "100 %";
}

void TestRun::scoreText() {
    QFETCH(int, correct);
    QFETCH(int, asked);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(Run::scoreText(correct, asked)), text);
}

// The draws of a seed are fixed: the same seed plays the same quiz on every platform.
void TestRun::seededDraws() {
    Driver d(12, 1, 2026);
    std::vector<std::int32_t> draws;
    for (int q = 0; q < 12; ++q) {
        d.start();
        draws.push_back(d.run.iAnimal);
        d.start();
    }
    QCOMPARE(draws, (std::vector<std::int32_t>{2, 9, 4, 11, 1, 8, 5, 0, 7, 10, 3, 6}));
}

void TestRun::failedPictures_data() {
    QTest::addColumn<int>("players");
    QTest::addColumn<int>("answeredFirst"); // questions answered before the pictures fail
    QTest::addColumn<int>("reports");
    QTest::addColumn<std::string>("caption");
    QTest::addColumn<int>("asked1");
    QTest::addColumn<int>("asked2");
    QTest::addColumn<int>("turn");

    QTest::newRow("1 player, from the first question")
        << 1 << 0 << 5 << quizCount(1, 5) << 0 << 0 << 1;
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
    for (int q = 0; q < answeredFirst; ++q) {
        d.start();
        d.start(true);
    }
    for (std::size_t i = 0; i < 5; ++i)
        d.failing.insert(i);

    int clicks = 0;
    while (d.messages.empty() && clicks < 20) {
        d.start();
        ++clicks;
        if (d.messages.empty()) {
            QCOMPARE(r.phase(), Phase::Answered);
            QCOMPARE(r.startCaption(), texts::kQuestion);
            QVERIFY(!r.settingsEnabled());
        }
    }
    QCOMPARE(clicks, reports + 1);
    QCOMPARE(d.reports, std::vector<Run::Report>(std::size_t(reports), Run::Report::Question));
    QCOMPARE(d.messages, std::vector<std::string>{kQuizEnd});
    QCOMPARE(r.quizCaption(), caption);
    QCOMPARE(r.iAsked1, asked1);
    QCOMPARE(r.iAsked2, asked2);
    QCOMPARE(r.playerOnTurn(), turn);
    QCOMPARE(r.score1(), answeredFirst > 0 ? std::string("100 %") : std::string());
    QCOMPARE(r.phase(), Phase::QuizEnded);
}

void TestRun::emptyLevel() {
    Driver d(3);
    d.run.levelChosen(4);
    d.settle();
    QVERIFY(d.run.aLevelAnimals.empty());
    d.start();
    QCOMPARE(d.messages.size(), std::size_t(1));
    QVERIFY(d.messages[0].starts_with("Keine Raubtiere: Level 4 enthält keine Raubtiere."));
    QCOMPARE(d.run.phase(), Phase::Idle);
    QVERIFY(d.run.startEnabled() && d.run.settingsEnabled());
    QCOMPARE(d.run.iAsked1, 0);

    // A slideshow of it ends at the first tick.
    d.run.slideshowChosen();
    d.settle();
    d.tick();
    QCOMPARE(d.messages.back(), kShowDone);
    QVERIFY(d.shown.empty());
}

void TestRun::slideshow() {
    Driver d(3);
    Run& r = d.run;
    d.failing = {1, 2};
    r.slideshowChosen();
    d.settle();
    QCOMPARE(r.phase(), Phase::Slideshow);
    QCOMPARE(r.startCaption(), texts::kStop);
    QVERIFY(r.startEnabled() && r.pauseShown() && r.slideShown() && r.timerOn());
    QVERIFY(r.settingsEnabled() && !r.playersAndLevelEnabled());
    QVERIFY(r.slideCaption().empty() && r.slideName().empty());

    d.tick();
    QCOMPARE(r.slideCaption(), std::string("DIASHOW: Raubtier 1 / 3"));
    QCOMPARE(r.slideName(), std::string("T1"));
    // Short names switched off during the show change the next slides' names.
    r.shortNamesToggled();
    d.tick();
    QCOMPARE(r.slideName(), std::string("Tier 2"));
    d.tick();
    QCOMPARE(r.slideCaption(), std::string("DIASHOW: Raubtier 3 / 3"));
    // Only the first failing slide of a show is reported, and the timer goes on.
    QCOMPARE(d.reports, (std::vector<Run::Report>{Run::Report::Slide, Run::Report::None}));
    QVERIFY(r.timerOn());
    QCOMPARE(d.shown, std::vector<std::size_t>{0});
    QVERIFY(d.messages.empty());

    d.tick();
    QCOMPARE(d.messages, std::vector<std::string>{kShowDone});
    QCOMPARE(d.timerAtMessage, std::vector<bool>{false});
    QCOMPARE(r.phase(), Phase::SlideshowEnded);
    QCOMPARE(r.startCaption(), texts::kStop);
    QVERIFY(!r.startEnabled() && !r.pauseShown() && !r.slideShown() && !r.timerOn());
    QVERIFY(r.playersAndLevelEnabled());
    // The last slide's texts stay.
    QCOMPARE(r.slideCaption(), std::string("DIASHOW: Raubtier 3 / 3"));

    // A new show reports its first failing slide again.
    r.slideshowChosen();
    d.settle();
    d.tick();
    d.tick();
    QCOMPARE(d.reports.back(), Run::Report::Slide);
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
    r.slideshowChosen();
    d.settle();
    d.tick();
    r.pausePressed();
    QVERIFY(r.paused() && !r.timerOn());
    QCOMPARE(r.pauseCaption(), texts::kResume);
    r.pausePressed();
    QVERIFY(!r.paused() && r.timerOn());
    QCOMPARE(r.pauseCaption(), texts::kPause);
    if (pauseFirst)
        r.pausePressed();

    d.start();
    QCOMPARE(d.messages, std::vector<std::string>{kShowStopped});
    QCOMPARE(d.timerAtMessage, std::vector<bool>{false});
    QCOMPARE(r.phase(), Phase::SlideshowEnded);
    QVERIFY(!r.startEnabled() && !r.pauseShown() && !r.slideShown());
    // "Weiter" stays until "Neuer Quiz".
    QCOMPARE(r.pauseCaption(), pauseFirst ? texts::kResume : texts::kPause);
    d.start();
    QCOMPARE(d.messages.size(), std::size_t(1));
    r.newQuiz();
    QCOMPARE(r.pauseCaption(), texts::kPause);
    QVERIFY(r.startEnabled());
}

// "Neuer Quiz" leaves a slideshow ticking; a shorter level list ends it at the next tick.
void TestRun::shortenedLevelList() {
    Driver d(5);
    Run& r = d.run;
    r.slideshowChosen();
    d.settle();
    d.tick();
    d.tick();
    r.newQuiz();
    QVERIFY(r.timerOn() && r.slideShown() && r.playersAndLevelEnabled());
    r.levelChosen(3);
    d.settle();
    QCOMPARE(r.aLevelAnimals.size(), std::size_t(1));
    d.tick();
    QCOMPARE(d.messages, std::vector<std::string>{kShowDone});
    QCOMPARE(d.shown, (std::vector<std::size_t>{0, 1}));
    // The button read "Start" and is disabled as after a quiz.
    QCOMPARE(r.startCaption(), texts::kStart);
    QVERIFY(!r.startEnabled() && !r.slideShown() && !r.timerOn());

    // "Start" switches off a slideshow left running.
    r.newQuiz();
    r.slideshowChosen();
    d.settle();
    r.newQuiz();
    d.start();
    QVERIFY(!r.timerOn() && !r.slideShown());
    QCOMPARE(r.phase(), Phase::Question);
}

void TestRun::newQuizInEveryPhase_data() {
    QTest::addColumn<QString>("steps"); // s start, t tick, p pause, d slideshow, o stop
    QTest::addColumn<bool>("timer");
    QTest::addColumn<bool>("slideShown");
    QTest::newRow("idle") << "" << false << false;
    QTest::newRow("question shown") << "s" << false << false;
    QTest::newRow("answer shown") << "ss" << false << false;
    QTest::newRow("quiz ended") << "ssssss" << false << false;
    QTest::newRow("slideshow running") << "dt" << true << true;
    QTest::newRow("slideshow paused") << "dtp" << false << true;
    QTest::newRow("slideshow ended") << "dto" << false << false;
}

void TestRun::newQuizInEveryPhase() {
    QFETCH(QString, steps);
    QFETCH(bool, timer);
    QFETCH(bool, slideShown);
    Driver d(3);
    Run& r = d.run;
    for (QChar step : steps) {
        switch (step.toLatin1()) {
        case 's':
        case 'o':
            d.start();
            break;
        case 't':
            d.tick();
            break;
        case 'p':
            r.pausePressed();
            d.settle();
            break;
        case 'd':
            r.slideshowChosen();
            d.settle();
            break;
        }
    }
    const std::array counters{r.iQuestions, r.iAsked1,   r.iAsked2,
                              r.iCorrect1,  r.iCorrect2, r.iAnimal};
    const game::Feedback feedback = r.feedback();

    r.newQuiz();
    const std::uint32_t changes = r.takeChanges();
    QCOMPARE(r.phase(), Phase::Idle);
    QCOMPARE(r.startCaption(), texts::kStart);
    QVERIFY(r.startEnabled() && r.settingsEnabled() && r.playersAndLevelEnabled());
    QVERIFY(!r.pauseShown());
    QCOMPARE(r.pauseCaption(), texts::kPause);
    QCOMPARE(r.aAnimalsDone, TQuizAnimalsDone(3, false));
    QVERIFY(r.quizCaption().empty() && r.score1().empty() && r.score2().empty());
    QVERIFY(r.answerText().empty() && r.correctText().empty());
    QVERIFY(!r.pictureWanted());
    QVERIFY(changes & game::kChangePicture);
    QVERIFY(changes & game::kChangeAnswerReset);
    // Untouched: the timer, the slide fields, the counters and the feedback's colour.
    QCOMPARE(r.timerOn(), timer);
    QCOMPARE(r.slideShown(), slideShown);
    QVERIFY(!(changes & (game::kChangeTimer | game::kChangeSlideShown | game::kChangeSlideText |
                         game::kChangeTurn | game::kChangeSettings | game::kChangeAnswerList)));
    QCOMPARE((std::array{r.iQuestions, r.iAsked1, r.iAsked2, r.iCorrect1, r.iCorrect2, r.iAnimal}),
             counters);
    QCOMPARE(r.feedback(), feedback);
}

void TestRun::settings() {
    Driver d(3);
    Run& r = d.run;
    QVERIFY(r.shortNamesInUse());
    // The level already chosen changes nothing.
    r.aAnimalsDone[1] = true;
    r.levelChosen(2);
    QCOMPARE(r.takeChanges(), 0u);
    QVERIFY(r.aAnimalsDone[1]);

    r.levelChosen(3);
    QVERIFY(r.takeChanges() & game::kChangeAnswerList);
    QCOMPARE(r.cLevel, '3');
    QCOMPARE(r.aAnimalsDone, TQuizAnimalsDone(1, false));
    QVERIFY(r.shortNamesChecked() && !r.shortNamesEnabled() && !r.shortNamesInUse());
    QCOMPARE(r.AnimalName(0), std::string("Gänsegeier"));
    r.levelChosen(1);
    QVERIFY(r.shortNamesInUse());
    r.shortNamesToggled();
    QVERIFY(!r.shortNamesInUse());
    QVERIFY(r.takeChanges() & game::kChangeAnswerList);

    r.playersChosen(2);
    QCOMPARE(r.iPlayers, 2);
    QVERIFY(r.takeChanges() & game::kChangeSettings);
    // The turn colours wait for the next "Start".
    QCOMPARE(r.playerOnTurn(), 1);
}

QTEST_APPLESS_MAIN(TestRun)
#include "tst_run.moc"
