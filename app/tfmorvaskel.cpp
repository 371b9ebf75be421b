// The window's make-up, start-up, "Neuer Quiz" and exit.
#include "tfmorvaskel.h"

#include "answerlistmodel.h"
#include "catalogue.h"
#include "desktop.h"
#include "errorreport.h"
#include "playeraccess.h"
#include "texts.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListView>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTimer>

#include <chrono>
#include <utility>

namespace {

// Pixels rather than points, so the text keeps its proportion to the fixed pixel rectangles in
// createControls whatever the screen's DPI.
constexpr int kFontPixels = 17;

// Height of one row in the open answer list, in pixels; FixedHeightDelegate hands it to the view.
constexpr int kListItemHeight = 23;

// Starting at x = 424, a caption ends at 424 + 288 = 712, the same right edge as the score fields
// (624 + 88).
constexpr int kCaptionWidth = 288;

// Makes a control at a fixed spot in the parent's coordinates; no layout manages it, so a changed
// size here moves none of its neighbours. The parent owns the widget and deletes it. The name must
// be Latin-1 and becomes the object name.
template <typename Widget>
Widget* place(QWidget* parent, const char* name, int left, int top, int width, int height) {
    auto* widget = new Widget(parent);
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(left, top, width, height);
    return widget;
}

// The text controls carry a font of their own, set in one go (each change relays them out); the
// buttons keep the window's.
void setTextFont(QWidget* widget, bool bold = false) {
    // Starting from the widget's current font keeps the family and style; only the size, and the
    // weight if asked for, are replaced.
    QFont font = widget->font();
    font.setPixelSize(kFontPixels);
    if (bold)
        font.setBold(true);
    widget->setFont(font);
}

template <typename Widget>
Widget* placeText(QWidget* parent, const char* name, int left, int top, int width, int height,
                  bool bold = false) {
    Widget* widget = place<Widget>(parent, name, left, top, width, height);
    setTextFont(widget, bold);
    return widget;
}

// The style's own popup delegate ignores size hints; this one gives every entry the same height.
class FixedHeightDelegate : public QStyledItemDelegate {
public:
    // The parent owns the delegate: a view or combo box does not take ownership in
    // setItemDelegate.
    FixedHeightDelegate(int height, QObject* parent)
        : QStyledItemDelegate(parent), height_(height) {}
    // Only the height is replaced. The width still comes from the text, so long names keep the
    // room they ask for.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return {QStyledItemDelegate::sizeHint(option, index).width(), height_};
    }

private:
    int height_;
};

} // namespace

// Milliseconds of the steady clock, cut to 32 bits. The clock's starting point is arbitrary, so
// the value serves only as a seed or for differences. It wraps after 2^32 ms, about 49.7 days; an
// unsigned subtraction of two readings still gives the right distance across one wrap.
std::uint32_t TfMorvaskel::millisecondTicks() {
    const auto ticks = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
    return static_cast<std::uint32_t>(ticks.count());
}

// The order matters: showChanges and PlayerAccess work on the controls and menu entries, so these
// are created first, and FormCreate comes last because it shows the loaded run in the finished
// window. Whatever FormCreate throws ends here, and main asks startupAborted() before it shows the
// window.
TfMorvaskel::TfMorvaskel(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("fMorvaskel"));
    setWindowTitle(toQString(texts::kTitle));
    // CustomizeWindowHint drops the default decorations, so only those listed remain. There is no
    // maximise button, which suits a window of fixed size.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    createControls();
    createMenu();
    // What the run decides is shown from the run from the start; the answer list stays empty
    // until a catalogue is loaded.
    showChanges(game::kChangeAll & ~(game::kChangeAnswerList | game::kChangeAnswerReset));
    Desktop::nameControls(*this);
    Desktop::placeWindow(this);
    access_ = new PlayerAccess(*this);

    try {
        FormCreate();
    } catch (...) {
        // current_exception() holds the failure only inside this handler. A true result from show
        // lets the start go on; false makes main return 1 without showing the window.
        startupAborted_ = !ErrorReport::show(ErrorReport::describe(std::current_exception()));
    }
}

// Builds the client area with absolute positions, then the tab order, the timer and the
// connections. The signals are connected last, when every control the handlers may touch exists.
void TfMorvaskel::createControls() {
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    // The controls end at x = 712 and y = 410 (379 + 31 for the buttons, 10 + 400 for the
    // picture), which leaves an 11 pixel margin at the right and the bottom. A control placed
    // further out would be clipped.
    client->setFixedSize(723, 421);
    setCentralWidget(client);
    // The window is exactly the menu bar plus the designed client area.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    imAnimal = place<QLabel>(client, "imAnimal", 10, 10, 400, 400);
    imAnimal->setAlignment(Qt::AlignCenter);
    // A picture is drawn at its own size in the middle of the 400 by 400 field, not stretched to
    // fill it.
    imAnimal->setScaledContents(false);

    // The captions run as wide as the fields below them: at 17 px bold, "DIASHOW: Raubtier 12 / 18"
    // is wider than the 225 px first drawn for them.
    stQuiz = placeText<QLabel>(client, "stQuiz", 424, 10, kCaptionWidth, 21, true);

    edName1 = placeText<QLineEdit>(client, "edName1", 424, 56, 188, 31);
    // Taken while the field is still uncoloured: setBackground restores the default shades from
    // this copy, so it must be read before any field gets a colour of its own.
    defaultPalette_ = edName1->palette();
    edName1->setText(toQString(texts::kPlayer1));

    edScore1 = placeText<QLineEdit>(client, "edScore1", 624, 56, 88, 31);
    edScore1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    edScore1->setReadOnly(true);

    edName2 = placeText<QLineEdit>(client, "edName2", 424, 96, 188, 31);
    edName2->setText(toQString(texts::kPlayer2));

    edScore2 = placeText<QLineEdit>(client, "edScore2", 624, 96, 88, 31);
    edScore2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    edScore2->setReadOnly(true);

    // The name and score fields are reached by mouse only.
    for (QLineEdit* edit : {edName1, edScore1, edName2, edScore2})
        edit->setFocusPolicy(Qt::ClickFocus);

    // The model goes in before the font: the font makes the popup's view, which would then
    // be rewired to the new model as well.
    cobAnimals = place<AnswerListBox>(client, "cobAnimals", 424, 152, 288, 31);
    cobAnimals->setEditable(false);
    setTextFont(cobAnimals);
    cobAnimals->setItemDelegate(new FixedHeightDelegate(kListItemHeight, cobAnimals));
    // Every row is as high as the first, so the open list measures one row, not all of them.
    if (auto* list = qobject_cast<QListView*>(cobAnimals->view()))
        list->setUniformItemSizes(true);

    edAnswer = placeText<QLineEdit>(client, "edAnswer", 424, 200, 288, 31);
    edAnswer2 = placeText<QLineEdit>(client, "edAnswer2", 424, 240, 288, 31);

    stSlide = placeText<QLabel>(client, "stSlide", 424, 304, kCaptionWidth, 21, true);
    edSlide = placeText<QLineEdit>(client, "edSlide", 424, 336, 288, 31);
    btPause = place<QPushButton>(client, "btPause", 512, 379, 94, 31);
    btStart = place<QPushButton>(client, "btStart", 618, 379, 94, 31);

    // Each call puts its second widget right after its first, so the calls must stay in chain
    // order, from btStart to btPause. The name and score fields are links in the chain too, but
    // Tab passes over them as long as their policy is ClickFocus.
    setTabOrder(btStart, edName1);
    setTabOrder(edName1, edScore1);
    setTabOrder(edScore1, edName2);
    setTabOrder(edName2, edScore2);
    setTabOrder(edScore2, cobAnimals);
    setTabOrder(cobAnimals, edAnswer);
    setTabOrder(edAnswer, edAnswer2);
    setTabOrder(edAnswer2, edSlide);
    setTabOrder(edSlide, btPause);
    // The window is not shown yet; Qt remembers the choice and gives the button the focus once the
    // window becomes active.
    btStart->setFocus();

    // Not started here. A QTimer's interval is 0 until it is set, which would fire on every pass
    // of the event loop, so the pace has to be set before the timer runs.
    tiMorvaskel = new QTimer(this);
    tiMorvaskel->setObjectName(QStringLiteral("tiMorvaskel"));

    connectHandler(btStart, &QPushButton::clicked, &TfMorvaskel::btStartClick);
    connectHandler(btPause, &QPushButton::clicked, &TfMorvaskel::btPauseClick);
    connectHandler(tiMorvaskel, &QTimer::timeout, &TfMorvaskel::tiMorvaskelTimer);
}

// The undo is connected here, before createMenu connects the handler, and Qt calls slots in
// connection order. Clicking the entry already marked shows why: Qt clears the mark, the undo sets
// it again, and then the handler runs with the marks as they were before the click. setChecked
// emits toggled, not triggered, so the undo does not call itself.
QAction* TfMorvaskel::addCheckItem(QMenu* menu, const char* name, const QString& caption) {
    QAction* item = menu->addAction(caption);
    item->setObjectName(QLatin1String(name));
    item->setCheckable(true);
    // The handlers set and clear every mark themselves; undo the toggle Qt does on a click.
    connect(item, &QAction::triggered, item, [item](bool checked) { item->setChecked(!checked); });
    return item;
}

// A failing handler is reported where it is called, so that no exception unwinds through Qt.
template <typename Sender, typename Signal, typename Handler>
void TfMorvaskel::connectHandler(Sender* sender, Signal signal, Handler handler) {
    // With this as context object, Qt drops the connection when the window is destroyed. The
    // lambda takes no arguments, so one form serves clicked(bool), triggered(bool) and timeout().
    connect(sender, signal, this,
            [this, handler] { ErrorReport::run([this, handler] { (this->*handler)(); }); });
}

void TfMorvaskel::createMenu() {
    QMenuBar* mMenu = menuBar();
    mMenu->setObjectName(QStringLiteral("mMenu"));

    // The parent is generic because both QMenuBar and QMenu offer addMenu, so the same helper
    // builds the top menus and the submenus.
    auto addMenu = [](auto* parent, const char* name, const QString& caption) {
        QMenu* menu = parent->addMenu(caption);
        menu->setObjectName(QLatin1String(name));
        // A menu and the action that opens it are two objects. They share one name, so a lookup by
        // name has to give the type as well.
        menu->menuAction()->setObjectName(QLatin1String(name));
        return menu;
    };
    auto addItem = [](QMenu* menu, const char* name, const QString& caption) {
        QAction* item = menu->addAction(caption);
        item->setObjectName(QLatin1String(name));
        return item;
    };

    mFile = addMenu(mMenu, "mFile", toQString(texts::kMenuFile));
    mFileNew = addItem(mFile, "mFileNew", toQString(texts::kMenuNew));
    mFileSlideshow = addItem(mFile, "mFileSlideshow", toQString(texts::kMenuSlideshow));
    mFileExit = addItem(mFile, "mFileExit", toQString(texts::kMenuExit));

    mSettings = addMenu(mMenu, "mSettings", toQString(texts::kMenuSettings));
    mSettingsPlayers = addMenu(mSettings, "mSettingsPlayers", toQString(texts::kMenuPlayers));
    mSettingsPlayers1 =
        addCheckItem(mSettingsPlayers, "mSettingsPlayers1", toQString(texts::kMenuPlayers1));
    mSettingsPlayers2 =
        addCheckItem(mSettingsPlayers, "mSettingsPlayers2", toQString(texts::kMenuPlayers2));
    mSettingsLevel = addMenu(mSettings, "mSettingsLevel", toQString(texts::kMenuLevel));
    mSettingsLevel1 =
        addCheckItem(mSettingsLevel, "mSettingsLevel1", toQString(texts::kMenuLevels[0]));
    mSettingsLevel2 =
        addCheckItem(mSettingsLevel, "mSettingsLevel2", toQString(texts::kMenuLevels[1]));
    mSettingsLevel3 =
        addCheckItem(mSettingsLevel, "mSettingsLevel3", toQString(texts::kMenuLevels[2]));
    mSettingsLevel4 =
        addCheckItem(mSettingsLevel, "mSettingsLevel4", toQString(texts::kMenuLevels[3]));
    mSettingsShortNames =
        addCheckItem(mSettings, "mSettingsShortNames", toQString(texts::kMenuShortNames));
    MenuItem1 = mSettings->addSeparator();
    MenuItem1->setObjectName(QStringLiteral("MenuItem1"));
    mSettingsSlideshow = addMenu(mSettings, "mSettingsSlideshow", toQString(texts::kMenuPace));
    mSettingsSlideshow1 =
        addCheckItem(mSettingsSlideshow, "mSettingsSlideshow1", toQString(texts::kMenuPaces[0]));
    mSettingsSlideshow2 =
        addCheckItem(mSettingsSlideshow, "mSettingsSlideshow2", toQString(texts::kMenuPaces[1]));
    mSettingsSlideshow3 =
        addCheckItem(mSettingsSlideshow, "mSettingsSlideshow3", toQString(texts::kMenuPaces[2]));
    mSettingsSlideshow4 =
        addCheckItem(mSettingsSlideshow, "mSettingsSlideshow4", toQString(texts::kMenuPaces[3]));

    mHelp = addMenu(mMenu, "mHelp", toQString(texts::kMenuHelp));
    mHelpHelp = addItem(mHelp, "mHelpHelp", toQString(texts::kMenuHelpHelp));
    mHelpAbout = addItem(mHelp, "mHelpAbout", toQString(texts::kMenuAbout));

    // Pairs each entry with its handler. A new entry needs a row here, or clicking it does nothing
    // beyond the undo of its check mark.
    const std::pair<QAction*, void (TfMorvaskel::*)()> handlers[] = {
        {mFileNew, &TfMorvaskel::mFileNewClick},
        {mFileSlideshow, &TfMorvaskel::mFileSlideshowClick},
        {mFileExit, &TfMorvaskel::mFileExitClick},
        {mSettingsPlayers1, &TfMorvaskel::mSettingsPlayers1Click},
        {mSettingsPlayers2, &TfMorvaskel::mSettingsPlayers2Click},
        {mSettingsLevel1, &TfMorvaskel::mSettingsLevel1Click},
        {mSettingsLevel2, &TfMorvaskel::mSettingsLevel2Click},
        {mSettingsLevel3, &TfMorvaskel::mSettingsLevel3Click},
        {mSettingsLevel4, &TfMorvaskel::mSettingsLevel4Click},
        {mSettingsShortNames, &TfMorvaskel::mSettingsShortNamesClick},
        {mSettingsSlideshow1, &TfMorvaskel::mSettingsSlideshow1Click},
        {mSettingsSlideshow2, &TfMorvaskel::mSettingsSlideshow2Click},
        {mSettingsSlideshow3, &TfMorvaskel::mSettingsSlideshow3Click},
        {mSettingsSlideshow4, &TfMorvaskel::mSettingsSlideshow4Click},
        {mHelpHelp, &TfMorvaskel::mHelpHelpClick},
        {mHelpAbout, &TfMorvaskel::mHelpAboutClick},
    };
    for (const auto& [item, handler] : handlers)
        connectHandler(item, &QAction::triggered, handler);
}

// The action is the menu's entry in its parent: disabling it greys the entry and keeps the menu
// from opening, while the items inside keep their own state. menuEnabled reads the same action.
void TfMorvaskel::setMenuEnabled(QMenu* menu, bool enabled) {
    menu->menuAction()->setEnabled(enabled);
}

bool TfMorvaskel::menuEnabled(const QMenu* menu) {
    return menu->menuAction()->isEnabled();
}

// Base and Text always change together, so a field going back to the default also loses the text
// colour chosen for its last background. The other palette roles stay as they are.
void TfMorvaskel::setBackground(QLineEdit* edit, const QColor& colour) {
    QPalette palette = edit->palette();
    const auto groups = {QPalette::Active, QPalette::Inactive, QPalette::Disabled};
    if (colour == defaultBackground()) {
        // The default keeps its own shades, a disabled field's among them.
        for (auto group : groups) {
            palette.setColor(group, QPalette::Base, defaultPalette_.color(group, QPalette::Base));
            palette.setColor(group, QPalette::Text, defaultPalette_.color(group, QPalette::Text));
        }
    } else {
        // A colour of our own gets a text colour that reads on it, whatever the colour scheme.
        const QColor text = Desktop::readableTextOn(colour);
        // Without a group, setColor covers Active, Inactive and Disabled alike, so a disabled
        // field shows this colour too.
        palette.setColor(QPalette::Base, colour);
        for (auto group : groups)
            palette.setColor(group, QPalette::Text, text);
    }
    edit->setPalette(palette);
}

// Reads the Active shade even for a disabled field, so after setBackground with a colour of our
// own it gives that same colour back.
QColor TfMorvaskel::background(const QLineEdit* edit) const {
    return edit->palette().color(QPalette::Active, QPalette::Base);
}

// Returns only when the box is closed. exec runs an event loop of its own, so timer ticks can
// still arrive and change the run in the meantime.
void TfMorvaskel::showMessage(const QString& title, const QString& text) {
    QMessageBox box(QMessageBox::Information, title, text, QMessageBox::Ok, this);
    box.setObjectName(QStringLiteral("message"));
    // Names come from the catalogue: "<b>" is text, not markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

// The catalogue is read into a local and moved into the run only when complete: if LoadAnimals
// throws, the run is untouched and the constructor reports the failure. The local must not be read
// after the move.
void TfMorvaskel::FormCreate() {
    TQuizAnimals animals;
    LoadAnimals(animals);
    run_.catalogueLoaded(std::move(animals));
    showRun();
    seedRandom(millisecondTicks());
}

// Like the other handlers of the run, it only passes the event on; showRun then brings the window
// into line with the result.
void TfMorvaskel::mFileNewClick() {
    run_.newQuiz();
    showRun();
}

// Goes the same way as the title bar's close button, through the close event. By default Qt ends
// exec() in main once the last window is closed.
void TfMorvaskel::mFileExitClick() {
    close();
}
