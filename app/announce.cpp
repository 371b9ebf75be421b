// What a screen reader is told after each step, and the feedback's readable colour.
#include "playeraccess.h"

#include "feedbackcolour.h"
#include "tfmorvaskel.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPalette>

#include <utility>

namespace {

feedback::Rgb rgb(const QColor& colour) {
    const QColor c = colour.toRgb();
    return {c.red(), c.green(), c.blue()};
}

// The colour the field is drawn with: styles need not paint a text field in its palette's base
// colour (Adwaita's high-contrast one draws #fcfcfc for white). The feedback is short and
// left-aligned, so the field's right end shows its background.
QColor drawnBackground(QLineEdit* field) {
    const QImage image = field->grab().toImage();
    if (image.width() < 40)
        return field->palette().color(QPalette::Active, QPalette::Base);
    const QColor right = image.pixelColor(image.width() - 20, image.height() / 2);
    return right.alpha() == 255 ? right : field->palette().color(QPalette::Active, QPalette::Base);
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
    // Drawing the field costs more than the rest of an answer: once per scheme or style.
    if (!drawnBackground_)
        drawnBackground_ = drawnBackground(window_.edAnswer);
    const QColor background = *drawnBackground_;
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
    // The field's own text colour leaves its background as it was.
    recolouring_ = true;
    window_.edAnswer->setPalette(palette);
    recolouring_ = false;
}
