// The slideshow: every picture of the level with its name, one per timer tick.
#include "tfmorvaskel.h"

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
