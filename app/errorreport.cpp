/*
 * Turns an exception that escaped an event handler into a modal box where the player goes on or
 * quits. MorvaskelApplication::notify delivers events inside ErrorReport::run, which hands a
 * caught exception to describe and the result to show. When show returns false, run asks the event
 * loop to exit with code 1.
 */
#include "errorreport.h"

#include "catalogue.h"
#include "morvaskelversion.h"
#include "texts.h"
#include "utf8path.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include <stdexcept>

namespace ErrorReport {

bool show(const Report& report) {
    QMessageBox box(QMessageBox::Critical, toQString(texts::kTitle), report.message);
    box.setObjectName(QStringLiteral("errorReport"));
    // Messages carry file and animal names: "<b>" is text, not markup.
    box.setTextFormat(Qt::PlainText);
    box.setInformativeText(report.detail);
    // Qt creates this label in setInformativeText, so the search must come after it; if no label
    // has that name, the format is left alone.
    if (auto* detail = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel")))
        detail->setTextFormat(Qt::PlainText);
    QPushButton* goOn = box.addButton(toQString(texts::kErrorGoOn), QMessageBox::AcceptRole);
    box.addButton(toQString(texts::kErrorQuit), QMessageBox::DestructiveRole);
    box.setDefaultButton(goOn);
    // Escape counts as going on, so dismissing the box does not end the program.
    box.setEscapeButton(goOn);
    box.exec();
    return box.clickedButton() == goOn;
}

Report describe(std::exception_ptr error) {
    try {
        // Rethrowing lets the catch clauses sort the error by type; they are tried in order, so
        // CatalogueError, which adds the file, stands before the general one.
        std::rethrow_exception(error);
    } catch (const CatalogueError& e) {
        const QString file =
            QFileInfo(QString::fromStdString(Utf8FromPath(e.file()))).absoluteFilePath();
        return {QString::fromUtf8(e.what()),
                toQString(texts::kCatalogueUnreadable).arg(QDir::toNativeSeparators(file))};
    } catch (const std::exception& e) {
        return {QString::fromUtf8(e.what()), {}};
    } catch (...) {
        return {toQString(texts::kUnknownError), {}};
    }
}

} // namespace ErrorReport

MorvaskelApplication::MorvaskelApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(toQString(texts::kTitle));
    setApplicationVersion(QStringLiteral(MORVASKEL_VERSION));
}

bool MorvaskelApplication::notify(QObject* receiver, QEvent* event) {
    // Stays false when the handler throws, so Qt sees the event as not handled.
    bool handled = false;
    ErrorReport::run([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}
