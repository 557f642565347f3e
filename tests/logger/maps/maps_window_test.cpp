// The map windows: the graphical map painted offscreen and sampled, and the
// text maps, lists and export driven from the call field and the menus.
#include "formats/text_file.h"
#include "logger/core/core_session.h"
#include "logger/core/logging_panel.h"
#include "logger/app/logger_app.h"
#include "logger/main_form_window.h"
#include "logger/maps/grid_map_commands.h"
#include "logger/maps/grid_map_window.h"
#include "logger/maps/map_view_window.h"
#include "logger/maps/maps_panel.h"
#include "logger/maps/route.h"
#include "tests/support/memory_user_store.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/settable_clock.h"
#include "tests/support/temp_folder.h"
#include "tests/logger/maps/rover_log.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace zentrel;
using namespace zentrel::maps;
using zentrel::test::roverQsos;

namespace {

// The point is rounded to the nearest pixel and has to lie inside the image, as QImage gives an
// invalid colour for any place outside it.
QColor pixel(const QImage& image, const QPointF& at) { return image.pixelColor(at.toPoint()); }

// The grid must be a valid locator, since the corner is used unchecked. A square is two degrees
// wide and one high, so FN31, with its corner at 74 W 41 N, has its centre at 73 W 41.5 N.
QPointF squareCentre(const MapViewWindow& view, const std::string& grid)
{
    const auto corner = squareCorner(grid);
    return view.toScreen(corner->west + 1, corner->south + 0.5);
}

} // namespace

// Log and route become one content object, which the view paints into an image. The expected
// places come from the view's own toScreen, so the test holds whatever scale the view chooses.
TEST(MapViewWindow, WorkedSquaresAreFilledAndTheRoutePassesItsSamples)
{
    const auto qsos = roverQsos();
    const RouteReading route = readRoute(test::testData("maps/rover.trk"));
    ASSERT_EQ(route.track.samples.size(), 4u);
    MapViewWindow view;
    view.resize(900, 640);
    // The map is for the one band, 432, not for the log. The current locator has six characters,
    // yet it is the whole square FN21 that is highlighted.
    view.setContent(mapViewContent(qsos, false, "432", "FN21ab", route.track));
    // The image is as large as the view, so screen positions serve as pixel positions; the format
    // has no alpha, which lets colours be compared exactly.
    QImage image(view.size(), QImage::Format_RGB32);
    view.render(&image);

    for (const char* grid : {"FN31", "FM19"}) { // worked on 432
        const QPointF centre = squareCentre(view, grid);
        ASSERT_TRUE(QRectF(image.rect()).contains(centre)) << grid;
        // A centre under the legend would show the legend's colour and say nothing about the fill.
        ASSERT_FALSE(view.legendRect().contains(centre.toPoint())) << grid;
        EXPECT_EQ(pixel(image, centre), MapViewWindow::workedFill()) << grid;
    }
    // Worked on 144 only: not filled on the 432 map.
    EXPECT_NE(pixel(image, squareCentre(view, "FN30")), MapViewWindow::workedFill());
    // The current square is highlighted; an activated one is outlined.
    EXPECT_EQ(pixel(image, squareCentre(view, "FN21")), MapViewWindow::currentFill());
    const auto fn20 = squareCorner("FN20");
    // This is the middle of the square's north edge, moved two pixels down, as y grows downwards,
    // to land on the outline just inside the edge.
    const QPointF fn20Top = view.toScreen(fn20->west + 1, fn20->south + 1) + QPointF(0, 2);
    EXPECT_EQ(pixel(image, fn20Top), MapViewWindow::activatedPen());

    const auto& samples = route.track.samples;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const QPointF at = view.toScreen(samples[i].longitude, samples[i].latitude);
        EXPECT_EQ(pixel(image, at), MapViewWindow::routePen()) << "sample " << i;
        if (i == 0)
            continue;
        // The line between two samples.
        const QPointF middle = (at + view.toScreen(samples[i - 1].longitude, samples[i - 1].latitude)) / 2;
        const QColor c = pixel(image, middle);
        // A range is enough here: the halfway point may fall on a pixel where the line is blended
        // with what lies beneath, unlike the samples, which must match exactly.
        EXPECT_TRUE(c.red() > 150 && c.green() < 90 && c.blue() < 90) << "between " << i - 1 << " and " << i;
    }

    // Zooming keeps the point under the mouse where it is.
    const QPointF keep = squareCentre(view, "FN31");
    // The second argument is the fixed point of the zoom: other places move away from it to twice
    // their distance, while this one stays.
    view.zoomBy(2, keep);
    const QPointF after = squareCentre(view, "FN31");
    EXPECT_NEAR(after.x(), keep.x(), 0.01);
    EXPECT_NEAR(after.y(), keep.y(), 0.01);
}

TEST(MapViewWindow, KeysZoomAndPan)
{
    MapViewWindow view;
    view.resize(800, 600);
    view.setContent({});
    const double scale = view.pixelsPerDegree();
    QTest::keyClick(&view, Qt::Key_Plus);
    // One press of Plus multiplies the scale by 1.25; Home below has to bring back the scale that
    // the empty content started with.
    EXPECT_NEAR(view.pixelsPerDegree(), scale * 1.25, 1e-9);
    const QPointF before = view.toScreen(-96, 38);
    QTest::keyClick(&view, Qt::Key_Left);
    EXPECT_GT(view.toScreen(-96, 38).x(), before.x()); // the map moves right: we look west
    QTest::keyClick(&view, Qt::Key_Home);
    EXPECT_NEAR(view.pixelsPerDegree(), scale, 1e-9);
}

// The order of the members matters. The app is built from the four test helpers, so they come
// first, and session refers into the app. The form is declared last and so is destroyed first,
// while the app it was given still exists.
class MapsInMainWindow : public ::testing::Test {
protected:
    test::TempFolder folder;
    test::ScriptedDialogs dialogs;
    test::SettableClock clock;
    test::MemoryUserStore store;
    app::LoggerApp app{folder.path(), dialogs, clock, store};
    core::CoreSession& session = app.core();
    std::unique_ptr<MainForm> form;

    void SetUp() override
    {
        clock.local = clock.utc = {2024, 1, 21, 9, 0, 0};
        session.loadStation();
        session.setStationField(&formats::StationRecord::call, "W9ROV-R");
        // The route has the same base name as the log, which is how the map view finds it once
        // rover.rlg is loaded.
        std::filesystem::copy_file(test::testData("maps/rover.rlg"), folder / "rover.rlg");
        std::filesystem::copy_file(test::testData("maps/rover.trk"), folder / "rover.trk");
        form = std::make_unique<MainForm>(app);
        // Qt calls a child widget visible only when its parents are shown, so the visibility
        // checks in the tests depend on this.
        form->show();
        form->loggingPanel()->loadLogFile("rover.rlg");
        // Dialogs from start-up and loading are dropped, so each test counts only those it causes
        // itself.
        dialogs.clear();
    }
    QLineEdit* call() { return form->findChild<QLineEdit*>(QStringLiteral("CallSign")); }
    // Works as an operator would, through the call field. The keys are added to whatever the field
    // holds, so the command before must have left it empty.
    void typeCommand(const char* text)
    {
        QTest::keyClicks(call(), QLatin1String(text));
        QTest::keyClick(call(), Qt::Key_Return);
    }
    QAction* item(const char* name) { return form->findChild<QAction*>(QLatin1String(name)); }
    // The labels show their state by background colour alone, so the tests read it from the
    // palette.
    QColor background(const char* label)
    {
        return form->findChild<QLabel*>(QLatin1String(label))->palette().color(QPalette::Window);
    }
};

TEST_F(MapsInMainWindow, TheDistanceSprintHasNoGridMultipliersToView)
{
    EXPECT_TRUE(item("mViewGridMults")->isEnabled());
    folder.write("sprint.rlg", "2024 144-MHz Spring Sprint\r\n04/10/24      W9ROV-R        06\r\n"
                               "144   PH  04/10/24  0100  K2XYZ             FN20         FN31           120   \r\n");
    // The menu items must follow each log as it is loaded, in both directions, so the rover log is
    // loaded again at the end.
    form->loggingPanel()->loadLogFile("sprint.rlg");
    EXPECT_FALSE(item("mViewGridMults")->isEnabled());
    EXPECT_FALSE(item("mPrintGrids")->isEnabled());
    form->loggingPanel()->loadLogFile("rover.rlg");
    EXPECT_TRUE(item("mViewGridMults")->isEnabled());
}

TEST_F(MapsInMainWindow, LayoutsAreCreatedAndGShowsTheMapOfTheBand)
{
    // SetUp copies only the log and the route into the folder, so these four files come from the
    // program itself.
    for (const char* name : {"EASTGRID.MAP", "MIDGRID.MAP", "WESTGRID.MAP", "NTHAMER.MAP"})
        EXPECT_TRUE(folder.exists(name)) << name;
    typeCommand("2"); // 144
    typeCommand("G");
    EXPECT_TRUE(call()->text().isEmpty());
    UsGridMapWindow* map = form->maps()->usMap();
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(map->isVisible());
    EXPECT_EQ(map->windowTitle(), " United States Grid Map      <F5> to print map");
    EXPECT_EQ(map->map().shown, 3); // FN31, FN30, FM19; JO01 is off the map
    const std::string text = plainMapText(map->map());
    // In the plain text a worked cell stands in square brackets.
    EXPECT_NE(text.find("[FN31]"), std::string::npos);
    EXPECT_NE(text.find("Grids worked on 144 MHz"), std::string::npos);
    // The footer's first number counts the squares worked on the band, JO01 included; the second
    // counts only the cells marked on the map.
    EXPECT_NE(text.find("Grids Worked = 4  Shown = 3"), std::string::npos) << text;

    // By log: the mode item swaps the marks, and the open map follows.
    item("mMapLog")->trigger();
    EXPECT_TRUE(item("mMapLog")->isChecked());
    EXPECT_FALSE(item("mMapBand")->isChecked());
    EXPECT_TRUE(session.options().gridMapByLog());
    // The log as a whole adds FN42, worked on 1296 only, to the three squares of 144; JO01 is
    // still off the map.
    EXPECT_EQ(map->map().shown, 4);

    // F5 with the printer switched off prints nothing and says so.
    QTest::keyClick(map, Qt::Key_F5);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, "Turn `On` the Printer check-box");
    EXPECT_EQ(dialogs.shown[0].title, " Printer check-box Off...");
    EXPECT_TRUE(map->isVisible());
    // With it on and no printer set up, the map goes to a PDF file.
    session.options().setPrinterOn(true);
    // The scripted dialogs answer from this queue, so the file name must be waiting before F5 asks
    // for it.
    dialogs.inputs.push_back((folder / "map.pdf").string());
    QTest::keyClick(map, Qt::Key_F5);
    EXPECT_TRUE(folder.exists("map.pdf"));
    // The hint must not stay hidden once printing is done.
    EXPECT_TRUE(map->findChild<QLabel*>(QStringLiteral("lblHint"))->isVisibleTo(map));

    // Any other key puts the map away.
    QTest::keyClick(map, Qt::Key_Space);
    EXPECT_FALSE(map->isVisible());
}

// The big clock stays where the eye expects it whatever the band label
// beside it and the grid count show.
TEST_F(MapsInMainWindow, TheClockStaysPutWhenTheBandLabelWidens)
{
    auto* clock = form->findChild<QLabel*>(QStringLiteral("UTCClock"));
    auto* band = form->findChild<QLabel*>(QStringLiteral("lblBand"));
    ASSERT_NE(clock, nullptr);
    ASSERT_NE(band, nullptr);
    typeCommand("2");
    // Layout changes are carried out by posted events, so they have to be processed before a
    // position is measured, here and after each command below.
    QCoreApplication::processEvents();
    const QString narrow = band->text();
    const int x = clock->mapTo(form.get(), QPoint(0, 0)).x();
    for (const char* command : {"10", "241", "30", "6"}) {
        typeCommand(command);
        QCoreApplication::processEvents();
        // Proves that the label really changed; otherwise a clock that stays put would prove
        // nothing.
        EXPECT_NE(band->text(), narrow) << command;
        EXPECT_EQ(clock->mapTo(form.get(), QPoint(0, 0)).x(), x) << band->text().toStdString();
    }
}

TEST_F(MapsInMainWindow, MapTypeMenuChoosesTheRegionalMap)
{
    ASSERT_TRUE(item("mUSMap")->isChecked()); // the default
    item("mEastMap")->trigger();
    EXPECT_TRUE(item("mEastMap")->isChecked());
    EXPECT_FALSE(item("mUSMap")->isChecked());
    // Region 1 is the East map. The option, not the menu mark, decides which map opens, as the
    // click on the label below shows after the mark is gone.
    EXPECT_EQ(session.options().gridMapRegion(), 1);
    // The checked item clicked again only loses its mark.
    item("mEastMap")->trigger();
    EXPECT_FALSE(item("mEastMap")->isChecked());
    EXPECT_EQ(session.options().gridMapRegion(), 1);

    form->findChild<QLabel*>(QStringLiteral("GridMap"))->setFocus();
    QTest::mouseClick(form->findChild<QLabel*>(QStringLiteral("GridMap")), Qt::LeftButton);
    GridMapWindow* map = form->maps()->regionalMap();
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(map->isVisible());
    EXPECT_EQ(map->windowTitle(), " East US Map      <F5> to print map");
    // The labels show what is in use: the log list beside the map.
    EXPECT_EQ(background("ShowLog"), QColor(Qt::red));
    EXPECT_EQ(background("GridsWorked"), QColor(0x80, 0xFF, 0x80));
    EXPECT_EQ(background("GridMap"), QColor(0x80, 0xFF, 0x80));
}

TEST_F(MapsInMainWindow, GridListsAndTheGraphicalMap)
{
    typeCommand("2");
    typeCommand("GW");
    auto* popup = form->findChild<QListWidget*>(QStringLiteral("popupList"));
    ASSERT_TRUE(popup->isVisible());
    ASSERT_EQ(popup->count(), 3);
    // The list is sorted, whereas the graphical map's content keeps the order in which the squares
    // were first worked.
    EXPECT_EQ(popup->item(0)->text(), QStringLiteral("FM19  FN30  FN31  JO01"));
    EXPECT_EQ(popup->item(2)->text(), QStringLiteral("Tot 4"));
    EXPECT_EQ(background("GridsWorked"), QColor(Qt::red));
    EXPECT_EQ(background("ShowLog"), QColor(0x80, 0xFF, 0x80));
    // The band's grids stand in the log list's place; "Show Log" brings it back.
    auto* logList = form->findChild<QListWidget*>(QStringLiteral("Log"));
    ASSERT_NE(logList, nullptr);
    EXPECT_FALSE(logList->isVisible());
    typeCommand("SL");
    EXPECT_TRUE(logList->isVisible());

    item("mViewGridMults")->trigger();
    EXPECT_EQ(popup->item(0)->text(), QStringLiteral(" Grid Multipliers"));
    // Multipliers count once per band: four squares on 144, two on 432 and one on 1296 make 7,
    // though the log holds only five different squares.
    EXPECT_EQ(popup->item(popup->count() - 1)->text(),
              QStringLiteral("  Total = 7    Click text to close... or <Esc>"));

    typeCommand("MV");
    MapViewWindow* view = form->maps()->mapView();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->isVisible());
    EXPECT_EQ(view->content().route.size(), 4u);
    // Lines of the route file that cannot be read are counted and do not stop the four good
    // positions from being used.
    EXPECT_EQ(view->content().badRouteLines, 2);
    EXPECT_EQ(view->content().worked, (std::vector<std::string>{"FN31", "FN30", "FM19", "JO01"}));
    // The band changes: the map follows.
    typeCommand("43");
    EXPECT_EQ(view->content().worked, (std::vector<std::string>{"FN31", "FM19"}));
    // Its borders come from the reader a moment later, and go when the map
    // is closed; opened again, it reads them again.
    QTRY_VERIFY_WITH_TIMEOUT(view->borders() != nullptr, 60000);
    // Closing only hides the window: the same object is shown again by the next MV, so the pointer
    // stays good while its borders are let go.
    QTest::keyClick(view, Qt::Key_Escape);
    EXPECT_FALSE(view->isVisible());
    EXPECT_EQ(view->borders(), nullptr);
    typeCommand("MV");
    EXPECT_TRUE(view->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(view->borders() != nullptr, 60000);

    item("mExportGpx")->trigger();
    // Exactly one dialog also means that none of the commands before the export raised one.
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].title, " Export route as GPX");
    EXPECT_NE(dialogs.shown[0].text.find("4 positions"), std::string::npos) << dialogs.shown[0].text;
    EXPECT_TRUE(folder.exists("rover.gpx"));
}

TEST_F(MapsInMainWindow, FontChoiceIsKeptAndPrintGridsPrints)
{
    typeCommand("G");
    UsGridMapWindow* map = form->maps()->usMap();
    ASSERT_NE(map, nullptr);
    const int smallWidth = map->minimumWidth();
    // The signal is sent by hand in place of a choice in the window; the font must reach the
    // options and also widen the open map.
    Q_EMIT map->fontChosen(QStringLiteral("9"));
    EXPECT_EQ(session.options().naGridMapFont(), "9");
    EXPECT_GT(map->minimumWidth(), smallWidth);

    // "Print Grids" waits for the printer switch.
    item("mPrintGrids")->trigger();
    // With the switch off this item does nothing and says nothing, unlike F5 in the map window,
    // which shows a message.
    EXPECT_TRUE(dialogs.shown.empty());
    session.options().setPrinterOn(true);
    dialogs.inputs.push_back((folder / "grids.pdf").string());
    item("mPrintGrids")->trigger();
    ASSERT_TRUE(folder.exists("grids.pdf"));
    EXPECT_EQ(dialogs.shown.back().title, " Print to PDF file");
}

TEST(MapsLayoutFaults, TheMapSaysWhichFileIsWrong)
{
    test::TempFolder folder;
    test::ScriptedDialogs dialogs;
    test::SettableClock clock;
    test::MemoryUserStore store;
    app::LoggerApp app{folder.path(), dialogs, clock, store};
    // The faulty layout must be in place before the form is made. Only missing or empty files are
    // filled in, so this one is kept and read as it stands.
    folder.write("NTHAMER.MAP", "FN20,FN21,FN2O-garbled\r\n");
    MainForm form(app);
    // No region has been chosen, so the default United States map opens, and that is the map that
    // reads NTHAMER.MAP.
    form.maps()->commands().showGridMap();
    auto* problems = form.maps()->usMap()->findChild<QLabel*>(QStringLiteral("lblLayoutProblems"));
    ASSERT_NE(problems, nullptr);
    EXPECT_TRUE(problems->isVisibleTo(form.maps()->usMap()));
    // Cells are counted from 1, and the third has the letter O where a locator needs a digit.
    EXPECT_TRUE(problems->text().startsWith(QStringLiteral("NTHAMER.MAP: cell 3 \"FN2O-garbled\"")))
        << problems->text().toStdString();
    // The operator's file is left as it was.
    EXPECT_EQ(folder.read("NTHAMER.MAP"), "FN20,FN21,FN2O-garbled\r\n");
}
