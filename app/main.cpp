#include "errorreport.h"
#include "tfmorvaskel.h"

int main(int argc, char** argv) {
    MorvaskelApplication application(argc, argv);
    TfMorvaskel fMorvaskel;
    if (fMorvaskel.startupAborted())
        return 1;
    fMorvaskel.show();
    return application.exec();
}
