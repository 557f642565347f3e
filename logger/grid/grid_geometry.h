#pragma once
// The rover's grids and the figures the main window shows about them: beam
// heading, reciprocal heading and distance to the worked station, distance
// and driving time to the next grid, and the rotor direction with the
// manual offset. The figures are kept as numbers; the grid panel words
// them (grid_texts.h) and forwards its clicks here.

#include "platform/dialogs.h"

#include <optional>
#include <string>
#include <string_view>

namespace zentrel::grid {

// A distance as it was worked out: the unit is the one in force then, so
// a switch of the unit shows from the next calculation on.
struct ShownDistance {
    int value = 0;
    bool km = false; // else whole miles
    bool operator==(const ShownDistance&) const = default;
};

// What the GPS display has to do after the offset box changed.
enum class GaugeRequest { None, On, Off };

inline constexpr std::string_view CalculationErrorText = "Calculation error, check grid!";
inline constexpr std::string_view DriveCalculationErrorText = "Calculation error, check next grid!";

// Where the rotor points for a beam heading with an offset added, brought
// back into 0..360 by one turn.
int rotorDirection(int heading, int offset);

class GridGeometry {
public:
    explicit GridGeometry(platform::Dialogs& dialogs);

    // The own grid, 6-character grids as FN20jk; empty until one is set.
    const std::string& currentGrid() const { return currentGrid_; }
    // Beam heading, reciprocal heading (whole degrees) and distance to the
    // worked grid; empty when cleared or not yet worked out. A calculation
    // without a result leaves the heading 0 and the rest as it was.
    std::optional<int> heading() const { return heading_; }
    std::optional<int> reciprocal() const { return reciprocal_; }
    std::optional<ShownDistance> distance() const { return distance_; }
    // The next grid the rover drives to (empty: none), the miles to it and
    // the driving hours at the GPS speed.
    const std::string& nextGrid() const { return nextGrid_; }
    double milesToNextGrid() const { return milesToNextGrid_; }
    double hoursToNextGrid() const { return hoursToNextGrid_; }
    // Where the rotor points, or the driving direction from the GPS course.
    std::optional<int> direction() const { return direction_; }

    // Kilometres of the last heading calculation: the QSO points of the
    // distance-scored contest. 0 when that calculation gave no result.
    int lastDistanceKm() const { return lastDistanceKm_; }
    // The manual rotor offset: kept while the box is off, applied while on.
    int rotorOffset() const { return rotorOffset_; }
    bool rotorOffsetOn() const { return rotorOffsetOn_; }
    // The beam/driving box: shown, ticked, and whether the direction is the
    // beam heading (relative to the course while driving) or the course.
    bool directionModeVisible() const { return directionModeVisible_; }
    bool directionModeChecked() const { return directionModeChecked_; }
    bool showsBeamHeading() const { return showsBeamHeading_; }
    // Set whenever the current grid changes; the score recounts the
    // activated grids at the next saved QSO and clears it.
    bool gridChanged() const { return gridChanged_; }
    void setGridChanged(bool changed) { gridChanged_ = changed; }

    // Distances in kilometres rather than whole miles, and whether the unit
    // was ever switched (the caption at start differs from either).
    bool distanceInKm() const { return distanceInKm_; }
    bool distanceUnitSwitched() const { return distanceUnitSwitched_; }
    // The miles/kilometres menu entry clicked, or the stored choice applied.
    void switchDistanceUnit();
    // "[Using beam heading from GPS]": the box is ticked for the beam
    // heading and both follow it.
    void setBeamHeadingFromGps(bool on)
    {
        beamHeading_ = on;
        directionModeChecked_ = on;
        followBeamSetting();
    }
    bool beamHeadingFromGps() const { return beamHeading_; }

    // The current grid from the station record, the "G=" command or
    // the GPS position; 6-character grids are kept as FN20jk.
    void setCurrentGrid(std::string_view grid);
    // The own grid clicked. Returns the answer for the station record, as
    // kept (FN21ab), when the operator gave one; gridChanged is set even on
    // Cancel.
    std::optional<std::string> enterCurrentGrid(std::string_view stationGrid);

    // From the current grid to the worked grid and back: heading, distance,
    // lastDistanceKm and reciprocal heading.
    void workOutPathTo(std::string_view workedGrid);
    // From the current grid to the next grid: the miles, and the driving
    // hours when the GPS reports a speed (miles per hour).
    void workOutDriveToNextGrid(double gpsSpeedMph);
    // The direction from the heading and, while the box is ticked, the offset.
    void pointRotorAtHeading();
    // The direction from the GPS course: the driving direction, or with the
    // beam box ticked the beam heading relative to it (a beam straight ahead is 360).
    void showCourse(int course);
    // A new call, a save or Escape empties distance and headings together,
    // and the rotor direction worked out from them; a direction the GPS
    // course gives belongs to the drive and stays.
    void clearPath();

    // "NG=" and the answer of the next-grid box: new next grid, driving time
    // back to 0, then the drive worked out.
    void setNextGrid(std::string_view grid, double gpsSpeedMph);
    // The next grid or its caption clicked.
    void enterNextGrid(double gpsSpeedMph);

    // The offset box clicked: it toggles; ticking it asks for the offset.
    GaugeRequest offsetClick(bool gpsOn);
    // The beam/driving box clicked: it toggles; only with GPS on and no manual offset
    // does that switch between beam heading and driving direction.
    void dirIndClick(bool gpsOn);
    // GPS switched on or off: the beam/driving box shows while GPS is on or the manual
    // offset is ticked.
    void gpsSwitched(bool on) { directionModeVisible_ = on || rotorOffsetOn_; }
    // The beam/driving box as "[Using beam heading from GPS]" says.
    void followBeamSetting();

private:
    platform::Dialogs& dialogs_;
    std::string currentGrid_;
    std::optional<int> heading_;
    std::optional<int> reciprocal_;
    std::optional<ShownDistance> distance_;
    std::string nextGrid_;
    double milesToNextGrid_ = 0;
    double hoursToNextGrid_ = 0;
    std::optional<int> direction_ = 0;
    bool distanceInKm_ = false;
    bool distanceUnitSwitched_ = false;
    bool beamHeading_ = false;
    int headingDegrees_ = 0;
    int lastDistanceKm_ = 0;
    int rotorOffset_ = 0;
    bool rotorOffsetOn_ = false;
    bool directionModeVisible_ = false;
    bool directionModeChecked_ = false;
    bool showsBeamHeading_ = false;
    bool gridChanged_ = false;
    bool directionFromCourse_ = false;
};

} // namespace zentrel::grid
