// A closed window lets go of its picture and comes back whole when shown
// again; menus are left alone. The test program installs the releaser as
// the programs do (gui_test_main.cpp).
#include <QApplication>
#include <QBackingStore>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

void settle()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

} // namespace

TEST(HiddenWindows, AClosedWindowLetsGoOfItsPictureAndComesBackWhole)
{
    QWidget window;
    auto* field = new QLineEdit(&window);
    (new QVBoxLayout(&window))->addWidget(field);
    window.setGeometry(120, 90, 400, 200);
    window.show();
    settle();
    ASSERT_NE(window.backingStore(), nullptr);
    QTest::keyClicks(field, "W1XYZ");

    window.close();
    settle();
    EXPECT_EQ(window.backingStore(), nullptr);

    // Shown again: the same place and size, what was typed, and the keyboard.
    window.show();
    settle();
    EXPECT_NE(window.backingStore(), nullptr);
    EXPECT_EQ(window.geometry(), QRect(120, 90, 400, 200));
    QTest::keyClicks(field, "/R");
    EXPECT_EQ(field->text(), "W1XYZ/R");
    const QImage shown = window.grab().toImage();
    EXPECT_EQ(shown.size(), QSize(400, 200));

    // Hidden and shown again before the event loop runs: kept.
    window.hide();
    window.show();
    settle();
    EXPECT_NE(window.backingStore(), nullptr);
}

TEST(HiddenWindows, MenusKeepTheirWindows)
{
    QMenu menu;
    menu.addAction("Band");
    menu.popup(QPoint(10, 10));
    settle();
    ASSERT_NE(menu.backingStore(), nullptr);
    menu.hide();
    settle();
    EXPECT_NE(menu.backingStore(), nullptr);
}
