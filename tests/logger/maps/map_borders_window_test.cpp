// The graphical map with the borders of Debian's map data (gmt-dcw): drawn
// offscreen where the data puts them, and the map still drawn without the
// data.
#include "logger/maps/border_data.h"
#include "logger/maps/border_loader.h"
#include "logger/maps/map_view_window.h"

#include <QImage>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <sstream>

#include <cmath>

using namespace zentrel::maps;

namespace {

MapViewContent delmarva()
{
    MapViewContent content;
    content.worked = {"FM28", "FM29", "FN20"};
    content.current = "FM28";
    return content;
}

// The colour within a pixel of `at` that matches, if any.
bool drawnNear(const QImage& image, QPointF at, QColor colour)
{
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) {
            const QPoint p(static_cast<int>(std::lround(at.x())) + dx, static_cast<int>(std::lround(at.y())) + dy);
            if (image.rect().contains(p) && image.pixelColor(p).rgb() == colour.rgb())
                return true;
        }
    return false;
}

// Border points in the view, away from the graticule (square edges) and
// from the legend, where nothing else draws a line.
std::vector<QPointF> samplePoints(const MapViewWindow& view, const BorderData& data, const std::string& code)
{
    std::vector<QPointF> points;
    for (const auto& line : data.lines) {
        if (line.code != code)
            continue;
        for (std::size_t i = 0; i < line.points.size(); i += 7) {
            const auto [lon, lat] = line.points[i];
            const QPointF p = view.toScreen(lon, lat);
            const QPointF edgeWest = view.toScreen(std::floor((lon + 180) / 2) * 2 - 180, lat);
            const QPointF edgeSouth = view.toScreen(lon, std::floor(lat));
            if (!QRectF(view.rect()).adjusted(5, 5, -5, -5).contains(p) || view.legendRect().adjusted(-5, -5, 5, 5).contains(p.toPoint()))
                continue;
            if (std::abs(std::fmod(p.x() - edgeWest.x() + 1000 * view.pixelsPerDegree(), 2 * view.pixelsPerDegree())) < 4 ||
                std::abs(p.y() - edgeSouth.y()) < 4 || std::abs(p.y() - view.toScreen(lon, std::floor(lat) + 1).y()) < 4)
                continue;
            points.push_back(p);
        }
    }
    return points;
}

} // namespace

TEST(MapBorders, DrawnWhereTheDataSaysAndTheMapWorksWithoutThem)
{
    const BorderData data = readBorders(DefaultBorderFile);
    if (!data.problem.empty())
        GTEST_SKIP() << data.problem;
    // The data is what it says: Delaware's southern line with Maryland
    // runs along 38.46 N.
    bool southernLine = false;
    for (const auto& line : data.lines)
        if (line.code == "USDE")
            for (const auto& [lon, lat] : line.points)
                southernLine = southernLine || (std::abs(lat - 38.46) < 0.01 && lon > -75.6 && lon < -75.1);
    EXPECT_TRUE(southernLine);

    MapViewWindow view;
    view.resize(900, 700);
    view.setContent(delmarva());
    view.fitToContent();
    view.setBorders(std::make_shared<const BorderData>(data));
    const QImage withBorders = view.grab().toImage();
    const std::vector<QPointF> delaware = samplePoints(view, data, "USDE");
    const std::vector<QPointF> canada = samplePoints(view, data, "CA"); // far off this view
    ASSERT_GE(delaware.size(), 5u);
    EXPECT_TRUE(canada.empty());
    for (const QPointF& p : delaware)
        EXPECT_TRUE(drawnNear(withBorders, p, MapViewWindow::statePen()) ||
                    drawnNear(withBorders, p, MapViewWindow::countryPen()))
            << p.x() << "," << p.y();

    // Without the package: no lines and a reason; the map draws the same
    // squares and nothing at those points.
    const BorderData none = readBorders("/nonexistent/dcw-gmt.nc");
    EXPECT_TRUE(none.lines.empty());
    EXPECT_NE(none.problem.find("gmt-dcw"), std::string::npos);
    view.setBorders(std::make_shared<const BorderData>(none));
    const QImage without = view.grab().toImage();
    for (const QPointF& p : delaware)
        EXPECT_FALSE(drawnNear(without, p, MapViewWindow::statePen()));
    // The squares are drawn all the same: a corner of the current square,
    // FM28, is filled in both.
    const QPoint inside = view.toScreen(-74.3, 38.1).toPoint();
    EXPECT_EQ(without.pixelColor(inside).rgb(), withBorders.pixelColor(inside).rgb());
    EXPECT_NE(without.pixelColor(inside).rgb(), QColor(244, 244, 236).rgb());
}

namespace {

std::shared_ptr<const BorderData> readThroughTheTool(const std::filesystem::path& data,
                                                     const std::filesystem::path& program = {})
{
    BorderLoader loader;
    QSignalSpy read(&loader, &BorderLoader::read);
    loader.start(data, program);
    if (read.empty() && !read.wait(60000))
        return nullptr;
    return read.at(0).at(0).value<std::shared_ptr<const BorderData>>();
}

} // namespace

// The logger reads its borders through `zentrel borders`: what comes back
// is what the reader reads, to the text's thousandth of a degree.
TEST(MapBorders, ReadThroughTheCommandLineToolAsTheReaderReadsThem)
{
    const BorderData direct = readBorders(DefaultBorderFile);
    if (!direct.problem.empty())
        GTEST_SKIP() << direct.problem;
    ASSERT_FALSE(BorderLoader::readerProgram().empty());
    const auto viaTool = readThroughTheTool(DefaultBorderFile);
    ASSERT_NE(viaTool, nullptr);
    EXPECT_EQ(viaTool->problem, "");
    ASSERT_EQ(viaTool->lines.size(), direct.lines.size());
    for (std::size_t i = 0; i < direct.lines.size(); i += 97) {
        const BorderLine& a = direct.lines[i];
        const BorderLine& b = viaTool->lines[i];
        EXPECT_EQ(a.code, b.code);
        EXPECT_EQ(a.kind, b.kind);
        ASSERT_EQ(a.points.size(), b.points.size()) << a.code;
        for (std::size_t p = 0; p < a.points.size(); ++p) {
            EXPECT_NEAR(a.points[p].first, b.points[p].first, 0.00051);
            EXPECT_NEAR(a.points[p].second, b.points[p].second, 0.00051);
        }
    }

    // A missing data file: the tool's reason, no lines.
    const auto missing = readThroughTheTool("/nonexistent/dcw-gmt.nc");
    ASSERT_NE(missing, nullptr);
    EXPECT_TRUE(missing->lines.empty());
    EXPECT_EQ(missing->problem.rfind("No map borders: /nonexistent/dcw-gmt.nc is missing", 0), 0u) << missing->problem;
    // A reader that cannot be started says so.
    const auto unstartable = readThroughTheTool(DefaultBorderFile, "/nonexistent/zentrel");
    ASSERT_NE(unstartable, nullptr);
    EXPECT_TRUE(unstartable->lines.empty());
    EXPECT_NE(unstartable->problem.find("could not be started"), std::string::npos) << unstartable->problem;
}

TEST(MapBorders, TextThatCannotBeReadCostsOnlyItsLine)
{
    BorderData data;
    data.lines.push_back({BorderLine::Kind::State, "USDE", {{-75.789f, 39.723f}, {-75.5f, 38.46f}}});
    data.lines.push_back({BorderLine::Kind::Country, "US", {{-179.999f, 51.2f}, {179.5f, -0.25f}}});
    std::ostringstream text;
    writeBordersText(text, data);
    EXPECT_EQ(text.str(), "S USDE -75.789,39.723 -75.500,38.460\nC US -179.999,51.200 179.500,-0.250\n");

    const char* const bad[] = {
        "X USNJ -74.1,40.1 -74.2,40.2", // an unknown kind
        "S -74.1,40.1 -74.2,40.2",      // no code
        "S USNJ -74.1,40.1",            // a single point
        "S USNJ -74.1;40.1 -74.2,40.2", // no comma
        "S USNJ nan,40.1 -74.2,40.2",   // not a number
        "S USNJ -74.1,95 -74.2,40.2",   // off the globe
        "S USNJ -74.1,40.1  -74.2,40.2", // two spaces
        "S USNJ -74.1,40.1 -74.2,40.2x", // trailing text
        "S USNJ",
    };
    std::string all = text.str();
    for (const char* line : bad)
        all += std::string(line) + "\n";
    all += "\nS USNJ -74.1,40.1 -74.2,40.2"; // an empty line skipped; the last without its line end
    BorderData back;
    EXPECT_EQ(appendBordersText(all, back), static_cast<int>(std::size(bad)));
    ASSERT_EQ(back.lines.size(), 3u);
    EXPECT_EQ(back.lines[0].code, "USDE");
    EXPECT_EQ(back.lines[0].points, data.lines[0].points);
    EXPECT_EQ(back.lines[1].kind, BorderLine::Kind::Country);
    EXPECT_FLOAT_EQ(back.lines[1].points[1].second, -0.25f);
    EXPECT_EQ(back.lines[2].code, "USNJ");
}
