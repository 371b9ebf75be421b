// The settings menu and the help boxes. The check marks are the settings; each handler sets
// them itself, so exactly one item of a group stays checked.
#include "morvaskelversion.h"
#include "tfmorvaskel.h"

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

void TfMorvaskel::selectPlayers(int players) {
    (players == 1 ? mSettingsPlayers1 : mSettingsPlayers2)->setChecked(true);
    (players == 1 ? mSettingsPlayers2 : mSettingsPlayers1)->setChecked(false);
    edName2->setEnabled(players == 2);
    edScore2->setEnabled(players == 2);
    iPlayers = players;
}

void TfMorvaskel::selectLevel(int level) {
    const std::array items{mSettingsLevel1, mSettingsLevel2, mSettingsLevel3, mSettingsLevel4};
    if (items[static_cast<std::size_t>(level - 1)]->isChecked())
        return;
    checkOnly(items, level);
    mSettingsShortNames->setEnabled(level <= 2);
    cLevel = static_cast<char>('0' + level);
    SelectLevelAnimals(aAnimals, cLevel, aLevelAnimals, aAnimalsDone);
}

void TfMorvaskel::selectPace(int pace) {
    checkOnly({mSettingsSlideshow1, mSettingsSlideshow2, mSettingsSlideshow3, mSettingsSlideshow4},
              pace);
    // Setting an interval restarts a running timer even when the value is the same.
    const int interval = kPaceMilliseconds[static_cast<std::size_t>(pace - 1)];
    if (tiMorvaskel->interval() != interval)
        tiMorvaskel->setInterval(interval);
}

void TfMorvaskel::mSettingsPlayers1Click() {
    selectPlayers(1);
}
void TfMorvaskel::mSettingsPlayers2Click() {
    selectPlayers(2);
}
void TfMorvaskel::mSettingsLevel1Click() {
    selectLevel(1);
}
void TfMorvaskel::mSettingsLevel2Click() {
    selectLevel(2);
}
void TfMorvaskel::mSettingsLevel3Click() {
    selectLevel(3);
}
void TfMorvaskel::mSettingsLevel4Click() {
    selectLevel(4);
}

void TfMorvaskel::mSettingsShortNamesClick() {
    mSettingsShortNames->setChecked(!mSettingsShortNames->isChecked());
    FillAnimalList(aLevelAnimals);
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
    showMessage(QStringLiteral("\"Morvaskel\" Hilfe"),
                QStringLiteral("Anzahl der Spieler und Level wählen. Mit \"Start\" resp. "
                               "\"Frage\" wird das Raubtier angezeigt. ") +
                    QStringLiteral("Seinen Namen auswählen und \"Antwort\" drücken. "
                                   "Raubtier-Kurznamen gelten nur für Level 1 und 2. ") +
                    QStringLiteral("\"Neuer Quiz\" macht die Einstellungen wieder verfügbar."));
}

void TfMorvaskel::mHelpAboutClick() {
    showMessage(QStringLiteral("Über \"Morvaskel\""),
                QStringLiteral("Morvaskel für 1 oder 2 Spieler.\r\n\r\nVersion %1 (Qt %2)")
                    .arg(QStringLiteral(MORVASKEL_VERSION), QString::fromLatin1(qVersion())));
}
