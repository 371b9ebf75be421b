// The keyboard: Return and Enter press the focused button and check the answer from the list, the
// focus goes where the next step is taken, the menus have access keys and the desktop's shortcuts,
// and P or the Pause key press "Pause" while it is shown.
#include "playeraccess.h"

#include "texts.h"
#include "tfmorvaskel.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>

#include <utility>

namespace {

// The caption as it is, with the access key marked before character `at`: the underline Qt draws
// is no other caption.
void setAccessKey(QAction* item, int at) {
    QString caption = item->text();
    if (!caption.contains(QLatin1Char('&')))
        item->setText(caption.insert(at, QLatin1Char('&')));
}

bool isReturn(const QKeyEvent* key) {
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

// Alt, Ctrl or Meta with a letter: a shortcut the window may not have, never a search in the list.
bool isModifiedText(const QKeyEvent* key) {
    const auto modifiers = Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier;
    return (key->modifiers() & modifiers) && !key->text().isEmpty() && key->text().at(0).isPrint();
}

} // namespace

PlayerAccess::PlayerAccess(TfMorvaskel& window)
    : QObject(&window), window_(window), answerField_(window.edAnswer),
      answerList_(window.cobAnimals), announcement_(new Announcement(&window)) {
    setObjectName(QStringLiteral("playerAccess"));
    // Return and Enter press a focused button, as Space does.
    window_.btStart->setAutoDefault(true);
    window_.btPause->setAutoDefault(true);
    window_.btPause->setToolTip(toQString(texts::kPauseKeys));
    addAccessKeys();
    addShortcuts();
    window_.cobAnimals->installEventFilter(this);
    window_.cobAnimals->view()->installEventFilter(this);
    window_.edAnswer->installEventFilter(this);

    // The arrows in the closed list choose an entry without a word from the list itself.
    connect(window_.cobAnimals, &QComboBox::activated, this, [this] {
        if (window_.cobAnimals->hasFocus())
            announce(window_.cobAnimals->currentText());
    });
}

void PlayerAccess::addAccessKeys() {
    TfMorvaskel& w = window_;
    const std::pair<QAction*, int> keys[] = {
        {w.mFile->menuAction(), 0},            // Datei
        {w.mFileNew, 0},                       // Neuer Quiz
        {w.mFileSlideshow, 0},                 // Raubtier-Diashow
        {w.mFileExit, 0},                      // Verlassen
        {w.mSettings->menuAction(), 0},        // Einstellungen
        {w.mSettingsPlayers->menuAction(), 0}, // Spieler
        {w.mSettingsPlayers1, 0},              // 1 Spieler
        {w.mSettingsPlayers2, 0},              // 2 Spieler
        {w.mSettingsLevel->menuAction(), 3},   // Schwierigkeit: w
        {w.mSettingsLevel1, 6},                // Level 1: the digit
        {w.mSettingsLevel2, 6},
        {w.mSettingsLevel3, 6},
        {w.mSettingsLevel4, 6},
        {w.mSettingsShortNames, 9},              // Raubtier-Kurznamen: K
        {w.mSettingsSlideshow->menuAction(), 0}, // Diashow
        {w.mSettingsSlideshow1, 0},              // 1,0 sec
        {w.mSettingsSlideshow2, 2},              // 1,5 sec: 5
        {w.mSettingsSlideshow3, 0},              // 2,0 sec
        {w.mSettingsSlideshow4, 0},              // 3,0 sec
        {w.mHelp->menuAction(), 0},              // Hilfe
        {w.mHelpHelp, 0},                        // Hilfe
        {w.mHelpAbout, 0},                       // Über
    };
    for (const auto& [item, at] : keys)
        setAccessKey(item, at);
}

void PlayerAccess::addShortcuts() {
    window_.mHelpHelp->setShortcut(QKeySequence(Qt::Key_F1));
    window_.mFileNew->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    window_.mFileExit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    // A shortcut of the button holds only while the button is shown; otherwise P goes on to the
    // list, where it finds "Pinguin".
    auto* pause = new QShortcut(window_.btPause);
    pause->setObjectName(QStringLiteral("pauseKeys"));
    pause->setKeys({QKeySequence(Qt::Key_P), QKeySequence(Qt::Key_Pause)});
    connect(pause, &QShortcut::activated, window_.btPause, &QPushButton::click);
}

bool PlayerAccess::eventFilter(QObject* watched, QEvent* event) {
    if (watched == answerField_) {
        // A colour scheme or style switched while the game runs draws the field anew.
        if (event->type() == QEvent::PaletteChange ||
            event->type() == QEvent::ApplicationPaletteChange ||
            event->type() == QEvent::StyleChange) {
            if (!recolouring_) {
                drawnBackground_.reset();
                QMetaObject::invokeMethod(this, &PlayerAccess::colourFeedback,
                                          Qt::QueuedConnection);
            }
        }
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (isModifiedText(key))
        return true;
    if (watched == answerList_ && isReturn(key) && window_.run().phase() == game::Phase::Question) {
        window_.btStart->click();
        return true;
    }
    return false;
}

void PlayerAccess::moveFocus(game::Phase phase) {
    switch (phase) {
    case game::Phase::Question:  // pick the name
    case game::Phase::QuizEnded: // the start button is off until "Neuer Quiz"
        window_.cobAnimals->setFocus();
        break;
    case game::Phase::Answered: // on to the next question
    case game::Phase::Idle:     // start a quiz
        window_.btStart->setFocus();
        break;
    case game::Phase::Slideshow:
    case game::Phase::SlideshowEnded:
        break;
    }
}
