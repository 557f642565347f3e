#include "platform/widget_style.h"

#include <algorithm>

#include <QBoxLayout>
#include <QGuiApplication>
#include <QScreen>

namespace zentrel::platform {

void setTextColour(QWidget* w, const QColor& colour)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, colour);
    p.setColor(QPalette::Text, colour);
    p.setColor(QPalette::ButtonText, colour);
    w->setPalette(p);
}

void setBackground(QWidget* w, const QColor& colour)
{
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, colour);
    w->setPalette(p);
}

QFont scaledFont(const QWidget* w, double points, bool bold)
{
    QFont f = w->font();
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

void centreOnScreen(QWidget* w, int belowCentre)
{
    w->adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        w->move(area.center().x() - w->width() / 2, area.center().y() - w->height() / 2 + belowCentre);
    }
}

int titleBarWidth(const QString& title)
{
    // The title bar draws in the desktop's font, not the window's own.
    QFont font = QGuiApplication::font();
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(title) + 150;
}

void keepTitleVisible(QWidget* w)
{
    const int needed = titleBarWidth(w->windowTitle());
    if (w->minimumWidth() < needed)
        w->setMinimumWidth(needed);
}

void keepOnScreen(QWidget* w)
{
    const QScreen* screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    QRect frame = w->frameGeometry();
    const int frameExtraW = frame.width() - w->width();
    const int frameExtraH = frame.height() - w->height();
    if (frame.width() > area.width() || frame.height() > area.height()) {
        w->resize(std::min(w->width(), area.width() - frameExtraW), std::min(w->height(), area.height() - frameExtraH));
        frame = w->frameGeometry();
    }
    const int x = std::clamp(frame.x(), area.left(), std::max(area.left(), area.right() + 1 - frame.width()));
    const int y = std::clamp(frame.y(), area.top(), std::max(area.top(), area.bottom() + 1 - frame.height()));
    if (x != frame.x() || y != frame.y())
        w->move(x, y);
}

void openInsideScreen(QWidget* w, QSize wanted)
{
    const QScreen* screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    if (!screen) {
        w->resize(wanted);
        return;
    }
    // Before the window is shown its frame is unknown: room is kept for a
    // title bar and borders.
    constexpr int FrameWidth = 12;
    constexpr int FrameHeight = 40;
    const QRect area = screen->availableGeometry();
    const QSize size =
        wanted.boundedTo(QSize(area.width() - FrameWidth, area.height() - FrameHeight)).expandedTo(w->minimumSize());
    w->resize(size);
    w->move(area.left() + std::max(0, (area.width() - size.width() - FrameWidth) / 2),
            area.top() + std::max(0, (area.height() - size.height() - FrameHeight) / 2));
}

QBoxLayout* boxHolding(QLayout* layout, QWidget* widget)
{
    if (!layout)
        return nullptr;
    if (layout->indexOf(widget) >= 0)
        return qobject_cast<QBoxLayout*>(layout);
    for (int i = 0; i < layout->count(); ++i)
        if (QBoxLayout* found = boxHolding(layout->itemAt(i)->layout(), widget))
            return found;
    return nullptr;
}

} // namespace zentrel::platform
