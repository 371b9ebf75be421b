// The settings menu and the help boxes. The run holds the players, the level, the short-name
// choice and the pace, and the window shows them as check marks and the timer's interval.
#include "morvaskelversion.h"
#include "tfmorvaskel.h"

#include "texts.h"

void TfMorvaskel::mSettingsPlayers1Click() {
    run_.playersChosen(1);
    showRun();
}
void TfMorvaskel::mSettingsPlayers2Click() {
    run_.playersChosen(2);
    showRun();
}
void TfMorvaskel::mSettingsLevel1Click() {
    run_.levelChosen(1);
    showRun();
}
void TfMorvaskel::mSettingsLevel2Click() {
    run_.levelChosen(2);
    showRun();
}
void TfMorvaskel::mSettingsLevel3Click() {
    run_.levelChosen(3);
    showRun();
}
void TfMorvaskel::mSettingsLevel4Click() {
    run_.levelChosen(4);
    showRun();
}

void TfMorvaskel::mSettingsShortNamesClick() {
    run_.shortNamesToggled();
    showRun();
}

void TfMorvaskel::mSettingsSlideshow1Click() {
    run_.paceChosen(1);
    showRun();
}
void TfMorvaskel::mSettingsSlideshow2Click() {
    run_.paceChosen(2);
    showRun();
}
void TfMorvaskel::mSettingsSlideshow3Click() {
    run_.paceChosen(3);
    showRun();
}
void TfMorvaskel::mSettingsSlideshow4Click() {
    run_.paceChosen(4);
    showRun();
}

void TfMorvaskel::mHelpHelpClick() {
    showMessage(toQString(texts::kHelpTitle),
                toQString(texts::kHelp1) + toQString(texts::kHelp2) + toQString(texts::kHelp3));
}

void TfMorvaskel::mHelpAboutClick() {
    showMessage(toQString(texts::kAboutTitle),
                toQString(texts::kAbout) +
                    QStringLiteral("%1 (Qt %2)")
                        .arg(QStringLiteral(MORVASKEL_VERSION), QString::fromLatin1(qVersion())));
}
