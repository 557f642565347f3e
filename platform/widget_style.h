#pragma once
// The logger's look: large high-contrast captions for a moving vehicle, and
// the caption colours that tell which field has the focus.

#include <QColor>
#include <QFont>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace zentrel::platform {

inline const QColor CaptionFocused = QColor(Qt::red);
inline const QColor CaptionNormal = QColor(Qt::black);

inline void setTextColour(QWidget* w, const QColor& colour)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, colour);
    p.setColor(QPalette::Text, colour);
    p.setColor(QPalette::ButtonText, colour);
    w->setPalette(p);
}

inline void setBackground(QWidget* w, const QColor& colour)
{
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, colour);
    w->setPalette(p);
}

inline QFont scaledFont(const QWidget* w, double points, bool bold = false)
{
    QFont f = w->font();
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

// Centres a window on the screen, `belowCentre` pixels lower.
inline void centreOnScreen(QWidget* w, int belowCentre = 0)
{
    w->adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        w->move(area.center().x() - w->width() / 2, area.center().y() - w->height() / 2 + belowCentre);
    }
}

} // namespace zentrel::platform
