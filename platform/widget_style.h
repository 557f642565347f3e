#pragma once
// The logger's look: large high-contrast captions for a moving vehicle, and
// the caption colours that tell which field has the focus.
//
// Widgets only: compiled into zentrel_platform_widgets, so logic that
// includes this fails to build.

#include <QColor>
#include <QFont>
#include <QSize>
#include <QWidget>

class QBoxLayout;
class QLayout;

namespace zentrel::platform {

inline const QColor CaptionFocused = QColor(Qt::red);
inline const QColor CaptionNormal = QColor(Qt::black);

void setTextColour(QWidget* w, const QColor& colour);
void setBackground(QWidget* w, const QColor& colour);
QFont scaledFont(const QWidget* w, double points, bool bold = false);

// Centres a window on the screen, `belowCentre` pixels lower.
void centreOnScreen(QWidget* w, int belowCentre = 0);

// A window at least as wide as its title needs in the title bar (with the
// bar's icon and buttons), so the title is not cut to "UTC Ti...".
void keepTitleVisible(QWidget* w);
// The width a title bar needs to show the whole title.
int titleBarWidth(const QString& title);

// A window moved, and if need be shrunk, to lie inside the screen's
// available area: nothing of it opens below the screen's edge.
void keepOnScreen(QWidget* w);

// A window of the given size, or smaller where the screen has less room,
// centred in the screen's available area with its title bar inside it: left
// to the window manager, a tall window opened under the logger's and reached
// below the edge of a 768-pixel screen, its buttons out of sight.
void openInsideScreen(QWidget* w, QSize wanted);

// The box layout, nested anywhere in `layout`, that holds `widget` (null
// when none does): where a subsystem adds its own widget beside one of the
// logging panel's.
QBoxLayout* boxHolding(QLayout* layout, QWidget* widget);

} // namespace zentrel::platform
