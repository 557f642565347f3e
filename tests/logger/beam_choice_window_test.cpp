// The beam/driving box keeps its choice from one run of the logger to the
// next: ticked by a click with GPS on, written at exit, ticked again when
// the logger starts in the same folder.
#include "logger/app/logger_app.h"
#include "logger/core/core_session.h"
#include "logger/main_form_window.h"
#include "tests/support/manual_timers.h"
#include "tests/support/memory_user_store.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/settable_clock.h"
#include "tests/support/settings_words.h"
#include "tests/support/temp_folder.h"

#include <QCheckBox>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

using namespace zentrel;

namespace {

// One run of the logger: the main window over a session of its own, in the
// folder the runs share.
struct LoggerRun {
    test::ScriptedDialogs dialogs;
    test::SettableClock clock;
    test::MemoryUserStore store;
    test::ManualTimers timers; // the GPS reads nothing unless told
    app::LoggerApp app;
    core::CoreSession& session;
    std::unique_ptr<MainForm> form;

    explicit LoggerRun(const std::filesystem::path& folder)
        : app(folder, dialogs, clock, store, app::LoggerParts{.gpsTimers = &timers}), session(app.core())
    {
        clock.local = {2026, 12, 14, 17, 0, 0};
        formats::StationRecord station = formats::defaultStationRecord();
        station.call = "K1ABC-R";
        session.setStation(station);
        form = std::make_unique<MainForm>(app);
        form->show();
    }
    template <typename T>
    T* find(const char* name) const
    {
        T* w = form->findChild<T*>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QCheckBox* beamBox() const { return find<QCheckBox>("directionModeBox"); }
    void switchGps() const { QTest::mouseClick(find<QLabel>("gpsSwitch"), Qt::LeftButton); }
};

std::string storedBeamWord(const test::TempFolder& folder)
{
    formats::Settings written = core::LoggerOptions::defaults();
    EXPECT_TRUE(core::LoggerOptions::readFile(folder / "ZentrelControl.ini", written));
    return test::storedUnder(written, "[Using beam heading from GPS]");
}

} // namespace

TEST(BeamChoice, TheBeamHeadingTickedByAClickIsTickedAfterARestart)
{
    test::TempFolder folder;
    {
        LoggerRun first(folder.path());
        first.switchGps();
        ASSERT_TRUE(first.session.options().gpsOn());
        QCheckBox* box = first.beamBox();
        ASSERT_TRUE(box->isVisible());
        EXPECT_FALSE(box->isChecked());
        EXPECT_EQ(box->text(), " Driving Direction");
        QTest::mouseClick(box, Qt::LeftButton);
        EXPECT_TRUE(box->isChecked());
        EXPECT_EQ(box->text(), " Beam Heading");
        first.form->exitProgram();
    }
    EXPECT_EQ(storedBeamWord(folder), "Beam");

    {
        LoggerRun second(folder.path());
        ASSERT_TRUE(second.session.options().gpsOn()); // GPS comes back on with it
        QCheckBox* box = second.beamBox();
        EXPECT_TRUE(box->isVisible());
        EXPECT_TRUE(box->isChecked());
        EXPECT_EQ(box->text(), " Beam Heading");
        EXPECT_EQ(second.find<QLabel>("directionCaption")->text(), "Heading");
        // And back to the driving direction, which the next start keeps too.
        QTest::mouseClick(box, Qt::LeftButton);
        EXPECT_EQ(box->text(), " Driving Direction");
        second.switchGps(); // GPS off: the box hides, the choice stays
        second.form->exitProgram();
    }
    EXPECT_EQ(storedBeamWord(folder), "0");

    LoggerRun third(folder.path());
    EXPECT_FALSE(third.beamBox()->isChecked());
    EXPECT_EQ(third.beamBox()->text(), " Driving Direction");
}
