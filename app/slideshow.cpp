// The slideshow: every picture of the level with its name, one per timer tick.
#include "tfmorvaskel.h"

#include <QTimer>

void TfMorvaskel::enableTimer() {
    // start() would restart a running timer's period.
    if (!tiMorvaskel->isActive())
        tiMorvaskel->start();
}

void TfMorvaskel::mFileSlideshowClick() {
    run_.slideshowChosen();
    showRun();
}

void TfMorvaskel::tiMorvaskelTimer() {
    run_.tick();
    showRun();
}

void TfMorvaskel::btPauseClick() {
    run_.pausePressed();
    showRun();
}
