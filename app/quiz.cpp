// The quiz: one button starts it, puts the questions, checks the answers and ends it.
#include "tfmorvaskel.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

const QString kStart = QStringLiteral("Start");
const QString kQuestion = QStringLiteral("Frage");
const QString kAnswer = QStringLiteral("Antwort");
const QString kStop = QStringLiteral("Stop");

void setTextColour(QLineEdit* edit, const QColor& colour) {
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Text, colour);
    edit->setPalette(palette);
}

} // namespace

QString TfMorvaskel::scoreText(std::int32_t correct, std::int32_t asked) {
    if (asked == 0)
        return {};
    // nearbyint rounds half to even in the default rounding mode: 12.5 gives 12.
    const double percent = std::nearbyint(double(correct) / double(asked) * 100.0);
    return QString::number(static_cast<long long>(percent)) + QStringLiteral(" %");
}

void TfMorvaskel::btStartClick() {
    const QString phase = btStart->text();
    if (phase == kStart) {
        if (!levelHasAnimals())
            return;
        beginQuiz();
        putQuestion();
    } else if (phase == kQuestion) {
        putQuestion();
    } else if (phase == kAnswer) {
        checkAnswer();
    } else if (phase == kStop) {
        tiMorvaskel->stop();
        endSlideshow(QStringLiteral("Die Diashow wurde vom Benutzer abgebrochen"));
    }
}

bool TfMorvaskel::levelHasAnimals() {
    if (!aLevelAnimals.empty())
        return true;
    showMessage(QStringLiteral("Keine Raubtiere"),
                QStringLiteral("Level %1 enthält keine Raubtiere. Im Menü \"Einstellungen\" "
                               "kann ein anderer Level gewählt werden.")
                    .arg(QLatin1Char(cLevel)));
    return false;
}

void TfMorvaskel::beginQuiz() {
    // A slideshow that "Neuer Quiz" left running would replace the question's picture, show its
    // name and count its slides in iAsked1.
    tiMorvaskel->stop();
    stSlide->hide();
    edSlide->hide();
    setMenuEnabled(mSettings, false);
    iQuestions = static_cast<std::int32_t>(aLevelAnimals.size());
    iAsked1 = 0;
    iAsked2 = 0;
    iCorrect1 = 0;
    iCorrect2 = 0;
    edScore1->clear();
    if (iPlayers == 2) {
        edScore2->clear();
        if (iQuestions % 2 != 0)
            --iQuestions;
    }
    setBackground(edName1, clAqua);
    setBackground(edName2, defaultBackground());
}

// The draw covers the first iQuestions animals, or the first one when two players share a
// single animal.
bool TfMorvaskel::unusedAnimalLeft() const {
    const auto range = std::min<std::size_t>(std::max(iQuestions, 1), aAnimalsDone.size());
    return std::find(aAnimalsDone.begin(), aAnimalsDone.begin() + range, false) !=
           aAnimalsDone.begin() + range;
}

std::int32_t TfMorvaskel::drawBelow(std::int32_t bound) {
    if (bound <= 0)
        return 0;
    return std::uniform_int_distribution<std::int32_t>(0, bound - 1)(random_);
}

void TfMorvaskel::putQuestion() {
    // Pictures that failed can use up the animals before the questions run out.
    if (!unusedAnimalLeft()) {
        endQuiz();
        return;
    }
    if (iPlayers == 1 || background(edName1) == clAqua)
        ++iAsked1;
    else
        ++iAsked2;
    stQuiz->setText(
        QStringLiteral("QUIZ: Raubtier %1 / %2").arg(iAsked1 + iAsked2).arg(iQuestions));
    do
        iAnimal = drawBelow(iQuestions);
    while (aAnimalsDone[iAnimal]);
    aAnimalsDone[iAnimal] = true;
    LoadAnimalPicture(aLevelAnimals[iAnimal]);
    edAnswer->clear();
    edAnswer2->clear();
    btStart->setText(kAnswer);
}

void TfMorvaskel::checkAnswer() {
    const std::string correct = AnimalName(aLevelAnimals, iAnimal);
    if (selectedAnswer() == correct) {
        if (background(edName1) == clAqua)
            ++iCorrect1;
        else
            ++iCorrect2;
        edAnswer->setText(QStringLiteral("Diese Antwort ist richtig!"));
        setTextColour(edAnswer, clLime);
    } else {
        edAnswer->setText(QStringLiteral("Diese Antwort ist falsch!"));
        setTextColour(edAnswer, clRed);
        edAnswer2->setText(QStringLiteral("Richtig: ") + QString::fromStdString(correct));
    }
    edScore1->setText(scoreText(iCorrect1, iAsked1));
    if (iPlayers == 2) {
        if (iAsked2 != 0)
            edScore2->setText(scoreText(iCorrect2, iAsked2));
        const bool player1WasOnTurn = background(edName1) == clAqua;
        setBackground(edName1, player1WasOnTurn ? defaultBackground() : clAqua);
        setBackground(edName2, player1WasOnTurn ? clAqua : defaultBackground());
    }
    if (iAsked1 + iAsked2 < iQuestions)
        btStart->setText(kQuestion);
    else
        endQuiz();
}

void TfMorvaskel::endQuiz() {
    showMessage(QStringLiteral("Ende dieses Quizes"),
                QStringLiteral("Im Menü \"Quiz\" kann ein neuer Quiz gestartet werden"));
    setMenuEnabled(mSettings, true);
    btStart->setText(kStart);
    btStart->setEnabled(false);
}
