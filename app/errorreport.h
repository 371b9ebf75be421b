// The one place where a failed handler is reported to the player.
#pragma once

#include <QApplication>
#include <QString>

#include <exception>
#include <string_view>
#include <utility>

inline QString toQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

namespace ErrorReport {

struct Report {
    QString message; // what the error itself says
    QString detail;  // where it happened, when that helps the player
};

// What an exception says, in words the box can show.
Report describe(std::exception_ptr error);

// Shows the modal error box titled "Morvaskel". Returns true when the player goes on, false
// when the program is to end at once.
bool show(const Report& report);

// Runs a handler; an exception ends the handler, is reported, and the event loop goes on
// unless the player chooses to end the program.
template <typename Handler> void run(Handler&& handler) {
    try {
        std::forward<Handler>(handler)();
    } catch (...) {
        if (!show(describe(std::current_exception())))
            QCoreApplication::exit(1);
    }
}

} // namespace ErrorReport

// Catches what a handler let through, so that no exception unwinds through the event loop.
class MorvaskelApplication : public QApplication {
public:
    MorvaskelApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};
