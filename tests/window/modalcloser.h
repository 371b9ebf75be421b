// Closes the modal boxes a test opens, and records what they said.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <vector>

// A 10 ms timer looks for an active message box, copies its texts into seen and presses a button,
// so that code blocked in the box can go on. This works because a modal box runs an event loop of
// its own, which still delivers timer events. A closer must therefore exist before the box opens.
struct SeenBox {
    QString objectName;
    QString title;
    QString text;
    QString detail;
    QMessageBox::Icon icon;
    QStringList buttons;
};

class ModalCloser {
public:
    // Clicks the button captioned `button`, or the default button when it is empty.
    explicit ModalCloser(QString button = {}) : button_(std::move(button)) {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] { closeActive(); });
        timer_.start();
    }

    std::vector<SeenBox> seen;

private:
    void closeActive() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        SeenBox record{box->objectName(),      box->windowTitle(), box->text(),
                       box->informativeText(), box->icon(),        {}};
        // A caption that matches no button leaves the default button chosen; with no default
        // either, done(0) ends the box.
        QAbstractButton* choice = box->defaultButton();
        for (QAbstractButton* b : box->buttons()) {
            record.buttons << b->text();
            if (!button_.isEmpty() && b->text() == button_)
                choice = b;
        }
        seen.push_back(record);
        if (choice)
            choice->click();
        else
            box->done(0);
    }

    QString button_;
    QTimer timer_;
};
