// The quiz: one button starts it, puts the questions, checks the answers and ends it; the
// same button stops a slideshow. The rules are the run's.
#include "tfmorvaskel.h"

void TfMorvaskel::btStartClick() {
    run_.startPressed(selectedAnswer());
    showRun();
}
