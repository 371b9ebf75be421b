// What a screen reader is told after each step, and the feedback's readable colour.
#include "playeraccess.h"

#include "feedbackcolour.h"
#include "tfmorvaskel.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLineEdit>
#include <QPalette>

#include <utility>

namespace {

feedback::Rgb rgb(const QColor& colour) {
    const QColor c = colour.toRgb();
    return {c.red(), c.green(), c.blue()};
}

} // namespace

void PlayerAccess::settle() {
    const std::uint32_t changes = std::exchange(shown_, 0u);
    const game::Run& run = window_.run();
    if (changes & game::kChangePhase)
        moveFocus(run.phase());

    if ((changes & game::kChangePhase) && run.phase() == game::Phase::Question) {
        announce(QString::fromStdString(run.quizCaption()));
    } else if ((changes & game::kChangeFeedback) && !run.answerText().empty()) {
        QString said = QString::fromStdString(run.answerText());
        if (!run.correctText().empty())
            said += QLatin1Char(' ') + QString::fromStdString(run.correctText());
        announce(said);
    } else if ((changes & game::kChangeSlideText) && !run.slideName().empty()) {
        announce(QString::fromStdString(run.slideName()));
    }
}

void PlayerAccess::announce(const QString& text) {
    if (!text.isEmpty())
        announcement_->say(text);
}

Announcement::Announcement(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("announcement"));
    static const bool factory = [] {
        QAccessible::installFactory(
            [](const QString& key, QObject* object) -> QAccessibleInterface* {
                return key == QLatin1String("Announcement")
                           ? new QAccessibleWidget(static_cast<QWidget*>(object),
                                                   QAccessible::Notification)
                           : nullptr;
            });
        return true;
    }();
    (void)factory;
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(0, 0, 1, 1);
    hide();
}

void Announcement::say(const QString& text) {
    // Shown anew each time: a screen reader speaks a notification as it appears.
    hide();
    setAccessibleName(text);
    show();
}

QColor PlayerAccess::feedbackColour(game::Feedback feedback) const {
    const QColor wanted =
        feedback == game::Feedback::Right ? TfMorvaskel::clLime : TfMorvaskel::clRed;
    const QColor background = window_.edAnswer->palette().color(QPalette::Active, QPalette::Base);
    const QColor text = window_.palette().color(QPalette::Active, QPalette::Text);
    const feedback::Rgb shade = feedback::readableShade(rgb(wanted), rgb(background), rgb(text));
    return {shade.red, shade.green, shade.blue};
}

void PlayerAccess::colourFeedback() {
    const game::Feedback feedback = window_.run().feedback();
    if (feedback == game::Feedback::None)
        return;
    const QColor colour = feedbackColour(feedback);
    if (window_.edAnswer->palette().color(QPalette::Text) == colour)
        return;
    QPalette palette = window_.edAnswer->palette();
    palette.setColor(QPalette::Text, colour);
    window_.edAnswer->setPalette(palette);
}
