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
#include <exception>
#include <optional>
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

class TfMorvaskel : public QMainWindow, private game::View {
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

    // The rules and state of the run, and the run's fields under the window's names.
    const game::Run& run() const { return run_; }

    // Catalogue routines bound to this window: they follow the run's short-name choice and fill
    // cobAnimals and imAnimal.
    void FillAnimalList(const TQuizAnimals& levelAnimals);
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
    QAction* addCheckItem(QMenu* menu, const char* name, const QString& caption);
    template <typename Sender, typename Signal, typename Handler>
    void connectHandler(Sender* sender, Signal signal, Handler handler);

    // Shows what the last event changed, in the run's order.
    void showRun();
    void showChanges(std::uint32_t changes) override;
    bool showPicture(std::optional<std::size_t> animal) override;
    void reportFailedPicture(game::Run::Report report) override;
    void showMessage(const game::Message& message) override;
    void showTimer();

    static std::uint32_t millisecondTicks();

    // Seeded here too, so that a window whose catalogue failed still draws at random.
    game::Run run_{millisecondTicks()};
    // Why the picture asked for last could not be shown.
    std::exception_ptr pictureError_;
    QPalette defaultPalette_;
    PlayerAccess* access_ = nullptr;
    bool startupAborted_ = false;
};
