#include "logger/core/band_state.h"
#include "logger/core/bands.h"
#include "logger/core/contests.h"
#include "tests/support/scripted_dialogs.h"

#include <gtest/gtest.h>

using namespace zentrel::core;
using zentrel::test::ScriptedDialogs;

namespace {

struct BandCommandCase {
    const char* contest;
    const char* typed;
    const char* band;      // Band field afterwards
    bool matched;
    bool uhfMessage;
};

class BandCommand : public ::testing::TestWithParam<BandCommandCase> {};

TEST_P(BandCommand, CallFieldEntrySelectsBand)
{
    const auto& c = GetParam();
    ScriptedDialogs dialogs;
    BandState bands(dialogs);
    bands.setContestCode(c.contest);
    bands.setBandField(isUhfContest(c.contest) ? "222" : "144");

    std::string field = c.typed;
    EXPECT_EQ(bands.takeBandCommand(field), c.matched);
    EXPECT_EQ(bands.bandField(), c.band);
    EXPECT_EQ(bands.currentBandName(), c.band);
    EXPECT_TRUE(bands.bandActive(bands.currentBand()));
    if (c.matched) {
        EXPECT_TRUE(field.empty());
        EXPECT_TRUE(bands.bandChanged());
    } else {
        EXPECT_EQ(field, c.typed);
    }
    if (c.uhfMessage) {
        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_EQ(dialogs.shown[0].text, "Use bands 222 and up ...");
        EXPECT_EQ(dialogs.shown[0].title, " UHF Contest = 222 and up...");
        EXPECT_EQ(dialogs.beeps, 1);
    } else {
        EXPECT_TRUE(dialogs.shown.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Table, BandCommand, ::testing::Values(
    BandCommandCase{"02", "9", "903", true, false},
    BandCommandCase{"02", "14", "144", true, false},      // never 142G
    BandCommandCase{"02", "142", "142G", true, false},
    BandCommandCase{"02", "LA", "Laser", true, false},
    BandCommandCase{"02", "30", "300G", true, false},
    BandCommandCase{"02", "1.2", "1296", true, false},
    BandCommandCase{"02", "10000", "10368", true, false},
    BandCommandCase{"02", "6", "50", true, false},
    BandCommandCase{"02", "K1ABC", "144", false, false},
    BandCommandCase{"03", "2", "222", true, true},        // 144 refused in the UHF contest
    BandCommandCase{"03", "50", "222", true, true},
    BandCommandCase{"03", "43", "432", true, false}));

TEST(BandState, LowerCaseIsUpperCasedByTheCallerThenMatches)
{
    // The call field is upper-cased before the band check: "la" arrives as "LA".
    EXPECT_EQ(bandForShortForm("LA"), 18);
    EXPECT_EQ(bandForShortForm("la"), 0);
}

struct StepCase {
    const char* contest;
    const char* from;
    bool up;
    const char* to;
};

class BandStep : public ::testing::TestWithParam<StepCase> {};

TEST_P(BandStep, WrapsWithinTheContestsBands)
{
    const auto& c = GetParam();
    ScriptedDialogs dialogs;
    BandState bands(dialogs);
    bands.setContestCode(c.contest);
    bands.setBandField(c.from);
    int recalls = 0;
    QObject::connect(&bands, &BandState::recallLastCall, [&] { ++recalls; });
    c.up ? bands.stepUp(true) : bands.stepDown(true);
    EXPECT_EQ(bands.bandField(), c.to);
    EXPECT_TRUE(bands.bandChanged());
    EXPECT_EQ(recalls, 1);
}

INSTANTIATE_TEST_SUITE_P(Table, BandStep, ::testing::Values(
    StepCase{"03", "222", false, "Laser"},
    StepCase{"03", "Laser", true, "222"},
    StepCase{"02", "50", false, "Laser"},
    StepCase{"02", "Laser", true, "50"},
    StepCase{"05", "144", true, "222"},
    StepCase{"01", "432", false, "222"}));

TEST(BandState, NoRecallRightAfterADeletion)
{
    ScriptedDialogs dialogs;
    BandState bands(dialogs);
    int recalls = 0;
    QObject::connect(&bands, &BandState::recallLastCall, [&] { ++recalls; });
    bands.stepUp(true, true);
    bands.stepUp(false, false);
    EXPECT_EQ(recalls, 0);
}

TEST(BandState, ExistingBandAndActiveFlagsFromTheLog)
{
    ScriptedDialogs dialogs;
    BandState bands(dialogs);
    bands.rebuildActiveBands({"432   CW  06/10/24  1200  K1ABC", "Laser PH  06/10/24  1201  K1ABC", "junk"});
    EXPECT_TRUE(bands.bandActive(4));
    EXPECT_TRUE(bands.bandActive(18));
    EXPECT_FALSE(bands.bandActive(2));
    bands.selectLoadedBand("Laser");
    EXPECT_EQ(bands.bandField(), "Laser");
    bands.selectLoadedBand("99");  // not a band: the band stays
    EXPECT_EQ(bands.bandField(), "Laser");
}

TEST(BandState, BandFieldClickRefusesLowBandsInUhfContest)
{
    ScriptedDialogs dialogs;
    BandState bands(dialogs);
    bands.setContestCode("03");
    bands.setBandField("432");
    EXPECT_FALSE(bands.bandFieldClicked("144"));
    EXPECT_EQ(bands.bandField(), "432");
    EXPECT_EQ(dialogs.beeps, 1);
    EXPECT_TRUE(bands.bandFieldClicked("903"));
    EXPECT_EQ(bands.currentBandName(), "903");
}

TEST(BandLists, NewContestLeavesOut76And300LoadedLogOffersAll)
{
    const auto listA = setupBandList("02");
    ASSERT_EQ(listA.size(), 16u);
    EXPECT_EQ(listA.front(), "50");
    EXPECT_EQ(std::count(listA.begin(), listA.end(), "76G"), 0);
    EXPECT_EQ(std::count(listA.begin(), listA.end(), "300G"), 0);
    const auto listB = setupBandList("03");
    ASSERT_EQ(listB.size(), 14u);
    EXPECT_EQ(listB.front(), "222");
    EXPECT_EQ(loadedBandList("01").size(), 18u);
    const auto loadedUhf = loadedBandList("03");
    ASSERT_EQ(loadedUhf.size(), 16u);
    EXPECT_EQ(loadedUhf.front(), "222");
    EXPECT_EQ(std::count(loadedUhf.begin(), loadedUhf.end(), "300G"), 1);
}

TEST(Contests, SetupFromTitle)
{
    struct Case {
        const char* name;
        const char* code;
        const char* band;
        bool sprint;
    } cases[] = {{"ARRL January VHF Sweepstakes", "01", "144", false},
                 {"ARRL June VHF QSO Party", "02", "144", false},
                 {"ARRL August UHF Contest", "03", "222", false},
                 {"ARRL September VHF QSO Party", "04", "144", false},
                 {"Fall Sprint", "07", "144", true},
                 {"Generic Sprint", "05", "144", true},
                 {"Spring Sprint", "06", "144", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto setup = contestSetup(contestTitle(2024, c.name), 2024);
        EXPECT_EQ(setup.code, c.code);
        EXPECT_EQ(setup.band, c.band);
        EXPECT_EQ(setup.askSprint, c.sprint);
    }
    EXPECT_EQ(contestSetup("2023 ARRL June VHF QSO Party", 2024).code, "0");
}

TEST(Contests, SprintTitlesAndBands)
{
    struct Case {
        const char* code;
        const char* kind;
        const char* title;
        const char* band;
    } cases[] = {
        {"06", "903-MHz and up Sprint", "2024 Microwave Spring Sprint", "1296"},
        {"05", "903-MHz and up Sprint", "2024 903-MHz and up Sprint", "903"},
        {"07", "All Band Sprint", "2024 Microwave Fall Sprint", "1296"},
        {"05", "All Band Sprint", "2024 All Band Sprint", "144"},
        {"06", "50-MHz Sprint", "2024 50-MHz Spring Sprint", "50"},
        {"07", "432-MHz Sprint", "2024 432-MHz Fall Sprint", "432"},
        {"05", "Microwave Sprint", "2024 Microwave Sprint", "1296"},
        {"07", "Microwave Sprint", "2024 Microwave Fall Sprint", "1296"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + c.kind);
        const auto choice = sprintChoice(c.code, 2024, c.kind);
        EXPECT_EQ(choice.title, c.title);
        EXPECT_EQ(choice.band, c.band);
    }
}

} // namespace
