// What the game does to sit well on a desktop: where the window opens, what a screen reader
// hears, and Qt's own texts in German.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QColor;
class QIcon;
class QCoreApplication;
class QMainWindow;
class QWidget;
class TfMorvaskel;

namespace Desktop {

// Where the window opens when nothing is in its way.
inline constexpr QPoint kDesignedPosition{263, 152};

// The top-left corner for a window frame of `frame` size: the designed position when the whole
// frame fits on `available` there, otherwise centred on it; a frame larger than the area keeps
// its top-left corner (title bar and menu) on it.
QPoint fittedPosition(QSize frame, const QRect& available, QPoint designed = kDesignedPosition);

// Moves the window to its fitted position on the screen it opens on. A window larger than that
// screen becomes as large as the screen, its client area scrolling.
void placeWindow(QMainWindow* window);

// Relative luminance and contrast ratio as the WCAG define them (1 to 21).
double relativeLuminance(const QColor& colour);
double contrastRatio(const QColor& a, const QColor& b);
// Black or white, whichever contrasts more with `background`.
QColor readableTextOn(const QColor& background);

// Names and descriptions for assistive technology. The picture is named for what it is, never
// for the animal it shows: that would give the answer away.
void nameControls(TfMorvaskel& window);

// The game's icon in all its sizes.
QIcon windowIcon();

// Loads Qt's German translation of its own texts (context menus, dialog buttons) when it is
// installed. Returns whether it was found.
bool loadQtTranslation(QCoreApplication& application);

} // namespace Desktop
