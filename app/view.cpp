// Shows the run: each part of the window is written when the event that ran changed it.
#include "tfmorvaskel.h"

#include "errorreport.h"
#include "playeraccess.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

#include <array>
#include <exception>
#include <utility>

namespace {

// A line edit lays out the text anew even when it is the same; an answer rewrites fields that
// mostly keep theirs (the second score, the feedback after a wrong one).
void setFieldText(QLineEdit* edit, const std::string& text) {
    const QString shown = QString::fromStdString(text);
    if (edit->text() != shown)
        edit->setText(shown);
}

} // namespace

void TfMorvaskel::showRun() {
    run_.present(*this);
    access_->settle();
}

void TfMorvaskel::showChanges(std::uint32_t changes) {
    // The first state is shown before the keys and the screen reader's part are set up.
    if (access_)
        access_->shown(changes);
    if (changes & game::kChangeSettings) {
        const bool two = run_.iPlayers() == 2;
        mSettingsPlayers1->setChecked(!two);
        mSettingsPlayers2->setChecked(two);
        edName2->setEnabled(two);
        edScore2->setEnabled(two);
        const std::array levels{mSettingsLevel1, mSettingsLevel2, mSettingsLevel3, mSettingsLevel4};
        for (std::size_t i = 0; i < levels.size(); ++i)
            levels[i]->setChecked(run_.cLevel() == char('1' + i));
        mSettingsShortNames->setChecked(run_.shortNamesChecked());
        mSettingsShortNames->setEnabled(run_.shortNamesEnabled());
        const std::array paces{mSettingsSlideshow1, mSettingsSlideshow2, mSettingsSlideshow3,
                               mSettingsSlideshow4};
        for (std::size_t i = 0; i < paces.size(); ++i)
            paces[i]->setChecked(run_.pace() == int(i + 1));
    }
    if (changes & game::kChangeAnswerList)
        FillAnimalList(run_.aLevelAnimals());
    if (changes & game::kChangeAnswerReset)
        cobAnimals->setCurrentIndex(0);
    if (changes & game::kChangeQuizCaption)
        stQuiz->setText(QString::fromStdString(run_.quizCaption()));
    if (changes & game::kChangeScores) {
        setFieldText(edScore1, run_.score1());
        setFieldText(edScore2, run_.score2());
    }
    if (changes & game::kChangeTurn) {
        const bool first = run_.playerOnTurn() == 1;
        setBackground(edName1, first ? clAqua : defaultBackground());
        setBackground(edName2, first ? defaultBackground() : clAqua);
    }
    if (changes & game::kChangeFeedback) {
        setFieldText(edAnswer, run_.answerText());
        setFieldText(edAnswer2, run_.correctText());
        // Only a text is coloured: a question empties the field, and the colour it keeps is
        // worked out again (which draws the field) at the next answer.
        if (access_ && !run_.answerText().empty())
            access_->colourFeedback();
    }
    if (changes & game::kChangeSlideText) {
        stSlide->setText(QString::fromStdString(run_.slideCaption()));
        setFieldText(edSlide, run_.slideName());
    }
    if (changes & game::kChangeSlideShown) {
        stSlide->setVisible(run_.slideShown());
        edSlide->setVisible(run_.slideShown());
    }
    if (changes & game::kChangeTimer)
        showTimer();
    if (changes & game::kChangePhase) {
        btStart->setText(toQString(run_.startCaption()));
        btStart->setEnabled(run_.startEnabled());
        btPause->setText(toQString(run_.pauseCaption()));
        btPause->setVisible(run_.pauseShown());
        setMenuEnabled(mSettings, run_.settingsEnabled());
        setMenuEnabled(mSettingsPlayers, run_.playersAndLevelEnabled());
        setMenuEnabled(mSettingsLevel, run_.playersAndLevelEnabled());
    }
}

void TfMorvaskel::showTimer() {
    // setInterval() restarts a running timer even when the value is the same, and start()
    // restarts its period.
    if (tiMorvaskel->interval() != run_.timerInterval())
        tiMorvaskel->setInterval(run_.timerInterval());
    if (!run_.timerOn())
        tiMorvaskel->stop();
    else if (!tiMorvaskel->isActive())
        tiMorvaskel->start();
}

bool TfMorvaskel::showPicture(std::optional<std::size_t> animal) {
    if (!animal) {
        imAnimal->clear();
        return true;
    }
    try {
        LoadAnimalPicture(run_.aLevelAnimals()[*animal]);
    } catch (const PictureError&) {
        pictureError_ = std::current_exception();
        return false;
    }
    return true;
}

void TfMorvaskel::reportFailedPicture(game::Run::Report report) {
    const std::exception_ptr error = std::exchange(pictureError_, nullptr);
    if (report == game::Run::Report::Question) {
        // As if the click's handler had failed: the report ends the click.
        ErrorReport::run([error] { std::rethrow_exception(error); });
    } else if (report == game::Run::Report::Slide) {
        // A box opened inside the tick would hold the timer until it closes; the show goes on.
        QMetaObject::invokeMethod(
            this, [error] { ErrorReport::run([error] { std::rethrow_exception(error); }); },
            Qt::QueuedConnection);
    }
}

void TfMorvaskel::showMessage(const game::Message& message) {
    // What led to the box is spoken, and the focus placed, before the box takes over.
    access_->settle();
    showMessage(QString::fromStdString(message.title), QString::fromStdString(message.text));
}
