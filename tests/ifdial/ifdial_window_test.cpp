// The IFDIAL window clicked as the operator does; the files are written at exit.
#include "formats/transverter_file.h"
#include "ifdial/ifdial_window.h"
#include "platform/version.h"
#include "platform/clickable_label.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/settable_clock.h"
#include "tests/support/temp_folder.h"

#include <QApplication>
#include <QListWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace zentrel;

namespace {

class IfdialWindow : public ::testing::Test {
protected:
    test::TempFolder folder;
    test::ScriptedDialogs dialogs;
    test::SettableClock clock;
    std::unique_ptr<ifdial::IfdialSession> session;
    std::unique_ptr<ifdial::IfdialWindow> window;

    void open()
    {
        folder.write("Xtalx.dat", formats::writeTransverterRecords(formats::defaultTransverterRecords("06-10-2024", "")));
        folder.write("Beacon.dat", formats::writeBeaconRecords(formats::defaultBeaconRecords()));
        session = std::make_unique<ifdial::IfdialSession>(folder.path(), dialogs, clock);
        ASSERT_EQ(session->startUp(), ifdial::IfdialSession::Start::Ready);
        window = std::make_unique<ifdial::IfdialWindow>(*session, dialogs);
        window->show();
    }
    QListWidget* list(const char* name) const { return window->findChild<QListWidget*>(QString::fromLatin1(name)); }
    QWidget* label(const char* name) const { return window->findChild<QWidget*>(QString::fromLatin1(name)); }
    void click(QListWidget* l, int row, bool twice = false)
    {
        const QPoint at = l->visualItemRect(l->item(row)).center();
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, at);
        if (twice)
            QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, at);
    }
};

TEST_F(IfdialWindow, ChangesABandAndTheBeaconsAndWritesThemAtExit)
{
    open();
    EXPECT_EQ(window->windowTitle(), QStringLiteral(" IFDIAL   ") + QLatin1String(platform::VersionText));
    ASSERT_EQ(list("callingList")->count(), 13);
    ASSERT_EQ(list("actualList")->count(), 11);

    // Row 0 of the calling frequencies is the 50 MHz band; its row is
    // selected in the other band lists.
    click(list("callingList"), 0);
    EXPECT_TRUE(label("changeCalling")->isVisible());
    EXPECT_FALSE(label("changeIf")->isVisible());
    EXPECT_EQ(list("pllList")->currentRow(), 0);
    dialogs.inputs = {std::string("50.125")};
    QTest::mouseClick(label("changeCalling"), Qt::LeftButton);
    EXPECT_EQ(dialogs.shown.back().text, "Enter Calling Freq.");
    EXPECT_EQ(dialogs.shown.back().title, "IFDIAL PLL IF");
    EXPECT_EQ(list("callingList")->item(0)->text(), "50.125");

    // Add a beacon, then delete the first one.
    QTest::mouseClick(label("favoriteBeacons"), Qt::LeftButton);
    dialogs.inputs = {std::string("432.100")};
    QTest::mouseClick(label("addBeacon"), Qt::LeftButton);
    EXPECT_EQ(list("actualList")->item(11)->text(), "432.100");
    EXPECT_EQ(list("indicatedList")->item(11)->text(), "432.100");
    click(list("actualList"), 0);
    QTest::mouseClick(label("favoriteBeacons"), Qt::LeftButton);
    QTest::mouseClick(label("deleteBeacon"), Qt::LeftButton);
    EXPECT_EQ(list("actualList")->item(0)->text(), "144.284");

    // The dial reading of the 144 MHz beacon, by double click.
    dialogs.inputs = {std::string("144.2835")};
    click(list("indicatedList"), 0, true);
    EXPECT_EQ(dialogs.shown.back().text, "Enter the dial reading for the 144 MHz beacon.");

    window->close();
    auto table = formats::defaultTransverterRecords("06-10-2024", "");
    table[1].calling = "50.125";
    EXPECT_EQ(folder.read("Xtalx.dat"), formats::writeTransverterRecords(table));
    auto beacons = formats::defaultBeaconRecords();
    beacons.erase(beacons.begin());
    beacons[0].indicated = "144.2835";
    beacons.push_back({"432.100", "432.100"});
    EXPECT_EQ(folder.read("Beacon.dat"), formats::writeBeaconRecords(beacons));
}

TEST_F(IfdialWindow, AltKeysReachEveryListAndEnterChangesTheValue)
{
    open();
    QApplication::setActiveWindow(window.get());
    // Alt+letter of each caption puts the keyboard in its list; Enter on a
    // value asks for it, as a double click does.
    struct Case {
        Qt::Key key;
        const char* list;
        std::string prompt;
    };
    const Case cases[] = {
        {Qt::Key_C, "callingList", "Enter Calling Freq."},
        {Qt::Key_A, "actualList", ""},
        {Qt::Key_I, "indicatedList", "Enter the dial reading for the 50 MHz beacon."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        QTest::keyClick(window.get(), c.key, Qt::AltModifier);
        ASSERT_TRUE(list(c.list)->hasFocus());
        list(c.list)->setCurrentRow(0);
        dialogs.inputs = {std::nullopt}; // Cancel: nothing changes
        const std::size_t before = dialogs.shown.size();
        QTest::keyClick(list(c.list), Qt::Key_Return);
        ASSERT_EQ(dialogs.shown.size(), before + 1);
        if (!c.prompt.empty()) {
            EXPECT_EQ(dialogs.shown.back().text, c.prompt);
        }
    }
    for (const char* name : {"ifList", "multiplierList", "pllList"}) {
        QTest::keyClick(window.get(), name[0] == 'i' ? Qt::Key_D : name[0] == 'm' ? Qt::Key_M : Qt::Key_L,
                        Qt::AltModifier);
        EXPECT_TRUE(list(name)->hasFocus()) << name;
    }
}

} // namespace
