// The captions, messages and accessible names of the window and its rules, in one place. UTF-8.
// (The catalogue's "-Keine Antwort-" and the reasons a picture fails stay with their code.)
#pragma once

#include <string_view>

namespace texts {

inline constexpr std::string_view kTitle = "Morvaskel";

// The error report.
inline constexpr std::string_view kErrorGoOn = "Weiter";
inline constexpr std::string_view kErrorQuit = "Programm beenden";
inline constexpr std::string_view kUnknownError = "Unbekannter Fehler";
// Around the catalogue's path (a Qt placeholder).
inline constexpr std::string_view kCatalogueUnreadable =
    "Der Raubtier-Katalog \"%1\" kann nicht gelesen werden.";

// btStart: what its next click does.
inline constexpr std::string_view kStart = "Start";
inline constexpr std::string_view kQuestion = "Frage";
inline constexpr std::string_view kAnswer = "Antwort";
inline constexpr std::string_view kStop = "Stop";
// btPause.
inline constexpr std::string_view kPause = "Pause";
inline constexpr std::string_view kResume = "Weiter";

// Designed captions, before the game writes its own.
inline constexpr std::string_view kQuizCaption = "QUIZ";
inline constexpr std::string_view kSlideCaption = "DIA";
inline constexpr std::string_view kPlayer1 = "Spieler 1";
inline constexpr std::string_view kPlayer2 = "Spieler 2";

// Followed by "<number> / <total>".
inline constexpr std::string_view kQuizCount = "QUIZ: Raubtier ";
inline constexpr std::string_view kSlideCount = "DIASHOW: Raubtier ";
inline constexpr std::string_view kPercent = " %";

inline constexpr std::string_view kRight = "Diese Antwort ist richtig!";
inline constexpr std::string_view kWrong = "Diese Antwort ist falsch!";
inline constexpr std::string_view kCorrectIs = "Richtig: ";

inline constexpr std::string_view kQuizEndTitle = "Ende dieses Quizes";
inline constexpr std::string_view kQuizEnd =
    "Im Menü \"Quiz\" kann ein neuer Quiz gestartet werden";
inline constexpr std::string_view kSlideshowEndTitle = "Ende der Diashow";
inline constexpr std::string_view kSlideshowDone =
    "Alle Raubtierbilder (dieser Gruppe) wurden angezeigt";
inline constexpr std::string_view kSlideshowStopped = "Die Diashow wurde vom Benutzer abgebrochen";
inline constexpr std::string_view kNoAnimalsTitle = "Keine Raubtiere";
// Around the level's digit.
inline constexpr std::string_view kNoAnimalsBefore = "Level ";
inline constexpr std::string_view kNoAnimalsAfter =
    " enthält keine Raubtiere. Im Menü \"Einstellungen\" kann ein anderer Level gewählt werden.";

inline constexpr std::string_view kHelpTitle = "\"Morvaskel\" Hilfe";
inline constexpr std::string_view kHelp1 =
    "Anzahl der Spieler und Level wählen. Mit \"Start\" resp. \"Frage\" wird das Raubtier "
    "angezeigt. ";
inline constexpr std::string_view kHelp2 =
    "Seinen Namen auswählen und \"Antwort\" drücken. Raubtier-Kurznamen gelten nur für Level 1 "
    "und 2. ";
inline constexpr std::string_view kHelp3 =
    "\"Neuer Quiz\" macht die Einstellungen wieder verfügbar.";
inline constexpr std::string_view kAboutTitle = "Über \"Morvaskel\"";
// Followed by the version line.
inline constexpr std::string_view kAbout = "Morvaskel für 1 oder 2 Spieler.\r\n\r\nVersion ";

// The menu.
inline constexpr std::string_view kMenuFile = "Datei";
inline constexpr std::string_view kMenuNew = "Neuer Quiz";
inline constexpr std::string_view kMenuSlideshow = "Raubtier-Diashow";
inline constexpr std::string_view kMenuExit = "Verlassen";
inline constexpr std::string_view kMenuSettings = "Einstellungen";
inline constexpr std::string_view kMenuPlayers = "Spieler";
inline constexpr std::string_view kMenuPlayers1 = "1 Spieler";
inline constexpr std::string_view kMenuPlayers2 = "2 Spieler";
inline constexpr std::string_view kMenuLevel = "Schwierigkeit";
inline constexpr std::string_view kMenuLevels[] = {"Level 1", "Level 2", "Level 3", "Level 4"};
inline constexpr std::string_view kMenuShortNames = "Raubtier-Kurznamen";
inline constexpr std::string_view kMenuPace = "Diashow";
inline constexpr std::string_view kMenuPaces[] = {"1,0 sec", "1,5 sec", "2,0 sec", "3,0 sec"};
inline constexpr std::string_view kMenuHelp = "Hilfe";
inline constexpr std::string_view kMenuHelpHelp = "Hilfe";
inline constexpr std::string_view kMenuAbout = "Über";

// What a screen reader says of the controls.
inline constexpr std::string_view kNamePicture = "Raubtierbild";
inline constexpr std::string_view kNameName1 = "Name Spieler 1";
inline constexpr std::string_view kNameScore1 = "Bewertung Spieler 1";
inline constexpr std::string_view kNameName2 = "Name Spieler 2";
inline constexpr std::string_view kNameScore2 = "Bewertung Spieler 2";
inline constexpr std::string_view kNameAnswer = "Ergebnis";
inline constexpr std::string_view kNameCorrect = "Richtige Antwort";
inline constexpr std::string_view kNameSlide = "Name in der Diashow";
inline constexpr std::string_view kDescribeAnswerList = "Antwortliste";
// btPause's tooltip: the keys that press it while it is shown.
inline constexpr std::string_view kPauseKeys = "Pause oder weiter: Taste P oder Pause";

} // namespace texts
