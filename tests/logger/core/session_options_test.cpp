// Options the session keeps in step with what shows them: the clock's
// seconds and the distance unit, whether the option was read from the
// settings file or changed from a menu.
#include "logger/core/core_session.h"
#include "logger/grid/grid_texts.h"

#include "tests/support/memory_user_store.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/settable_clock.h"
#include "tests/support/settings_words.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

using namespace zentrel;
using namespace zentrel::core;
using zentrel::test::settingsWith;
using zentrel::test::storedUnder;

namespace {

class SessionOptions : public ::testing::Test {
protected:
    test::TempFolder folder;
    test::ScriptedDialogs dialogs;
    test::SettableClock clock;
    test::MemoryUserStore store;
    CoreSession session{folder.path(), dialogs, clock, store};

    void SetUp() override { clock.local = clock.utc = {2024, 6, 8, 14, 5, 7}; }
    bool km() const { return session.geometry().distanceInKm(); }
};

} // namespace

TEST_F(SessionOptions, TheClockShowsSecondsAsTheOptionSays)
{
    session.utc().tick();
    EXPECT_EQ(session.utc().clockText(), "14:05");
    session.options().setClockSeconds(true);
    EXPECT_TRUE(session.utc().showSeconds());
    session.utc().tick();
    EXPECT_EQ(session.utc().clockText(), "14:05:07");
    session.options().setClockSeconds(false);
    EXPECT_FALSE(session.utc().showSeconds());

    session.options().load(settingsWith({"[Display clock in minutes or seconds]", "Seconds"}));
    EXPECT_TRUE(session.utc().showSeconds());
    session.options().load(settingsWith({}));
    EXPECT_FALSE(session.utc().showSeconds());
}

TEST_F(SessionOptions, OneToggleSwitchesTheDistanceUnitAndItsStoredWord)
{
    QSignalSpy switched(&session, &CoreSession::distanceUnitChanged);
    ASSERT_FALSE(km());
    session.toggleDistanceUnit();
    EXPECT_TRUE(km());
    EXPECT_EQ(grid::gridTexts(session.geometry()).distCaption, "Dist.(km.)");
    EXPECT_TRUE(session.options().distanceKm());
    EXPECT_EQ(storedUnder(session.options().stored(), "[Display distance in km]"), "Yes");
    session.toggleDistanceUnit();
    EXPECT_FALSE(km());
    EXPECT_EQ(grid::gridTexts(session.geometry()).distCaption, "Dist.(Mi.)");
    EXPECT_EQ(storedUnder(session.options().stored(), "[Display distance in km]"), "No");
    EXPECT_EQ(switched.count(), 2);
}

TEST_F(SessionOptions, TheStoredDistanceUnitIsShownOnceRead)
{
    QSignalSpy switched(&session, &CoreSession::distanceUnitChanged);
    session.options().load(settingsWith({"[Display distance in km]", "Yes"}));
    EXPECT_TRUE(km());
    EXPECT_EQ(switched.count(), 1);
    // Read again, nothing changes; a file without the word shows miles.
    session.options().load(settingsWith({"[Display distance in km]", "Yes"}));
    EXPECT_EQ(switched.count(), 1);
    session.options().load(settingsWith({}));
    EXPECT_FALSE(km());
    // The word stays as it was read until the operator switches.
    EXPECT_EQ(storedUnder(session.options().stored(), "[Display distance in km]"), "");
}
