#include "desktop.h"

#include "feedbackcolour.h"
#include "texts.h"
#include "tfmorvaskel.h"

#include <QApplication>
#include <QColor>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QLayout>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QLocale>
#include <QMainWindow>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTranslator>
#include <QWidget>

#include <algorithm>

namespace Desktop {

QPoint fittedPosition(QSize frame, const QRect& available, QPoint designed) {
    if (available.contains(QRect(designed, frame)))
        return designed;
    // Centred where it fits; a frame too large for the area keeps its top-left edge on it, so the
    // title bar and the menu stay reachable.
    const int left = available.left() + std::max(0, (available.width() - frame.width()) / 2);
    const int top = available.top() + std::max(0, (available.height() - frame.height()) / 2);
    return {left, top};
}

namespace {

feedback::Rgb rgb(const QColor& colour) {
    const QColor c = colour.toRgb();
    return {c.red(), c.green(), c.blue()};
}

} // namespace

double relativeLuminance(const QColor& colour) {
    return feedback::relativeLuminance(rgb(colour));
}

double contrastRatio(const QColor& a, const QColor& b) {
    return feedback::contrastRatio(rgb(a), rgb(b));
}

QColor readableTextOn(const QColor& background) {
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    return contrastRatio(background, black) >= contrastRatio(background, white) ? black : white;
}

void placeWindow(QMainWindow* window) {
    // The fixed size comes from the layout, which otherwise settles only when the window shows.
    if (QLayout* layout = window->layout())
        layout->activate();
    QScreen* screen = QGuiApplication::screenAt(kDesignedPosition);
    if (!screen)
        screen = window->screen();
    if (!screen) {
        window->move(kDesignedPosition);
        return;
    }
    // Before the window is shown the frame is not known yet; it is then taken as the window.
    const QSize frame = window->frameGeometry().size().expandedTo(window->size());
    const QRect available = screen->availableGeometry();
    if (frame.width() > available.width() || frame.height() > available.height()) {
        // Larger than the screen (a high scale on a small one): the client area scrolls inside a
        // window as large as the screen, so that every control can still be reached.
        QWidget* focused = window->focusWidget();
        QWidget* client = window->takeCentralWidget();
        auto* scroll = new QScrollArea(window);
        scroll->setObjectName(QStringLiteral("clientScroll"));
        scroll->setFrameShape(QFrame::NoFrame);
        // The area itself is no stop for the keyboard; the control that had the focus keeps it,
        // and a control that takes the focus is scrolled into view.
        scroll->setFocusPolicy(Qt::NoFocus);
        scroll->setWidget(client);
        window->setCentralWidget(scroll);
        if (focused)
            focused->setFocus();
        QObject::connect(qApp, &QApplication::focusChanged, scroll,
                         [scroll](QWidget*, QWidget* now) {
                             if (now && scroll->widget() && scroll->widget()->isAncestorOf(now))
                                 scroll->ensureWidgetVisible(now);
                         });
        window->layout()->setSizeConstraint(QLayout::SetDefaultConstraint);
        // Room for the frame, which the window manager adds once the window shows.
        const QStyle* style = window->style();
        const int border = style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, window);
        const int title = style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window);
        const QSize decoration =
            (frame - window->size()).expandedTo({2 * border, title + 2 * border});
        window->setFixedSize(available.size() - decoration);
        window->move(available.topLeft());
        return;
    }
    window->move(fittedPosition(frame, available));
}

void nameControls(TfMorvaskel& window) {
    window.imAnimal->setAccessibleName(toQString(texts::kNamePicture));
    window.edName1->setAccessibleName(toQString(texts::kNameName1));
    window.edScore1->setAccessibleName(toQString(texts::kNameScore1));
    window.edName2->setAccessibleName(toQString(texts::kNameName2));
    window.edScore2->setAccessibleName(toQString(texts::kNameScore2));
    window.edAnswer->setAccessibleName(toQString(texts::kNameAnswer));
    window.edAnswer2->setAccessibleName(toQString(texts::kNameCorrect));
    window.edSlide->setAccessibleName(toQString(texts::kNameSlide));
    // The list's name is the selected entry, as for any combo box; the description says what it is.
    window.cobAnimals->setAccessibleDescription(toQString(texts::kDescribeAnswerList));
}

QIcon windowIcon() {
    QIcon icon;
    const QDir icons(QStringLiteral(":/icons"));
    for (const QString& file : icons.entryList(QDir::Files))
        icon.addFile(icons.filePath(file));
    return icon;
}

bool loadQtTranslation(QCoreApplication& application) {
    // The game speaks German whatever the desktop's language is.
    auto* translator = new QTranslator(&application);
    if (!translator->load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"),
                          QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

} // namespace Desktop
