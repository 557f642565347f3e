// Windows opened inside the screen, whatever the window manager would do.
#include "platform/widget_style.h"

#include <QGuiApplication>
#include <cstdlib>
#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>

using zentrel::platform::openInsideScreen;

TEST(WidgetStyleWindow, AWindowOpensInsideTheScreenWithRoomForItsTitleBar)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case {
        QSize wanted;
        bool fits; // the screen has room for the whole size
    };
    const Case cases[] = {
        {QSize(area.width() / 2, area.height() / 2), true},
        {QSize(area.width() + 100, area.height() + 100), false}, // a report viewer on a small screen
        {QSize(area.width() / 2, area.height() - 10), false},    // as tall as the screen: the title bar still fits
    };
    for (const Case& c : cases) {
        QWidget window;
        openInsideScreen(&window, c.wanted);
        const QRect placed = window.geometry();
        if (c.fits) {
            EXPECT_EQ(placed.size(), c.wanted);
        }
        EXPECT_GE(placed.left(), area.left());
        EXPECT_GE(placed.top(), area.top());
        EXPECT_LE(placed.right(), area.right());
        // Below the window, the height of a title bar is left over.
        EXPECT_LE(placed.bottom() + 30, area.bottom()) << placed.height() << " of " << area.height();
        // Centred across the screen.
        EXPECT_LE(std::abs(placed.center().x() - area.center().x()), 10);
    }
}
