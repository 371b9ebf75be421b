// The slideshow: every picture of the level with its name, one per timer tick.
#include "tfmorvaskel.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

void TfMorvaskel::enableTimer() {
    // start() would restart a running timer's period.
    if (!tiMorvaskel->isActive())
        tiMorvaskel->start();
}

void TfMorvaskel::mFileSlideshowClick() {
    mFileNew->trigger();
    setMenuEnabled(mSettingsPlayers, false);
    setMenuEnabled(mSettingsLevel, false);
    iQuestions = static_cast<std::int32_t>(aLevelAnimals.size());
    iAsked1 = 0;
    slidePictureReported_ = false;
    stSlide->clear();
    edSlide->clear();
    stSlide->show();
    edSlide->show();
    btStart->setText(QStringLiteral("Stop"));
    btStart->setEnabled(true);
    btPause->setText(QStringLiteral("Pause"));
    btPause->show();
    enableTimer();
}

void TfMorvaskel::tiMorvaskelTimer() {
    ++iAsked1;
    // The level may have changed under a slideshow that "Neuer Quiz" left running.
    if (iAsked1 > iQuestions || iAsked1 > static_cast<std::int32_t>(aLevelAnimals.size())) {
        tiMorvaskel->stop();
        endSlideshow(QStringLiteral("Alle Raubtierbilder (dieser Gruppe) wurden angezeigt"));
        return;
    }
    const std::int32_t index = iAsked1 - 1;
    stSlide->setText(QStringLiteral("DIASHOW: Raubtier %1 / %2").arg(iAsked1).arg(iQuestions));
    edSlide->setText(QString::fromStdString(AnimalName(aLevelAnimals, index)));
    try {
        LoadAnimalPicture(aLevelAnimals[static_cast<std::size_t>(index)]);
    } catch (const PictureError&) {
        // The show goes on with the previous picture.
        if (slidePictureReported_)
            return;
        slidePictureReported_ = true;
        throw;
    }
}

void TfMorvaskel::btPauseClick() {
    if (btPause->text() == QStringLiteral("Pause")) {
        tiMorvaskel->stop();
        btPause->setText(QStringLiteral("Weiter"));
    } else {
        btPause->setText(QStringLiteral("Pause"));
        enableTimer();
    }
}

// The timer is off before this box opens, so no tick arrives while it is shown.
void TfMorvaskel::endSlideshow(const QString& text) {
    showMessage(QStringLiteral("Ende der Diashow"), text);
    setMenuEnabled(mSettingsPlayers, true);
    setMenuEnabled(mSettingsLevel, true);
    stSlide->hide();
    edSlide->hide();
    btStart->setEnabled(false);
    btPause->hide();
}
