// The game's one window: a view of the run's rules. Each handler passes its event to the run
// and then shows what changed.
#pragma once

#include "errorreport.h"
#include "quizanimal.h"
#include "run.h"

#include <QColor>
#include <QMainWindow>
#include <QPalette>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTimer;
class PlayerAccess;

// A picture that could not be shown; the message names the file and the reason.
class PictureError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TfMorvaskel : public QMainWindow {
    Q_OBJECT

public:
    static inline const QColor clAqua{0, 255, 255};
    static inline const QColor clLime{0, 255, 0};
    static inline const QColor clRed{255, 0, 0};

    explicit TfMorvaskel(QWidget* parent = nullptr);

    // True when the catalogue failed at start-up and the player chose to end the program.
    bool startupAborted() const { return startupAborted_; }

    // Controls, named as in the window's design.
    QLabel* imAnimal;
    QLabel* stQuiz;
    QLineEdit* edName1;
    QLineEdit* edScore1;
    QLineEdit* edName2;
    QLineEdit* edScore2;
    QComboBox* cobAnimals;
    QLineEdit* edAnswer;
    QLineEdit* edAnswer2;
    QLabel* stSlide;
    QLineEdit* edSlide;
    QPushButton* btPause;
    QPushButton* btStart;
    QTimer* tiMorvaskel;

    // Menu. Items with a submenu are QMenus; enabling them goes through their menuAction().
    QMenu* mFile;
    QAction* mFileNew;
    QAction* mFileSlideshow;
    QAction* mFileExit;
    QMenu* mSettings;
    QMenu* mSettingsPlayers;
    QAction* mSettingsPlayers1;
    QAction* mSettingsPlayers2;
    QMenu* mSettingsLevel;
    QAction* mSettingsLevel1;
    QAction* mSettingsLevel2;
    QAction* mSettingsLevel3;
    QAction* mSettingsLevel4;
    QAction* mSettingsShortNames;
    QAction* MenuItem1;
    QMenu* mSettingsSlideshow;
    QAction* mSettingsSlideshow1;
    QAction* mSettingsSlideshow2;
    QAction* mSettingsSlideshow3;
    QAction* mSettingsSlideshow4;
    QMenu* mHelp;
    QAction* mHelpHelp;
    QAction* mHelpAbout;

private:
    // Seeded here too, so that a window whose catalogue failed still draws at random.
    game::Run run_{millisecondTicks()};

public:
    // The rules and state of the run; the fields below are its own, under the window's names.
    game::Run& run() { return run_; }
    std::int32_t& iPlayers = run_.iPlayers;
    std::int32_t& iQuestions = run_.iQuestions;
    std::int32_t& iAsked1 = run_.iAsked1;
    std::int32_t& iAsked2 = run_.iAsked2;
    std::int32_t& iCorrect1 = run_.iCorrect1;
    std::int32_t& iCorrect2 = run_.iCorrect2;
    std::int32_t& iAnimal = run_.iAnimal;
    char& cLevel = run_.cLevel;
    TQuizAnimals& aAnimals = run_.aAnimals;
    TQuizAnimals& aLevelAnimals = run_.aLevelAnimals;
    TQuizAnimalsDone& aAnimalsDone = run_.aAnimalsDone;

    // Catalogue routines bound to this window: they follow the run's short-name choice and fill
    // cobAnimals and imAnimal.
    void FillAnimalList(const TQuizAnimals& levelAnimals);
    std::string AnimalName(const TQuizAnimals& animals, std::int32_t index) const;
    void LoadAnimalPicture(const TQuizAnimal& animal);

    // Short names are shown only on levels 1 and 2 while "Raubtier-Kurznamen" is checked.
    bool shortNamesInUse() const;
    // The UTF-8 bytes of the selected answer, as stored with the entry.
    std::string selectedAnswer() const;

    void seedRandom(std::uint32_t seed) { run_.seed(seed); }

    // The keyboard, the screen reader's announcements and the feedback's readable colour.
    PlayerAccess& access() const { return *access_; }

    void setBackground(QLineEdit* edit, const QColor& colour);
    QColor background(const QLineEdit* edit) const;
    QColor defaultBackground() const {
        return defaultPalette_.color(QPalette::Active, QPalette::Base);
    }

    // Every information box of the game goes through here; the text is shown as plain text.
    void showMessage(const QString& title, const QString& text);

    // Enables a menu item that has a submenu.
    static void setMenuEnabled(QMenu* menu, bool enabled);
    static bool menuEnabled(const QMenu* menu);

    // "12 %": the share of correct answers, rounded half to even. Empty before any question.
    static QString scoreText(std::int32_t correct, std::int32_t asked) {
        return QString::fromStdString(game::Run::scoreText(correct, asked));
    }

    // Event handlers.
    void FormCreate();
    void mFileNewClick();
    void mFileSlideshowClick();
    void mFileExitClick();
    void btStartClick();
    void btPauseClick();
    void tiMorvaskelTimer();
    void mSettingsPlayers1Click();
    void mSettingsPlayers2Click();
    void mSettingsLevel1Click();
    void mSettingsLevel2Click();
    void mSettingsLevel3Click();
    void mSettingsLevel4Click();
    void mSettingsShortNamesClick();
    void mSettingsSlideshow1Click();
    void mSettingsSlideshow2Click();
    void mSettingsSlideshow3Click();
    void mSettingsSlideshow4Click();
    void mHelpHelpClick();
    void mHelpAboutClick();

private:
    void createControls();
    void createMenu();
    QAction* addCheckItem(QMenu* menu, const char* name, const QString& caption, bool checked);
    template <typename Sender, typename Signal, typename Handler>
    void connectHandler(Sender* sender, Signal signal, Handler handler);

    // Shows what the last event changed: controls first, then the picture it asks for, then a
    // message box; what follows the box is shown after it closes.
    void showRun();
    void showChanges(std::uint32_t changes);
    void showPicture();
    void enableTimer();
    void selectPace(int pace);

    static std::uint32_t millisecondTicks();

    QPalette defaultPalette_;
    PlayerAccess* access_ = nullptr;
    bool startupAborted_ = false;
};
