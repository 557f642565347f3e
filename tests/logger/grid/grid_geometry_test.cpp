/*
 * Checks distance, heading and reciprocal between locators, the rotor direction with its offset,
 * and the distance and time to the next grid. Most tests set up a GridGeometry, work out a path or
 * click a box, then read the state as display strings through gridTexts. The current grid has to
 * be set first, because a path starts from it. ScriptedDialogs plays the operator: answers are
 * queued in inputs before the call that asks, and shown keeps the boxes that came up.
 */
#include "logger/grid/grid_geometry.h"
#include "logger/grid/grid_path.h"
#include "logger/grid/grid_texts.h"
#include "tests/support/scripted_dialogs.h"

#include <gtest/gtest.h>

namespace zentrel::grid {
namespace {

// The figures expected for one pair of locators. Heading and recip are strings because they are
// compared with displayed texts.
struct PathCase {
    const char* from;
    const char* to;
    int km;
    int miles;
    const char* heading;
    const char* recip;
};

class WorkedExample : public testing::TestWithParam<PathCase> {};

TEST_P(WorkedExample, HeadingRecipAndDistance)
{
    const PathCase& c = GetParam();
    test::ScriptedDialogs dialogs;
    GridGeometry geo(dialogs);
    geo.setCurrentGrid(c.from);
    geo.workOutPathTo(c.to);
    EXPECT_EQ(geo.lastDistanceKm(), c.km);
    const GridTexts t = gridTexts(geo);
    // A new GridGeometry shows miles, so the text is compared with c.miles although lastDistanceKm
    // gives kilometres.
    EXPECT_EQ(t.dist, std::to_string(c.miles));
    EXPECT_EQ(t.heading, c.heading);
    EXPECT_EQ(t.recip, c.recip);
    EXPECT_TRUE(dialogs.shown.empty());
    // The command line's figures are the same.
    const PathFigures figures = pathFigures(c.from, c.to);
    ASSERT_EQ(figures.status, PathStatus::Ok);
    EXPECT_EQ(figures.km, c.km);
    EXPECT_EQ(figures.miles, c.miles);
    EXPECT_EQ(std::to_string(figures.heading), c.heading);
    EXPECT_EQ(std::to_string(figures.reciprocal), c.recip);
}

// The reciprocal is the bearing back from the far end, not the heading turned by 180: FN20jk to
// EM69 gives 268 out and 80 back, not 88, because the bearing changes along a great circle. A
// four-character locator counts from its centre, so FN20 to FN21 is one degree of latitude, about
// 111 km. Two equal positions have no direction and give 0 throughout.
INSTANTIATE_TEST_SUITE_P(Grids, WorkedExample,
    testing::Values(PathCase{"FN20", "FN21", 111, 69, "0", "180"},
                    PathCase{"FN20jk", "FN21", 119, 74, "8", "188"},
                    PathCase{"FN20jk", "EM69", 1012, 629, "268", "80"},
                    PathCase{"FN20", "JO01", 5740, 3567, "51", "289"},
                    PathCase{"FN20jk", "FN20kk", 7, 4, "90", "270"},
                    PathCase{"FN20", "FN20", 0, 0, "0", "0"},
                    // the subsquare matters, its case does not
                    PathCase{"FN20", "FN21jk", 106, 66, "351", "170"},
                    PathCase{"fn20jk", "fn21", 119, 74, "8", "188"},
                    // a field is taken at its centre
                    PathCase{"FN", "FN", 0, 0, "0", "0"},
                    // just west of north rounds up to a full turn
                    PathCase{"FN20jk", "FN29ia", 954, 593, "360", "180"}));

class InvalidLocator : public testing::TestWithParam<const char*> {};

TEST_P(InvalidLocator, GivesNoResultAndNoMessage)
{
    EXPECT_FALSE(locatorToPosition(GetParam()).valid);
    test::ScriptedDialogs dialogs;
    GridGeometry geo(dialogs);
    // A good path is worked out first, so that the checks can tell a value that is reset from one
    // that is kept.
    geo.setCurrentGrid("FN20jk");
    geo.workOutPathTo("EM69");
    geo.workOutPathTo(GetParam());
    const GridTexts t = gridTexts(geo);
    EXPECT_EQ(t.heading, "0");
    EXPECT_EQ(t.dist, "629"); // kept from before
    EXPECT_EQ(t.recip, "80");
    EXPECT_EQ(geo.lastDistanceKm(), 0); // never the previous station's points
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(pathFigures("FN20jk", GetParam()).status, PathStatus::InvalidLocator);
}

// Lengths other than 2, 4 or 6 fail (FN2, FN20J, FN20jk1, F and the empty string). So does a
// letter beyond the range of its pair, as S in a field that ends at R or Y in a subsquare that
// ends at X, and a letter where a digit belongs (FNA0).
INSTANTIATE_TEST_SUITE_P(Locators, InvalidLocator,
    testing::Values("FN2", "FN20J", "FN20YY", "", "F", "SN20", "FNA0", "FN20jk1"));

TEST(GridGeometry, InvalidCurrentGridLeavesHeadingZero)
{
    test::ScriptedDialogs dialogs;
    GridGeometry geo(dialogs);
    // No current grid is set, so the path has no start. The distance text stays empty rather than
    // "0" because nothing has been worked out yet.
    geo.workOutPathTo("FN21");
    EXPECT_EQ(gridTexts(geo).heading, "0");
    EXPECT_EQ(gridTexts(geo).dist, "");
}

struct WrapCase {
    int heading;
    int offset;
    int direction;
};

class RotorWrap : public testing::TestWithParam<WrapCase> {};

TEST_P(RotorWrap, StaysWithinOneTurn)
{
    EXPECT_EQ(rotorDirection(GetParam().heading, GetParam().offset), GetParam().direction);
}

// A sum above 360 loses one turn (355 + 10 = 365 gives 5) and one below 0 gains one (5 - 10 = -5
// gives 355). Exactly 360 stays 360, so a plain remainder by 360 would fail the 300 + 60 case.
INSTANTIATE_TEST_SUITE_P(Offsets, RotorWrap,
    testing::Values(WrapCase{355, 10, 5}, WrapCase{5, -10, 355}, WrapCase{300, 60, 360},
                    WrapCase{0, 0, 0}, WrapCase{360, 359, 359}, WrapCase{0, -359, 1}));

TEST(GridGeometry, OffsetBoxAsksAndAppliesOnlyWhileTicked)
{
    test::ScriptedDialogs dialogs;
    GridGeometry geo(dialogs);
    geo.setCurrentGrid("FN20jk");
    geo.workOutPathTo("EM69"); // 268
    dialogs.inputs.push_back("100");

    // The argument tells whether the GPS is on. With it off, the caller is asked to switch the
    // gauge together with the offset: On when the box is ticked, Off when it is cleared.
    EXPECT_EQ(geo.offsetClick(false), GaugeRequest::On);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].title, " Set the rotor offset");
    EXPECT_EQ(dialogs.shown[0].text,
              "Enter the offset in whole degrees. This offset is the\r\n"
              "difference between the actual calculated 6-digit heading\r\n"
              "and what the rotor display says when the antenna is\r\n"
              "peaked on that 6-digit station. See the HELP file.");
    EXPECT_EQ(geo.rotorOffset(), 100);
    EXPECT_TRUE(geo.rotorOffsetOn());
    EXPECT_TRUE(geo.directionModeVisible());
    EXPECT_TRUE(geo.directionModeChecked());
    GridTexts t = gridTexts(geo);
    EXPECT_EQ(t.offsetCaption, " Man offset = 100 deg");
    EXPECT_EQ(t.dirIndCaption, " Beam Heading");
    EXPECT_EQ(t.directionCaption, "Heading");
    // The mark fills the first three characters of the title, so setting or clearing it does not
    // move the rest.
    EXPECT_EQ(withOptionsMark("   CWx", optionsMark(geo)), "MO CWx");
    geo.pointRotorAtHeading();
    // 268 + 100 = 368, which is 8 after taking off one turn.
    EXPECT_EQ(geo.direction(), 8);

    EXPECT_EQ(geo.offsetClick(false), GaugeRequest::Off);
    t = gridTexts(geo);
    EXPECT_FALSE(geo.rotorOffsetOn());
    EXPECT_EQ(t.offsetCaption, " Manual offset = Off");
    EXPECT_FALSE(geo.directionModeVisible());
    EXPECT_EQ(t.dirIndCaption, " Driving Direction");
    EXPECT_EQ(withOptionsMark("MO CWx", optionsMark(geo)), "   CWx");
    // Clearing the box keeps the 100 degrees but stops adding them, so the rotor goes to the bare
    // 268 again.
    EXPECT_EQ(geo.rotorOffset(), 100);
    geo.pointRotorAtHeading();
    EXPECT_EQ(gridTexts(geo).direction, "268");
}

// One answer to the offset box, nullopt being Cancel, and the offset stored from it.
struct OffsetAnswer {
    std::optional<std::string> answer;
    int offset;
};

class OffsetEntry : public testing::TestWithParam<OffsetAnswer> {};

TEST_P(OffsetEntry, ReadsWholeDegreesWithinOneTurn)
{
    test::ScriptedDialogs dialogs;
    GridGeometry geo(dialogs);
    dialogs.inputs.push_back(GetParam().answer);
    geo.offsetClick(true);
    EXPECT_EQ(geo.rotorOffset(), GetParam().offset);
}

// The number at the start of the answer counts and what follows is dropped; without a number the
// offset is 0. It is rounded to whole degrees first, then whole turns are taken off with the sign
// kept: 359.7 becomes 360 and so 0, -725 leaves -5, and 100000 - 277 * 360 leaves 280. A half
// rounds up, so .5 gives 1.
INSTANTIATE_TEST_SUITE_P(Answers, OffsetEntry,
    testing::Values(OffsetAnswer{"", 0}, OffsetAnswer{std::nullopt, 0}, OffsetAnswer{"-12", -12},
                    OffsetAnswer{"7.6", 8}, OffsetAnswer{"15 deg", 15}, OffsetAnswer{"abc", 0},
                    OffsetAnswer{"370", 10}, OffsetAnswer{"-725", -5}, OffsetAnswer{"359.7", 0},
                    OffsetAnswer{"100000", 280}, OffsetAnswer{".5", 1}));

TEST(GridGeometry, DirectionModeSwitchesOnlyWithGpsAndNoOffset)
{
    test::ScriptedDialogs dialogs;
    GridGeometry geo(dialogs);

    geo.dirIndClick(false);
    EXPECT_TRUE(geo.directionModeChecked()); // forced back
    geo.dirIndClick(true);
    EXPECT_FALSE(geo.directionModeChecked());
    EXPECT_EQ(gridTexts(geo).dirIndCaption, " Driving Direction");
    EXPECT_EQ(gridTexts(geo).directionCaption, "Direction");
    EXPECT_FALSE(geo.beamHeadingFromGps());
    geo.dirIndClick(true);
    EXPECT_TRUE(geo.directionModeChecked());
    EXPECT_TRUE(geo.showsBeamHeading());
    EXPECT_EQ(gridTexts(geo).dirIndCaption, " Beam Heading");
    EXPECT_TRUE(geo.beamHeadingFromGps());

    // While the offset is on, a click on the mode box changes nothing even with the GPS on: it
    // stays at the beam heading.
    geo.offsetClick(true);
    geo.dirIndClick(true);
    EXPECT_TRUE(geo.directionModeChecked());
    // Clearing the offset with the GPS on asks for no change of the gauge, and the mode box stays
    // visible, unlike with the GPS off.
    EXPECT_EQ(geo.offsetClick(true), GaugeRequest::None);
    EXPECT_TRUE(geo.directionModeVisible());
    EXPECT_EQ(gridTexts(geo).directionCaption, "Heading"); // the setting says "Beam"
}

TEST(GridGeometry, KilometresFromTheNextCalculationOn)
{
    test::ScriptedDialogs dialogs;
    GridGeometry geo(dialogs);
    EXPECT_EQ(gridTexts(geo).distCaption, "Dist. (Mi.)");
    geo.setCurrentGrid("FN20jk");
    geo.workOutPathTo("EM69");
    // Switching the unit changes the caption at once but does not convert the figure: 629 stays
    // until the next path is worked out, which gives 1012.
    geo.switchDistanceUnit();
    EXPECT_EQ(gridTexts(geo).distCaption, "Dist.(km.)");
    EXPECT_TRUE(geo.distanceInKm());
    EXPECT_EQ(gridTexts(geo).dist, "629");
    geo.workOutPathTo("EM69");
    EXPECT_EQ(gridTexts(geo).dist, "1012");

    geo.switchDistanceUnit();
    // The caption after switching back has no space after "Dist.", unlike the starting one, so the
    // two strings are not interchangeable.
    EXPECT_EQ(gridTexts(geo).distCaption, "Dist.(Mi.)");
    EXPECT_FALSE(geo.distanceInKm());
    EXPECT_EQ(gridTexts(geo).dist, "1012");
}

struct DriveCase {
    const char* next;
    double speed;
    bool km;
    const char* driveDist;
    const char* driveTime;
};

class Drive : public testing::TestWithParam<DriveCase> {};

TEST_P(Drive, MilesAndHoursToTheNextGrid)
{
    test::ScriptedDialogs dialogs;
    GridGeometry geo(dialogs);
    // The unit is switched before the next grid is set, so a drive distance that followed the unit
    // would show here.
    if (GetParam().km)
        geo.switchDistanceUnit();
    geo.setCurrentGrid("FN20jk");
    EXPECT_EQ(gridTexts(geo).driveNext, "-");
    EXPECT_EQ(gridTexts(geo).driveDist, "0.0");
    geo.setNextGrid(GetParam().next, GetParam().speed);
    EXPECT_EQ(gridTexts(geo).driveDist, GetParam().driveDist);
    EXPECT_EQ(gridTexts(geo).driveTime, GetParam().driveTime);
    EXPECT_TRUE(dialogs.shown.empty());
}

// The time is miles divided by speed, to one decimal: 73.9 / 30 = 2.46 shows as 2.5 and 628.8 / 55
// = 11.43 as 11.4. Speed 0 gives 0.0 hours instead of a division by zero, and an invalid grid such
// as FN2 gives 0.0 for both without a message.
INSTANTIATE_TEST_SUITE_P(NextGrids, Drive,
    testing::Values(DriveCase{"FN21", 30, false, "73.9", "2.5"},
                    DriveCase{"FN21", 30, true, "73.9", "2.5"}, // always miles
                    DriveCase{"FN21", 0, false, "73.9", "0.0"},
                    DriveCase{"fn20jk", 30, false, "0.0", "0.0"},
                    DriveCase{"EM69", 55, false, "628.8", "11.4"},
                    DriveCase{"FN2", 30, false, "0.0", "0.0"}));

TEST(GridGeometry, NextGridBox)
{
    test::ScriptedDialogs dialogs;
    GridGeometry geo(dialogs);
    geo.setCurrentGrid("FN20jk");
    dialogs.inputs.push_back("fn21ab");
    geo.enterNextGrid(0);
    EXPECT_EQ(dialogs.shown.at(0).title, " Next Grid Square");
    EXPECT_EQ(dialogs.shown.at(0).text, "Enter the next grid square you are driving to.\r\n\r\n"
                                        "You can <Enter>  NG=EN36FD  in the Call field too.");
    EXPECT_EQ(gridTexts(geo).driveNext, "FN21ab");
    EXPECT_NE(gridTexts(geo).driveDist, "0.0");

    // Neither Cancel nor an empty answer replaces the grid entered before.
    dialogs.inputs.push_back(std::nullopt);
    dialogs.inputs.push_back("");
    geo.enterNextGrid(0);
    geo.enterNextGrid(0);
    EXPECT_EQ(geo.nextGrid(), "FN21ab");
}

TEST(GridGeometry, CurrentGridBox)
{
    test::ScriptedDialogs dialogs;
    GridGeometry geo(dialogs);

    dialogs.inputs.push_back(std::nullopt);
    EXPECT_EQ(geo.enterCurrentGrid("EM69"), std::nullopt);
    EXPECT_TRUE(geo.gridChanged()); // even on Cancel
    EXPECT_EQ(dialogs.shown.at(0).title, " Current Grid Square");
    EXPECT_EQ(dialogs.shown.at(0).text,
              "To make use of the 6-digit distance and heading\r\n"
              "calculator, enter a six digit grid square. As you move\r\n"
              "to the next grid, enter a six digit grid also. Of course\r\n"
              "a 4-digit grid will also work, just not as accurate,\r\n"
              "( from center of 4-digit grid ).");

    // With an empty caption the station grid is offered.
    // Stored as shown: the last pair in lower case, whatever was typed.
    EXPECT_EQ(geo.enterCurrentGrid("em69xa"), "EM69xa");
    EXPECT_EQ(geo.currentGrid(), "EM69xa");

    // The flag is still set from the calls above, so it is cleared here; otherwise the last check
    // could not show that a typed grid sets it.
    geo.setGridChanged(false);
    // A typed answer wins over the grid offered, EM69.
    dialogs.inputs.push_back("fn20");
    EXPECT_EQ(geo.enterCurrentGrid("EM69"), "FN20");
    EXPECT_EQ(geo.currentGrid(), "FN20");
    EXPECT_TRUE(geo.gridChanged());
}

} // namespace
} // namespace zentrel::grid
