#include "run.h"

#include "level.h"
#include "texts.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace game {

namespace {

constexpr std::array kPaceMilliseconds{1000, 1500, 2000, 3000};

std::string count(std::string_view prefix, std::int32_t number, std::int32_t total) {
    std::string text(prefix);
    text += std::to_string(number);
    text += " / ";
    text += std::to_string(total);
    return text;
}

} // namespace

std::string Run::scoreText(std::int32_t correct, std::int32_t asked) {
    if (asked == 0)
        return {};
    // nearbyint rounds half to even in the default rounding mode: 12.5 gives 12.
    const double percent = std::nearbyint(double(correct) / double(asked) * 100.0);
    return std::to_string(static_cast<long long>(percent)) + std::string(texts::kPercent);
}

std::string_view Run::startCaption() const {
    switch (phase_) {
    case Phase::Question:
        return texts::kAnswer;
    case Phase::Answered:
        return texts::kQuestion;
    case Phase::Slideshow:
    case Phase::SlideshowEnded:
        return texts::kStop;
    case Phase::Idle:
    case Phase::QuizEnded:
        break;
    }
    return texts::kStart;
}

std::string_view Run::pauseCaption() const {
    return paused_ ? texts::kResume : texts::kPause;
}

std::string Run::AnimalName(std::int32_t index) const {
    return ::AnimalName(aLevelAnimals_, index, shortNamesInUse());
}

int Run::timerInterval() const {
    return kPaceMilliseconds[static_cast<std::size_t>(pace_ - 1)];
}

void Run::present(View& view) {
    const std::uint32_t changes = takeChanges();
    view.showChanges(changes);
    if (changes & kChangePicture) {
        if (view.showPicture(picture_)) {
            pictureShown();
        } else {
            const Report report = pictureFailed();
            view.showChanges(takeChanges());
            view.reportFailedPicture(report);
        }
        view.showChanges(takeChanges());
    }
    if (message_) {
        view.showMessage(*message_);
        messageClosed();
        view.showChanges(takeChanges());
    }
}

void Run::setPhase(Phase phase) {
    phase_ = phase;
    changes_ |= kChangePhase;
}

void Run::setTimer(bool on) {
    timerOn_ = on;
    changes_ |= kChangeTimer;
}

void Run::show(std::optional<std::size_t> picture, Waiting waiting) {
    picture_ = picture;
    waiting_ = waiting;
    changes_ |= kChangePicture;
}

void Run::say(std::string_view title, std::string text, Closing closing) {
    message_ = Message{std::string(title), std::move(text)};
    closing_ = closing;
}

void Run::catalogueLoaded(TQuizAnimals animals) {
    aAnimals_ = std::move(animals);
    iPlayers_ = 1;
    turn_ = 1;
    selectLevel('2');
    changes_ |= kChangeSettings;
    newQuiz();
}

void Run::selectLevel(char level) {
    cLevel_ = level;
    ::SelectLevelAnimals(aAnimals_, cLevel_, aLevelAnimals_, aAnimalsDone_);
    changes_ |= kChangeAnswerList | kChangeSettings;
}

void Run::newQuiz() {
    std::fill(aAnimalsDone_.begin(), aAnimalsDone_.end(), false);
    quizCaption_.clear();
    score1_.clear();
    score2_.clear();
    answerText_.clear();
    correctText_.clear();
    // The timer, the slide fields and the feedback's colour stay as they are.
    changes_ |= kChangeQuizCaption | kChangeScores | kChangeFeedback | kChangeAnswerReset;
    show(std::nullopt, Waiting::Nothing);
    paused_ = false;
    setPhase(Phase::Idle);
}

void Run::startPressed(std::string_view selectedAnswer) {
    switch (phase_) {
    case Phase::Idle:
        if (aLevelAnimals_.empty()) {
            std::string text(texts::kNoAnimalsBefore);
            text += cLevel_;
            text += texts::kNoAnimalsAfter;
            say(texts::kNoAnimalsTitle, std::move(text), Closing::Nothing);
            return;
        }
        beginQuiz();
        putQuestion();
        break;
    case Phase::Answered:
        putQuestion();
        break;
    case Phase::Question:
        checkAnswer(selectedAnswer);
        break;
    case Phase::Slideshow:
        endSlideshow(texts::kSlideshowStopped);
        break;
    case Phase::QuizEnded:
    case Phase::SlideshowEnded:
        break;
    }
}

void Run::beginQuiz() {
    // A slideshow that "Neuer Quiz" left running would replace the question's picture, show its
    // name and count its slides in iAsked1_.
    setTimer(false);
    slideShown_ = false;
    changes_ |= kChangeSlideShown;
    iQuestions_ = static_cast<std::int32_t>(aLevelAnimals_.size());
    iAsked1_ = 0;
    iAsked2_ = 0;
    iCorrect1_ = 0;
    iCorrect2_ = 0;
    score1_.clear();
    if (iPlayers_ == 2) {
        score2_.clear();
        if (iQuestions_ % 2 != 0)
            --iQuestions_;
    }
    turn_ = 1;
    changes_ |= kChangeScores | kChangeTurn | kChangePhase; // the settings menu closes
    phase_ = Phase::Answered;
}

// The draw covers the first iQuestions_ animals, or the first one when two players share a
// single animal.
bool Run::unusedAnimalLeft() const {
    const auto range = std::min<std::size_t>(std::max(iQuestions_, 1), aAnimalsDone_.size());
    return std::find(aAnimalsDone_.begin(), aAnimalsDone_.begin() + range, false) !=
           aAnimalsDone_.begin() + range;
}

// std::uniform_int_distribution draws other numbers from the same seed with MSVC's library or
// libc++; this is libstdc++'s way (Lemire's multiply and reject) written out, so that a seed
// gives the same quiz with every compiler.
std::int32_t Run::drawBelow(std::int32_t bound) {
    if (bound <= 0)
        return 0;
    const auto range = static_cast<std::uint32_t>(bound);
    const auto next = [&] { return std::uint64_t(static_cast<std::uint32_t>(random_())) * range; };
    std::uint64_t product = next();
    if (static_cast<std::uint32_t>(product) < range) {
        const std::uint32_t threshold = (0u - range) % range;
        while (static_cast<std::uint32_t>(product) < threshold)
            product = next();
    }
    return static_cast<std::int32_t>(product >> 32);
}

void Run::putQuestion() {
    // Pictures that failed can use up the animals before the questions run out.
    if (!unusedAnimalLeft()) {
        endQuiz();
        return;
    }
    if (turn_ == 1)
        ++iAsked1_;
    else
        ++iAsked2_;
    quizCaption_ = count(texts::kQuizCount, iAsked1_ + iAsked2_, iQuestions_);
    changes_ |= kChangeQuizCaption;
    do
        iAnimal_ = drawBelow(iQuestions_);
    while (aAnimalsDone_[static_cast<std::size_t>(iAnimal_)]);
    aAnimalsDone_[static_cast<std::size_t>(iAnimal_)] = true;
    show(static_cast<std::size_t>(iAnimal_), Waiting::QuestionPicture);
}

void Run::pictureShown() {
    const Waiting waiting = std::exchange(waiting_, Waiting::Nothing);
    if (waiting != Waiting::QuestionPicture)
        return;
    answerText_.clear();
    correctText_.clear();
    changes_ |= kChangeFeedback;
    setPhase(Phase::Question);
}

Run::Report Run::pictureFailed() {
    const Waiting waiting = std::exchange(waiting_, Waiting::Nothing);
    if (waiting == Waiting::SlidePicture)
        return std::exchange(slidePictureReported_, true) ? Report::None : Report::Slide;
    if (waiting != Waiting::QuestionPicture)
        return Report::None;
    // The player never saw the question: it is not counted, the turn stays, and the next click
    // puts the same question number with another animal.
    if (turn_ == 1)
        --iAsked1_;
    else
        --iAsked2_;
    setPhase(Phase::Answered);
    return Report::Question;
}

void Run::checkAnswer(std::string_view selectedAnswer) {
    const std::string correct = AnimalName(iAnimal_);
    if (selectedAnswer == correct) {
        if (turn_ == 1)
            ++iCorrect1_;
        else
            ++iCorrect2_;
        answerText_ = texts::kRight;
        feedback_ = Feedback::Right;
    } else {
        answerText_ = texts::kWrong;
        feedback_ = Feedback::Wrong;
        correctText_ = std::string(texts::kCorrectIs) + correct;
    }
    score1_ = scoreText(iCorrect1_, iAsked1_);
    changes_ |= kChangeFeedback | kChangeScores;
    if (iPlayers_ == 2) {
        if (iAsked2_ != 0)
            score2_ = scoreText(iCorrect2_, iAsked2_);
        turn_ = turn_ == 1 ? 2 : 1;
        changes_ |= kChangeTurn;
    }
    if (iAsked1_ + iAsked2_ < iQuestions_ && unusedAnimalLeft())
        setPhase(Phase::Answered);
    else
        endQuiz();
}

void Run::endQuiz() {
    say(texts::kQuizEndTitle, std::string(texts::kQuizEnd), Closing::Quiz);
}

void Run::slideshowChosen() {
    newQuiz();
    setPhase(Phase::Slideshow);
    iQuestions_ = static_cast<std::int32_t>(aLevelAnimals_.size());
    iAsked1_ = 0;
    slidePictureReported_ = false;
    slideCaption_.clear();
    slideName_.clear();
    slideShown_ = true;
    changes_ |= kChangeSlideText | kChangeSlideShown;
    // A running timer keeps its period.
    setTimer(true);
}

void Run::tick() {
    ++iAsked1_;
    // The level may have changed under a slideshow that "Neuer Quiz" left running.
    if (iAsked1_ > iQuestions_ || iAsked1_ > static_cast<std::int32_t>(aLevelAnimals_.size())) {
        endSlideshow(texts::kSlideshowDone);
        return;
    }
    const std::int32_t index = iAsked1_ - 1;
    slideCaption_ = count(texts::kSlideCount, iAsked1_, iQuestions_);
    slideName_ = AnimalName(index);
    changes_ |= kChangeSlideText;
    show(static_cast<std::size_t>(index), Waiting::SlidePicture);
}

// The timer is off before the box opens, so no tick arrives while it is shown.
void Run::endSlideshow(std::string_view text) {
    setTimer(false);
    say(texts::kSlideshowEndTitle, std::string(text), Closing::Slideshow);
}

void Run::pausePressed() {
    paused_ = !paused_;
    setTimer(!paused_);
    changes_ |= kChangePhase;
}

void Run::messageClosed() {
    message_.reset();
    switch (std::exchange(closing_, Closing::Nothing)) {
    case Closing::Quiz:
        setPhase(Phase::QuizEnded);
        break;
    case Closing::Slideshow:
        slideShown_ = false;
        changes_ |= kChangeSlideShown;
        // A slideshow that "Neuer Quiz" left running leaves "Start" disabled, as a quiz does.
        setPhase(phase_ == Phase::Slideshow ? Phase::SlideshowEnded : Phase::QuizEnded);
        break;
    case Closing::Nothing:
        break;
    }
}

void Run::playersChosen(int players) {
    iPlayers_ = players;
    changes_ |= kChangeSettings;
}

void Run::levelChosen(int level) {
    const char digit = static_cast<char>('0' + level);
    if (digit == cLevel_)
        return;
    selectLevel(digit);
}

void Run::paceChosen(int pace) {
    // The timer's period restarts only when the interval changes.
    const bool changed = kPaceMilliseconds[static_cast<std::size_t>(pace - 1)] != timerInterval();
    pace_ = pace;
    changes_ |= kChangeSettings | (changed ? kChangeTimer : 0u);
}

void Run::shortNamesToggled() {
    shortNames_ = !shortNames_;
    changes_ |= kChangeSettings | kChangeAnswerList;
}

} // namespace game
