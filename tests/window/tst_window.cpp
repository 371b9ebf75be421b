// The window right after start-up, "Neuer Quiz", exit and the failed start.
#include "answerlist.h"
#include "errorreport.h"
#include "gamefolder.h"
#include "modalcloser.h"
#include "picturefixtures.h"
#include "playeraccess.h"
#include "tfmorvaskel.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <memory>
#include <optional>

namespace {

// Levels 1 and 2 use the short names; two tigers share one.
TQuizAnimals sampleAnimals() {
    // The second argument is the short name and the third lists the levels as digits. Five of the
    // six entries contain a 2, all but Gaensegeier, so level 2 holds five animals. Their short
    // names give four distinct answers, since both tigers share one and the fox's 30 blanks count
    // as no short name. Tests below rely on these counts, so changing an entry means changing them
    // too.
    return {
        MakeAnimal("Sumatra Tiger", "Tiger", "234", ""),
        MakeAnimal("Loewe", "Loewe", "1234", "u"),
        MakeAnimal("Koenigstiger", "Tiger", "1234", ""),
        MakeAnimal("Braunbaer", "Baer", "24", "u"),
        MakeAnimal("Fuchs", std::string(30, ' '), "2", ""),
        MakeAnimal("Gaensegeier", "Geier", "34", "u"),
    };
}

} // namespace

// Qt Test runs the private slots as tests and pairs a slot with the table built by its namesake
// ending in _data. The catalogue has to be in place before a window is constructed, because the
// constructor reads it. Tests therefore create the window themselves, after changing the catalogue
// or pictures where they need to. Q_OBJECT in a .cpp file is also why the generated .moc is
// included at the end.
class TestWindow : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls init and cleanup around each test function and again around each data row, so
    // no row sees the files or window of another.
    void init();
    void cleanup();

    void windowFrame();
    void controlGeometry_data();
    void controlGeometry();
    void captionsFit_data();
    void captionsFit();
    void controlsAfterStartup();
    void tabOrder();
    void menuTree_data();
    void menuTree();
    void checkMarkStaysOnClick_data();
    void checkMarkStaysOnClick();
    void levelTwoList();
    void answerListOpensAsWide_data();
    void answerListOpensAsWide();
    void answerKeepsStoredBytes();
    void newQuizResetsWhatItResets();
    void exitClosesWindow();
    void pictureReplacesAndCuts();
    void failingPictureKeepsPrevious_data();
    void failingPictureKeepsPrevious();
    void bigPhotoShownCut();
    void startupWithoutCatalogue_data();
    void startupWithoutCatalogue();
    void startupEndedByPlayer();
    void handlerErrorIsReported();

private:
    // Declared before window_ so that it is destroyed after it, which keeps the folder in place as
    // long as a window exists.
    std::unique_ptr<GameFolder> folder_;
    std::unique_ptr<TfMorvaskel> window_;
};

void TestWindow::init() {
    // Later code names "morvaskel.dat" and "pics" by relative path, so the tests count on the game
    // folder being the current directory while this object lives.
    folder_ = std::make_unique<GameFolder>();
    folder_->writeCatalogue(sampleAnimals());
}

void TestWindow::cleanup() {
    // The window goes first, as it works with files of the folder that the next line removes.
    window_.reset();
    folder_.reset();
}

void TestWindow::windowFrame() {
    window_ = std::make_unique<TfMorvaskel>();
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    QCOMPARE(window_->windowTitle(), QStringLiteral("Morvaskel"));
    // The fixed measure is that of the central widget. The height of the menu bar depends on style
    // and font, so the next check adds its size hint to 421 instead of naming a total.
    QCOMPARE(window_->centralWidget()->size(), QSize(723, 421));
    QCOMPARE(window_->size(), QSize(723, 421 + window_->menuBar()->sizeHint().height()));
    QCOMPARE(window_->pos(), QPoint(263, 152));
    const Qt::WindowFlags flags = window_->windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    // Equal minimum and maximum sizes are what stops the player from resizing the window.
    QCOMPARE(window_->minimumSize(), window_->maximumSize());
}

void TestWindow::controlGeometry_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<int>("pixelSize"); // 0: the window's font
    QTest::addColumn<bool>("bold");

    // Rectangles are relative to the central widget. The right column ends at x = 712 throughout:
    // 424 + 288 for the wide fields, 624 + 88 for the scores and 618 + 94 for the start button. A
    // 0 as pixel size selects the branch that expects an inherited font.
    QTest::newRow("imAnimal") << "imAnimal" << QRect(10, 10, 400, 400) << 0 << false;
    QTest::newRow("stQuiz") << "stQuiz" << QRect(424, 10, 288, 21) << 17 << true;
    QTest::newRow("edName1") << "edName1" << QRect(424, 56, 188, 31) << 17 << false;
    QTest::newRow("edScore1") << "edScore1" << QRect(624, 56, 88, 31) << 17 << false;
    QTest::newRow("edName2") << "edName2" << QRect(424, 96, 188, 31) << 17 << false;
    QTest::newRow("edScore2") << "edScore2" << QRect(624, 96, 88, 31) << 17 << false;
    QTest::newRow("cobAnimals") << "cobAnimals" << QRect(424, 152, 288, 31) << 17 << false;
    QTest::newRow("edAnswer") << "edAnswer" << QRect(424, 200, 288, 31) << 17 << false;
    QTest::newRow("edAnswer2") << "edAnswer2" << QRect(424, 240, 288, 31) << 17 << false;
    QTest::newRow("stSlide") << "stSlide" << QRect(424, 304, 288, 21) << 17 << true;
    QTest::newRow("edSlide") << "edSlide" << QRect(424, 336, 288, 31) << 17 << false;
    QTest::newRow("btPause") << "btPause" << QRect(512, 379, 94, 31) << 0 << false;
    QTest::newRow("btStart") << "btStart" << QRect(618, 379, 94, 31) << 0 << false;
}

void TestWindow::controlGeometry() {
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(int, pixelSize);
    QFETCH(bool, bold);
    window_ = std::make_unique<TfMorvaskel>();
    window_->show();
    auto* control = window_->findChild<QWidget*>(name);
    QVERIFY(control);
    // Geometry is relative to the parent, so the rectangle compared next means something only if
    // the parent is the central widget.
    QCOMPARE(control->parentWidget(), window_->centralWidget());
    QCOMPARE(control->geometry(), geometry);
    if (pixelSize != 0) {
        // WA_SetFont tells a font set on the control itself from one inherited from the window.
        // Comparing sizes alone could not tell the two apart.
        QVERIFY(control->testAttribute(Qt::WA_SetFont));
        QCOMPARE(control->font().pixelSize(), pixelSize);
    } else {
        QVERIFY(!control->testAttribute(Qt::WA_SetFont));
        QCOMPARE(control->font(), window_->font());
    }
    QCOMPARE(control->font().bold(), bold);
}

void TestWindow::captionsFit_data() {
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("caption");
    // The captions are the longest expected ones, with three digits on both sides of the slash.
    // They are measured in the label's own font against its 288 pixel width.
    QTest::newRow("quiz") << "stQuiz"
                          << "QUIZ: Raubtier 188 / 188";
    QTest::newRow("slideshow") << "stSlide"
                               << "DIASHOW: Raubtier 188 / 188";
}

void TestWindow::captionsFit() {
    // Three-digit counts of a large catalogue still show in full.
    QFETCH(QString, label);
    QFETCH(QString, caption);
    window_ = std::make_unique<TfMorvaskel>();
    auto* control = window_->findChild<QLabel*>(label);
    QVERIFY(control);
    // contentsRect leaves out frame and margins, so this is the room the text really has. On
    // failure the message gives the width the caption would need.
    QVERIFY2(control->fontMetrics().horizontalAdvance(caption) <= control->contentsRect().width(),
             qPrintable(QString::number(control->fontMetrics().horizontalAdvance(caption))));
}

void TestWindow::controlsAfterStartup() {
    window_ = std::make_unique<TfMorvaskel>();
    TfMorvaskel& w = *window_;
    // isVisible is false for a child of a hidden window, so the visibility checks below need the
    // window shown first.
    w.show();

    QCOMPARE(w.stQuiz->text(), QString());
    QVERIFY(w.imAnimal->pixmap().isNull());
    QCOMPARE(w.imAnimal->alignment(), Qt::AlignCenter);
    QVERIFY(!w.imAnimal->hasScaledContents());

    QCOMPARE(w.edName1->text(), QStringLiteral("Spieler 1"));
    // With one player, the first name field carries the highlight of the player on turn and the
    // second player's fields are disabled.
    QCOMPARE(w.background(w.edName1), TfMorvaskel::clAqua);
    QVERIFY(w.edName1->isEnabled());
    QCOMPARE(w.edName2->text(), QStringLiteral("Spieler 2"));
    QCOMPARE(w.background(w.edName2), w.defaultBackground());
    // Guards the colour checks: if the default background were aqua too, they could not tell a
    // highlighted field from a plain one.
    QVERIFY(w.defaultBackground() != TfMorvaskel::clAqua);
    QVERIFY(!w.edName2->isEnabled());
    QVERIFY(!w.edScore2->isEnabled());
    QVERIFY(w.edScore1->isEnabled());
    for (QLineEdit* score : {w.edScore1, w.edScore2}) {
        QVERIFY(score->isReadOnly());
        QVERIFY(score->alignment() & Qt::AlignRight);
        QCOMPARE(score->text(), QString());
    }
    QVERIFY(!w.edAnswer->isReadOnly());
    QVERIFY(!w.cobAnimals->isEditable());
    // Row 0 is the entry for no answer, so a player who selects nothing has a defined answer.
    QCOMPARE(w.cobAnimals->currentIndex(), 0);
    QCOMPARE(w.cobAnimals->currentText(), QStringLiteral("-Keine Antwort-"));

    QCOMPARE(w.btStart->text(), QStringLiteral("Start"));
    QVERIFY(w.btStart->isVisible());
    QVERIFY(w.btStart->isEnabled());
    QCOMPARE(w.btPause->text(), QStringLiteral("Pause"));
    QVERIFY(!w.btPause->isVisible());
    QCOMPARE(w.stSlide->text(), QStringLiteral("DIA"));
    QVERIFY(!w.stSlide->isVisible());
    QVERIFY(!w.edSlide->isVisible());
    for (QWidget* shown :
         std::initializer_list<QWidget*>{w.imAnimal, w.stQuiz, w.edName1, w.edScore1, w.edName2,
                                         w.edScore2, w.cobAnimals, w.edAnswer, w.edAnswer2})
        QVERIFY2(shown->isVisible(), qPrintable(shown->objectName()));

    QVERIFY(!w.tiMorvaskel->isActive());
    // 1500 ms belongs to the menu entry "1,5 sec", which menuTree expects to be checked at the
    // start. The two defaults have to change together.
    QCOMPARE(w.tiMorvaskel->interval(), 1500);

    QCOMPARE(w.run().iPlayers(), 1);
    QCOMPARE(w.run().cLevel(), '2');
    // All six animals are loaded, five belong to level 2, and the list of done flags has one unset
    // flag for each of those five.
    QCOMPARE(w.run().aAnimals().size(), std::size_t(6));
    QCOMPARE(w.run().aLevelAnimals().size(), std::size_t(5));
    QCOMPARE(w.run().aAnimalsDone(), TQuizAnimalsDone(5, false));
}

void TestWindow::tabOrder() {
    window_ = std::make_unique<TfMorvaskel>();
    TfMorvaskel& w = *window_;
    const QList<QWidget*> expected{w.btStart,   w.cobAnimals, w.edAnswer,
                                   w.edAnswer2, w.edSlide,    w.btPause};
    QList<QWidget*> order;
    QWidget* widget = w.btStart;
    // The focus chain is a ring, so the walk ends when it is back at the start button. The
    // do-while form takes in that button before the first comparison. Widgets that are not in the
    // expected list are passed over, so only the relative order of the six counts.
    do {
        if (expected.contains(widget))
            order << widget;
        widget = widget->nextInFocusChain();
    } while (widget != w.btStart);
    QCOMPARE(order, expected);
    // ClickFocus keeps these fields out of the Tab sequence while the mouse can still reach them,
    // for instance to type a player's name.
    for (QLineEdit* skipped : {w.edName1, w.edScore1, w.edName2, w.edScore2})
        QCOMPARE(skipped->focusPolicy(), Qt::ClickFocus);
    QCOMPARE(w.btStart->focusPolicy(), Qt::StrongFocus);
}

void TestWindow::menuTree_data() {
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QStringList>("checked");

    // The last column names the entries of this one menu that must be checked; an empty list means
    // none. Submenus get a row of their own, with their object name as parent.
    QTest::newRow("menu bar") << "mMenu" << QStringList{"mFile", "mSettings", "mHelp"}
                              << QStringList{"Datei", "Einstellungen", "Hilfe"} << QStringList{};
    QTest::newRow("Datei") << "mFile" << QStringList{"mFileNew", "mFileSlideshow", "mFileExit"}
                           << QStringList{"Neuer Quiz", "Raubtier-Diashow", "Verlassen"}
                           << QStringList{};
    QTest::newRow("Einstellungen")
        << "mSettings"
        << QStringList{"mSettingsPlayers", "mSettingsLevel", "mSettingsShortNames", "MenuItem1",
                       "mSettingsSlideshow"}
        << QStringList{"Spieler", "Schwierigkeit", "Raubtier-Kurznamen", "", "Diashow"}
        << QStringList{"mSettingsShortNames"};
    QTest::newRow("Spieler") << "mSettingsPlayers"
                             << QStringList{"mSettingsPlayers1", "mSettingsPlayers2"}
                             << QStringList{"1 Spieler", "2 Spieler"}
                             << QStringList{"mSettingsPlayers1"};
    QTest::newRow("Schwierigkeit")
        << "mSettingsLevel"
        << QStringList{"mSettingsLevel1", "mSettingsLevel2", "mSettingsLevel3", "mSettingsLevel4"}
        << QStringList{"Level 1", "Level 2", "Level 3", "Level 4"}
        << QStringList{"mSettingsLevel2"};
    QTest::newRow("Diashow") << "mSettingsSlideshow"
                             << QStringList{"mSettingsSlideshow1", "mSettingsSlideshow2",
                                            "mSettingsSlideshow3", "mSettingsSlideshow4"}
                             << QStringList{"1,0 sec", "1,5 sec", "2,0 sec", "3,0 sec"}
                             << QStringList{"mSettingsSlideshow2"};
    QTest::newRow("Hilfe") << "mHelp" << QStringList{"mHelpHelp", "mHelpAbout"}
                           << QStringList{"Hilfe", "Über"} << QStringList{};
}

void TestWindow::menuTree() {
    QFETCH(QString, parent);
    QFETCH(QStringList, names);
    QFETCH(QStringList, captions);
    QFETCH(QStringList, checked);
    window_ = std::make_unique<TfMorvaskel>();

    // The menu bar is no QMenu, so findChild<QMenu*> could not return it. The cast gives both
    // branches a common type.
    QWidget* container = parent == "mMenu" ? static_cast<QWidget*>(window_->menuBar())
                                           : window_->findChild<QMenu*>(parent);
    QVERIFY(container);
    QCOMPARE(container->objectName(), parent);
    const QList<QAction*> items = container->actions();
    // The sizes are compared before the loop because names and captions are indexed by the
    // position of the action.
    QCOMPARE(items.size(), names.size());
    for (int i = 0; i < items.size(); ++i) {
        QAction* item = items[i];
        QCOMPARE(item->objectName(), names[i]);
        // The access key's "&" only underlines a letter of the caption.
        QCOMPARE(item->text().remove(QLatin1Char('&')), captions[i]);
        QVERIFY(item->isEnabled());
        // The separator has an empty caption and is recognised by its name alone.
        QCOMPARE(item->isSeparator(), names[i] == "MenuItem1");
        QCOMPARE(item->isChecked(), checked.contains(names[i]));
        // Only leaves of the settings menu carry check marks.
        const bool leafSetting =
            parent.startsWith("mSettings") && !item->menu() && !item->isSeparator();
        // For example mSettingsShortNames must be checkable, while mSettingsLevel opens a submenu
        // and MenuItem1 is the separator, so neither may be.
        QCOMPARE(item->isCheckable(), leafSetting);
        // Without an action group Qt does not keep one entry of a menu checked by itself. The
        // window has to do so, which checkMarkStaysOnClick tests.
        QVERIFY(!item->actionGroup());
    }
}

void TestWindow::checkMarkStaysOnClick_data() {
    QTest::addColumn<QString>("item");
    // The rows are the entries that are checked right after start-up.
    QTest::newRow("Level 2") << "mSettingsLevel2";
    QTest::newRow("1,5 sec") << "mSettingsSlideshow2";
    QTest::newRow("1 Spieler") << "mSettingsPlayers1";
}

void TestWindow::checkMarkStaysOnClick() {
    QFETCH(QString, item);
    window_ = std::make_unique<TfMorvaskel>();
    auto* action = window_->findChild<QAction*>(item);
    QVERIFY(action && action->isChecked());
    // Triggering a checkable action outside a group toggles it, so choosing the current setting
    // again would clear its mark unless the window set it back.
    action->trigger();
    QVERIFY(action->isChecked());
}

void TestWindow::levelTwoList() {
    window_ = std::make_unique<TfMorvaskel>();
    TfMorvaskel& w = *window_;
    // Level 2 with short names: sorted byte-wise, the two tigers collapse, "Löwe" from "Loewe",
    // and the fox without a short name of its own shows its full name.
    const QStringList expected{"-Keine Antwort-", "Bär", "Fuchs", "Löwe", "Tiger"};
    // Tracing the sample: Sumatra Tiger and Koenigstiger both become "Tiger", Braunbaer becomes
    // "Bär", and Gaensegeier is missing because it belongs to levels 3 and 4. With the row for no
    // answer that makes five entries.
    QCOMPARE(entries(w.cobAnimals), expected);
    QCOMPARE(w.cobAnimals->currentIndex(), 0);
    // The item data holds the name as bytes beside the displayed text. For valid UTF-8 the two
    // agree; answerKeepsStoredBytes covers a name where they do not.
    for (int i = 0; i < w.cobAnimals->count(); ++i)
        QCOMPARE(w.cobAnimals->itemData(i).toByteArray(), w.cobAnimals->itemText(i).toUtf8());

    // Every entry of the open list is 23 pixels high.
    w.show();
    w.cobAnimals->showPopup();
    QAbstractItemView* view = w.cobAnimals->view();
    // Waits for the popup, because row heights can only be measured on a list that has been laid
    // out.
    QTRY_VERIFY(view->isVisible());
    for (int i = 0; i < w.cobAnimals->count(); ++i)
        QCOMPARE(view->visualRect(view->model()->index(i, 0)).height(), 23);
    w.cobAnimals->hidePopup();
}

void TestWindow::answerListOpensAsWide_data() {
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("selected");

    // The one row where the list should stay no wider than the box. The other rows must make it
    // wider, which answerListOpensAsWide checks by this tag.
    QTest::newRow("all fit") << QStringList{"Tiger", "Luchs", "Braunbär"} << QString();
    QStringList many;
    for (int i = 1; i <= 3000; ++i)
        many << QStringLiteral("Tier %1").arg(i);
    QStringList oneWide = many;
    // A single wide name deep in a long list fails any shortcut that measures only the first rows.
    oneWide.insert(1234, QString(30, QLatin1Char('W')));
    QTest::newRow("one wide among many") << oneWide << QString();
    // Of names near the list's width only the widest counts, whatever its length in letters.
    QStringList nearWidth = many;
    nearWidth << QStringLiteral("Mmmmmmmmmmmmmmmmmmmmmmmmm")
              << QStringLiteral("Wwwwwwwwwwwwwwwwwwwwwwww")
              << QStringLiteral("iiiiiiiiiiiiiiiiiiiiiiiiiiiiii")
              << QStringLiteral("Ägäischer Wüstenfuchs Öl")
              << QStringLiteral("AVAVAVAVAVAVAVAVAVAVAVAVAV");
    // The name made of i has many letters but is narrow, so picking the longest string would give
    // a wrong width. The AV pairs are there because kerning can make a text narrower than the sum
    // of its letters.
    QTest::newRow("several near the width") << nearWidth << QString();
    QTest::newRow("the wide one selected") << oneWide << QString(30, QLatin1Char('W'));
}

// The open list is as wide as Qt makes it when it measures every row itself.
void TestWindow::answerListOpensAsWide() {
    QFETCH(QStringList, names);
    QFETCH(QString, selected);
    TQuizAnimals animals;
    for (const QString& name : names)
        animals.push_back(MakeAnimal(name.toStdString(), kNoShortName, "2", ""));
    // Replaces the catalogue written by init and must come before the window is constructed.
    folder_->writeCatalogue(animals);
    window_ = std::make_unique<TfMorvaskel>();
    TfMorvaskel& w = *window_;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    if (!selected.isEmpty())
        w.cobAnimals->setCurrentIndex(w.cobAnimals->findText(selected));
    const QStringList shown = entries(w.cobAnimals);
    // The extra row is the one for no answer. An equal count also shows that no two names were
    // merged.
    QCOMPARE(shown.size(), names.size() + 1);

    // An ordinary QComboBox with the same parent, geometry, font, rows and selection serves as the
    // reference. Anything left different here could change its width and make the comparison
    // worthless. The parent owns it, so it goes with the window.
    auto* plain = new QComboBox(w.cobAnimals->parentWidget());
    plain->setGeometry(w.cobAnimals->geometry());
    plain->setFont(w.cobAnimals->font());
    plain->addItems(shown);
    plain->setCurrentIndex(w.cobAnimals->currentIndex());
    plain->show();
    auto openWidth = [](QComboBox* box) {
        box->showPopup();
        // The view sits inside the popup's container, and the width of that container is what the
        // player sees. It is read while the popup is open.
        const int width = box->view()->parentWidget()->width();
        box->hidePopup();
        return width;
    };
    const int expected = openWidth(plain);
    // Checks the test data itself: the reference list must outgrow the box in all rows but "all
    // fit". Otherwise a font change could turn the wide rows into cases that prove nothing.
    QCOMPARE(expected > w.cobAnimals->width(), QTest::currentDataTag() != QLatin1String("all fit"));
    QCOMPARE(openWidth(w.cobAnimals), expected);
    // Opened again, and after the rows were read as empty while it opened.
    QCOMPARE(openWidth(w.cobAnimals), expected);
    // The rows must show their real texts again once the list has closed.
    QCOMPARE(entries(w.cobAnimals), shown);
}

// The literal is split after \xE4 because the c of "chs" is a hex digit and would otherwise become
// part of the escape.
void TestWindow::answerKeepsStoredBytes() {
    // A name that is not valid UTF-8 would change in a QString round trip.
    const std::string broken = "Lu\xE4"
                               "chs";
    folder_->writeCatalogue(
        {MakeAnimal(broken, kNoShortName, "2", ""), MakeAnimal("Dachs", kNoShortName, "2", "")});
    window_ = std::make_unique<TfMorvaskel>();
    TfMorvaskel& w = *window_;
    // Searches by the stored bytes, not by the text. The result must be above 0, because -1 means
    // not found and 0 is the row for no answer.
    const int index = w.cobAnimals->findData(QByteArray::fromStdString(broken));
    QVERIFY(index > 0);
    w.cobAnimals->setCurrentIndex(index);
    QCOMPARE(w.selectedAnswer(), broken);
    // Shows that the displayed text has lost the original byte, so selectedAnswer cannot have been
    // rebuilt from it.
    QVERIFY(w.cobAnimals->currentText().toStdString() != broken);
    w.cobAnimals->setCurrentIndex(0);
    QCOMPARE(w.selectedAnswer(), std::string("-Keine Antwort-"));
}

// What "Neuer Quiz" resets and leaves in every phase is the run's (tests/game); this shows that
// the window follows it, from the middle of a quiz and from a paused slideshow.
void TestWindow::newQuizResetsWhatItResets() {
    // All animals get a picture, so the quiz finds one whichever animal it asks for.
    for (const TQuizAnimal& animal : sampleAnimals())
        folder_->addPicture(animal, Qt::red);
    window_ = std::make_unique<TfMorvaskel>();
    TfMorvaskel& w = *window_;
    w.show();
    // Closes and records any message box, which would otherwise block the test. The last line
    // expects that none came up.
    ModalCloser closer;

    // Two players, the first one's answer wrong: the second one is on turn.
    w.mSettingsPlayers2->trigger();
    w.mSettingsSlideshow4->trigger();
    // The first click starts the quiz and shows a question. The second one submits the answer
    // while the list is still on row 0, which counts as wrong and passes the turn to the second
    // player.
    w.btStart->click();
    w.btStart->click();
    QCOMPARE(w.btStart->text(), QStringLiteral("Frage"));
    QCOMPARE(w.edAnswer->text(), QStringLiteral("Diese Antwort ist falsch!"));
    QVERIFY(!w.edAnswer2->text().isEmpty() && !w.edScore1->text().isEmpty());
    QVERIFY(!w.imAnimal->pixmap().isNull());
    QVERIFY(!TfMorvaskel::menuEnabled(w.mSettings));
    // The selection and both names are moved off their defaults. Otherwise the checks below could
    // not tell a reset from a value that never changed.
    w.cobAnimals->setCurrentIndex(2);
    w.edName1->setText("Anna");
    w.edName2->setText("Ben");

    w.mFileNew->trigger();

    // Reset:
    QCOMPARE(w.stQuiz->text(), QString());
    for (QLineEdit* emptied : {w.edScore1, w.edScore2, w.edAnswer, w.edAnswer2})
        QCOMPARE(emptied->text(), QString());
    QCOMPARE(w.cobAnimals->currentIndex(), 0);
    QVERIFY(w.imAnimal->pixmap().isNull());
    QVERIFY(TfMorvaskel::menuEnabled(w.mSettings));
    QVERIFY(TfMorvaskel::menuEnabled(w.mSettingsPlayers));
    QVERIFY(TfMorvaskel::menuEnabled(w.mSettingsLevel));
    QCOMPARE(w.btStart->text(), QStringLiteral("Start"));
    QVERIFY(w.btStart->isEnabled());
    QVERIFY(!w.btPause->isVisible());
    // Left alone:
    QCOMPARE(w.edName1->text(), QStringLiteral("Anna"));
    QCOMPARE(w.edName2->text(), QStringLiteral("Ben"));
    // The highlight stays with the second player, so a new quiz does not hand the turn back to the
    // first.
    QCOMPARE(w.background(w.edName1), w.defaultBackground());
    QCOMPARE(w.background(w.edName2), TfMorvaskel::clAqua);
    // Only the text of the answer field is emptied; its colour still is that of the wrong answer.
    QCOMPARE(w.edAnswer->palette().color(QPalette::Text),
             w.access().feedbackColour(game::Feedback::Wrong));
    QCOMPARE(w.cobAnimals->count(), 5);
    QVERIFY(w.mSettingsLevel2->isChecked());
    QVERIFY(w.mSettingsShortNames->isChecked());
    QVERIFY(w.mSettingsPlayers2->isChecked());
    QVERIFY(w.mSettingsSlideshow4->isChecked());

    // A running slideshow: the slide and the timer stay.
    w.mFileSlideshow->trigger();
    // Fires the timer's signal by name through the meta-object, so the test need not wait the 3000
    // ms. With a direct connection the call is finished before the next line runs.
    QVERIFY(QMetaObject::invokeMethod(w.tiMorvaskel, "timeout", Qt::DirectConnection));
    w.mFileNew->trigger();
    QVERIFY(w.stSlide->isVisible() && w.edSlide->isVisible());
    QVERIFY(w.tiMorvaskel->isActive());
    // 3000 ms comes from the "3,0 sec" entry chosen at the beginning and has to survive both new
    // quizzes.
    QCOMPARE(w.tiMorvaskel->interval(), 3000);

    // A paused one: the pause button is reset and hidden, the slide stays, the timer stays off.
    w.mFileSlideshow->trigger();
    QVERIFY(QMetaObject::invokeMethod(w.tiMorvaskel, "timeout", Qt::DirectConnection));
    w.btPause->click();
    QCOMPARE(w.btPause->text(), QStringLiteral("Weiter"));
    // Kept to compare after the reset. The number 1 checked next shows that choosing the slideshow
    // again began at the first slide.
    const QString slide = w.stSlide->text();
    QVERIFY(slide.startsWith(QStringLiteral("DIASHOW: Raubtier 1 /")));

    w.mFileNew->trigger();

    QCOMPARE(w.btPause->text(), QStringLiteral("Pause"));
    QVERIFY(!w.btPause->isVisible());
    QCOMPARE(w.btStart->text(), QStringLiteral("Start"));
    QVERIFY(w.btStart->isEnabled());
    QVERIFY(w.imAnimal->pixmap().isNull());
    QVERIFY(w.stSlide->isVisible());
    QCOMPARE(w.stSlide->text(), slide);
    QVERIFY(w.edSlide->isVisible());
    QVERIFY(!w.edSlide->text().isEmpty());
    QVERIFY(!w.tiMorvaskel->isActive());
    QCOMPARE(w.tiMorvaskel->interval(), 3000);
    QVERIFY(closer.seen.empty());
}

void TestWindow::exitClosesWindow() {
    window_ = std::make_unique<TfMorvaskel>();
    window_->show();
    // The window must really be on screen first, or the check for being invisible after the exit
    // would hold without any action.
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    ModalCloser closer;
    window_->mFileExit->trigger();
    QVERIFY(!window_->isVisible());
    // Leaving the program asks for no confirmation.
    QVERIFY(closer.seen.empty());
}

void TestWindow::pictureReplacesAndCuts() {
    const TQuizAnimals animals = sampleAnimals();
    folder_->addPicture(animals[0], Qt::red);
    // 600 x 500, blue with a green centre: the box shows the middle 400 x 400.
    QImage big(600, 500, QImage::Format_RGB32);
    big.fill(Qt::blue);
    // The green area covers x 100 to 499 and y 50 to 449, which is the centred cut: (600 - 400) /
    // 2 = 100 and (500 - 400) / 2 = 50.
    for (int y = 50; y < 450; ++y)
        for (int x = 100; x < 500; ++x)
            big.setPixelColor(x, y, Qt::green);
    QVERIFY(big.save(folder_->picturePath(animals[1]), "JPEG", 100));

    window_ = std::make_unique<TfMorvaskel>();
    TfMorvaskel& w = *window_;
    w.LoadAnimalPicture(animals[0]);
    QImage shown = w.imAnimal->pixmap().toImage();
    // A picture smaller than the box keeps its own size and is not stretched to 400 x 400.
    QCOMPARE(shown.size(), QSize(120, 80));
    QVERIFY(nearColour(shown.pixelColor(60, 40), Qt::red));

    w.LoadAnimalPicture(animals[1]);
    shown = w.imAnimal->pixmap().toImage();
    QCOMPARE(shown.size(), QSize(400, 400));
    // The probes lie one pixel inside the corners, so a cut that is off by a few pixels would show
    // blue there. nearColour allows for the small colour changes of JPEG compression.
    for (QPoint p :
         {QPoint(1, 1), QPoint(398, 1), QPoint(1, 398), QPoint(398, 398), QPoint(200, 200)})
        QVERIFY2(nearColour(shown.pixelColor(p), Qt::green), qPrintable(QString::number(p.x())));
}

void TestWindow::failingPictureKeepsPrevious_data() {
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("content"); // empty: no file at all
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("special"); // a file that is no plain content; see below

    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(Qt::yellow);
    // A valid image in the wrong format, encoded in memory. It shows that the content is judged,
    // since the file is stored under the usual picture name.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");

    QTest::newRow("missing") << QByteArray("Wolf") << QByteArray() << "Die Datei fehlt"
                             << QString();
    QTest::newRow("not a JPEG") << QByteArray("Puma") << png << "kein gültiges JPEG" << QString();
    QTest::newRow("broken JPEG") << QByteArray("Luchs") << QByteArray("\xFF\xD8\xFF\xE0garbage")
                                 << "kein gültiges JPEG" << QString();
    // This row and the next cover both kinds of separator, so a name with a backslash is refused
    // on every platform and not only where it separates folders.
    QTest::newRow("climbs out of pics")
        << QByteArray("../morvaskel") << QByteArray() << "Pfadtrenner" << QString();
    QTest::newRow("backslash") << QByteArray("..\\morvaskel") << QByteArray() << "Pfadtrenner"
                               << QString();
    QTest::newRow("20 000 empty scans")
        << QByteArray("Luchs") << fixture::manyScans(20'000) << "zu viele Scans" << QString();
    // 12000 × 9000 makes 108 megapixels, just over the limit.
    QTest::newRow("more than 100 megapixels")
        << QByteArray("Luchs") << fixture::claimedSize({12000, 9000})
        << "zu groß (12000 × 9000 Pixel" << QString();
    QTest::newRow("cut short") << QByteArray("Luchs") << fixture::truncatedJpeg()
                               << "beschädigt oder abgeschnitten" << QString();
    QTest::newRow("cut short, end marker added")
        << QByteArray("Luchs") << fixture::truncatedWithEnd() << "beschädigt oder abgeschnitten"
        << QString();
    QTest::newRow("folder") << QByteArray("Luchs") << QByteArray() << "Ordner, keine Datei"
                            << "folder";
#ifdef Q_OS_UNIX
    QTest::newRow("FIFO") << QByteArray("Luchs") << QByteArray() << "FIFO"
                          << "fifo";
    QTest::newRow("socket") << QByteArray("Luchs") << QByteArray() << "Socket"
                            << "socket";
    QTest::newRow("device") << QByteArray("Luchs") << QByteArray() << "Gerätedatei"
                            << "device";
    // The content is itself damaged on purpose of the check: if the file could be read after all,
    // the message would speak of damage and not of the missing permission.
    QTest::newRow("no read permission")
        << QByteArray("Luchs") << fixture::truncatedJpeg() << "darf nicht gelesen werden"
        << "unreadable";
    QTest::newRow("pics not readable") << QByteArray("Luchs") << fixture::truncatedJpeg()
                                       << "Ordner \"./pics\" darf nicht gelesen werden"
                                       << "pics unreadable";
#endif
}

void TestWindow::failingPictureKeepsPrevious() {
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);
    QFETCH(QString, special);
    const TQuizAnimal good = MakeAnimal("Tiger", "", "2", "");
    const TQuizAnimal bad = MakeAnimal(name.toStdString(), "", "2", "");
    // The good picture is stored first, as the test needs something on display that the failure
    // could wrongly replace.
    folder_->addPicture(good, Qt::red);
    // Names that climb out of pics/ have no path at all.
    const QString path =
        content.isEmpty() && special.isEmpty() ? QString() : folder_->picturePath(bad);
    if (!content.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    if (special == "folder")
        QVERIFY(QDir().mkdir(path));
#ifdef Q_OS_UNIX
    if (special == "fifo")
        QVERIFY(fixture::makeFifo(path));
    if (special == "socket")
        QVERIFY(fixture::makeSocket(path));
    if (special == "device")
        QVERIFY(QFile::link("/dev/null", path));
    // Root reads as nobody, who needs a way into the test's folders.
    if (special.contains("unreadable"))
        QVERIFY(specialfile::openToOthers(folder_->path()) && specialfile::openToOthers("pics"));
    // Takes away all permissions, the owner's included.
    if (special == "unreadable")
        QVERIFY(QFile::setPermissions(path, {}));
#endif
    window_ = std::make_unique<TfMorvaskel>();
    TfMorvaskel& w = *window_;
    // Must happen while "pics" is still accessible, which is why that folder is locked only after
    // this call.
    w.LoadAnimalPicture(good);
    const QImage before = w.imAnimal->pixmap().toImage();
    // Without the execute right the folder's files cannot be opened, even though the file itself
    // is left readable.
    if (special == "pics unreadable")
        QVERIFY(QFile::setPermissions("pics", QFileDevice::ReadOwner));

    QString message;
    {
#ifdef Q_OS_UNIX
        // Gives up root's rights, which would bypass the permissions under test. It is filled only
        // for the rows that need it and ends with the surrounding block, before the permissions
        // are restored.
        std::optional<specialfile::Unprivileged> unprivileged;
        if (special.contains("unreadable")) {
            unprivileged.emplace();
            QVERIFY(unprivileged->ok());
        }
#endif
        try {
            w.LoadAnimalPicture(bad);
        } catch (const PictureError& e) {
            // The message stays empty if nothing is thrown, and the check after the block reports
            // that as a picture that loaded.
            message = QString::fromUtf8(e.what());
        }
    }
    // Comes before the checks because a failing QVERIFY returns from the function at once. The
    // folder would then stay locked and could not be cleared away.
    QFile::setPermissions("pics",
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QVERIFY2(!message.isEmpty(), "the picture loaded");
    QVERIFY2(message.contains(QString::fromUtf8(name)), qPrintable(message));
    QVERIFY2(message.contains(reason), qPrintable(message));
    // The comparison covers the whole image, so neither an emptied box nor a partly decoded
    // picture passes.
    QCOMPARE(w.imAnimal->pixmap().toImage(), before);
}

void TestWindow::bigPhotoShownCut() {
    // 64 megapixels: over Qt's decoding limit when decoded whole, well within the game's.
    const TQuizAnimal animal = sampleAnimals()[0];
    QVERIFY(
        fixture::writeJpeg(folder_->picturePath(animal), {8000, 8000}, Qt::darkGray, Qt::white));
    window_ = std::make_unique<TfMorvaskel>();
    TfMorvaskel& w = *window_;
    w.LoadAnimalPicture(animal);
    const QImage shown = w.imAnimal->pixmap().toImage();
    // The visible part is 400 x 400 out of 8000 x 8000, so a centred cut starts at (8000 - 400) /
    // 2 = 3800 in both directions.
    QCOMPARE(shown.size(), QSize(400, 400));
    for (QPoint p : {QPoint(1, 1), QPoint(398, 1), QPoint(1, 398), QPoint(398, 398)})
        QVERIFY2(nearColour(shown.pixelColor(p), Qt::white), qPrintable(QString::number(p.x())));
}

void TestWindow::startupWithoutCatalogue_data() {
    QTest::addColumn<bool>("folderInstead");
    QTest::newRow("missing") << false;
    QTest::newRow("a folder of that name") << true;
}

void TestWindow::startupWithoutCatalogue() {
    QFETCH(bool, folderInstead);
    // Removes the file written by init. In the second row a folder then takes its name, so the
    // path exists but cannot be read as a file.
    QFile::remove("morvaskel.dat");
    if (folderInstead)
        QVERIFY(QDir().mkdir("morvaskel.dat"));

    // Has to exist before the window, because the report is a modal box opened inside the
    // constructor and would wait there for a click.
    ModalCloser closer("Weiter");
    window_ = std::make_unique<TfMorvaskel>();
    TfMorvaskel& w = *window_;
    QCOMPARE(closer.seen.size(), std::size_t(1));
    // Refers to an entry of closer.seen, so it is read only here, before the actions further down
    // add more boxes.
    const SeenBox& report = closer.seen.front();
    QCOMPARE(report.title, QStringLiteral("Morvaskel"));
    QCOMPARE(report.text, folderInstead ? QStringLiteral("Is a folder, not a file")
                                        : QStringLiteral("File not found"));
    QVERIFY(report.detail.contains("morvaskel.dat"));
    QCOMPARE(report.buttons, (QStringList{"Weiter", "Programm beenden"}));
    QVERIFY(!w.startupAborted());

    w.show();
    QVERIFY(w.isVisible());
    QCOMPARE(w.stQuiz->text(), QStringLiteral("QUIZ"));
    // Without a catalogue even the row for no answer is missing, and so selectedAnswer has to cope
    // with an empty list below.
    QCOMPARE(w.cobAnimals->count(), 0);
    QVERIFY(w.run().aAnimals().empty() && w.run().aLevelAnimals().empty() &&
            w.run().aAnimalsDone().empty());

    // What the player can do next must not fail.
    w.mFileNew->trigger();
    QCOMPARE(w.btStart->text(), QStringLiteral("Start"));
    QCOMPARE(w.cobAnimals->count(), 0);
    QVERIFY(w.selectedAnswer().empty());
    // Triggers every action that is a leaf, including settings and slideshow. Exit is left out
    // because it would close the window, and entries with a submenu do nothing by themselves.
    for (QAction* item : w.findChildren<QAction*>())
        if (item != w.mFileExit && !item->menu())
            item->trigger();
    w.btStart->click();
    // Other boxes may appear here, so only error reports are counted. The single one is that from
    // start-up, which means that none of the actions failed.
    const auto reports = std::count_if(closer.seen.begin(), closer.seen.end(), [](auto& box) {
        return box.objectName == QStringLiteral("errorReport");
    });
    QCOMPARE(reports, 1);
    QVERIFY(closer.seen.size() > 1); // the help boxes and the note on the empty level
}

void TestWindow::startupEndedByPlayer() {
    QFile::remove("morvaskel.dat");
    ModalCloser closer("Programm beenden");
    window_ = std::make_unique<TfMorvaskel>();
    QCOMPARE(closer.seen.size(), std::size_t(1));
    // The constructor still returns a window after this choice. Whoever creates it has to ask
    // startupAborted before going on.
    QVERIFY(window_->startupAborted());
}

namespace {

// Stands in for any handler that lets an exception escape. Events other than QEvent::User go to
// QObject as usual.
class Failing : public QObject {
public:
    bool event(QEvent* e) override {
        if (e->type() == QEvent::User)
            throw std::runtime_error("Der Handler ist gescheitert");
        return QObject::event(e);
    }
};

} // namespace

void TestWindow::handlerErrorIsReported() {
    // Whatever a handler lets through reaches the report, and the event loop goes on.
    ModalCloser closer("Weiter");
    Failing failing;
    QEvent event(QEvent::User);
    // sendEvent delivers at once through the application object, so the report has been shown and
    // closed when it returns. It takes no ownership, which is why the event may live on the stack.
    QCoreApplication::sendEvent(&failing, &event);
    QCOMPARE(closer.seen.size(), std::size_t(1));
    QCOMPARE(closer.seen.front().title, QStringLiteral("Morvaskel"));
    QCOMPARE(closer.seen.front().text, QStringLiteral("Der Handler ist gescheitert"));
    QCOMPARE(closer.seen.front().icon, QMessageBox::Critical);
    bool ran = false;
    // The zero timer fires only when events are processed again, so ran turning true proves that
    // the loop survived the exception.
    QTimer::singleShot(0, [&] { ran = true; });
    QTRY_VERIFY(ran);
}

int main(int argc, char** argv) {
    // The tests need this application class and not a plain QApplication, through which the
    // exception of handlerErrorIsReported would pass unhandled. That rules out the usual
    // QTEST_MAIN.
    MorvaskelApplication application(argc, argv);
    TestWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_window.moc"
