// A drive replayed through a real gpsd (gpsfake): north over the FN20/FN21
// line, then east over the FN21/FN31 line, a fix every 10 s at 60 knots.
// The alert comes once at the first fix a minute or less before each line,
// the own grid changes once per line, and the work-again list of FN21 shows
// the station worked from FN20.
#include "formats/nmea.h"
#include "logger/core/core_session.h"
#include "logger/app/logger_app.h"
#include "logger/grid/earth.h"
#include "logger/main_form_window.h"
#include "logger/road/road_panel.h"
#include "logger/road/route_plan_window.h"
#include "logger/road/work_again_window.h"
#include "tests/logger/road/qso_line.h"
#include "tests/support/fake_gpsd.h"
#include "tests/support/manual_timers.h"
#include "tests/support/memory_user_store.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/settable_clock.h"
#include "tests/support/temp_folder.h"

#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

using namespace zentrel;

namespace {

constexpr double Knots = 60;
constexpr double KmPerFix = Knots * grid::KmPerHourPerKnot / 360; // 10 s

std::string coordinate(double degrees, int degreeDigits)
{
    const double whole = std::floor(std::abs(degrees));
    char text[32];
    std::snprintf(text, sizeof text, "%0*d%07.4f", degreeDigits, static_cast<int>(whole), (std::abs(degrees) - whole) * 60);
    return text;
}

std::string fixSentences(int second, double latitude, double longitude, double course, double knots = Knots)
{
    char time[32];
    std::snprintf(time, sizeof time, "18%02d%02d", second / 60, second % 60);
    const std::string lat = coordinate(latitude, 2), lon = coordinate(longitude, 3);
    char speedCourse[32];
    std::snprintf(speedCourse, sizeof speedCourse, "%.1f,%.1f", knots, course);
    return formats::nmea::withChecksum("$GPRMC," + std::string(time) + ",A," + lat + ",N," + lon + ",W," +
                                       speedCourse + ",130626,,,A") +
           "\r\n" +
           formats::nmea::withChecksum("$GPGGA," + std::string(time) + "," + lat + ",N," + lon +
                                       ",W,1,09,1.0,100.0,M,-34.0,M,,") +
           "\r\n";
}

// Parked at 40.97 N 74.05 W for a few minutes (what the reads catch of
// the start), then north to 41.01 N, then east to 73.99 W.
std::string drive()
{
    std::string nmea;
    int second = 0;
    double latitude = 40.97, longitude = -74.05;
    for (; second < 100; second += 10)
        nmea += fixSentences(second, latitude, longitude, 0, 0);
    for (; latitude < 41.012; latitude += KmPerFix / grid::KmPerDegree, second += 10)
        nmea += fixSentences(second, latitude, longitude, 0);
    for (; longitude < -73.99; longitude += KmPerFix / (grid::KmPerDegree * std::cos(latitude * M_PI / 180)), second += 10)
        nmea += fixSentences(second, latitude, longitude, 90);
    return nmea;
}

} // namespace

TEST(RoadDrive, AlertsOncePerLineTheGridMovesOncePerLineAndTheWorkAgainListFollows)
{
    test::TempFolder folder;
    test::ScriptedDialogs dialogs;
    test::SettableClock clock;
    test::MemoryUserStore store;
    test::ManualTimers timers;
    app::LoggerApp app{folder.path(), dialogs, clock, store, app::LoggerParts{.gpsTimers = &timers}};
    core::CoreSession& session = app.core();
    folder.write("drive.nmea", drive());
    folder.write("june.rlg", "ARRL June VHF QSO Party\r\n06/13/26  K1ABC-R  01\r\n" +
                                 test::qsoLine("144", "W1AW", "FN20xx", "FN31") + "\r\n");

    const int port = test::freePort();
    test::FakeGpsd gpsd(port, folder.path() / "drive.nmea", true, 0.1);
    store.save("zentrellog", "GPS", "Source", "gpsd");
    store.save("zentrellog", "GPS", "GpsdAddress", "127.0.0.1:" + std::to_string(port));

    clock.local = {2026, 6, 13, 18, 0, 0};
    formats::StationRecord station = formats::defaultStationRecord();
    station.call = "K1ABC-R";
    station.grid = "FN20xx";
    session.setStation(station);
    MainForm form(app);
    form.show();
    session.loadLog("june.rlg");
    road::RoadSession& road = form.road()->road();

    std::vector<std::string> squares, alerts;
    QObject::connect(&session, &core::CoreSession::ownGridChanged, &form, [&squares](const QString& grid) {
        const std::string square = grid.left(4).toUpper().toStdString();
        if (squares.empty() || squares.back() != square)
            squares.push_back(square);
    });
    std::vector<road::RoadAlert> raised;
    QObject::connect(&road.watch(), &road::RoadWatch::alerted, &form,
                     [&raised](const road::RoadAlert& alert) { raised.push_back(alert); });
    bool listShownInFn21 = false;
    QObject::connect(&road, &road::RoadSession::workAgainWanted, &form, [&] {
        if (session.ownGrid().starts_with("FN21"))
            for (const auto& s : road.workAgain())
                listShownInFn21 = listShownInFn21 || s.call == "W1AW";
    });

    // gpsd plays from its first client on: started just before the GPS.
    ASSERT_TRUE(gpsd.start()) << "gpsfake (Debian package gpsd-clients) is needed for this test";
    QTest::mouseClick(form.findChild<QLabel*>("gpsSwitch"), Qt::LeftButton);
    for (int i = 0; i < 1500 && !session.ownGrid().starts_with("FN31"); ++i) {
        QTest::qWait(20);
        timers.advance(2000);
    }

    EXPECT_EQ(squares, (std::vector<std::string>{"FN21", "FN31"}));
    ASSERT_EQ(raised.size(), 4u);
    // Each line is announced at the first fix 60 s or less before it: with
    // a fix every 10 s that is 51 to 60 s ahead.
    EXPECT_EQ(raised[0].kind, road::RoadAlert::Kind::Ahead);
    EXPECT_EQ(raised[0].to, "FN21");
    EXPECT_GT(raised[0].seconds, 50);
    EXPECT_LE(raised[0].seconds, 60);
    EXPECT_EQ(raised[1].text, "Now in FN21 (from FN20)");
    EXPECT_EQ(raised[2].to, "FN31");
    EXPECT_GT(raised[2].seconds, 50);
    EXPECT_LE(raised[2].seconds, 60);
    EXPECT_EQ(raised[3].text, "Now in FN31 (from FN21)");
    EXPECT_TRUE(listShownInFn21);
    // From FN31, W1AW is still to be worked (only worked from FN20), and the
    // list window is up.
    auto* list = form.road()->workAgainWindow()->findChild<QListWidget*>("workAgainList");
    ASSERT_NE(list, nullptr);
    ASSERT_GE(list->count(), 1);
    EXPECT_TRUE(list->item(0)->text().startsWith("W1AW"));
    EXPECT_TRUE(form.road()->workAgainWindow()->isVisible());
    EXPECT_EQ(form.findChild<QLabel*>("roadBanner")->text(), "Now in FN31 (from FN21)");

    // The plan window shows a damaged plan with the wrong line named, the
    // good lines in the schedule under it.
    folder.write("RoutePlan.txt", "FN20  1800  1930  50 144 432\r\nFN21 2575 144\r\nFN31  1815  144 432\r\n");
    form.road()->showPlanWindow();
    road::RoutePlanWindow* plan = form.road()->planWindow();
    EXPECT_EQ(plan->findChild<QLabel*>("planFaults")->text().toStdString(),
              "Line 2: \"FN21 2575 144\": the arrival time is missing or no time (HHMM, UTC)");
    EXPECT_TRUE(plan->findChild<QLabel*>("planSchedule")->text().contains("FN31    18:15"));
    if (qEnvironmentVariableIsSet("ROAD_SHOTS")) {
        form.grab().save("/tmp/road_main.png");
        form.road()->workAgainWindow()->grab().save("/tmp/road_again.png");
        plan->grab().save("/tmp/road_plan.png");
    }
}
