// The window on a desktop: where it opens, what a screen reader finds, how the name fields read
// on the turn colour under any colour scheme, and Qt's own texts in German.
#include "desktop.h"
#include "gamefolder.h"
#include "tfmorvaskel.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QtTest>

#include <map>
#include <memory>

namespace {

// Builds the real window over a temporary game folder and measures what a desktop user would meet:
// its place on the screen, its accessible tree and the pixels of its name fields. init only
// prepares the folder; each test that needs the window makes it itself, which leaves room to set a
// palette beforehand. The tests of position, translation and icon call Desktop directly and never
// build one. The list holds four animals, which bounds how many questions a test may answer before
// the quiz ends.
TQuizAnimals quizAnimals() {
    return {
        MakeAnimal("Sumatra Tiger", "Tiger", "1234", ""),
        MakeAnimal("Loewe", "Loewe", "1234", "u"),
        MakeAnimal("Braunbaer", "Baer", "1234", "u"),
        MakeAnimal("Fuchs", "Fuchs", "1234", ""),
    };
}

QPalette darkPalette() {
    QPalette palette;
    const QColor window(0x2b, 0x2b, 0x2b), base(0x1e, 0x1e, 0x1e), text(0xee, 0xee, 0xee);
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Window, window);
        palette.setColor(group, QPalette::WindowText, text);
        palette.setColor(group, QPalette::Base, base);
        palette.setColor(group, QPalette::AlternateBase, window);
        palette.setColor(group, QPalette::Text, text);
        palette.setColor(group, QPalette::Button, window);
        palette.setColor(group, QPalette::ButtonText, text);
    }
    // Must follow the loop, which gives all three groups the same text colour and would overwrite
    // this dimmer one for disabled fields.
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(0x9a, 0x9a, 0x9a));
    return palette;
}

// The contrast of a field as drawn: its background beside the text against the text pixel that
// stands out most from it.
double drawnContrast(QLineEdit* field) {
    const QImage image = field->grab().toImage();
    // Taken 8 pixels from the right edge at half height, so the text has to be short enough to
    // leave that spot free.
    const QColor background = image.pixelColor(image.width() - 8, image.height() / 2);
    // 1 is the contrast of a colour with itself, the lowest possible. Smoothed glyph edges blend
    // into the background, so the maximum finds the pixels that carry the full text colour.
    double best = 1;
    // The margin of 4 pixels keeps the field's frame out of the measurement, since a dark border
    // could pass for text.
    for (int y = 4; y < image.height() - 4; ++y) {
        for (int x = 4; x < image.width() / 2; ++x)
            best = std::max(best, Desktop::contrastRatio(background, image.pixelColor(x, y)));
    }
    return best;
}

// Object names, not captions: everyControlOnScreen looks each one up with findChild, so renaming a
// control means changing it here too.
const char* const kControls[] = {"imAnimal", "stQuiz",     "edName1",  "edScore1",  "edName2",
                                 "edScore2", "cobAnimals", "edAnswer", "edAnswer2", "stSlide",
                                 "edSlide",  "btPause",    "btStart"};

// Walks the accessible tree depth first and files each node under its object's name. Nodes without
// a name are not recorded, but their children are still visited. emplace keeps the first node
// found for a name, and the depth limit of 20 ends the walk even if the tree should loop back on
// itself.
void collect(QAccessibleInterface* node, std::map<QString, QAccessibleInterface*>& found,
             int depth = 0) {
    if (!node || depth > 20)
        return;
    if (QObject* object = node->object(); object && !object->objectName().isEmpty())
        found.emplace(object->objectName(), node);
    for (int i = 0; i < node->childCount(); ++i)
        collect(node->child(i), found, depth + 1);
}

} // namespace

class TestDesktop : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void fittedPosition_data();
    void fittedPosition();
    void everyControlOnScreen();
    void accessibleNames_data();
    void accessibleNames();
    void pictureNeverNamesTheAnimal();
    void nameFieldsReadOnTurnColour_data();
    void nameFieldsReadOnTurnColour();
    void qtTextsInGerman();
    void iconInEverySize();

private:
    // Declared before the window, so that even without cleanup the window is destroyed first.
    std::unique_ptr<GameFolder> folder_;
    std::unique_ptr<TfMorvaskel> window_;
};

void TestDesktop::init() {
    folder_ = std::make_unique<GameFolder>();
    folder_->writeCatalogue(quizAnimals());
    for (const TQuizAnimal& animal : quizAnimals())
        folder_->addPicture(animal, QColor(120, 90, 40));
}

void TestDesktop::cleanup() {
    window_.reset();
    folder_.reset();
    // The palette belongs to the application and would otherwise carry over from a dark row into
    // the next test.
    QApplication::setPalette(QPalette());
}

void TestDesktop::fittedPosition_data() {
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QPoint>("expected");
    const QSize frame(723, 446);
    // The designed place is 263, 152. With a frame of 723 x 446 it ends at 263 + 723 = 986 and 152
    // + 446 = 598, exactly the area of the next row.
    QTest::newRow("fits where designed") << frame << QRect(0, 0, 1280, 1024) << QPoint(263, 152);
    QTest::newRow("right edge just fits") << frame << QRect(0, 0, 986, 598) << QPoint(263, 152);
    // At 985 the right edge no longer fits, so the frame is centred in both directions: 131, 76.
    // The height alone would still have fitted.
    QTest::newRow("one pixel too narrow")
        << frame << QRect(0, 0, 985, 598) << QPoint((985 - 723) / 2, (598 - 446) / 2);
    QTest::newRow("too low for the designed top")
        << frame << QRect(0, 0, 1280, 560) << QPoint((1280 - 723) / 2, (560 - 446) / 2);
    // 1280 x 1024 divided by 1.5 gives 853 x 682 logical pixels. The designed right edge of 986
    // lies beyond that, so the frame is centred: (853 - 723) / 2 = 65 and (682 - 446) / 2 = 118.
    QTest::newRow("scaled 1.5 on 1280 x 1024")
        << QSize(723, 446) << QRect(0, 0, 853, 682) << QPoint(65, 118);
    // The designed top of 152 lies above the area's 200. Centring has to add the area's own
    // origin: 200 + 189 = 389.
    QTest::newRow("panel at the top covers the designed position")
        << frame << QRect(0, 200, 1280, 824) << QPoint(278, 200 + (824 - 446) / 2);
    QTest::newRow("second screen to the right")
        << frame << QRect(1280, 0, 1024, 768) << QPoint(1280 + 150, 161);
    // Centring would give x = (1280 - 1446) / 2 = -83, which is held at 0. The height still fits,
    // so y is centred as usual: (1024 - 892) / 2 = 66.
    QTest::newRow("larger than the area: top-left stays on it")
        << QSize(1446, 892) << QRect(0, 0, 1280, 1024) << QPoint(0, 66);
}

void TestDesktop::fittedPosition() {
    QFETCH(QSize, frame);
    QFETCH(QRect, available);
    QFETCH(QPoint, expected);
    QCOMPARE(Desktop::fittedPosition(frame, available), expected);
}

// Runs at the scale factor and on the screen the test is started with (see CMakeLists.txt).
void TestDesktop::everyControlOnScreen() {
    window_ = std::make_unique<TfMorvaskel>();
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));

    // Without the variable the scale is 1. Comparing it with the window's ratio makes sure the run
    // really is scaled as asked, or the checks below would prove little.
    const double scale = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble();
    QCOMPARE(window_->devicePixelRatio(), scale);
    const QRect available = window_->screen()->availableGeometry();
    const QRect frame = window_->frameGeometry();
    qInfo() << "screen" << window_->screen()->geometry() << "available" << available << "at scale"
            << scale << "window" << frame;
    QVERIFY(available.contains(frame));
    // A screen too small for the whole window: it fills the screen and its client area scrolls.
    auto* scroll = window_->findChild<QScrollArea*>(QStringLiteral("clientScroll"));
    // 421 is the height without the menu bar, whose own height depends on style and font and is
    // therefore added at run time.
    const QSize designed(723, 421 + window_->menuBar()->sizeHint().height());
    // Checked both ways: a scroll area must exist when either dimension is too large, and must not
    // exist when both fit.
    QCOMPARE(scroll != nullptr,
             designed.width() > available.width() || designed.height() > available.height());
    // The same three cases as in fittedPosition, but with the real frame, whose size includes the
    // window manager's borders. Centred means within 2 pixels, because halving odd sizes can lose
    // one in each direction.
    if (scroll)
        QCOMPARE(frame.topLeft(), available.topLeft());
    else if (available.contains(QRect(Desktop::kDesignedPosition, frame.size())))
        QCOMPARE(frame.topLeft(), Desktop::kDesignedPosition);
    else
        QVERIFY((frame.center() - available.center()).manhattanLength() <= 2);

    // Hidden controls too: they show during a slideshow. Where the area scrolls, each is
    // scrolled to as a keyboard focus would.
    for (const char* name : kControls) {
        auto* control = window_->findChild<QWidget*>(QLatin1String(name));
        QVERIFY2(control, name);
        if (scroll)
            scroll->ensureWidgetVisible(control, 0, 0);
        // Measured in global coordinates, after any scrolling, so it can be held against the
        // screen's available area.
        const QRect global(control->mapToGlobal(QPoint(0, 0)), control->size());
        QVERIFY2(available.contains(global), qPrintable(QStringLiteral("%1 at %2,%3 %4 x %5")
                                                            .arg(QLatin1String(name))
                                                            .arg(global.x())
                                                            .arg(global.y())
                                                            .arg(global.width())
                                                            .arg(global.height())));
    }
    const QRect menu(window_->menuBar()->mapToGlobal(QPoint(0, 0)), window_->menuBar()->size());
    QVERIFY(available.contains(menu));
}

void TestDesktop::accessibleNames_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QAccessible::Text>("kind");
    QTest::addColumn<QString>("expected");
    QTest::newRow("picture") << "imAnimal" << QAccessible::Name << "Raubtierbild";
    QTest::newRow("name 1") << "edName1" << QAccessible::Name << "Name Spieler 1";
    QTest::newRow("score 1") << "edScore1" << QAccessible::Name << "Bewertung Spieler 1";
    QTest::newRow("name 2") << "edName2" << QAccessible::Name << "Name Spieler 2";
    QTest::newRow("score 2") << "edScore2" << QAccessible::Name << "Bewertung Spieler 2";
    QTest::newRow("result") << "edAnswer" << QAccessible::Name << "Ergebnis";
    QTest::newRow("right answer") << "edAnswer2" << QAccessible::Name << "Richtige Antwort";
    QTest::newRow("slide name") << "edSlide" << QAccessible::Name << "Name in der Diashow";
    QTest::newRow("answer list") << "cobAnimals" << QAccessible::Description << "Antwortliste";
    // Controls with a caption are named by it.
    QTest::newRow("start") << "btStart" << QAccessible::Name << "Start";
}

void TestDesktop::accessibleNames() {
    QFETCH(QString, control);
    QFETCH(QAccessible::Text, kind);
    QFETCH(QString, expected);
    window_ = std::make_unique<TfMorvaskel>();
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));

    std::map<QString, QAccessibleInterface*> found;
    // The search starts at the window rather than at the control, so a control that has an
    // interface of its own but hangs outside the tree fails the test, as a screen reader would not
    // come upon it.
    collect(QAccessible::queryAccessibleInterface(window_.get()), found);
    const auto at = found.find(control);
    QVERIFY2(at != found.end(), "not reached from the window's accessible interface");
    QCOMPARE(at->second->text(kind), expected);
}

void TestDesktop::pictureNeverNamesTheAnimal() {
    window_ = std::make_unique<TfMorvaskel>();
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    // Fetched once and asked again for each question, so the texts read are those after the
    // picture changed.
    QAccessibleInterface* picture = QAccessible::queryAccessibleInterface(window_->imAnimal);
    QVERIFY(picture);

    for (int question = 0; question < 3; ++question) { // the fourth answer ends the quiz
        window_->btStart->click();                     // a question opens
        QVERIFY(!window_->imAnimal->pixmap().isNull());
        const QString animal =
            QString::fromStdString(window_->run().AnimalName(window_->run().iAnimal()));
        // An empty name is contained in every text, so the checks below would fail and blame the
        // picture.
        QVERIFY(!animal.isEmpty());
        for (auto kind :
             {QAccessible::Name, QAccessible::Description, QAccessible::Help, QAccessible::Value}) {
            const QString text = picture->text(kind);
            QVERIFY2(!text.contains(animal, Qt::CaseInsensitive), qPrintable(text));
        }
        QCOMPARE(picture->text(QAccessible::Name), QStringLiteral("Raubtierbild"));
        window_->btStart->click(); // the answer
    }
}

void TestDesktop::nameFieldsReadOnTurnColour_data() {
    QTest::addColumn<bool>("dark");
    QTest::addColumn<int>("onTurn");
    QTest::newRow("dark scheme, player 1 on turn") << true << 1;
    QTest::newRow("dark scheme, player 2 on turn") << true << 2;
    QTest::newRow("light scheme, player 1 on turn") << false << 1;
    QTest::newRow("light scheme, player 2 on turn") << false << 2;
}

void TestDesktop::nameFieldsReadOnTurnColour() {
    QFETCH(bool, dark);
    QFETCH(int, onTurn);
    // Set before the window is built, so that it starts out under the dark colours.
    if (dark)
        QApplication::setPalette(darkPalette());
    window_ = std::make_unique<TfMorvaskel>();
    // Two players must be chosen before the first click, as only then does an answer pass the turn
    // to the other.
    window_->mSettingsPlayers2->trigger();
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    window_->btStart->click();
    if (onTurn == 2)
        window_->btStart->click(); // answering passes the turn

    QLineEdit* const names[] = {window_->edName1, window_->edName2};
    // onTurn counts from 1: for player 1 the indexes are 0 for the field on turn and 1 for the
    // other; for player 2 they are 1 and 0.
    QCOMPARE(window_->background(names[onTurn - 1]), TfMorvaskel::clAqua);
    QCOMPARE(window_->background(names[2 - onTurn]), window_->defaultBackground());
    // Both fields are measured, since the one off turn must stay readable on the default
    // background too.
    for (QLineEdit* name : names) {
        QVERIFY(name->isEnabled());
        const double contrast = drawnContrast(name);
        qInfo() << name->objectName() << "contrast" << contrast;
        QVERIFY2(
            contrast >= 4.5,
            qPrintable(
                QStringLiteral("%1: %2 : 1").arg(name->objectName()).arg(contrast, 0, 'f', 2)));
    }
}

void TestDesktop::qtTextsInGerman() {
    // Has to come before the menu is made, because its actions take their texts when they are
    // created.
    QVERIFY2(Desktop::loadQtTranslation(*QCoreApplication::instance()),
             "Qt's German translation (qt6-translations-l10n) is not installed");
    QLineEdit field;
    field.setText(QStringLiteral("Spieler 1"));
    // The caller owns the menu that createStandardContextMenu returns, hence the unique_ptr.
    std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
    QStringList texts;
    for (const QAction* action : menu->actions())
        texts << action->text().section(u'\t', 0, 0); // the shortcut follows a tab
    QVERIFY2(texts.contains(QStringLiteral("&Rückgängig")), qPrintable(texts.join(u'|')));
    QVERIFY2(texts.contains(QStringLiteral("Alles auswählen")), qPrintable(texts.join(u'|')));
}

void TestDesktop::iconInEverySize() {
    const QList<QSize> sizes = Desktop::windowIcon().availableSizes();
    // Further sizes are allowed; a listed one that is missing is named in the failure message.
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        QVERIFY2(sizes.contains(QSize(size, size)), qPrintable(QString::number(size)));
}

// QTEST_MAIN creates the QApplication that the widgets and palettes here depend on.
QTEST_MAIN(TestDesktop)
#include "tst_desktop.moc"
