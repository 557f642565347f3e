#include "logger/grid/grid_texts.h"

#include "logger/grid/grid_geometry.h"
#include "logger/grid/numeric_text.h"

#include <optional>

namespace zentrel::grid {

namespace {

std::string wholeNumber(std::optional<int> value)
{
    return value ? std::to_string(*value) : std::string();
}

std::string distanceCaption(const GridGeometry& g)
{
    if (!g.distanceUnitSwitched())
        return "Dist. (Mi.)";
    return g.distanceInKm() ? "Dist.(km.)" : "Dist.(Mi.)";
}

} // namespace

GridTexts gridTexts(const GridGeometry& g)
{
    GridTexts t;
    t.heading = wholeNumber(g.heading());
    t.recip = wholeNumber(g.reciprocal());
    if (const auto distance = g.distance())
        t.dist = std::to_string(distance->value);
    t.distCaption = distanceCaption(g);
    t.currentGrid = g.currentGrid();
    t.driveNext = g.nextGrid().empty() ? std::string("-") : g.nextGrid();
    t.driveDist = oneDecimal(g.milesToNextGrid());
    t.driveTime = oneDecimal(g.hoursToNextGrid());
    // Due north reads "0", not a blank label.
    t.direction = wholeNumber(g.direction());
    t.directionCaption = g.showsBeamHeading() ? "Heading" : "Direction";
    t.offsetCaption =
        g.rotorOffsetOn() ? " Man offset = " + std::to_string(g.rotorOffset()) + " deg" : " Manual offset = Off";
    t.dirIndCaption = g.showsBeamHeading() ? " Beam Heading" : " Driving Direction";
    return t;
}

std::string optionsMark(const GridGeometry& geometry)
{
    return geometry.rotorOffsetOn() ? "MO " : "   ";
}

std::string withOptionsMark(std::string_view caption, std::string_view mark)
{
    const std::size_t keep = caption.size() < 3 ? caption.size() : 3;
    return std::string(mark) + std::string(caption.substr(caption.size() - keep));
}

} // namespace zentrel::grid
