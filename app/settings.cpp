// The settings menu and the help boxes. The run holds the players, the level and the short-name
// choice and the window shows them as check marks; the pace is the timer's own.
#include "morvaskelversion.h"
#include "tfmorvaskel.h"

#include "texts.h"

#include <QAction>
#include <QLineEdit>
#include <QTimer>

#include <array>

namespace {

constexpr std::array kPaceMilliseconds{1000, 1500, 2000, 3000};

void checkOnly(const std::array<QAction*, 4>& items, int chosen) {
    // The chosen one first, as a click on a group does.
    items[static_cast<std::size_t>(chosen - 1)]->setChecked(true);
    for (std::size_t i = 0; i < items.size(); ++i)
        if (int(i) != chosen - 1)
            items[i]->setChecked(false);
}

} // namespace

void TfMorvaskel::selectPace(int pace) {
    checkOnly({mSettingsSlideshow1, mSettingsSlideshow2, mSettingsSlideshow3, mSettingsSlideshow4},
              pace);
    // Setting an interval restarts a running timer even when the value is the same.
    const int interval = kPaceMilliseconds[static_cast<std::size_t>(pace - 1)];
    if (tiMorvaskel->interval() != interval)
        tiMorvaskel->setInterval(interval);
}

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
    selectPace(1);
}
void TfMorvaskel::mSettingsSlideshow2Click() {
    selectPace(2);
}
void TfMorvaskel::mSettingsSlideshow3Click() {
    selectPace(3);
}
void TfMorvaskel::mSettingsSlideshow4Click() {
    selectPace(4);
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
