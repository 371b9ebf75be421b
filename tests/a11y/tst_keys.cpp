// The keys through the real window: with the focus on a control in a state of the game, a key
// does what the table says, and nothing else (no Alt+letter changes the answer).
#include "gamefolder.h"
#include "modalcloser.h"
#include "tfmorvaskel.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QtTest>

#include <memory>

Q_DECLARE_METATYPE(game::Phase)

namespace {

// "Pinguin" is no beast of prey, but P must still find it while "Pause" is hidden.
const TQuizAnimals kAnimals{
    MakeAnimal("Dachs", "Dachs", "2", ""),
    MakeAnimal("Pinguin", "Pinguin", "2", ""),
    MakeAnimal("Wolf", "Wolf", "2", ""),
};
// Each picture has a colour of its own, so that the shown animal can be told.
const QColor kColours[] = {Qt::red, Qt::green, Qt::blue};

QString shownAnimal(const TfMorvaskel& w) {
    const QImage shown = w.imAnimal->pixmap().toImage();
    if (shown.isNull())
        return {};
    const QColor colour = shown.pixelColor(shown.width() / 2, shown.height() / 2);
    for (std::size_t i = 0; i < kAnimals.size(); ++i)
        if (nearColour(colour, kColours[i]))
            return QString::fromStdString(kAnimals[i].Name.str());
    return {};
}

} // namespace

class TestKeys : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void keys_data();
    void keys();
    void shownInMenus();
    void wholeQuizByReturn();
    void firstFocusIsStart();

private:
    std::unique_ptr<GameFolder> folder_;
    std::unique_ptr<TfMorvaskel> window_;
};

void TestKeys::init() {
    folder_ = std::make_unique<GameFolder>();
    folder_->writeCatalogue(kAnimals);
    for (std::size_t i = 0; i < kAnimals.size(); ++i)
        folder_->addPicture(kAnimals[i], kColours[i]);
    window_ = std::make_unique<TfMorvaskel>();
    window_->show();
    QApplication::setActiveWindow(window_.get());
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
}

void TestKeys::cleanup() {
    if (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    window_.reset();
    folder_.reset();
}

void TestKeys::keys_data() {
    QTest::addColumn<QString>("state");      // reached by the buttons and menus before the key
    QTest::addColumn<QString>("focus");      // the control that has the focus for the key
    QTest::addColumn<QString>("key");        // as QKeySequence reads it
    QTest::addColumn<game::Phase>("phase");  // afterwards
    QTest::addColumn<QString>("focusAfter"); // the window's focus; empty: a menu has it
    QTest::addColumn<QString>("answer");     // the selected entry afterwards
    QTest::addColumn<QString>("opened");     // the menu, message box or pause state the key brings

    using P = game::Phase;
    const QString none = QStringLiteral("-Keine Antwort-");
    // Return and Enter press the focused button, and check the answer from the closed list.
    QTest::newRow("Start: Return") << "idle"
                                   << "btStart"
                                   << "Return" << P::Question << "cobAnimals" << none << "";
    QTest::newRow("Start: Enter") << "idle"
                                  << "btStart"
                                  << "Enter" << P::Question << "cobAnimals" << none << "";
    QTest::newRow("list: Return checks") << "question"
                                         << "cobAnimals"
                                         << "Return" << P::Answered << "btStart" << none << "";
    QTest::newRow("list: Enter checks") << "question"
                                        << "cobAnimals"
                                        << "Enter" << P::Answered << "btStart" << none << "";
    QTest::newRow("Frage: Return") << "answered"
                                   << "btStart"
                                   << "Return" << P::Question << "cobAnimals" << none << "";
    QTest::newRow("list: Return after the answer")
        << "answered"
        << "cobAnimals"
        << "Return" << P::Answered << "cobAnimals" << none << "";
    QTest::newRow("list: Return before the quiz")
        << "idle"
        << "cobAnimals"
        << "Return" << P::Idle << "cobAnimals" << none << "";
    QTest::newRow("last answer: Return")
        << "last"
        << "cobAnimals"
        << "Return" << P::QuizEnded << "cobAnimals" << none << "box Ende dieses Quizes";
    // The letters still search the list; with Alt they open a menu or do nothing.
    QTest::newRow("list: D") << "idle"
                             << "cobAnimals"
                             << "D" << P::Idle << "cobAnimals"
                             << "Dachs"
                             << "";
    QTest::newRow("list: P, no pause shown") << "question"
                                             << "cobAnimals"
                                             << "P" << P::Question << "cobAnimals"
                                             << "Pinguin"
                                             << "";
    QTest::newRow("list: Alt+D") << "question"
                                 << "cobAnimals"
                                 << "Alt+D" << P::Question << "" << none << "menu mFile";
    QTest::newRow("list: Alt+E") << "idle"
                                 << "cobAnimals"
                                 << "Alt+E" << P::Idle << "" << none << "menu mSettings";
    QTest::newRow("list: Alt+H") << "idle"
                                 << "cobAnimals"
                                 << "Alt+H" << P::Idle << "" << none << "menu mHelp";
    QTest::newRow("list: Alt+W") << "idle"
                                 << "cobAnimals"
                                 << "Alt+W" << P::Idle << "cobAnimals" << none << "";
    QTest::newRow("list: Alt+P") << "question"
                                 << "cobAnimals"
                                 << "Alt+P" << P::Question << "cobAnimals" << none << "";
    QTest::newRow("list: Ctrl+W") << "idle"
                                  << "cobAnimals"
                                  << "Ctrl+W" << P::Idle << "cobAnimals" << none << "";
    // The desktop's keys.
    QTest::newRow("Ctrl+N in a question") << "question"
                                          << "cobAnimals"
                                          << "Ctrl+N" << P::Idle << "btStart" << none << "";
    QTest::newRow("Ctrl+N after the quiz") << "ended"
                                           << "cobAnimals"
                                           << "Ctrl+N" << P::Idle << "btStart" << none << "";
    QTest::newRow("F1") << "question"
                        << "cobAnimals"
                        << "F1" << P::Question << "cobAnimals" << none << "box \"Morvaskel\" Hilfe";
    QTest::newRow("Ctrl+Q") << "idle"
                            << "btStart"
                            << "Ctrl+Q" << P::Idle << "" << none << "closed";
    // P and Pause press "Pause" while it is shown.
    QTest::newRow("slideshow: P") << "slideshow"
                                  << "cobAnimals"
                                  << "P" << P::Slideshow << "cobAnimals" << none << "paused";
    QTest::newRow("slideshow: Pause") << "slideshow"
                                      << "btStart"
                                      << "Pause" << P::Slideshow << "btStart" << none << "paused";
    // A text field takes P as a letter, but not the Pause key.
    QTest::newRow("slideshow: P in a text field")
        << "slideshow"
        << "edAnswer"
        << "P" << P::Slideshow << "edAnswer" << none << "";
    QTest::newRow("slideshow: Pause in a text field")
        << "slideshow"
        << "edAnswer"
        << "Pause" << P::Slideshow << "edAnswer" << none << "paused";
    QTest::newRow("slideshow: Return on Pause")
        << "slideshow"
        << "btPause"
        << "Return" << P::Slideshow << "btPause" << none << "paused";
    QTest::newRow("slideshow: Return on Stop")
        << "slideshow"
        << "btStart"
        << "Return" << P::SlideshowEnded << "cobAnimals" << none << "box Ende der Diashow";
}

void TestKeys::keys() {
    QFETCH(QString, state);
    QFETCH(QString, focus);
    QFETCH(QString, key);
    QFETCH(game::Phase, phase);
    QFETCH(QString, focusAfter);
    QFETCH(QString, answer);
    QFETCH(QString, opened);
    TfMorvaskel& w = *window_;
    ModalCloser closer;

    if (state == "question" || state == "answered") {
        w.btStart->click();
        if (state == "answered")
            w.btStart->click();
    } else if (state == "last" || state == "ended") {
        for (int click = 0; click < 5; ++click)
            w.btStart->click();
        if (state == "ended")
            w.btStart->click();
    } else if (state == "slideshow") {
        w.mFileSlideshow->trigger();
    }
    QCOMPARE(closer.seen.size(), std::size_t(state == "ended" ? 1 : 0));
    closer.seen.clear();
    // The offscreen platform gives a window its activation back only when asked, after a box.
    QApplication::setActiveWindow(&w);
    auto* focused = w.findChild<QWidget*>(focus);
    QVERIFY(focused);
    focused->setFocus();
    QTRY_VERIFY(focused->hasFocus());
    const bool pausedBefore = w.run().paused();

    const QKeyCombination combination = QKeySequence(key)[0];
    QTest::keyClick(QApplication::focusWidget(), combination.key(),
                    combination.keyboardModifiers());

    if (opened == "closed") {
        QTRY_VERIFY(!w.isVisible());
        return;
    }
    if (opened.startsWith("box ")) {
        QTRY_COMPARE(closer.seen.size(), std::size_t(1));
        QCOMPARE(closer.seen.front().title, opened.mid(4));
    } else {
        QCOMPARE(closer.seen.size(), std::size_t(0));
    }
    if (opened.startsWith("menu ")) {
        QTRY_VERIFY(QApplication::activePopupWidget());
        QCOMPARE(QApplication::activePopupWidget()->objectName(), opened.mid(5));
    } else {
        QVERIFY(!QApplication::activePopupWidget());
    }
    QCOMPARE(w.run().paused(), opened == "paused" ? !pausedBefore : pausedBefore);
    QCOMPARE(w.run().phase(), phase);
    QCOMPARE(w.cobAnimals->currentText(), answer);
    if (!focusAfter.isEmpty()) {
        QVERIFY(w.focusWidget());
        QCOMPARE(w.focusWidget()->objectName(), focusAfter);
    }
}

// The access keys underline a letter of the captions as they are; the shortcuts stand beside
// their items, and the pause keys are named where the button is.
void TestKeys::shownInMenus() {
    TfMorvaskel& w = *window_;
    QCOMPARE(w.mFile->menuAction()->text(), QStringLiteral("&Datei"));
    QCOMPARE(w.mSettings->menuAction()->text(), QStringLiteral("&Einstellungen"));
    QCOMPARE(w.mHelp->menuAction()->text(), QStringLiteral("&Hilfe"));
    QCOMPARE(w.mSettingsLevel->menuAction()->text(), QStringLiteral("Sch&wierigkeit"));
    QCOMPARE(w.mSettingsSlideshow2->text(), QStringLiteral("1,&5 sec"));
    QCOMPARE(w.mHelpHelp->shortcut(), QKeySequence(Qt::Key_F1));
    QCOMPARE(w.mFileNew->shortcut(), QKeySequence(QStringLiteral("Ctrl+N")));
    QCOMPARE(w.mFileExit->shortcut(), QKeySequence(QStringLiteral("Ctrl+Q")));
    // Every item of a menu has an access key of its own.
    for (QMenu* menu : w.findChildren<QMenu*>()) {
        QSet<QKeySequence> keys;
        for (QAction* item : menu->actions()) {
            if (item->isSeparator())
                continue;
            const QKeySequence key = QKeySequence::mnemonic(item->text());
            QVERIFY2(!key.isEmpty(), qPrintable(item->text()));
            QVERIFY2(!keys.contains(key), qPrintable(item->text()));
            keys.insert(key);
        }
    }
    QVERIFY(w.btPause->toolTip().contains(QLatin1String("P")));
    QVERIFY(w.btPause->toolTip().contains(QLatin1String("Pause")));
}

// Type the first letters, Return, Return: a whole quiz without another key.
void TestKeys::wholeQuizByReturn() {
    TfMorvaskel& w = *window_;
    ModalCloser closer;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    for (int question = 1; question <= 3; ++question) {
        QCOMPARE(QApplication::focusWidget(), w.cobAnimals);
        const QString right = shownAnimal(w);
        QVERIFY(!right.isEmpty());
        // Letters typed within the interval make one search word.
        QTest::qWait(QApplication::keyboardInputInterval() + 50);
        QTest::keyClicks(w.cobAnimals, right.left(1));
        QCOMPARE(w.cobAnimals->currentText(), right);
        QTest::keyClick(w.cobAnimals, Qt::Key_Return);
        QCOMPARE(w.edAnswer->text(), QStringLiteral("Diese Antwort ist richtig!"));
        if (question < 3) {
            QCOMPARE(QApplication::focusWidget(), w.btStart);
            QTest::keyClick(w.btStart, Qt::Key_Return);
        }
    }
    QTRY_COMPARE(closer.seen.size(), std::size_t(1));
    QCOMPARE(w.edScore1->text(), QStringLiteral("100 %"));
    QCOMPARE(w.focusWidget(), w.cobAnimals);
}

// Also run scaled up on a small screen, where the client area scrolls: the first key still
// presses "Start", which is scrolled into view.
void TestKeys::firstFocusIsStart() {
    TfMorvaskel& w = *window_;
    QCOMPARE(QApplication::focusWidget(), w.btStart);
    const QRect shown = QRect(w.btStart->mapTo(&w, QPoint(0, 0)), w.btStart->size());
    QVERIFY2(w.rect().contains(shown), qPrintable(QStringLiteral("%1,%2 in %3 x %4")
                                                      .arg(shown.x())
                                                      .arg(shown.y())
                                                      .arg(w.width())
                                                      .arg(w.height())));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(w.run().phase(), game::Phase::Question);
}

QTEST_MAIN(TestKeys)
#include "tst_keys.moc"
