#include "logger/grid/grid_geometry.h"

#include "formats/grid_text.h"
#include "formats/text_file.h"
#include "logger/grid/grid_path.h"
#include "logger/grid/numeric_text.h"

#include <cmath>

namespace zentrel::grid {

namespace {

constexpr std::string_view CurrentGridTitle = " Current Grid Square";
constexpr std::string_view CurrentGridPrompt =
    "To make use of the 6-digit distance and heading\r\n"
    "calculator, enter a six digit grid square. As you move\r\n"
    "to the next grid, enter a six digit grid also. Of course\r\n"
    "a 4-digit grid will also work, just not as accurate,\r\n"
    "( from center of 4-digit grid ).";

constexpr std::string_view NextGridTitle = " Next Grid Square";
constexpr std::string_view NextGridPrompt =
    "Enter the next grid square you are driving to.\r\n\r\n"
    "You can <Enter>  NG=EN36FD  in the Call field too.";

constexpr std::string_view OffsetTitle = " Set the rotor offset";
constexpr std::string_view OffsetPrompt =
    "Enter the offset in whole degrees. This offset is the\r\n"
    "difference between the actual calculated 6-digit heading\r\n"
    "and what the rotor display says when the antenna is\r\n"
    "peaked on that 6-digit station. See the HELP file.";

// An offset is an angle: whole turns change nothing, and keeping it within
// one turn lets a single wrap bring heading + offset back to 0..360.
int offsetWithinOneTurn(double value)
{
    if (!std::isfinite(value))
        return 0;
    return static_cast<int>(std::lround(std::fmod(value, 360.0))) % 360;
}

} // namespace

int rotorDirection(int heading, int offset)
{
    int v = heading + offset;
    if (v > 360)
        v -= 360;
    if (v < 0)
        v += 360;
    return v;
}

GridGeometry::GridGeometry(platform::Dialogs& dialogs)
    : dialogs_(dialogs)
{
}

void GridGeometry::switchDistanceUnit()
{
    distanceInKm_ = !distanceInKm_;
    distanceUnitSwitched_ = true;
}

void GridGeometry::setCurrentGrid(std::string_view grid)
{
    currentGrid_ = formats::normaliseGrid(grid);
    gridChanged_ = true;
}

std::optional<std::string> GridGeometry::enterCurrentGrid(std::string_view stationGrid)
{
    const std::string_view shown = currentGrid_.empty() ? stationGrid : currentGrid_;
    const auto answer = dialogs_.input(CurrentGridPrompt, CurrentGridTitle, shown);
    gridChanged_ = true;
    const std::string grid = formats::toUpperAscii(formats::trimBlanks(answer.value_or("")));
    if (grid.empty())
        return std::nullopt;
    // Kept as shown: four capitals and the last pair in lower case.
    currentGrid_ = formats::normaliseGrid(grid);
    return currentGrid_;
}

void GridGeometry::workOutPathTo(std::string_view workedGrid)
{
    heading_ = 0;
    headingDegrees_ = 0;
    // A stale distance would score the previous station's kilometres for
    // this QSO, so a calculation without a result leaves 0 behind.
    lastDistanceKm_ = 0;
    const PathFigures path = pathFigures(currentGrid_, workedGrid);
    if (path.status == PathStatus::CalculationError)
        dialogs_.message(CalculationErrorText, "", platform::Icon::None);
    if (path.status != PathStatus::Ok)
        return;
    lastDistanceKm_ = path.km;
    headingDegrees_ = path.heading;
    heading_ = path.heading;
    distance_ = ShownDistance{distanceInKm_ ? path.km : path.miles, distanceInKm_};
    reciprocal_ = path.reciprocal;
}

void GridGeometry::workOutDriveToNextGrid(double gpsSpeedMph)
{
    const GridPathResult path = gridPath(currentGrid_, nextGrid_);
    if (path.status == PathStatus::CalculationError)
        dialogs_.message(DriveCalculationErrorText, "", platform::Icon::None);
    if (path.status != PathStatus::Ok)
        return;
    double miles = MilesPerKm * wholeKm(path.distanceKm);
    milesToNextGrid_ = miles;
    if (miles == 0)
        miles = 0.01;
    if (gpsSpeedMph != 0)
        hoursToNextGrid_ = miles / gpsSpeedMph;
}

void GridGeometry::pointRotorAtHeading()
{
    direction_ = rotorDirection(headingDegrees_, rotorOffsetOn_ ? rotorOffset_ : 0);
    directionFromCourse_ = false;
}

void GridGeometry::showCourse(int course)
{
    int v = course;
    if (directionModeChecked_) {
        const int r = headingDegrees_ - course;
        v = r + 360 > 360 ? r : r + 360;
    }
    direction_ = v;
    directionFromCourse_ = true;
}

void GridGeometry::clearPath()
{
    distance_.reset();
    heading_.reset();
    reciprocal_.reset();
    if (!directionFromCourse_)
        direction_.reset();
}

void GridGeometry::setNextGrid(std::string_view grid, double gpsSpeedMph)
{
    nextGrid_ = formats::normaliseGrid(formats::toUpperAscii(grid));
    hoursToNextGrid_ = 0;
    workOutDriveToNextGrid(gpsSpeedMph);
}

void GridGeometry::enterNextGrid(double gpsSpeedMph)
{
    const auto answer = dialogs_.input(NextGridPrompt, NextGridTitle, "");
    const std::string grid = formats::trimBlanks(answer.value_or(""));
    if (grid.empty())
        return;
    setNextGrid(grid, gpsSpeedMph);
}

GaugeRequest GridGeometry::offsetClick(bool gpsOn)
{
    rotorOffsetOn_ = !rotorOffsetOn_;
    if (rotorOffsetOn_) {
        const auto answer =
            dialogs_.input(OffsetPrompt, OffsetTitle, std::to_string(rotorOffset_));
        rotorOffset_ = offsetWithinOneTurn(leadingValue(answer.value_or("")));
        directionModeVisible_ = true;
        directionModeChecked_ = true;
        showsBeamHeading_ = true;
        return GaugeRequest::On;
    }
    GaugeRequest gauge = GaugeRequest::None;
    if (!gpsOn) {
        directionModeVisible_ = false;
        gauge = GaugeRequest::Off;
    }
    followBeamSetting();
    return gauge;
}

void GridGeometry::followBeamSetting()
{
    showsBeamHeading_ = beamHeading_;
    if (!showsBeamHeading_)
        directionModeChecked_ = false;
}

void GridGeometry::dirIndClick(bool gpsOn)
{
    const bool checked = !directionModeChecked_;
    if (!gpsOn || rotorOffsetOn_) {
        directionModeChecked_ = true;
        return;
    }
    directionModeChecked_ = checked;
    beamHeading_ = checked;
    followBeamSetting();
}

} // namespace zentrel::grid
