// Desktops with an accelerator manager put an "&" into every caption of a Qt program, when a
// control is shown and again after each change. The game must play all the same.
#include "gamefolder.h"
#include "modalcloser.h"
#include "tfmorvaskel.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

// Plays a whole quiz and a slideshow while captions carry an "&" the game did not put there, and
// compares the button texts after each step. AcceleratorManager marks the window when it is built,
// marks buttons again as they are shown, and the click and trigger helpers have it mark once more
// after each action. Marking twice does no harm: empty texts and texts that already hold an "&"
// come back unchanged, so "&Start" stays "&Start".
QString withAccelerator(const QString& text) {
    return text.isEmpty() || text.contains(QLatin1Char('&')) ? text : QLatin1Char('&') + text;
}

// Marks every button and menu item of the window the way such a desktop does.
class AcceleratorManager : public QObject {
public:
    explicit AcceleratorManager(TfMorvaskel& w) : w_(w) {
        // Installed on the application, the filter sees the events of every object in this thread,
        // so buttons of message boxes are marked too, not just those of w_.
        qApp->installEventFilter(this);
        mark();
    }
    ~AcceleratorManager() override { qApp->removeEventFilter(this); }

    void mark() {
        for (QAbstractButton* button : w_.findChildren<QAbstractButton*>())
            button->setText(withAccelerator(button->text()));
        // Separators are skipped because they carry no caption.
        for (QAction* action : w_.findChildren<QAction*>())
            if (!action->isSeparator())
                action->setText(withAccelerator(action->text()));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show)
            if (auto* button = qobject_cast<QAbstractButton*>(watched))
                button->setText(withAccelerator(button->text()));
        // False lets the event go on to its receiver; true would swallow it and the button would
        // miss its own show event.
        return false;
    }

private:
    TfMorvaskel& w_;
};

// Four entries: the "/ 4" in the captions and the percentages in quiz_data rest on this count.
const TQuizAnimals kAnimals{
    MakeAnimal("Sumatra Tiger", "Tiger", "2", ""),
    MakeAnimal("Schneeleopard", "Leopard", "2", ""),
    MakeAnimal("Braunbaer", "Baer", "2", "u"),
    MakeAnimal("Wolf", "Wolf", "2", ""),
};

} // namespace

class TestAccelerators : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void quiz_data();
    void quiz();
    void slideshow();

private:
    // One click, then the manager marks what changed.
    void click(QAbstractButton* button) {
        button->click();
        manager_->mark();
    }
    void trigger(QAction* action) {
        action->trigger();
        manager_->mark();
    }

    std::unique_ptr<GameFolder> folder_;
    std::unique_ptr<TfMorvaskel> window_;
    std::unique_ptr<AcceleratorManager> manager_;
};

void TestAccelerators::init() {
    // The folder comes first: its constructor makes it the current directory, and the catalogue
    // and pictures are in place before the window is built.
    folder_ = std::make_unique<GameFolder>();
    folder_->writeCatalogue(kAnimals);
    for (const TQuizAnimal& animal : kAnimals)
        folder_->addPicture(animal, Qt::darkGreen);
    window_ = std::make_unique<TfMorvaskel>();
    manager_ = std::make_unique<AcceleratorManager>(*window_);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    // Proves that the marks are really there; without it the tests could pass on plain captions.
    QCOMPARE(window_->btStart->text(), QStringLiteral("&Start"));
    QCOMPARE(window_->mFileSlideshow->text(), QStringLiteral("&Raubtier-Diashow"));
}

void TestAccelerators::cleanup() {
    // The manager goes first, as it holds a reference to the window; the folder goes last, since
    // its destructor moves the process back to the previous directory.
    manager_.reset();
    window_.reset();
    folder_.reset();
}

void TestAccelerators::quiz_data() {
    QTest::addColumn<int>("players");
    QTest::addColumn<QString>("score1");
    QTest::addColumn<QString>("score2");
    // Every answer right but the last.
    QTest::newRow("1 player") << 1 << "75 %"
                              << "";
    // Turns alternate: player 1 has questions 1 and 3, both right; player 2 has 2 and 4, one right
    // of two. A single player gets three of four, 75 %.
    QTest::newRow("2 players") << 2 << "100 %"
                               << "50 %";
}

void TestAccelerators::quiz() {
    QFETCH(int, players);
    QFETCH(QString, score1);
    QFETCH(QString, score2);
    TfMorvaskel& w = *window_;
    ModalCloser closer;
    trigger(players == 1 ? w.mSettingsPlayers1 : w.mSettingsPlayers2);

    // Each round takes two clicks on the same button: the first opens the question, the second
    // gives the answer. The caption tells which comes next.
    for (int q = 1; q <= 4; ++q) {
        click(w.btStart);
        QCOMPARE(w.btStart->text(), QStringLiteral("&Antwort"));
        QCOMPARE(w.stQuiz->text(), QStringLiteral("QUIZ: Raubtier %1 / 4").arg(q));
        QVERIFY(!w.imAnimal->pixmap().isNull());
        const QString right = QString::fromStdString(w.run().AnimalName(w.run().iAnimal()));
        // The right entry is looked up by its text. The last question takes entry 0 instead, which
        // is expected to count as wrong.
        w.cobAnimals->setCurrentIndex(q < 4 ? w.cobAnimals->findText(right) : 0);
        click(w.btStart);
        QCOMPARE(w.edAnswer->text(), q < 4 ? QStringLiteral("Diese Antwort ist richtig!")
                                           : QStringLiteral("Diese Antwort ist falsch!"));
        if (q < 4)
            QCOMPARE(w.btStart->text(), QStringLiteral("&Frage"));
    }
    // Nothing here runs the event loop after the last click, so the box must have opened and been
    // closed within that click.
    QCOMPARE(closer.seen.size(), std::size_t(1));
    QCOMPARE(closer.seen.front().title, QStringLiteral("Ende dieses Quizes"));
    QCOMPARE(w.edScore1->text(), score1);
    QCOMPARE(w.edScore2->text(), score2);
    QVERIFY(!w.btStart->isEnabled());

    trigger(w.mFileNew);
    QVERIFY(w.btStart->isEnabled());
    click(w.btStart);
    QCOMPARE(w.stQuiz->text(), QStringLiteral("QUIZ: Raubtier 1 / 4"));
}

void TestAccelerators::slideshow() {
    TfMorvaskel& w = *window_;
    ModalCloser closer;
    trigger(w.mFileSlideshow);
    QVERIFY(w.btPause->isVisible());
    QCOMPARE(w.btStart->text(), QStringLiteral("&Stop"));
    QCOMPARE(w.btPause->text(), QStringLiteral("&Pause"));
    QVERIFY(w.tiMorvaskel->isActive());
    // Emits the timer's signal by hand, so the first picture comes without waiting for the
    // interval.
    QVERIFY(QMetaObject::invokeMethod(w.tiMorvaskel, "timeout", Qt::DirectConnection));
    QCOMPARE(w.stSlide->text(), QStringLiteral("DIASHOW: Raubtier 1 / 4"));

    click(w.btPause);
    QVERIFY(!w.tiMorvaskel->isActive());
    QCOMPARE(w.btPause->text(), QStringLiteral("&Weiter"));
    click(w.btPause);
    QVERIFY(w.tiMorvaskel->isActive());
    QCOMPARE(w.btPause->text(), QStringLiteral("&Pause"));

    // During a slideshow the start button serves as stop. The box about the abort is closed by the
    // closer before the click returns.
    click(w.btStart);
    QCOMPARE(closer.seen.size(), std::size_t(1));
    QCOMPARE(closer.seen.front().text,
             QStringLiteral("Die Diashow wurde vom Benutzer abgebrochen"));
    QVERIFY(!w.tiMorvaskel->isActive());
    QVERIFY(!w.btStart->isEnabled());
    QVERIFY(!w.btPause->isVisible());
    QVERIFY(!w.stSlide->isVisible());
}

QTEST_MAIN(TestAccelerators)
#include "tst_accelerators.moc"
