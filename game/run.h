// The rules and state of one run of the game, without any widget. The window passes every event
// here and then shows what changed; it never keeps or reads back state of its own.
#pragma once

#include "quizanimal.h"
#include "texts.h"

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <utility>

namespace game {

// What the next click on the start button does.
enum class Phase {
    Idle,           // "Start": begin a quiz
    Question,       // "Antwort": a picture is shown and waits for its answer
    Answered,       // "Frage": put the next question
    QuizEnded,      // "Start", disabled until "Neuer Quiz"
    Slideshow,      // "Stop": end the slideshow
    SlideshowEnded, // "Stop", disabled until "Neuer Quiz"
};

// The font colour of the feedback field; None has not been set in this run.
enum class Feedback { None, Right, Wrong };

// The parts of the window an event changed.
enum Change : std::uint32_t {
    kChangePhase = 1u << 0,    // start and pause buttons, the settings menus' enabled state
    kChangeSettings = 1u << 1, // check marks of players, level, short names, pace; second player's
                               // fields
    kChangeQuizCaption = 1u << 2,
    kChangeScores = 1u << 3,
    kChangeFeedback = 1u << 4,
    kChangeTurn = 1u << 5, // the name fields' colours
    kChangeSlideText = 1u << 6,
    kChangeSlideShown = 1u << 7,   // visibility of the slide caption and name
    kChangePicture = 1u << 8,      // clear it, or load pictureWanted()
    kChangeAnswerList = 1u << 9,   // refill it from aLevelAnimals
    kChangeAnswerReset = 1u << 10, // select "-Keine Antwort-"
    kChangeTimer = 1u << 11,       // running or not, and its interval
    kChangeAll = (1u << 12) - 1,
};

struct Message {
    std::string title;
    std::string text;
};

class View;

class Run {
public:
    explicit Run(std::uint32_t seed) : random_(seed) {}

    void seed(std::uint32_t value) { random_.seed(value); }

    // Events.
    // The catalogue has been read: level 2, one player, then newQuiz().
    void catalogueLoaded(TQuizAnimals animals);
    void newQuiz();                                     // "Neuer Quiz"
    void startPressed(std::string_view selectedAnswer); // the UTF-8 bytes of the chosen entry
    void slideshowChosen();                             // "Raubtier-Diashow"
    void tick();
    void pausePressed();
    void playersChosen(int players);
    void levelChosen(int level);
    void shortNamesToggled();
    void paceChosen(int pace); // 1 to 4: "1,0 sec" to "3,0 sec"
    // The answer to pictureWanted(): shown, or failed. pictureFailed() says whether and how the
    // failure is reported: a slideshow reports its first failing slide only.
    enum class Report { None, Question, Slide };
    void pictureShown();
    Report pictureFailed();
    void messageClosed();

    // Shows what the last event changed, in the one order every view keeps: the changes, then
    // the picture it wants, answered with pictureShown() or pictureFailed(), then a message box,
    // closed with messageClosed(), and what its closing changed.
    void present(View& view);

    // The run's fields, named as the window's.
    std::int32_t iPlayers() const { return iPlayers_; }
    std::int32_t iQuestions() const { return iQuestions_; }
    std::int32_t iAsked1() const { return iAsked1_; } // during a slideshow: the slide shown last
    std::int32_t iAsked2() const { return iAsked2_; }
    std::int32_t iCorrect1() const { return iCorrect1_; }
    std::int32_t iCorrect2() const { return iCorrect2_; }
    std::int32_t iAnimal() const { return iAnimal_; }
    char cLevel() const { return cLevel_; }
    const TQuizAnimals& aAnimals() const { return aAnimals_; }
    const TQuizAnimals& aLevelAnimals() const { return aLevelAnimals_; }
    const TQuizAnimalsDone& aAnimalsDone() const { return aAnimalsDone_; }

    // What the window shows.
    std::uint32_t takeChanges() { return std::exchange(changes_, 0u); }
    Phase phase() const { return phase_; }
    std::string_view startCaption() const;
    bool startEnabled() const {
        return phase_ != Phase::QuizEnded && phase_ != Phase::SlideshowEnded;
    }
    std::string_view pauseCaption() const;
    bool pauseShown() const { return phase_ == Phase::Slideshow; }
    bool paused() const { return paused_; }
    bool settingsEnabled() const { return phase_ != Phase::Question && phase_ != Phase::Answered; }
    bool playersAndLevelEnabled() const { return phase_ != Phase::Slideshow; }
    bool shortNamesChecked() const { return shortNames_; }
    bool shortNamesEnabled() const { return cLevel_ == '1' || cLevel_ == '2'; }
    bool shortNamesInUse() const { return shortNames_ && shortNamesEnabled(); }
    int playerOnTurn() const { return turn_; }
    bool timerOn() const { return timerOn_; }
    int pace() const { return pace_; }
    int timerInterval() const; // milliseconds of the pace
    const std::string& quizCaption() const { return quizCaption_; }
    const std::string& score1() const { return score1_; }
    const std::string& score2() const { return score2_; }
    const std::string& answerText() const { return answerText_; }
    const std::string& correctText() const { return correctText_; }
    Feedback feedback() const { return feedback_; }
    const std::string& slideCaption() const { return slideCaption_; }
    const std::string& slideName() const { return slideName_; }
    bool slideShown() const { return slideShown_; }
    // The entry of aLevelAnimals whose picture to show; none means an empty picture box.
    std::optional<std::size_t> pictureWanted() const { return picture_; }
    const std::optional<Message>& message() const { return message_; }

    std::string AnimalName(std::int32_t index) const;

    // "12 %": the share of correct answers, rounded half to even. Empty before any question.
    static std::string scoreText(std::int32_t correct, std::int32_t asked);

private:
    enum class Waiting { Nothing, QuestionPicture, SlidePicture };
    enum class Closing { Nothing, Quiz, Slideshow };

    void selectLevel(char level);
    void beginQuiz();
    void putQuestion();
    void checkAnswer(std::string_view selectedAnswer);
    void endQuiz();
    void endSlideshow(std::string_view text);
    bool unusedAnimalLeft() const;
    std::int32_t drawBelow(std::int32_t bound);
    void setPhase(Phase phase);
    void setTimer(bool on);
    void show(std::optional<std::size_t> picture, Waiting waiting);
    void say(std::string_view title, std::string text, Closing closing);

    std::int32_t iPlayers_ = 1;
    std::int32_t iQuestions_ = 0;
    std::int32_t iAsked1_ = 0;
    std::int32_t iAsked2_ = 0;
    std::int32_t iCorrect1_ = 0;
    std::int32_t iCorrect2_ = 0;
    std::int32_t iAnimal_ = 0;
    char cLevel_ = '2';
    TQuizAnimals aAnimals_;
    TQuizAnimals aLevelAnimals_;
    TQuizAnimalsDone aAnimalsDone_;

    std::mt19937 random_;
    std::uint32_t changes_ = 0;
    Phase phase_ = Phase::Idle;
    bool paused_ = false;
    bool shortNames_ = true;
    int turn_ = 1;
    bool timerOn_ = false;
    int pace_ = 2;
    // The designed captions until the game writes its own.
    std::string quizCaption_{texts::kQuizCaption};
    std::string score1_;
    std::string score2_;
    std::string answerText_;
    std::string correctText_;
    Feedback feedback_ = Feedback::None;
    std::string slideCaption_{texts::kSlideCaption};
    std::string slideName_;
    bool slideShown_ = false;
    bool slidePictureReported_ = false;
    std::optional<std::size_t> picture_;
    Waiting waiting_ = Waiting::Nothing;
    std::optional<Message> message_;
    Closing closing_ = Closing::Nothing;
};

// What shows a run: the window, or a test's stand-in. Run::present() calls it.
class View {
public:
    virtual void showChanges(std::uint32_t changes) = 0;
    // Shows entry *animal of aLevelAnimals(), or no picture; false when the picture failed.
    virtual bool showPicture(std::optional<std::size_t> animal) = 0;
    // After a failed picture, what pictureFailed() said of reporting it.
    virtual void reportFailedPicture(Run::Report report) = 0;
    // Returns once the box is closed.
    virtual void showMessage(const Message& message) = 0;

protected:
    ~View() = default;
};

} // namespace game
