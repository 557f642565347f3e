// The graphical map with the borders of Debian's map data (gmt-dcw): drawn
// offscreen where the data puts them, and the map still drawn without the
// data.
#include "logger/maps/border_data.h"
#include "logger/maps/map_view_window.h"

#include <QImage>
#include <gtest/gtest.h>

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
