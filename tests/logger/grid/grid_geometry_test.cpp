#include "logger/grid/grid_geometry.h"
#include "logger/grid/grid_path.h"
#include "tests/support/scripted_dialogs.h"

#include <gtest/gtest.h>

namespace zentrel::grid {
namespace {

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
    geo.CalcHeading(c.to);
    EXPECT_EQ(geo.LastDistanceKm(), c.km);
    EXPECT_EQ(geo.labels().dist, std::to_string(c.miles));
    EXPECT_EQ(geo.labels().heading, c.heading);
    EXPECT_EQ(geo.labels().recip, c.recip);
    EXPECT_TRUE(dialogs.shown.empty());
}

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

TEST(GridToPos, CentresOfFieldSquareAndSubsquare)
{
    const GridPosition field = GridToPos("FN");
    ASSERT_TRUE(field.valid);
    EXPECT_DOUBLE_EQ(field.longitude, -70);
    EXPECT_DOUBLE_EQ(field.latitude, 45);
    const GridPosition sub = GridToPos("fn20jk");
    ASSERT_TRUE(sub.valid);
    EXPECT_DOUBLE_EQ(sub.longitude, -76 + 9.5 / 12);
    EXPECT_DOUBLE_EQ(sub.latitude, 40 + 10.5 / 24);
}

class InvalidLocator : public testing::TestWithParam<const char*> {};

TEST_P(InvalidLocator, GivesNoResultAndNoMessage)
{
    EXPECT_FALSE(GridToPos(GetParam()).valid);
    test::ScriptedDialogs dialogs;
    GridGeometry geo(dialogs);
    geo.setCurrentGrid("FN20jk");
    geo.CalcHeading("EM69");
    geo.CalcHeading(GetParam());
    EXPECT_EQ(geo.labels().heading, "0");
    EXPECT_EQ(geo.labels().dist, "629"); // kept from before
    EXPECT_EQ(geo.labels().recip, "80");
    EXPECT_EQ(geo.LastDistanceKm(), 0); // never the previous station's points
    EXPECT_TRUE(dialogs.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(Locators, InvalidLocator,
    testing::Values("FN2", "FN20J", "FN20YY", "", "F", "SN20", "FNA0", "FN20jk1"));

TEST(GridGeometry, InvalidCurrentGridLeavesHeadingZero)
{
    test::ScriptedDialogs dialogs;
    GridGeometry geo(dialogs);
    geo.CalcHeading("FN21");
    EXPECT_EQ(geo.labels().heading, "0");
    EXPECT_EQ(geo.labels().dist, "");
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

INSTANTIATE_TEST_SUITE_P(Offsets, RotorWrap,
    testing::Values(WrapCase{355, 10, 5}, WrapCase{5, -10, 355}, WrapCase{300, 60, 360},
                    WrapCase{0, 0, 0}, WrapCase{360, 359, 359}, WrapCase{0, -359, 1}));

TEST(GridGeometry, OffsetBoxAsksAndAppliesOnlyWhileTicked)
{
    test::ScriptedDialogs dialogs;
    GridGeometry geo(dialogs);
    geo.setCurrentGrid("FN20jk");
    geo.CalcHeading("EM69"); // 268
    dialogs.inputs.push_back("100");

    EXPECT_EQ(geo.offsetClick(false), GaugeRequest::On);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].title, " Set the rotor offset");
    EXPECT_EQ(dialogs.shown[0].text,
              "Enter the offset in whole degrees. This offset is the\r\n"
              "difference between the actual calculated 6-digit heading\r\n"
              "and what the rotor display says when the antenna is\r\n"
              "peaked on that 6-digit station. See the HELP file.");
    const DirectionControls& c = geo.directionControls();
    EXPECT_EQ(geo.RotorOffset(), 100);
    EXPECT_EQ(c.offsetCaption, " Man offset = 100 deg");
    EXPECT_TRUE(c.offsetRed);
    EXPECT_TRUE(c.dirIndVisible);
    EXPECT_TRUE(c.dirIndChecked);
    EXPECT_EQ(c.dirIndCaption, " Beam Heading");
    EXPECT_EQ(c.directionCaption, "Heading");
    EXPECT_EQ(withOptionsMark("   CWx", c.optionsMark), "MO CWx");
    geo.ShowDirection();
    EXPECT_EQ(geo.labels().direction, "8");

    EXPECT_EQ(geo.offsetClick(false), GaugeRequest::Off);
    EXPECT_EQ(c.offsetCaption, " Manual offset = Off");
    EXPECT_FALSE(c.dirIndVisible);
    EXPECT_EQ(c.dirIndCaption, " Driving Direction");
    EXPECT_EQ(withOptionsMark("MO CWx", c.optionsMark), "   CWx");
    EXPECT_EQ(geo.RotorOffset(), 100);
    geo.ShowDirection();
    EXPECT_EQ(geo.labels().direction, "268");
}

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
    EXPECT_EQ(geo.RotorOffset(), GetParam().offset);
}

INSTANTIATE_TEST_SUITE_P(Answers, OffsetEntry,
    testing::Values(OffsetAnswer{"", 0}, OffsetAnswer{std::nullopt, 0}, OffsetAnswer{"-12", -12},
                    OffsetAnswer{"7.6", 8}, OffsetAnswer{"15 deg", 15}, OffsetAnswer{"abc", 0},
                    OffsetAnswer{"370", 10}, OffsetAnswer{"-725", -5}, OffsetAnswer{"359.7", 0},
                    OffsetAnswer{"100000", 280}, OffsetAnswer{".5", 1}));

TEST(GridGeometry, DirectionModeSwitchesOnlyWithGpsAndNoOffset)
{
    test::ScriptedDialogs dialogs;
    GridGeometry geo(dialogs);
    const DirectionControls& c = geo.directionControls();

    geo.dirIndClick(false);
    EXPECT_TRUE(c.dirIndChecked); // forced back
    geo.dirIndClick(true);
    EXPECT_FALSE(c.dirIndChecked);
    EXPECT_EQ(c.dirIndCaption, " Driving Direction");
    EXPECT_EQ(c.directionCaption, "Direction");
    EXPECT_FALSE(geo.beamHeadingFromGps());
    geo.dirIndClick(true);
    EXPECT_TRUE(c.dirIndChecked);
    EXPECT_TRUE(c.dirIndRed);
    EXPECT_EQ(c.dirIndCaption, " Beam Heading");
    EXPECT_TRUE(geo.beamHeadingFromGps());

    geo.offsetClick(true);
    geo.dirIndClick(true);
    EXPECT_TRUE(c.dirIndChecked);
    EXPECT_EQ(geo.offsetClick(true), GaugeRequest::None);
    EXPECT_TRUE(c.dirIndVisible);
    EXPECT_EQ(c.directionCaption, "Heading"); // the setting says "Beam"
}

TEST(GridGeometry, KilometresFromTheNextCalculationOn)
{
    test::ScriptedDialogs dialogs;
    GridGeometry geo(dialogs);
    EXPECT_EQ(geo.labels().distCaption, "Dist. (Mi.)");
    geo.setCurrentGrid("FN20jk");
    geo.CalcHeading("EM69");
    geo.applyDistanceSetting("Yes");
    EXPECT_EQ(geo.labels().distCaption, "Dist.(km.)");
    EXPECT_EQ(geo.distanceMenu().caption, "Display distance in km");
    EXPECT_TRUE(geo.distanceMenu().checked);
    EXPECT_EQ(geo.labels().dist, "629");
    geo.CalcHeading("EM69");
    EXPECT_EQ(geo.labels().dist, "1012");

    geo.distanceClick();
    EXPECT_EQ(geo.distanceSetting(), "No");
    EXPECT_EQ(geo.labels().distCaption, "Dist.(Mi.)");
    EXPECT_EQ(geo.distanceMenu().caption, "Display distance in miles");
    EXPECT_FALSE(geo.distanceMenu().checked);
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
    geo.applyDistanceSetting(GetParam().km ? "Yes" : "No");
    geo.setCurrentGrid("FN20jk");
    geo.setNextGrid(GetParam().next, GetParam().speed);
    EXPECT_EQ(geo.labels().driveDist, GetParam().driveDist);
    EXPECT_EQ(geo.labels().driveTime, GetParam().driveTime);
    EXPECT_TRUE(dialogs.shown.empty());
}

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
    EXPECT_EQ(geo.labels().driveNext, "FN21ab");
    const std::string dist = geo.labels().driveDist;
    EXPECT_NE(dist, "0.0");

    dialogs.inputs.push_back(std::nullopt);
    dialogs.inputs.push_back("");
    geo.enterNextGrid(0);
    geo.enterNextGrid(0);
    EXPECT_EQ(geo.labels().driveNext, "FN21ab");
}

TEST(GridGeometry, CurrentGridBox)
{
    test::ScriptedDialogs dialogs;
    GridGeometry geo(dialogs);

    dialogs.inputs.push_back(std::nullopt);
    EXPECT_EQ(geo.enterCurrentGrid("EM69"), std::nullopt);
    EXPECT_TRUE(geo.GridChanged()); // even on Cancel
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
    EXPECT_EQ(geo.labels().currentGrid, "EM69xa");

    geo.setGridChanged(false);
    dialogs.inputs.push_back("fn20");
    EXPECT_EQ(geo.enterCurrentGrid("EM69"), "FN20");
    EXPECT_EQ(geo.labels().currentGrid, "FN20");
    EXPECT_TRUE(geo.GridChanged());
}

} // namespace
} // namespace zentrel::grid
