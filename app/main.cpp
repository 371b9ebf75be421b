#include "errorreport.h"
#include "tfmorvaskel.h"

#include <QIcon>

int main(int argc, char** argv) {
    MorvaskelApplication application(argc, argv);
    application.setWindowIcon(QIcon(QStringLiteral(":/morvaskel.png")));
    TfMorvaskel fMorvaskel;
    if (fMorvaskel.startupAborted())
        return 1;
    fMorvaskel.show();
    return application.exec();
}
