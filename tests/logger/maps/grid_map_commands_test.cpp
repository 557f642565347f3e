// The grid maps' call-field commands without a window: G, GW and MV typed
// into the call field, and the map, list and content they hand over.
#include "logger/core/core_session.h"
#include "logger/core/entry_line.h"
#include "logger/maps/grid_map_commands.h"
#include "logger/maps/map_layouts.h"
#include "logger/maps/map_settings.h"
#include "tests/support/memory_user_store.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/settable_clock.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

using namespace zentrel;

namespace {

class MapCommands : public ::testing::Test {
protected:
    test::TempFolder folder;
    test::ScriptedDialogs dialogs;
    test::SettableClock clock;
    test::MemoryUserStore store;
    core::CoreSession session{folder.path(), dialogs, clock, store};
    core::EntryLine entry{session};
    maps::MapCommands commands{session, entry};
    std::vector<std::string> asked;
    std::vector<std::vector<std::string>> lists;
    std::vector<std::string> unhandled;

    void SetUp() override
    {
        QObject::connect(&commands, &maps::MapCommands::gridMapWanted, [this] { asked.emplace_back("map"); });
        QObject::connect(&commands, &maps::MapCommands::mapViewWanted, [this] { asked.emplace_back("view"); });
        QObject::connect(&commands, &maps::MapCommands::bandGridsShown, [this](const std::vector<std::string>& l) {
            asked.emplace_back("grids");
            lists.push_back(l);
        });
        QObject::connect(&entry, &core::EntryLine::commandRequested, [this](core::CallCommand c, const QString&) {
            unhandled.emplace_back(core::callCommandName(c));
        });
        maps::ensureMapLayouts(folder.path()); // as the logger does at start
        std::filesystem::copy_file(test::testData("maps/rover.rlg"), folder / "rover.rlg");
        ASSERT_EQ(session.loadLog("rover.rlg").outcome, core::LogBook::LoadResult::Outcome::Loaded);
        session.bands().setBandField("432");
    }
    void call(const std::string& text)
    {
        entry.setField(core::EntryField::Call, text);
        entry.callKey();
    }
};

TEST_F(MapCommands, EachSpellingAsksForItsWindowOrList)
{
    struct Case {
        const char* typed;
        const char* asked;
        const char* callAfter;
    } cases[] = {
        {"G", "map", ""},      {"GM", "map", ""},     {"W1AW,G", "map", "W1AW"}, {"MV", "view", ""},
        {"GW", "grids", ""},   {"SG", "grids", ""},   {"W1AW,GW", "grids", "W1AW"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        asked.clear();
        call(c.typed);
        EXPECT_EQ(asked, std::vector<std::string>{c.asked});
        EXPECT_EQ(entry.fields().call, c.callAfter);
    }
    EXPECT_TRUE(unhandled.empty());
}

TEST_F(MapCommands, TheGridListIsTheBandInUse)
{
    call("GW");
    session.bands().setBandField("144");
    call("GW");
    ASSERT_EQ(lists.size(), 2u);
    EXPECT_EQ(lists[0], (std::vector<std::string>{"FM19  FN31", "", "Tot 2"}));
    EXPECT_EQ(lists[1], (std::vector<std::string>{"FM19  FN30  FN31  JO01", "", "Tot 4"}));
}

TEST_F(MapCommands, TheMapCountsTheBandInUseOrTheWholeLog)
{
    // FN30 was worked on 144 only; FN31 on 432 too.
    maps::storeByLog(session.options(), false);
    const std::string byBand = maps::plainMapText(commands.drawMap(maps::MapType::UnitedStates).map);
    EXPECT_NE(byBand.find("[FN31]"), std::string::npos) << byBand;
    EXPECT_EQ(byBand.find("[FN30]"), std::string::npos) << byBand;

    maps::storeByLog(session.options(), true);
    const std::string byLog = maps::plainMapText(commands.drawMap(maps::MapType::UnitedStates).map);
    EXPECT_NE(byLog.find("[FN30]"), std::string::npos) << byLog;
    EXPECT_NE(byLog.find("[FN31]"), std::string::npos) << byLog;
}

TEST_F(MapCommands, TheGraphicalMapHasTheBandsGridsAndTheRouteBesideTheLog)
{
    maps::storeByLog(session.options(), false);
    EXPECT_EQ(commands.trackFile(), folder / "rover.trk");
    EXPECT_TRUE(commands.mapViewContentNow().route.empty()); // no tracking file yet

    std::filesystem::copy_file(test::testData("maps/rover.trk"), folder / "rover.trk");
    const maps::MapViewContent content = commands.mapViewContentNow();
    EXPECT_EQ(content.band, "432");
    EXPECT_EQ(content.worked, (std::vector<std::string>{"FN31", "FM19"})); // in log order
    EXPECT_FALSE(content.route.empty());
}

} // namespace
