// The slideshow: slides, pace, pause and stop, and what it shares with the quiz; the help boxes.
#include "errorreport.h"
#include "gamefolder.h"
#include "modalcloser.h"
#include "tfmorvaskel.h"

#include <QAction>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <array>
#include <memory>
#include <vector>

// Lets QCOMPARE take whole boxes. A field added to SeenBox counts in the tests only once it is
// compared here too.
bool operator==(const SeenBox& a, const SeenBox& b) {
    return a.objectName == b.objectName && a.title == b.title && a.text == b.text &&
           a.detail == b.detail && a.icon == b.icon && a.buttons == b.buttons;
}

// QCOMPARE calls this for its failure message and frees the result with delete[], which is why the
// text is copied with qstrdup. The copy is made before the temporary behind qPrintable is gone.
char* toString(const SeenBox& box) {
    return qstrdup(qPrintable(QStringLiteral("%1 \"%2\": \"%3\" / \"%4\", icon %5, buttons %6")
                                  .arg(box.objectName, box.title, box.text, box.detail)
                                  .arg(int(box.icon))
                                  .arg(box.buttons.join(QLatin1Char('|')))));
}

namespace {

// One catalogue entry together with the colour of its picture. The colours must stay far enough
// apart for nearColour, because pictureOf tells the animals apart by nothing else.
struct Beast {
    const char* name;
    const char* shortName;
    const char* levels;
    const char* umlaut;
    QColor colour;
};

// Level 1: tiger, bear. Level 2: tiger, leopard, bear. Level 3: all four. Level 4: none.
const Beast kBeasts[] = {
    {"Sumatra Tiger", "Tiger", "123", "", QColor(255, 0, 0)},
    {"Schneeleopard", "Leopard", "23", "", QColor(0, 255, 0)},
    {"Braunbaer", "Baer", "123", "u", QColor(0, 0, 255)},
    {"Gaensegeier", "Geier", "3", "u", QColor(255, 255, 0)},
};

TQuizAnimal animal(const Beast& beast) {
    return MakeAnimal(beast.name, beast.shortName, beast.levels, beast.umlaut);
}

// Whose picture the box shows, told by its colour; empty when it shows none.
QString pictureOf(const TfMorvaskel& w) {
    const QImage image = w.imAnimal->pixmap().toImage();
    // A label without a pixmap gives a null image, and reading a pixel from that would be invalid.
    if (image.isNull())
        return {};
    const QColor shown = image.pixelColor(image.width() / 2, image.height() / 2);
    for (const Beast& beast : kBeasts)
        if (nearColour(shown, beast.colour))
            return QString::fromLatin1(beast.name);
    // A picture in an unknown colour must not pass for an empty box, so it gets a mark that
    // matches no name.
    return QStringLiteral("?");
}

// The controls that keep the modes apart.
struct Mode {
    QString start;
    bool startEnabled;
    QString pause;
    bool pauseShown;
    bool stSlide;
    bool edSlide;
    bool settings;
    bool players;
    bool level;
    bool timer;
    // Compares all fields, so a new one counts at once; describe() and modeOf() still have to be
    // extended by hand.
    bool operator==(const Mode&) const = default;
};

// The first arg() call fills %1 to %9 in one go and the second fills %10, which Qt reads as a
// two-digit marker and not as %1 followed by a zero.
QString describe(const Mode& m) {
    auto flag = [](bool on) { return on ? QStringLiteral("on") : QStringLiteral("off"); };
    return QStringLiteral("btStart \"%1\" %2, btPause \"%3\" %4, stSlide %5, edSlide %6, "
                          "mSettings %7, players %8, level %9, timer %10")
        .arg(m.start, flag(m.startEnabled), m.pause, flag(m.pauseShown), flag(m.stSlide),
             flag(m.edSlide), flag(m.settings), flag(m.players), flag(m.level))
        .arg(flag(m.timer));
}

char* toString(const Mode& m) {
    return qstrdup(qPrintable(describe(m)));
}

// The values are matched to the fields by position, so they must follow the order of declaration
// in Mode; two swapped bools would still compile. The isVisible() values mean something only
// because init() shows the window.
Mode modeOf(const TfMorvaskel& w) {
    return {w.btStart->text(),
            w.btStart->isEnabled(),
            w.btPause->text(),
            w.btPause->isVisible(),
            w.stSlide->isVisible(),
            w.edSlide->isVisible(),
            TfMorvaskel::menuEnabled(w.mSettings),
            TfMorvaskel::menuEnabled(w.mSettingsPlayers),
            TfMorvaskel::menuEnabled(w.mSettingsLevel),
            w.tiMorvaskel->isActive()};
}

const Mode kIdle{.start = "Start",
                 .startEnabled = true,
                 .pause = "Pause",
                 .pauseShown = false,
                 .stSlide = false,
                 .edSlide = false,
                 .settings = true,
                 .players = true,
                 .level = true,
                 .timer = false};

// While slides run, btStart serves as "Stop". The settings menu stays open for the pace, but
// players and level are locked.
const Mode kRunning{.start = "Stop",
                    .startEnabled = true,
                    .pause = "Pause",
                    .pauseShown = true,
                    .stSlide = true,
                    .edSlide = true,
                    .settings = true,
                    .players = false,
                    .level = false,
                    .timer = true};

// Built from kRunning, which must stay above it: objects in one file are initialised from top to
// bottom.
const Mode kPaused = [] {
    Mode m = kRunning;
    m.pause = "Weiter";
    m.timer = false;
    return m;
}();

// After the end or a stop the button still reads "Stop" but is disabled; "Neuer Quiz" leads from
// here to kIdle.
const Mode kEnded{.start = "Stop",
                  .startEnabled = false,
                  .pause = "Pause",
                  .pauseShown = false,
                  .stSlide = false,
                  .edSlide = false,
                  .settings = true,
                  .players = true,
                  .level = true,
                  .timer = false};

const QString kEndTitle = QStringLiteral("Ende der Diashow");
const QString kEndText = QStringLiteral("Alle Raubtierbilder (dieser Gruppe) wurden angezeigt");
const QString kStopText = QStringLiteral("Die Diashow wurde vom Benutzer abgebrochen");

// The box expected from the window's own messages: no detail text, the information icon and a
// single "OK".
SeenBox infoBox(const QString& title, const QString& text) {
    return {QStringLiteral("message"), title, text, {}, QMessageBox::Information, {"OK"}};
}

QString slideCaption(int slide, int slides) {
    return QStringLiteral("DIASHOW: Raubtier %1 / %2").arg(slide).arg(slides);
}

// A tick as the timer delivers it: through its connection, so a failing slide reaches the
// error report as it would in the game.
void tick(TfMorvaskel& w) {
    // The signal is invoked by name because QTimer keeps timeout private to itself. The direct
    // connection runs all handlers before the call returns, and the timer's own period is not
    // disturbed. On failure the macro leaves only this helper, not the calling test.
    QVERIFY2(QMetaObject::invokeMethod(w.tiMorvaskel, "timeout", Qt::DirectConnection),
             "the timer's timeout cannot be emitted");
    // A slide's picture error is reported once the tick has returned.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
}

// Notes every tick and every message box opening or closing, on one clock.
class Recorder : public QObject {
public:
    struct Tick {
        // Milliseconds since the recorder was made, so a test that checks times makes it right
        // before starting the show.
        qint64 at;
        QString caption;
        QString name;
        QString picture;
        Mode mode;
    };
    struct Box {
        qint64 at;
        QString objectName;
        bool shown;
        bool timerActive;
    };

    // The window must outlive the recorder, which keeps a reference to it. Slots run in the order
    // of connection, so a tick whose handler waits for a message box is noted only after that box
    // has closed. The time a box opened is therefore found in boxes, not in ticks.
    explicit Recorder(TfMorvaskel& w) : w_(w) {
        clock.start();
        // Connected after the window's handler, so it sees what that tick did.
        connect(w.tiMorvaskel, &QTimer::timeout, this, [this] {
            ticks.push_back({clock.elapsed(), w_.stSlide->text(), w_.edSlide->text(), pictureOf(w_),
                             modeOf(w_)});
        });
        // Installed on the application, the filter sees the events of every object, including
        // boxes that do not exist yet.
        qApp->installEventFilter(this);
    }

    // "message shown, timer off" and the like, one entry per box event.
    QStringList timerWhileBoxes() const {
        QStringList list;
        for (const Box& box : boxes)
            list << QStringLiteral("%1 %2, timer %3")
                        .arg(box.objectName, box.shown ? "shown" : "hidden",
                             box.timerActive ? "on" : "off");
        return list;
    }

    QElapsedTimer clock;
    std::vector<Tick> ticks;
    std::vector<Box> boxes;

protected:
    // Events of anything but a message box are ignored. The timer's state is read at the very
    // moment of the event, which a check after the box has closed could not do.
    bool eventFilter(QObject* watched, QEvent* event) override {
        const bool shown = event->type() == QEvent::Show;
        if (shown || event->type() == QEvent::Hide)
            if (auto* box = qobject_cast<QMessageBox*>(watched))
                boxes.push_back(
                    {clock.elapsed(), box->objectName(), shown, w_.tiMorvaskel->isActive()});
        // False lets the event go on to its receiver; true would swallow it and the box would not
        // work.
        return false;
    }

private:
    TfMorvaskel& w_;
};

QString late(qint64 at, qint64 due) {
    return QStringLiteral("at %1 ms, due at %2 ms").arg(at).arg(due);
}

} // namespace

class TestSlideshow : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void wholeSlideshow();
    void showOnTime();
    void stop_data();
    void stop();
    void resumeWaitsFullInterval();
    void paceDuringShow_data();
    void paceDuringShow();
    void chosenAgainStartsOverOnPeriod();
    void newQuizDuringShow();
    void quizEndsLeftoverShow_data();
    void quizEndsLeftoverShow();
    void failingPicture_data();
    void failingPicture();
    void failingPictureKeepsPace();
    void helpBoxes_data();
    void helpBoxes();

private:
    TfMorvaskel& window() { return *window_; }
    // Takes a pace from 1 to 4, as the menu numbers them.
    QAction* paceItem(int pace) {
        const std::array items{window_->mSettingsSlideshow1, window_->mSettingsSlideshow2,
                               window_->mSettingsSlideshow3, window_->mSettingsSlideshow4};
        return items[std::size_t(pace - 1)];
    }
    // Called after the window was built: the missing file is noticed only when its slide comes up.
    // If the removal fails, the macro leaves this helper and the test runs on.
    void removePicture(const Beast& beast) {
        QVERIFY(QFile::remove(folder_->picturePath(animal(beast))));
    }

    // Declared before window_, so the folder is destroyed after it.
    std::unique_ptr<GameFolder> folder_;
    std::unique_ptr<TfMorvaskel> window_;
};

void TestSlideshow::init() {
    folder_ = std::make_unique<GameFolder>();
    TQuizAnimals animals;
    // The catalogue keeps the order of kBeasts, and the slides follow it; the tests rely on this
    // when they name slide 1, 2 and 3.
    for (const Beast& beast : kBeasts) {
        animals.push_back(animal(beast));
        folder_->addPicture(animals.back(), beast.colour);
    }
    folder_->writeCatalogue(animals);
    window_ = std::make_unique<TfMorvaskel>();
    // A child widget counts as visible only when its window is shown, so without this every
    // visibility flag in a Mode would be false.
    window_->show();
}

void TestSlideshow::cleanup() {
    window_.reset();
    folder_.reset();
}

// Level 2 with short names; the other levels and names are the run's (tests/game).
void TestSlideshow::wholeSlideshow() {
    // Both lists run in slide order. The first holds what edSlide shows, the second the catalogue
    // names that pictureOf returns.
    const QStringList names{"Tiger", "Leopard", "Bär"};
    const QStringList pictures{"Sumatra Tiger", "Schneeleopard", "Braunbaer"};
    TfMorvaskel& w = window();
    ModalCloser closer;
    w.mSettingsSlideshow4->trigger(); // keeps the real timer out of it
    // A picture left from a question: the slideshow begins with an empty box.
    w.btStart->click();
    QVERIFY(!pictureOf(w).isEmpty());
    Recorder recorder(w);

    w.mFileSlideshow->trigger();
    QCOMPARE(modeOf(w), kRunning);
    QCOMPARE(w.stSlide->text(), QString());
    QCOMPARE(w.edSlide->text(), QString());
    QCOMPARE(pictureOf(w), QString());
    // The show counts its slides in the run's question fields: three to come, none shown yet,
    // although a question was asked just before.
    QCOMPARE(w.run().iQuestions(), int(names.size()));
    QCOMPARE(w.run().iAsked1(), 0);

    const int slides = int(names.size());
    for (int slide = 1; slide <= slides; ++slide) {
        tick(w);
        QCOMPARE(w.stSlide->text(), slideCaption(slide, slides));
        QCOMPARE(w.edSlide->text(), names[slide - 1]);
        QCOMPARE(pictureOf(w), pictures[slide - 1]);
        QCOMPARE(modeOf(w), kRunning);
    }
    // The last slide does not end the show. That takes one more tick, the fourth for three slides,
    // so the last picture gets its full time as well.
    QVERIFY(closer.seen.empty());

    tick(w);
    QCOMPARE(closer.seen.size(), std::size_t(1));
    QCOMPARE(closer.seen.front(), infoBox(kEndTitle, kEndText));
    // The timer is off before the box opens, so no tick can arrive while it waits for an answer.
    QCOMPARE(recorder.timerWhileBoxes(),
             (QStringList{"message shown, timer off", "message hidden, timer off"}));
    QCOMPARE(modeOf(w), kEnded);
    // The last slide stays.
    QCOMPARE(w.stSlide->text(), slideCaption(slides, slides));
    QCOMPARE(w.edSlide->text(), names.last());
    QCOMPARE(pictureOf(w), pictures.last());
}

void TestSlideshow::showOnTime() {
    // Real time. Every due time allows 400 ms either way for a loaded machine.
    constexpr qint64 kSlack = 400;
    TfMorvaskel& w = window();
    ModalCloser closer;
    w.mSettingsSlideshow1->trigger();
    Recorder recorder(w);

    w.mFileSlideshow->trigger();
    QCOMPARE(modeOf(w), kRunning);
    QCOMPARE(pictureOf(w), QString());
    QCOMPARE(w.stSlide->text(), QString());
    // The end is due after 4 s; the longer limit only keeps a show that never ends from hanging
    // the test.
    QTRY_VERIFY_WITH_TIMEOUT(!closer.seen.empty(), 10000);

    const QStringList names{"Tiger", "Leopard", "Bär"};
    const QStringList pictures{"Sumatra Tiger", "Schneeleopard", "Braunbaer"};
    // Three slides, then the tick that ends the show.
    QCOMPARE(recorder.ticks.size(), std::size_t(4));
    for (int i = 0; i < 3; ++i) {
        const Recorder::Tick& slide = recorder.ticks[std::size_t(i)];
        // Slide i + 1 is due after i + 1 full intervals: for i = 2 that is 3000 ms, accepted from
        // 2600 to 3400.
        const qint64 due = 1000 * (i + 1);
        QVERIFY2(qAbs(slide.at - due) <= kSlack, qPrintable(late(slide.at, due)));
        QCOMPARE(slide.caption, slideCaption(i + 1, 3));
        QCOMPARE(slide.name, names[i]);
        QCOMPARE(slide.picture, pictures[i]);
        QCOMPARE(slide.mode, kRunning);
    }
    QCOMPARE(recorder.timerWhileBoxes(),
             (QStringList{"message shown, timer off", "message hidden, timer off"}));
    // Taken from the box and not from the fourth tick, which is recorded only after the box has
    // closed.
    const qint64 endAt = recorder.boxes.front().at;
    QVERIFY2(qAbs(endAt - 4000) <= kSlack, qPrintable(late(endAt, 4000)));
    QCOMPARE(closer.seen.size(), std::size_t(1));
    QCOMPARE(closer.seen.front(), infoBox(kEndTitle, kEndText));

    QCOMPARE(modeOf(w), kEnded);
    QCOMPARE(w.stSlide->text(), slideCaption(3, 3));
    QCOMPARE(w.edSlide->text(), QStringLiteral("Bär"));
    QCOMPARE(pictureOf(w), QStringLiteral("Braunbaer"));
}

void TestSlideshow::stop_data() {
    QTest::addColumn<bool>("paused");
    QTest::newRow("running") << false;
    QTest::newRow("paused") << true;
}

void TestSlideshow::stop() {
    QFETCH(bool, paused);
    TfMorvaskel& w = window();
    ModalCloser closer;
    // The longest pace, 3000 ms, so that only the tick made by hand moves the show.
    w.mSettingsSlideshow4->trigger();
    Recorder recorder(w);
    w.mFileSlideshow->trigger();
    tick(w);
    if (paused) {
        w.btPause->click();
        QCOMPARE(modeOf(w), kPaused);
        QCOMPARE(w.stSlide->text(), slideCaption(1, 3));
    }

    w.btStart->click();
    QCOMPARE(closer.seen.size(), std::size_t(1));
    QCOMPARE(closer.seen.front(), infoBox(kEndTitle, kStopText));
    QCOMPARE(recorder.timerWhileBoxes(),
             (QStringList{"message shown, timer off", "message hidden, timer off"}));
    // Stopping hides btPause without resetting its text, so after a pause it still reads "Weiter".
    // The "Neuer Quiz" below has to bring back "Pause", or the comparison with kIdle fails.
    Mode stopped = kEnded;
    if (paused)
        stopped.pause = "Weiter";
    QCOMPARE(modeOf(w), stopped);
    QCOMPARE(pictureOf(w), QStringLiteral("Sumatra Tiger"));

    w.mFileNew->trigger();
    QCOMPARE(modeOf(w), kIdle);
    QCOMPARE(closer.seen.size(), std::size_t(1));
}

void TestSlideshow::resumeWaitsFullInterval() {
    // At 1,0 sec, paused 300 ms into an interval: what was left of it (700 ms) and a full one
    // (1000 ms) lie apart.
    TfMorvaskel& w = window();
    ModalCloser closer;
    w.mSettingsSlideshow1->trigger();
    w.mFileSlideshow->trigger();
    tick(w);
    // The event loop runs on during this wait. The tick made by hand did not restart the timer, so
    // about 300 ms of its first interval are gone afterwards.
    QTest::qWait(300);
    w.btPause->click();
    QCOMPARE(modeOf(w), kPaused);
    QCOMPARE(w.stSlide->text(), slideCaption(1, 3));

    w.btPause->click();
    QCOMPARE(modeOf(w), kRunning);
    QCOMPARE(w.tiMorvaskel->interval(), 1000);
    // The limit lies between the two cases: 700 ms left over would fail, a fresh 1000 ms passes
    // with 100 ms to spare.
    QVERIFY2(w.tiMorvaskel->remainingTime() > 900,
             qPrintable(QString::number(w.tiMorvaskel->remainingTime())));
    QVERIFY(closer.seen.empty());
}

void TestSlideshow::paceDuringShow_data() {
    QTest::addColumn<int>("pace");
    QTest::addColumn<bool>("restarts");
    // The window starts with pace 2, so 1 is a change and 2 is the pace already running.
    QTest::newRow("another pace") << 1 << true;
    QTest::newRow("the same pace") << 2 << false;
}

void TestSlideshow::paceDuringShow() {
    // At 1,5 sec, the pace chosen 300 ms into the first interval.
    QFETCH(int, pace);
    QFETCH(bool, restarts);
    TfMorvaskel& w = window();
    ModalCloser closer;
    w.mFileSlideshow->trigger();
    QTest::qWait(300);

    paceItem(pace)->trigger();
    const int interval = std::array{1000, 1500, 2000, 3000}[std::size_t(pace - 1)];
    QCOMPARE(w.tiMorvaskel->interval(), interval);
    QCOMPARE(modeOf(w), kRunning);
    // A new pace counts a full interval from the choice; the same pace keeps the period begun at
    // the start.
    const int remaining = w.tiMorvaskel->remainingTime();
    // With pace 1 a new interval leaves about 1000 ms, above the limit of 900, while 700 would
    // fail. With pace 2 the old period leaves about 1200 ms, below 1350, while a restart would
    // leave 1500.
    if (restarts)
        QVERIFY2(remaining > interval - 100, qPrintable(QString::number(remaining)));
    else
        QVERIFY2(remaining < 1350, qPrintable(QString::number(remaining)));
}

void TestSlideshow::chosenAgainStartsOverOnPeriod() {
    // At 1,5 sec; chosen again 300 ms in, when a restarted period would be 300 ms later than the
    // running one.
    TfMorvaskel& w = window();
    ModalCloser closer;
    w.mFileSlideshow->trigger();
    // These ticks advance the slides but not the timer's period, which still counts from the start
    // of the show.
    tick(w);
    tick(w);
    QCOMPARE(w.stSlide->text(), slideCaption(2, 3));
    QTest::qWait(300);

    w.mFileSlideshow->trigger();
    QCOMPARE(modeOf(w), kRunning);
    // About 1200 ms remain of the running period; a restart would show nearly 1500.
    QVERIFY2(w.tiMorvaskel->remainingTime() < 1350,
             qPrintable(QString::number(w.tiMorvaskel->remainingTime())));
    QCOMPARE(w.stSlide->text(), QString());
    QCOMPARE(w.edSlide->text(), QString());
    QCOMPARE(pictureOf(w), QString());

    // The count began again too: this is slide 1, not slide 3.
    tick(w);
    QCOMPARE(w.stSlide->text(), slideCaption(1, 3));
    QCOMPARE(w.edSlide->text(), QStringLiteral("Tiger"));
    QCOMPARE(pictureOf(w), QStringLiteral("Sumatra Tiger"));
    QVERIFY(closer.seen.empty());
}

// Level lists that change under the show are the run's (tests/game).
void TestSlideshow::newQuizDuringShow() {
    const QStringList names{"Leopard", "Bär"}; // slides 2 and 3
    const QStringList pictures{"Schneeleopard", "Braunbaer"};
    TfMorvaskel& w = window();
    ModalCloser closer;
    w.mSettingsSlideshow4->trigger();
    w.mFileSlideshow->trigger();
    tick(w);

    w.mFileNew->trigger();
    // "Neuer Quiz" leaves the slides, their texts and the timer alone.
    Mode leftRunning = kIdle;
    // Apart from these three everything is back to idle, so the slides go on while "Pause" is
    // hidden and btStart offers a quiz.
    leftRunning.stSlide = leftRunning.edSlide = leftRunning.timer = true;
    QCOMPARE(modeOf(w), leftRunning);
    QCOMPARE(w.stSlide->text(), slideCaption(1, 3));
    QCOMPARE(w.edSlide->text(), QStringLiteral("Tiger"));

    // Slide 1 was shown before "Neuer Quiz", so i = 0 stands for slide 2 and i = 1 for slide 3.
    for (int i = 0; i < names.size(); ++i) {
        tick(w);
        QCOMPARE(w.stSlide->text(), slideCaption(i + 2, 3));
        QCOMPARE(w.edSlide->text(), names[i]);
        QCOMPARE(pictureOf(w), pictures[i]);
    }
    QVERIFY(closer.seen.empty());

    // It ends as any slideshow does: only the next "Neuer Quiz" makes "Start" usable.
    tick(w);
    QCOMPARE(closer.seen.size(), std::size_t(1));
    QCOMPARE(closer.seen.front(), infoBox(kEndTitle, kEndText));
    Mode ended = kEnded;
    // "Neuer Quiz" had already turned "Stop" back into "Start", and the end of the show disables
    // the button without changing its text.
    ended.start = "Start";
    QCOMPARE(modeOf(w), ended);
}

void TestSlideshow::quizEndsLeftoverShow_data() {
    QTest::addColumn<bool>("paused");
    QTest::newRow("running") << false;
    QTest::newRow("paused") << true;
}

void TestSlideshow::quizEndsLeftoverShow() {
    // Slides under a quiz would replace its picture, name the animal and count in iAsked1.
    QFETCH(bool, paused);
    TfMorvaskel& w = window();
    ModalCloser closer;
    w.mSettingsSlideshow1->trigger();
    w.mFileSlideshow->trigger();
    tick(w);
    if (paused)
        w.btPause->click();
    // This alone does not end the show, as newQuizDuringShow checks; the first question below
    // does.
    w.mFileNew->trigger();

    w.btStart->click();
    QCOMPARE(w.btStart->text(), QStringLiteral("Antwort"));
    QVERIFY(!w.tiMorvaskel->isActive());
    QVERIFY(!w.stSlide->isVisible());
    QVERIFY(!w.edSlide->isVisible());
    // On level 2 the animals are the first three of kBeasts in the same order, so an index into
    // the level's list also fits this table.
    QCOMPARE(pictureOf(w), QString::fromLatin1(kBeasts[w.run().iAnimal()].name));
    // The count starts at 1 although a slide was shown before, so the slide is not counted as a
    // question.
    QCOMPARE(w.stQuiz->text(), QStringLiteral("QUIZ: Raubtier 1 / 3"));
    w.btStart->click();
    QCOMPARE(w.btStart->text(), QStringLiteral("Frage"));
    QVERIFY(closer.seen.empty());
}

void TestSlideshow::failingPicture_data() {
    QTest::addColumn<bool>("againWhileRunning");
    QTest::newRow("new show after the end") << false;
    QTest::newRow("new show while one runs") << true;
}

void TestSlideshow::failingPicture() {
    QFETCH(bool, againWhileRunning);
    TfMorvaskel& w = window();
    ModalCloser closer("Weiter");
    w.mSettingsSlideshow4->trigger();
    // Level 3 puts all four animals in the show, which leaves room for two missing pictures, on
    // slides 2 and 4, with a good one between them. It also shows full names, hence
    // "Schneeleopard" in edSlide further down.
    w.mSettingsLevel3->trigger();
    removePicture(kBeasts[1]);
    removePicture(kBeasts[3]);
    Recorder recorder(w);
    w.mFileSlideshow->trigger();

    tick(w);
    QCOMPARE(pictureOf(w), QStringLiteral("Sumatra Tiger"));
    QVERIFY(closer.seen.empty());

    // The first missing picture is reported; the texts move on, the picture stays.
    tick(w);
    QCOMPARE(closer.seen.size(), std::size_t(1));
    QCOMPARE(closer.seen.front().objectName, QStringLiteral("errorReport"));
    QVERIFY2(closer.seen.front().text.contains("Schneeleopard"),
             qPrintable(closer.seen.front().text));
    // Unlike the end message, an error report does not stop the timer.
    QCOMPARE(recorder.timerWhileBoxes(),
             (QStringList{"errorReport shown, timer on", "errorReport hidden, timer on"}));
    QCOMPARE(w.stSlide->text(), slideCaption(2, 4));
    QCOMPARE(w.edSlide->text(), QStringLiteral("Schneeleopard"));
    QCOMPARE(pictureOf(w), QStringLiteral("Sumatra Tiger"));
    QCOMPARE(modeOf(w), kRunning);

    tick(w);
    QCOMPARE(pictureOf(w), QStringLiteral("Braunbaer"));

    // The second one in the same show is not.
    tick(w);
    QCOMPARE(closer.seen.size(), std::size_t(1));
    QCOMPARE(w.stSlide->text(), slideCaption(4, 4));
    QCOMPARE(w.edSlide->text(), QStringLiteral("Gänsegeier"));
    QCOMPARE(pictureOf(w), QStringLiteral("Braunbaer"));
    QCOMPARE(modeOf(w), kRunning);

    // The number of boxes expected so far, raised before each comparison. When the first show
    // ends, its message makes 2 and the new report 3; when it is still running, the new report is
    // number 2.
    std::size_t boxes = 1;
    if (!againWhileRunning) {
        tick(w);
        QCOMPARE(closer.seen.size(), ++boxes);
        QCOMPARE(closer.seen.back(), infoBox(kEndTitle, kEndText));
    }

    // A new show reports again.
    w.mFileSlideshow->trigger();
    tick(w);
    // The second tick reaches slide 2, the first one without a picture.
    tick(w);
    QCOMPARE(closer.seen.size(), ++boxes);
    QCOMPARE(closer.seen.back().objectName, QStringLiteral("errorReport"));
    QCOMPARE(w.stSlide->text(), slideCaption(2, 4));
    QCOMPARE(modeOf(w), kRunning);
}

// Real time: the error box of a failing slide stays open for 2.5 s while the show goes on.
void TestSlideshow::failingPictureKeepsPace() {
    constexpr qint64 kSlack = 400;
    TfMorvaskel& w = window();
    w.mSettingsSlideshow1->trigger();
    removePicture(kBeasts[0]);
    Recorder recorder(w);
    // Stays invalid until the poll below first finds the error box, which is how the poll knows
    // when to start it.
    QElapsedTimer errorOpen;
    bool endSeen = false;
    // Polls every 20 ms for an open box. The error box is left alone until it has been open for
    // 2.5 s; any other box counts as the end of the show and is closed at once.
    QTimer closer;
    closer.setInterval(20);
    connect(&closer, &QTimer::timeout, [&] {
        // Null when no modal window is open, and also after the cast when that window is not a
        // message box.
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        if (box->objectName() == QStringLiteral("errorReport")) {
            if (!errorOpen.isValid())
                errorOpen.start();
            // Opened at about 1000 ms, the box closes at about 3500: after slides 2 and 3, due at
            // 2000 and 3000, and before the end at 4000.
            if (errorOpen.elapsed() < 2500)
                return;
        } else {
            endSeen = true;
        }
        box->buttons().front()->click();
    });
    closer.start();

    w.mFileSlideshow->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(endSeen, 10000);

    QCOMPARE(recorder.timerWhileBoxes(),
             (QStringList{"errorReport shown, timer on", "errorReport hidden, timer on",
                          "message shown, timer off", "message hidden, timer off"}));
    const qint64 shownAt = recorder.boxes[0].at;
    const qint64 hiddenAt = recorder.boxes[1].at;
    QVERIFY2(qAbs(shownAt - 1000) <= kSlack, qPrintable(late(shownAt, 1000)));
    QCOMPARE(recorder.ticks.size(), std::size_t(4));
    // Slide 1 is the one without a picture, so the loop starts at 1; the empty first entry keeps
    // the indices in step with the ticks.
    const QStringList pictures{"", "Schneeleopard", "Braunbaer"};
    for (int i = 1; i < 3; ++i) {
        const Recorder::Tick& slide = recorder.ticks[std::size_t(i)];
        const qint64 due = 1000 * (i + 1);
        QVERIFY2(qAbs(slide.at - due) <= kSlack, qPrintable(late(slide.at, due)));
        // Both slides must fall strictly between the opening and the closing of the box, which
        // shows that the open box did not hold them back.
        QVERIFY2(slide.at > shownAt && slide.at < hiddenAt, "the slide waited for the box");
        QCOMPARE(slide.caption, slideCaption(i + 1, 3));
        QCOMPARE(slide.picture, pictures[i]);
    }
    QCOMPARE(modeOf(w), kEnded);
}

void TestSlideshow::helpBoxes_data() {
    // The object name of the menu action, by which helpBoxes finds it.
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("textBegins"); // the rest of the version line is free
    QTest::addColumn<bool>("slideshow");  // else in the middle of a quiz

    const QString help = QStringLiteral(
        "Anzahl der Spieler und Level wählen. Mit \"Start\" resp. \"Frage\" wird das Raubtier "
        "angezeigt. Seinen Namen auswählen und \"Antwort\" drücken. Raubtier-Kurznamen gelten "
        "nur für Level 1 und 2. \"Neuer Quiz\" macht die Einstellungen wieder verfügbar.");
    const QString about = QStringLiteral("Morvaskel für 1 oder 2 Spieler.\r\n\r\nVersion 1.1");
    // Each box is opened once in either mode, which gives four rows.
    for (bool slideshow : {false, true}) {
        const char* during = slideshow ? "during a slideshow" : "during a quiz";
        QTest::addRow("help, %s", during)
            << "mHelpHelp" << QStringLiteral("\"Morvaskel\" Hilfe") << help << false << slideshow;
        QTest::addRow("about, %s", during)
            << "mHelpAbout" << QStringLiteral("Über \"Morvaskel\"") << about << true << slideshow;
    }
}

void TestSlideshow::helpBoxes() {
    QFETCH(QString, item);
    QFETCH(QString, title);
    QFETCH(QString, text);
    QFETCH(bool, textBegins);
    QFETCH(bool, slideshow);
    TfMorvaskel& w = window();
    ModalCloser closer;
    // At 3000 ms per slide the real timer should not tick while the box is open and change the
    // state being compared.
    w.mSettingsSlideshow4->trigger();
    if (slideshow) {
        w.mFileSlideshow->trigger();
        tick(w);
    } else {
        w.btStart->click();
    }
    // Gathers what a help box could disturb as text, so that one comparison covers it all and a
    // failure shows the differing entry.
    auto state = [&w] {
        return QStringList{describe(modeOf(w)),
                           w.stSlide->text(),
                           w.edSlide->text(),
                           w.stQuiz->text(),
                           w.edAnswer->text(),
                           w.edScore1->text(),
                           pictureOf(w),
                           QString::number(w.cobAnimals->currentIndex()),
                           QString::number(w.cobAnimals->count()),
                           QString::number(w.run().iQuestions()),
                           QString::number(w.run().iAsked1()),
                           QString::number(w.tiMorvaskel->interval())};
    };
    const QStringList before = state();
    Recorder recorder(w);

    auto* action = w.findChild<QAction*>(item);
    // findChild returns null for an unknown name, so this stops the test before the pointer is
    // used.
    QVERIFY(action);
    action->trigger();

    QCOMPARE(closer.seen.size(), std::size_t(1));
    const SeenBox& box = closer.seen.front();
    if (textBegins) {
        QVERIFY2(box.text.startsWith(text), qPrintable(box.text));
        // Two pairs, and two of each character counted alone: together this rules out a single
        // "\r" or "\n" anywhere in the text.
        QCOMPARE(box.text.count(QStringLiteral("\r\n")), 2);
        QCOMPARE(box.text.count(QLatin1Char('\r')), 2);
        QCOMPARE(box.text.count(QLatin1Char('\n')), 2);
        // The box's own text is passed as the expected one, so only the title, icon, buttons and
        // the empty detail are compared here.
        QCOMPARE(box, infoBox(title, box.text));
    } else {
        QCOMPARE(box, infoBox(title, text));
    }
    // Not the slideshow's own box: its timer goes on.
    const QString timer = slideshow ? "on" : "off";
    QCOMPARE(recorder.timerWhileBoxes(),
             (QStringList{"message shown, timer " + timer, "message hidden, timer " + timer}));
    // Opening and closing the box must leave the quiz or the show exactly as it was.
    QCOMPARE(state(), before);
}

int main(int argc, char** argv) {
    // Must be made before qExec(), since init() creates widgets.
    MorvaskelApplication application(argc, argv);
    TestSlideshow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_slideshow.moc"
