// What lets every player play: the keyboard (Return and Enter, the focus after each step, access
// keys and shortcuts), a screen reader told of each step, and feedback that reads on every colour
// scheme. The window's design handles no keys of its own; these are added on purpose.
#pragma once

#include "run.h"

#include <QColor>
#include <QObject>
#include <QString>

#include <cstdint>
#include <optional>

#include <QWidget>

class TfMorvaskel;

// Where the window's announcements appear for assistive technology: a notification, which a
// screen reader speaks when it shows (Orca since long before Qt 6.4, whose name and description
// changes carry no text). It draws nothing and takes no input.
class Announcement : public QWidget {
    Q_OBJECT

public:
    explicit Announcement(QWidget* parent);
    void say(const QString& text);
};

class PlayerAccess : public QObject {
    Q_OBJECT

public:
    explicit PlayerAccess(TfMorvaskel& window);

    // The window has shown these changes of the run.
    void shown(std::uint32_t changes) { shown_ |= changes; }
    // After an event, once the window shows it: moves the focus where the next step is taken and
    // tells a screen reader what happened. Before a message box, and again after it.
    void settle();

    // The font colour of the feedback field for `feedback`, readable on the field's background.
    QColor feedbackColour(game::Feedback feedback) const;
    // Sets it, when the run has said right or wrong.
    void colourFeedback();

    // Has a screen reader speak `text` wherever the focus is. Qt 6.4 has no announcement event.
    void announce(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void addAccessKeys();
    void addShortcuts();
    void moveFocus(game::Phase phase);

    TfMorvaskel& window_;
    // The watched controls, compared with no access to the window: its controls also send
    // events while the window is being destroyed.
    const QObject* answerField_;
    const QObject* answerList_;
    std::uint32_t shown_ = 0;
    // The answer field's background as drawn, until the scheme or the style changes.
    mutable std::optional<QColor> drawnBackground_;
    bool recolouring_ = false;
    Announcement* announcement_;
};
