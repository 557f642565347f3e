// The about box.
#include "logger/reports/about_window.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace zentrel;

namespace {

TEST(AboutWindow, ShowsNameVersionAndPurposeAndEnterCloses)
{
    reports::AboutWindow about;
    about.show();
    EXPECT_EQ(about.objectName(), "AboutWindow");
    EXPECT_EQ(about.windowTitle(), "About Zentrel v4.0");
    QStringList labels;
    for (const QLabel* label : about.findChildren<QLabel*>())
        labels << label->text();
    EXPECT_EQ(labels, QStringList({"Zentrel v4.0", "Rover Logger with GPS - no Compass",
                                   "Supports the `Big 4` ARRL Contests and Sprints."}));
    auto* ok = about.findChild<QPushButton*>();
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->text(), "OK");
    EXPECT_TRUE(ok->isDefault());

    QTest::keyClick(&about, Qt::Key_Return);
    EXPECT_FALSE(about.isVisible());
    EXPECT_EQ(about.result(), QDialog::Accepted);
}

} // namespace
