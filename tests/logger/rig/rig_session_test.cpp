// The band and the rig kept together, against Hamlib's dummy rig behind a
// real rigctld: the band follows a dial set on the rig through a
// hand-written transverter table, a band change sets the rig, and a rig
// that goes away is shown and retried while bands are typed.
#include "formats/text_file.h"
#include "logger/core/core_session.h"
#include "logger/rig/hamlib_rig.h"
#include "logger/rig/rig_session.h"
#include "logger/transverter/transverter_table.h"
#include "tests/logger/core/qso_fixture.h"
#include "tests/support/core_application.h"
#include "tests/support/memory_user_store.h"
#include "tests/support/rigctld.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/settable_clock.h"
#include "tests/support/temp_folder.h"

#include <QTest>
#include <gtest/gtest.h>

namespace zentrel::rig {
namespace {

class RigAndBand : public ::testing::Test {
protected:
    test::TempFolder folder;
    test::ScriptedDialogs dialogs;
    test::SettableClock clock;
    test::MemoryUserStore store;
    std::unique_ptr<core::CoreSession> session;
    transverter::TransverterTable table;
    test::RigDaemon daemon;
    std::unique_ptr<RigSession> rig;
    std::vector<std::string> status;

    void SetUp() override
    {
        test::ensureCoreApplication();
        session = std::make_unique<core::CoreSession>(folder.path(), dialogs, clock, store);
        folder.write("Xtalx.dat", test::readFileBytes(test::testData("rover_xtalx.dat")));
        ASSERT_EQ(table.load(folder.path()), "");
        folder.write("june.rlg", formats::joinCrLf(test::logOf({test::Qso{}}, "02")));
        session->loadLog("june.rlg");
        ASSERT_TRUE(daemon.start()) << "rigctld (Debian libhamlib-utils) did not start";
        rig = std::make_unique<RigSession>(*session, table);
        QObject::connect(rig.get(), &RigSession::statusChanged,
                         [this](const QString& text) { status.push_back(text.toStdString()); });
    }
    void startRig()
    {
        const std::string address = daemon.address();
        rig->start([address] { return std::make_unique<HamlibRig>(networkRigModel(), address); }, 50, 200);
        ASSERT_TRUE(QTest::qWaitFor([&] { return rig->answering(); }, 10000));
    }
    // Waits until the dial text reads `text`.
    bool dialShows(const std::string& text)
    {
        return QTest::qWaitFor([&] { return rig->dialText().toStdString() == text; }, 10000);
    }
};

TEST_F(RigAndBand, TheBandFollowsTheDialThroughTheTransverterTable)
{
    daemon.rigctl({QStringLiteral("M"), QStringLiteral("USB"), QStringLiteral("0")});
    session->bands().setBandField("10368"); // before the rig is on: nothing to set yet
    daemon.rigctl({QStringLiteral("F"), QStringLiteral("144174000")});
    startRig();
    struct Case {
        const char* dialHz;
        const char* shown;
        const char* band;
    };
    const Case cases[] = {
        {"144174000", "144.174000 MHz USB = 10368.174 on 10368", "10368"}, // the 10368 transverter in use
        {"432100000", "432.100000 MHz USB = 432.100 on 432", "432"},       // a band straight from the rig
        {"28125000", "28.125000 MHz USB = 222.125 on 222", "222"},          // the one band on a 28 MHz IF
        {"7074000", "7.074000 MHz USB: band ?", "222"},                     // no row places it: the band stays
    };
    for (const Case& c : cases) {
        daemon.rigctl({QStringLiteral("F"), QString::fromLatin1(c.dialHz)});
        EXPECT_TRUE(dialShows(c.shown)) << rig->dialText().toStdString();
        EXPECT_EQ(session->bands().bandField(), c.band);
    }
}

TEST_F(RigAndBand, ABandChangeInTheLoggerSetsTheRigToTheCallingFrequencyOnItsIf)
{
    startRig();
    rig->setLoggerMode([] { return std::string("CW"); });
    session->bands().setBandField("10368");
    EXPECT_TRUE(QTest::qWaitFor([&] { return daemon.rigctl({QStringLiteral("f")}) == "144100000"; }, 10000))
        << daemon.rigctl({QStringLiteral("f")});
    EXPECT_TRUE(dialShows("144.100000 MHz CW = 10368.100 on 10368"));
    session->bands().setBandField("222");
    EXPECT_TRUE(QTest::qWaitFor([&] { return daemon.rigctl({QStringLiteral("f")}) == "28100000"; }, 10000));
    // A band whose row holds no numbers leaves the rig where it is.
    session->bands().setBandField("2304");
    QTest::qWait(300);
    EXPECT_EQ(daemon.rigctl({QStringLiteral("f")}), "28100000");
    EXPECT_EQ(session->bands().bandField(), "2304"); // the 28 MHz dial did not pull the band back
}

TEST_F(RigAndBand, ARigThatGoesAwayIsShownAndRetriedWhileBandsAreTyped)
{
    startRig();
    daemon.stop();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !rig->answering(); }, 10000));
    ASSERT_FALSE(status.empty());
    EXPECT_EQ(status.back().rfind("Rig not answering", 0), 0u) << status.back();
    session->bands().setBandField("432"); // typed bands go on
    EXPECT_EQ(session->bands().bandField(), "432");
    ASSERT_TRUE(daemon.start());
    EXPECT_TRUE(QTest::qWaitFor([&] { return rig->answering(); }, 10000));
    EXPECT_EQ(status.back(), "Rig answering");
}

} // namespace
} // namespace zentrel::rig
