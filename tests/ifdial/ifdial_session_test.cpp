// IFDIAL's start on a bare folder, its edits, and the files it leaves for
// the logger.
#include "formats/transverter_file.h"
#include "ifdial/ifdial_session.h"
#include "logger/transverter/transverter_table.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/settable_clock.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

using namespace zentrel;
using Start = ifdial::IfdialSession::Start;

namespace {

class Ifdial : public ::testing::Test {
protected:
    test::TempFolder folder;
    test::ScriptedDialogs dialogs;
    test::SettableClock clock;

    Start start(std::unique_ptr<ifdial::IfdialSession>& session)
    {
        session = std::make_unique<ifdial::IfdialSession>(folder.path(), dialogs, clock);
        return session->startUp();
    }
};

TEST_F(Ifdial, ABareFolderNeedsThreeStarts)
{
    folder.write("NAME.DAT", "\"K1ABC\",\"Ann\"\r\n");
    std::unique_ptr<ifdial::IfdialSession> session;
    EXPECT_EQ(start(session), Start::WroteTransverterFile);
    EXPECT_EQ(folder.read("Xtalx.dat"), formats::writeTransverterRecords(
                                            formats::defaultTransverterRecords("06-10-2024", "K1ABC")));
    EXPECT_FALSE(folder.exists("Beacon.dat"));
    EXPECT_EQ(start(session), Start::WroteBeaconFile);
    EXPECT_EQ(folder.read("Beacon.dat"), formats::writeBeaconRecords(formats::defaultBeaconRecords()));
    EXPECT_EQ(start(session), Start::Ready);
    EXPECT_EQ(session->stationCall(), "K1ABC");
    EXPECT_EQ(session->bands().size(), 13u);
    EXPECT_EQ(session->beacons().size(), 11u);
    EXPECT_EQ(session->beacons().back(), (formats::BeaconRecord{"", ""}));
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(Ifdial, EditsAndPrompts)
{
    std::unique_ptr<ifdial::IfdialSession> session;
    start(session);
    start(session);
    ASSERT_EQ(start(session), Start::Ready);
    EXPECT_TRUE(folder.exists("Name.dat"));

    session->setBandValue(0, ifdial::BandColumn::Calling, "50.125");
    session->setBandValue(0, ifdial::BandColumn::IfFreq, ""); // an empty answer changes nothing
    EXPECT_EQ(session->bands()[0], (formats::TransverterRecord{"50.125", "*", "*", "50.100"}));

    EXPECT_TRUE(session->addBeacon("432.100"));
    EXPECT_EQ(session->beacons().back(), (formats::BeaconRecord{"432.100", "432.100"}));
    session->deleteBeacon(0);
    EXPECT_EQ(session->beacons().front().actual, "144.284");
    EXPECT_EQ(session->beacons().size(), 11u);

    EXPECT_EQ(ifdial::IfdialSession::indicatedPrompt("144.284"), "Enter the dial reading for the 144 MHz beacon.");
    EXPECT_EQ(ifdial::IfdialSession::indicatedPrompt("10368.200"), "Enter the dial reading for the 10368 MHz beacon.");
    EXPECT_EQ(ifdial::IfdialSession::indicatedPrompt("50"), "Enter the dial reading for the 50 MHz beacon.");

    for (int i = 0; i < 10; ++i)
        session->addBeacon("1");
    EXPECT_EQ(session->beacons().size(), 21u);
    EXPECT_FALSE(session->addBeacon("2")); // the list is full: said, not cut
    EXPECT_EQ(dialogs.shown.size(), 1u);
}

TEST_F(Ifdial, PrintoutsPlaceTheTablesAtTheirColumns)
{
    folder.write("NAME.DAT", "\"K1ABC\",\"Ann\"\r\n");
    std::unique_ptr<ifdial::IfdialSession> session;
    start(session);
    start(session);
    ASSERT_EQ(start(session), Start::Ready);
    session->setBandValue(9, ifdial::BandColumn::Multiplier, "48");
    session->setBandValue(9, ifdial::BandColumn::Pll, "93.6");
    session->setBeaconIndicated(0, "50.079");

    const auto bands = session->ifdialPrintLines();
    ASSERT_EQ(bands.size(), 5u + session->bands().size());
    EXPECT_EQ(bands[0], "         IFDIAL/IF/PLL data for K1ABC");
    EXPECT_EQ(bands[1], "");
    EXPECT_EQ(bands[2], "");
    EXPECT_EQ(bands[3], "    Freq.   Dial freq.  Multi     PLL freq");
    EXPECT_EQ(bands[4], "");
    EXPECT_EQ(bands[5], "    50.1        50.100    *         *");
    EXPECT_EQ(bands[14].substr(26), "48        93.6");

    const auto beacons = session->beaconPrintLines();
    ASSERT_EQ(beacons.size(), 5u + session->beacons().size());
    EXPECT_EQ(beacons[0], "     Beacon Actual/Indicated Data K1ABC");
    EXPECT_EQ(beacons[3], "     Frequency   Dial freq.");
    EXPECT_EQ(beacons[5], "      50.080      50.079");
}

TEST_F(Ifdial, TheLoggerShowsWhatIfdialWrote)
{
    std::unique_ptr<ifdial::IfdialSession> session;
    start(session);
    start(session);
    ASSERT_EQ(start(session), Start::Ready);
    session->setBandValue(8, ifdial::BandColumn::IfFreq, "432.100"); // 5760 through a 70 cm IF, no PLL
    session->setBandValue(8, ifdial::BandColumn::Multiplier, "*");
    session->setBandValue(8, ifdial::BandColumn::Pll, "*");
    ASSERT_TRUE(session->exit());

    transverter::TransverterTable logger;
    ASSERT_EQ(logger.load(folder.path()), "");
    EXPECT_EQ(logger.ifDialText(9, "5760"), "5760.100 = 432.100 IF");
}

TEST_F(Ifdial, APartlyReadFileIsKeptUnlessTheOperatorAgrees)
{
    const std::string damaged = "IFDIAL ini\r\nx\r\ny\r\nz\r\n50.1\r\n*\r\n";
    folder.write("Xtalx.dat", damaged);
    folder.write("Beacon.dat", formats::writeBeaconRecords(formats::defaultBeaconRecords()));
    std::unique_ptr<ifdial::IfdialSession> session;
    ASSERT_EQ(start(session), Start::Ready);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_NE(dialogs.shown[0].text.find("ends inside a record"), std::string::npos);
    dialogs.answers = {platform::Answer::No};
    ASSERT_TRUE(session->exit());
    EXPECT_EQ(folder.read("Xtalx.dat"), damaged);
}

} // namespace
