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

std::string withOptionsMark(std::string_view caption, std::string_view mark)
{
    const std::size_t keep = caption.size() < 3 ? caption.size() : 3;
    return std::string(mark) + std::string(caption.substr(caption.size() - keep));
}

GridGeometry::GridGeometry(platform::Dialogs& dialogs)
    : dialogs_(dialogs)
{
}

void GridGeometry::applyDistanceSetting(std::string_view stored)
{
    distanceSetting_ = stored;
    if (stored == "Yes" && !menu_.checked)
        distanceClick();
}

void GridGeometry::setCurrentGrid(std::string_view grid)
{
    labels_.currentGrid = formats::normaliseGrid(grid);
    gridChanged_ = true;
}

std::optional<std::string> GridGeometry::enterCurrentGrid(std::string_view stationGrid)
{
    const std::string_view shown = labels_.currentGrid.empty() ? stationGrid : labels_.currentGrid;
    const auto answer = dialogs_.input(CurrentGridPrompt, CurrentGridTitle, shown);
    gridChanged_ = true;
    const std::string grid = formats::toUpperAscii(formats::trimBlanks(answer.value_or("")));
    if (grid.empty())
        return std::nullopt;
    // Stored as shown: four capitals and the last pair in lower case.
    labels_.currentGrid = formats::normaliseGrid(grid);
    return labels_.currentGrid;
}

void GridGeometry::CalcHeading(std::string_view workedGrid)
{
    labels_.heading = "0";
    headingDegrees_ = 0;
    // A stale distance would score the previous station's kilometres for
    // this QSO, so a calculation without a result leaves 0 behind.
    lastDistanceKm_ = 0;
    const GridPathResult path = GridPath(labels_.currentGrid, workedGrid);
    if (path.status == PathStatus::CalculationError)
        dialogs_.message(CalculationErrorText, "", platform::Icon::None);
    if (path.status != PathStatus::Ok)
        return;
    lastDistanceKm_ = wholeKm(path.distanceKm);
    headingDegrees_ = wholeDegrees(path.azimuth);
    labels_.heading = std::to_string(headingDegrees_);
    labels_.dist = std::to_string(distanceSetting_ == "Yes" ? lastDistanceKm_ : wholeMiles(lastDistanceKm_));
    CalcRecip(workedGrid);
}

void GridGeometry::CalcRecip(std::string_view workedGrid)
{
    const GridPathResult path = GridPath(workedGrid, labels_.currentGrid);
    if (path.status == PathStatus::CalculationError)
        dialogs_.message(CalculationErrorText, "", platform::Icon::None);
    if (path.status != PathStatus::Ok)
        return;
    labels_.recip = std::to_string(wholeDegrees(path.azimuth));
}

void GridGeometry::CalcDrive(double gpsSpeedMph)
{
    const GridPathResult path = GridPath(labels_.currentGrid, labels_.driveNext);
    if (path.status == PathStatus::CalculationError)
        dialogs_.message(DriveCalculationErrorText, "", platform::Icon::None);
    if (path.status != PathStatus::Ok)
        return;
    double miles = MilesPerKm * wholeKm(path.distanceKm);
    labels_.driveDist = oneDecimal(miles);
    if (miles == 0)
        miles = 0.01;
    if (gpsSpeedMph != 0)
        labels_.driveTime = oneDecimal(miles / gpsSpeedMph);
}

void GridGeometry::ShowDirection()
{
    const int v = rotorDirection(headingDegrees_, controls_.offsetChecked ? rotorOffset_ : 0);
    // Due north reads "0", not a blank label.
    labels_.direction = std::to_string(v);
    directionFromCourse_ = false;
}

void GridGeometry::showCourse(int course)
{
    int v = course;
    if (controls_.dirIndChecked) {
        const int r = headingDegrees_ - course;
        v = r + 360 > 360 ? r : r + 360;
    }
    labels_.direction = std::to_string(v);
    directionFromCourse_ = true;
}

void GridGeometry::setNextGrid(std::string_view grid, double gpsSpeedMph)
{
    labels_.driveNext = formats::normaliseGrid(formats::toUpperAscii(grid));
    labels_.driveTime = "0.0";
    CalcDrive(gpsSpeedMph);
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
    controls_.offsetChecked = !controls_.offsetChecked;
    if (controls_.offsetChecked) {
        const auto answer =
            dialogs_.input(OffsetPrompt, OffsetTitle, std::to_string(rotorOffset_));
        rotorOffset_ = offsetWithinOneTurn(leadingValue(answer.value_or("")));
        controls_.directionEnabled = true;
        controls_.offsetRed = true;
        controls_.offsetCaption = " Man offset = " + std::to_string(rotorOffset_) + " deg";
        controls_.optionsMark = "MO ";
        controls_.dirIndVisible = true;
        controls_.dirIndChecked = true;
        controls_.dirIndRed = true;
        controls_.dirIndCaption = " Beam Heading";
        controls_.directionCaption = "Heading";
        return GaugeRequest::On;
    }
    controls_.offsetRed = false;
    controls_.offsetCaption = " Manual offset = Off";
    controls_.optionsMark = "   ";
    GaugeRequest gauge = GaugeRequest::None;
    if (!gpsOn) {
        controls_.dirIndVisible = false;
        gauge = GaugeRequest::Off;
    }
    followBeamSetting();
    return gauge;
}

void GridGeometry::followBeamSetting()
{
    if (beamHeading_) {
        controls_.dirIndCaption = " Beam Heading";
        controls_.dirIndRed = true;
        controls_.directionCaption = "Heading";
    } else {
        controls_.dirIndCaption = " Driving Direction";
        controls_.dirIndRed = false;
        controls_.dirIndChecked = false;
        controls_.directionCaption = "Direction";
    }
}

void GridGeometry::dirIndClick(bool gpsOn)
{
    const bool checked = !controls_.dirIndChecked;
    if (!gpsOn || controls_.offsetChecked) {
        controls_.dirIndChecked = true;
        return;
    }
    controls_.dirIndChecked = checked;
    beamHeading_ = checked;
    followBeamSetting();
}

void GridGeometry::distanceClick()
{
    menu_.caption = "Display distance in miles";
    labels_.distCaption = "Dist.(Mi.)";
    distanceSetting_ = "No";
    menu_.checked = !menu_.checked;
    if (menu_.checked) {
        menu_.caption = "Display distance in km";
        labels_.distCaption = "Dist.(km.)";
        distanceSetting_ = "Yes";
    }
}

} // namespace zentrel::grid
