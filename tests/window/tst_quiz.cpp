// The quiz: questions, answers, scores, turns, failing pictures and the end of a quiz.
#include "catalogue.h"
#include "errorreport.h"
#include "gamefolder.h"
#include "modalcloser.h"
#include "playeraccess.h"
#include "tfmorvaskel.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <numeric>
#include <set>
#include <vector>

// Plays whole quizzes on the real window by clicking its one button, choosing list entries and
// reading labels, scores and colours back. Before each test a temporary game folder gets a
// catalogue and one coloured picture per animal from the table in beasts(), and then the window is
// opened on it. The tests don't know which animal will be drawn: they read the colour at the
// picture's centre, turn it into an index into that table and take the expected answer from there.
// Message boxes are recorded by a closer, and a separate event filter looks at the window while a
// box is still coming up.
Q_DECLARE_METATYPE(game::Feedback)

namespace {

// One row of the fixture. The answer is written as the list shows it, which can differ from the
// catalogue: "Loewe" becomes "Löwe", and "Gaensegeier" is listed by its full name although it has
// the short name "Geier", because it is alone on its level.
struct Beast {
    TQuizAnimal animal;
    QColor colour;  // of its picture, so that the shown animal can be told apart
    QString answer; // its entry in the answer list on its levels
};

// Level 1: two tigers sharing a short name and a lynx. Level 2: five animals, the wolf last.
// Level 3: a single one, shown by its full name. Level 4: none.
const std::vector<Beast>& beasts() {
    // The order matters, since the row number is the animal's identity in the tests. The rows with
    // a "2" in their levels must stay the first five, so that an index below kLevel2Count means
    // "belongs to level 2". The colours must stay clearly apart, or shownBeast() would return the
    // first row that comes near enough.
    static const std::vector<Beast> list{
        {MakeAnimal("Loewe", "Loewe", "2", "u"), Qt::red, QStringLiteral("Löwe")},
        {MakeAnimal("Braunbaer", "Baer", "2", "u"), Qt::green, QStringLiteral("Bär")},
        {MakeAnimal("Sumatra Tiger", "Tiger", "12", ""), Qt::blue, QStringLiteral("Tiger")},
        {MakeAnimal("Gepard", kNoShortName, "2", ""), Qt::yellow, QStringLiteral("Gepard")},
        {MakeAnimal("Wolf", "Wolf", "2", ""), Qt::magenta, QStringLiteral("Wolf")},
        {MakeAnimal("Koenigstiger", "Tiger", "1", ""), Qt::cyan, QStringLiteral("Tiger")},
        {MakeAnimal("Luchs", "Luchs", "1", ""), Qt::white, QStringLiteral("Luchs")},
        {MakeAnimal("Gaensegeier", "Geier", "3", "u"), Qt::black, QStringLiteral("Gänsegeier")},
    };
    return list;
}

// Row of the wolf, the last animal of level 2. It is the one left over when two players share five
// animals.
constexpr int kWolf = 4;
constexpr int kLevel2Count = 5;

// Keeps the order of the rows, which makes the wolf the last level 2 animal in the catalogue too.
TQuizAnimals catalogueOf(const std::vector<Beast>& list) {
    TQuizAnimals animals;
    for (const Beast& beast : list)
        animals.push_back(beast.animal);
    return animals;
}

// Sees every message box the moment it appears, before a closer can take it away.
class BoxShown : public QObject {
public:
    // Installed on the application object, so it sees the events of every widget, including boxes
    // that the window creates later. The application must therefore exist before a BoxShown does.
    explicit BoxShown(std::function<void(const QMessageBox*)> onShow) : onShow_(std::move(onShow)) {
        qApp->installEventFilter(this);
    }
    // Taken off here, while onShow_ still exists; the base class would do so only after that
    // member is gone.
    ~BoxShown() override { qApp->removeEventFilter(this); }

protected:
    // Runs inside the delivery of the Show event, so the callback sees the window as it is while
    // the click that opened the box is still being handled.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show)
            if (auto* box = qobject_cast<QMessageBox*>(watched))
                onShow_(box);
        // False lets the event go on to the box; true would swallow it.
        return false;
    }

private:
    std::function<void(const QMessageBox*)> onShow_;
};

const QString kEndTitle = QStringLiteral("Ende dieses Quizes");
const QString kRight = QStringLiteral("Diese Antwort ist richtig!");
const QString kWrong = QStringLiteral("Diese Antwort ist falsch!");
const QString kNone = QStringLiteral("-Keine Antwort-");

// Number of recorded boxes with this object name; with an empty title, boxes of any title count.
std::size_t count(const std::vector<SeenBox>& seen, const QString& objectName,
                  const QString& title = {}) {
    return std::size_t(std::count_if(seen.begin(), seen.end(), [&](const SeenBox& box) {
        return box.objectName == objectName && (title.isEmpty() || box.title == title);
    }));
}

QColor textColour(const QLineEdit* edit) {
    return edit->palette().color(QPalette::Text);
}

} // namespace

// Qt Test calls init() and cleanup() around every test function, and around every data row of one,
// so no quiz state passes from one run to the next.
class TestQuiz : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void onePlayerWholeQuiz_data();
    void onePlayerWholeQuiz();
    void twoPlayersOddLevel();
    void missingPictureMidQuiz();
    void markupInNamesIsText();
    void feedbackColourOutlivesNewQuiz_data();
    void feedbackColourOutlivesNewQuiz();

private:
    void openWindow(std::uint32_t seed = 1);
    void addPictures(const std::vector<int>& which) const;
    int shownBeast() const;
    bool choose(const QString& text);
    QString wrongAnswer(const QString& right) const;

    std::unique_ptr<GameFolder> folder_;
    std::unique_ptr<TfMorvaskel> window_;
};

void TestQuiz::init() {
    // The catalogue and pictures are in place before the window is built, because the window reads
    // the catalogue as it starts.
    folder_ = std::make_unique<GameFolder>();
    folder_->writeCatalogue(catalogueOf(beasts()));
    std::vector<int> all(beasts().size());
    std::iota(all.begin(), all.end(), 0);
    addPictures(all);
    openWindow();
}

void TestQuiz::cleanup() {
    // The window goes first, while the folder it plays from still exists.
    window_.reset();
    folder_.reset();
}

void TestQuiz::openWindow(std::uint32_t seed) {
    // Without this reset the new window would be built while the old one was still alive, since
    // the assignment below destroys the old one last.
    window_.reset();
    window_ = std::make_unique<TfMorvaskel>();
    // Seeded before the first question, so that a run draws the same animals each time.
    window_->seedRandom(seed);
    window_->show();
}

void TestQuiz::addPictures(const std::vector<int>& which) const {
    for (int i : which)
        folder_->addPicture(beasts()[std::size_t(i)].animal, beasts()[std::size_t(i)].colour);
}

// The fixture animal whose picture is shown, told by its colour; -1 for none.
int TestQuiz::shownBeast() const {
    const QPixmap pixmap = window_->imAnimal->pixmap();
    if (pixmap.isNull())
        return -1;
    const QImage image = pixmap.toImage();
    // The centre is compared with some tolerance because the pictures are JPEG files, whose lossy
    // compression can shift a colour slightly.
    const QColor centre = image.pixelColor(image.width() / 2, image.height() / 2);
    for (std::size_t i = 0; i < beasts().size(); ++i)
        if (nearColour(centre, beasts()[i].colour))
            return int(i);
    return -1;
}

// Selects the entry with exactly this text. If there is none it returns false and leaves the
// selection alone, so callers must check the result or they would go on to test an old choice.
bool TestQuiz::choose(const QString& text) {
    const int index = window_->cobAnimals->findText(text, Qt::MatchExactly);
    if (index < 0)
        return false;
    window_->cobAnimals->setCurrentIndex(index);
    return true;
}

// A real name of the list that is not the right one.
QString TestQuiz::wrongAnswer(const QString& right) const {
    // Starts at 1 because entry 0 stands for no answer. The result is empty if the list holds no
    // other name, and choose() then has nothing to find.
    for (int i = 1; i < window_->cobAnimals->count(); ++i)
        if (window_->cobAnimals->itemText(i) != right)
            return window_->cobAnimals->itemText(i);
    return {};
}

void TestQuiz::onePlayerWholeQuiz_data() {
    QTest::addColumn<std::uint32_t>("seed");
    QTest::newRow("seed 4711") << std::uint32_t(4711);
}

// One player goes through all of level 2, the level a new window starts with, then through a
// second quiz. Each round makes two clicks, one for the question and one for the answer.
void TestQuiz::onePlayerWholeQuiz() {
    QFETCH(std::uint32_t, seed);
    openWindow(seed);
    TfMorvaskel& w = *window_;
    // What the window showed at the moment the end box appeared.
    struct AtEnd {
        QString caption;
        bool settings;
    };
    std::vector<AtEnd> atEnd;
    BoxShown shown([&](const QMessageBox* box) {
        if (box->windowTitle() == kEndTitle)
            atEnd.push_back({w.btStart->text(), TfMorvaskel::menuEnabled(w.mSettings)});
    });
    ModalCloser closer;

    // Right on odd questions; wrong on even ones, once with no answer and once with a wrong name.
    const QStringList scores{"100 %", "50 %", "67 %", "50 %", "60 %"};
    std::set<int> asked;
    for (int q = 1; q <= kLevel2Count; ++q) {
        // Remembered to show that a new question leaves the selection in the list where the player
        // had it.
        const int selected = w.cobAnimals->currentIndex();
        w.btStart->click();
        QCOMPARE(w.btStart->text(), QStringLiteral("Antwort"));
        QCOMPARE(w.stQuiz->text(), QStringLiteral("QUIZ: Raubtier %1 / 5").arg(q));
        // During a quiz only the settings menu itself is disabled; the players and level menus
        // keep their own enabled state.
        QVERIFY(!TfMorvaskel::menuEnabled(w.mSettings));
        QVERIFY(TfMorvaskel::menuEnabled(w.mSettingsPlayers));
        QVERIFY(TfMorvaskel::menuEnabled(w.mSettingsLevel));
        QCOMPARE(w.edAnswer->text(), QString());
        QCOMPARE(w.edAnswer2->text(), QString());
        QCOMPARE(w.cobAnimals->currentIndex(), selected);
        const int beast = shownBeast();
        QVERIFY2(beast >= 0 && beast < kLevel2Count, qPrintable(QString::number(beast)));
        QVERIFY2(asked.insert(beast).second, "an animal came twice");
        // iAnimal() counts within the level's list, not the catalogue, so names are compared
        // rather than indices. This ties the picture on show to the animal the game thinks it
        // asked.
        QCOMPARE(w.run().aLevelAnimals()[std::size_t(w.run().iAnimal())].Name.str(),
                 beasts()[std::size_t(beast)].animal.Name.str());

        const QString right = beasts()[std::size_t(beast)].answer;
        const bool correct = q % 2 == 1;
        QVERIFY(choose(correct ? right : q == 2 ? kNone : wrongAnswer(right)));
        w.btStart->click();
        if (correct) {
            QCOMPARE(w.edAnswer->text(), kRight);
            QCOMPARE(textColour(w.edAnswer), w.access().feedbackColour(game::Feedback::Right));
            QCOMPARE(w.edAnswer2->text(), QString());
        } else {
            QCOMPARE(w.edAnswer->text(), kWrong);
            QCOMPARE(textColour(w.edAnswer), w.access().feedbackColour(game::Feedback::Wrong));
            // The right name is given after a wrong name and after no answer alike.
            QCOMPARE(w.edAnswer2->text(), QStringLiteral("Richtig: ") + right);
        }
        // Right answers out of questions so far, rounded: after question 3 it is 2 of 3, so 67 %,
        // and after question 5 it is 3 of 5, so 60 %.
        QCOMPARE(w.edScore1->text(), scores[q - 1]);
        QCOMPARE(w.edScore2->text(), QString());
        QCOMPARE(w.background(w.edName1), TfMorvaskel::clAqua);
        // The fifth answer is left out because its click already brings up the end box and puts
        // the button back to "Start".
        if (q < kLevel2Count) {
            QCOMPARE(w.btStart->text(), QStringLiteral("Frage"));
            QVERIFY(w.btStart->isEnabled());
            QVERIFY(closer.seen.empty());
        }
    }

    QCOMPARE(closer.seen.size(), std::size_t(1));
    const SeenBox& end = closer.seen.front();
    QCOMPARE(end.objectName, QStringLiteral("message"));
    QCOMPARE(end.title, kEndTitle);
    QCOMPARE(end.text, QStringLiteral("Im Menü \"Quiz\" kann ein neuer Quiz gestartet werden"));
    QCOMPARE(end.icon, QMessageBox::Information);
    QCOMPARE(end.buttons, QStringList{"OK"});
    // The window changes only once the box is closed.
    QCOMPARE(atEnd.size(), std::size_t(1));
    QCOMPARE(atEnd.front().caption, QStringLiteral("Antwort"));
    QVERIFY(!atEnd.front().settings);

    QCOMPARE(w.btStart->text(), QStringLiteral("Start"));
    QVERIFY(!w.btStart->isEnabled());
    QVERIFY(TfMorvaskel::menuEnabled(w.mSettings));
    // Scores, picture and feedback stay until "Neuer Quiz".
    QCOMPARE(w.edScore1->text(), QStringLiteral("60 %"));
    QCOMPARE(w.edAnswer->text(), kRight);
    QVERIFY(shownBeast() >= 0);
    QCOMPARE(w.stQuiz->text(), QStringLiteral("QUIZ: Raubtier 5 / 5"));

    // A click on a disabled button does nothing, so there is no second box and the counter stays.
    w.btStart->click();
    QCOMPARE(closer.seen.size(), std::size_t(1));
    QCOMPARE(w.stQuiz->text(), QStringLiteral("QUIZ: Raubtier 5 / 5"));

    // A new quiz asks every animal again.
    w.mFileNew->trigger();
    QVERIFY(w.btStart->isEnabled());
    QCOMPARE(w.btStart->text(), QStringLiteral("Start"));
    asked.clear();
    for (int q = 1; q <= kLevel2Count; ++q) {
        w.btStart->click();
        QCOMPARE(w.stQuiz->text(), QStringLiteral("QUIZ: Raubtier %1 / 5").arg(q));
        const int beast = shownBeast();
        QVERIFY(beast >= 0 && beast < kLevel2Count);
        QVERIFY(asked.insert(beast).second);
        w.btStart->click();
        // Nothing is chosen in this round. Had the last right answer of the first quiz stayed
        // selected, it would fit one of the five animals and lift the score above 0 %, so this
        // also shows that a new quiz clears the selection.
        QCOMPARE(w.edScore1->text(), QStringLiteral("0 %"));
    }
    QCOMPARE(asked.size(), std::size_t(kLevel2Count));
    // One end box for each of the two quizzes.
    QCOMPARE(count(closer.seen, "message", kEndTitle), std::size_t(2));
}

// Five animals don't divide between two players, so the quiz has four questions, two for each, and
// the counter says "/ 4".
void TestQuiz::twoPlayersOddLevel() {
    TfMorvaskel& w = *window_;
    w.mSettingsPlayers2->trigger();
    ModalCloser closer;

    // The expected state after one answer. An empty score means that the player has not answered
    // yet.
    struct Turn {
        bool right;
        QString score1;
        QString score2;
    };
    // Player 1 answers questions 1 and 3, right then wrong, and goes from 1 of 1 to 1 of 2. Player
    // 2 answers 2 and 4, wrong then right, and goes from 0 of 1 to 1 of 2. An answer must leave
    // the other player's score alone.
    const Turn turns[] = {{true, "100 %", ""},
                          {false, "100 %", "0 %"},
                          {false, "50 %", "0 %"},
                          {true, "50 %", "50 %"}};
    std::set<int> asked;
    for (int q = 1; q <= 4; ++q) {
        const bool first = q % 2 == 1;
        const QColor onTurn = TfMorvaskel::clAqua;
        const QColor off = w.defaultBackground();
        w.btStart->click();
        QCOMPARE(w.stQuiz->text(), QStringLiteral("QUIZ: Raubtier %1 / 4").arg(q));
        QCOMPARE(w.background(w.edName1), first ? onTurn : off);
        QCOMPARE(w.background(w.edName2), first ? off : onTurn);
        const int beast = shownBeast();
        QVERIFY(beast >= 0 && beast < kLevel2Count);
        QVERIFY2(beast != kWolf, "the last animal of the level is outside the draw");
        QVERIFY(asked.insert(beast).second);

        const Turn& turn = turns[q - 1];
        const QString right = beasts()[std::size_t(beast)].answer;
        QVERIFY(choose(turn.right ? right : wrongAnswer(right)));
        w.btStart->click();
        QCOMPARE(w.edAnswer->text(), turn.right ? kRight : kWrong);
        QCOMPARE(w.edScore1->text(), turn.score1);
        QCOMPARE(w.edScore2->text(), turn.score2);
        // The turn passes after every answer.
        QCOMPARE(w.background(w.edName1), first ? off : onTurn);
        QCOMPARE(w.background(w.edName2), first ? onTurn : off);
        // The end box comes with the fourth answer and no earlier; the colours above have changed
        // sides even then.
        QCOMPARE(closer.seen.size(), std::size_t(q == 4 ? 1 : 0));
    }
    QCOMPARE(closer.seen.front().title, kEndTitle);
    QCOMPARE(w.btStart->text(), QStringLiteral("Start"));
    QVERIFY(!w.btStart->isEnabled());
    QVERIFY(TfMorvaskel::menuEnabled(w.mSettings));
}

// One question is answered normally, then the next picture fails to load, and the quiz has to
// carry on without losing count.
void TestQuiz::missingPictureMidQuiz() {
    TfMorvaskel& w = *window_;
    ModalCloser closer(QStringLiteral("Weiter"));

    w.btStart->click();
    const int first = shownBeast();
    QVERIFY(first >= 0 && first < kLevel2Count);
    QVERIFY(choose(beasts()[std::size_t(first)].answer));
    w.btStart->click();
    QCOMPARE(w.edAnswer->text(), kRight);

    std::vector<int> others;
    for (int i = 0; i < kLevel2Count; ++i)
        if (i != first)
            others.push_back(i);
    // All four remaining pictures go, so the next question fails whichever animal is drawn.
    for (int i : others)
        QVERIFY(QFile::remove(folder_->picturePath(beasts()[std::size_t(i)].animal)));

    w.btStart->click();
    QCOMPARE(closer.seen.size(), std::size_t(1));
    const SeenBox& report = closer.seen.front();
    QCOMPARE(report.objectName, QStringLiteral("errorReport"));
    QCOMPARE(report.title, QStringLiteral("Morvaskel"));
    const TQuizAnimal& failed = w.run().aLevelAnimals()[std::size_t(w.run().iAnimal())];
    // Only the file name is looked for, so the test does not depend on how the message writes the
    // path.
    const QString file = QFileInfo(folder_->picturePath(failed)).fileName();
    QVERIFY2(report.text.contains(file) && report.text.contains("Die Datei fehlt"),
             qPrintable(report.text));
    // Used up but not counted: the player never saw it. The rest of the window as it was.
    QVERIFY(w.run().aAnimalsDone()[std::size_t(w.run().iAnimal())]);
    // One question asked although the counter already reads 2: the counter names the question
    // being tried, and the failed try is not added to the player's total.
    QCOMPARE(w.run().iAsked1(), 1);
    QCOMPARE(w.stQuiz->text(), QStringLiteral("QUIZ: Raubtier 2 / 5"));
    QCOMPARE(w.btStart->text(), QStringLiteral("Frage"));
    QCOMPARE(w.edAnswer->text(), kRight);
    QCOMPARE(shownBeast(), first);
    int failedBeast = -1;
    for (int i : others)
        if (beasts()[std::size_t(i)].animal.Name.str() == failed.Name.str())
            failedBeast = i;
    QVERIFY(failedBeast >= 0);

    // With the pictures back the quiz goes on with the three animals left, from question 2.
    addPictures(others);
    // Both used animals are entered beforehand, so the check in the loop also fails if the one
    // with the missing picture comes back.
    std::set<int> asked{first, failedBeast};
    // Five animals less the answered and the failed one leave three, for questions 2, 3 and 4.
    // Number 2 is used again, and "5 / 5" is never reached.
    for (int q = 2; q < kLevel2Count; ++q) {
        w.btStart->click();
        QCOMPARE(w.btStart->text(), QStringLiteral("Antwort"));
        QCOMPARE(w.stQuiz->text(), QStringLiteral("QUIZ: Raubtier %1 / 5").arg(q));
        const int beast = shownBeast();
        QVERIFY(beast >= 0 && beast < kLevel2Count);
        QVERIFY2(asked.insert(beast).second, "an animal came twice");
        QVERIFY(choose(beasts()[std::size_t(beast)].answer));
        w.btStart->click();
        QCOMPARE(w.edAnswer->text(), kRight);
    }
    // Every picture shown was answered right; the quiz ends when no animal is left.
    QCOMPARE(w.run().iAsked1(), kLevel2Count - 1);
    QCOMPARE(w.edScore1->text(), QStringLiteral("100 %"));
    QCOMPARE(count(closer.seen, "errorReport"), std::size_t(1));
    QCOMPARE(count(closer.seen, "message", kEndTitle), std::size_t(1));
    QCOMPARE(w.btStart->text(), QStringLiteral("Start"));
    QVERIFY(!w.btStart->isEnabled());
}

// A name from the catalogue is shown as it is written, "<b>" and all.
void TestQuiz::markupInNamesIsText() {
    // Replaces the catalogue from init() with a single animal that has no picture. The window must
    // be opened again to read it.
    folder_->writeCatalogue({MakeAnimal("<b>Puma", "<b>Puma", "2", "")});
    openWindow();
    TfMorvaskel& w = *window_;
    std::vector<std::pair<QString, bool>> shown; // the box's name, and whether all is plain text
    BoxShown watch([&](const QMessageBox* box) {
        // Qt's own object name for the label with a message box's informative text. The label is
        // missing when a box has no such text, so null is accepted below.
        const auto* detail = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel"));
        // Plain text must be set explicitly, because a message box left on automatic format may
        // take a text with "<b>" in it for rich text.
        shown.emplace_back(box->objectName(),
                           box->textFormat() == Qt::PlainText &&
                               (!detail || detail->textFormat() == Qt::PlainText));
    });
    ModalCloser closer(QStringLiteral("Weiter"));

    // Its picture is missing; the next click finds no animal left and ends the quiz.
    w.btStart->click();
    w.btStart->click();
    QCOMPARE(closer.seen.size(), std::size_t(2));
    QVERIFY2(closer.seen.front().text.contains(QStringLiteral("\"./pics/<b>Puma.jpg\"")),
             qPrintable(closer.seen.front().text));
    QCOMPARE(shown, (std::vector<std::pair<QString, bool>>{{QStringLiteral("errorReport"), true},
                                                           {QStringLiteral("message"), true}}));
}

void TestQuiz::feedbackColourOutlivesNewQuiz_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<game::Feedback>("feedback");
    // The only animal of level 3, so this answer is right whatever the seed.
    QTest::newRow("right") << QStringLiteral("Gänsegeier") << game::Feedback::Right;
    QTest::newRow("wrong") << kNone << game::Feedback::Wrong;
}

// On level 3 a single answer ends the quiz, which makes it the shortest way to a new one with a
// feedback colour already set.
void TestQuiz::feedbackColourOutlivesNewQuiz() {
    QFETCH(QString, answer);
    QFETCH(game::Feedback, feedback);
    TfMorvaskel& w = *window_;
    const QColor colour = w.access().feedbackColour(feedback);
    w.mSettingsLevel3->trigger();
    ModalCloser closer;

    w.btStart->click();
    QCOMPARE(w.stQuiz->text(), QStringLiteral("QUIZ: Raubtier 1 / 1"));
    QVERIFY(choose(answer));
    w.btStart->click();
    QCOMPARE(textColour(w.edAnswer), colour);
    QCOMPARE(closer.seen.size(), std::size_t(1));

    w.mFileNew->trigger();
    // The text is emptied but the colour stays, so code that wants to know whether there is
    // feedback has to look at the text.
    QCOMPARE(w.edAnswer->text(), QString());
    QCOMPARE(textColour(w.edAnswer), colour);
    // A new question empties the text, not the colour.
    w.btStart->click();
    QCOMPARE(w.btStart->text(), QStringLiteral("Antwort"));
    QCOMPARE(textColour(w.edAnswer), colour);
}

int main(int argc, char** argv) {
    // A draw that never ends must fail the run instead of hanging it.
    if (!qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT"))
        qputenv("QTEST_FUNCTION_TIMEOUT", "60000");
    // Built before the test object and so destroyed after it, as widgets must not outlive the
    // application. The timeout above is in milliseconds, and a value already set in the
    // environment wins.
    MorvaskelApplication application(argc, argv);
    TestQuiz test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_quiz.moc"
