#include "errorreport.h"

#include "catalogue.h"
#include "morvaskelversion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

#include <stdexcept>

namespace ErrorReport {

bool show(const Report& report) {
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Morvaskel"), report.message);
    box.setInformativeText(report.detail);
    box.setObjectName(QStringLiteral("errorReport"));
    QPushButton* goOn = box.addButton(QStringLiteral("Weiter"), QMessageBox::AcceptRole);
    box.addButton(QStringLiteral("Programm beenden"), QMessageBox::DestructiveRole);
    box.setDefaultButton(goOn);
    box.setEscapeButton(goOn);
    box.exec();
    return box.clickedButton() == goOn;
}

Report describe(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const CatalogueError& e) {
        const QString file =
            QFileInfo(QFile::decodeName(e.file().string().c_str())).absoluteFilePath();
        return {QString::fromUtf8(e.what()),
                QStringLiteral("Der Raubtier-Katalog \"%1\" kann nicht gelesen werden.")
                    .arg(QDir::toNativeSeparators(file))};
    } catch (const std::exception& e) {
        return {QString::fromUtf8(e.what()), {}};
    } catch (...) {
        return {QStringLiteral("Unbekannter Fehler"), {}};
    }
}

} // namespace ErrorReport

MorvaskelApplication::MorvaskelApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("Morvaskel"));
    setApplicationVersion(QStringLiteral(MORVASKEL_VERSION));
}

bool MorvaskelApplication::notify(QObject* receiver, QEvent* event) {
    bool handled = false;
    ErrorReport::run([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}
