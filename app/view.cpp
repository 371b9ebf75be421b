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
    const std::uint32_t changes = run_.takeChanges();
    showChanges(changes);
    if (changes & game::kChangePicture)
        showPicture();
    access_->settle();
    if (const auto& message = run_.message()) {
        const QString title = QString::fromStdString(message->title);
        const QString text = QString::fromStdString(message->text);
        showMessage(title, text);
        run_.messageClosed();
        showChanges(run_.takeChanges());
        access_->settle();
    }
}

void TfMorvaskel::showChanges(std::uint32_t changes) {
    access_->shown(changes);
    if (changes & game::kChangeSettings) {
        mSettingsPlayers1->setChecked(iPlayers == 1);
        mSettingsPlayers2->setChecked(iPlayers == 2);
        edName2->setEnabled(iPlayers == 2);
        edScore2->setEnabled(iPlayers == 2);
        const std::array levels{mSettingsLevel1, mSettingsLevel2, mSettingsLevel3, mSettingsLevel4};
        for (std::size_t i = 0; i < levels.size(); ++i)
            levels[i]->setChecked(cLevel == char('1' + i));
        mSettingsShortNames->setChecked(run_.shortNamesChecked());
        mSettingsShortNames->setEnabled(run_.shortNamesEnabled());
    }
    if (changes & game::kChangeAnswerList)
        FillAnimalList(aLevelAnimals);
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
    if (changes & game::kChangeTimer) {
        if (run_.timerOn())
            enableTimer();
        else
            tiMorvaskel->stop();
    }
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

void TfMorvaskel::showPicture() {
    const std::optional<std::size_t> wanted = run_.pictureWanted();
    if (!wanted) {
        imAnimal->clear();
        return;
    }
    try {
        LoadAnimalPicture(aLevelAnimals[*wanted]);
    } catch (const PictureError&) {
        const game::Run::Report report = run_.pictureFailed();
        showChanges(run_.takeChanges());
        if (report == game::Run::Report::Question)
            throw;
        if (report == game::Run::Report::Slide) {
            // A box opened inside the tick would hold the timer until it closes; the show goes on.
            QMetaObject::invokeMethod(
                this,
                [error = std::current_exception()] {
                    ErrorReport::run([error] { std::rethrow_exception(error); });
                },
                Qt::QueuedConnection);
        }
        return;
    }
    run_.pictureShown();
    showChanges(run_.takeChanges());
}
