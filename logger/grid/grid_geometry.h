#pragma once
// The rover's grids and what the main window shows about them: beam heading,
// reciprocal heading and distance to the worked station, distance and
// driving time to the next grid, and the rotor direction with the manual
// offset. A window paints the texts kept here and forwards its clicks.

#include "platform/dialogs.h"

#include <optional>
#include <string>
#include <string_view>

namespace zentrel::grid {

// The texts of the grid labels.
struct GridLabels {
    std::string heading;                      // beam heading
    std::string recip;                        // reciprocal heading
    std::string dist;                         // distance to the worked grid
    std::string distCaption = "Dist. (Mi.)";
    std::string currentGrid;                  // the own grid
    std::string driveNext = "-";              // the next grid
    std::string driveDist = "0.0";            // miles to the next grid
    std::string driveTime = "0.0";            // driving time to it
    std::string direction = "0";              // where the rotor points
};

// The Options menu entry that switches miles and kilometres.
struct DistanceMenu {
    std::string caption = "Distance in Miles";
    bool checked = false;
};

// The rotor-offset box, the beam/driving box, the "Direction" caption and
// the mark at the front of the Options menu's title.
// "red" is the colour a switched-on option shows; otherwise black.
struct DirectionControls {
    bool offsetChecked = false;
    std::string offsetCaption = " Manual offset = Off";
    bool offsetRed = false;
    bool dirIndVisible = false;
    bool dirIndChecked = false;
    std::string dirIndCaption = " Driving Direction";
    bool dirIndRed = false;
    std::string directionCaption = "Direction";
    bool directionEnabled = true;               // the direction and its caption
    std::string optionsMark = "   ";
};

// What the GPS display has to do after the offset box changed.
enum class GaugeRequest { None, On, Off };

inline constexpr std::string_view CalculationErrorText = "Calculation error, check grid!";
inline constexpr std::string_view DriveCalculationErrorText = "Calculation error, check next grid!";

// Where the rotor points for a beam heading with an offset added, brought
// back into 0..360 by one turn.
int rotorDirection(int heading, int offset);

// The Options menu's title with `mark` in place of its first three characters; its last
// three characters stay.
std::string withOptionsMark(std::string_view caption, std::string_view mark);

class GridGeometry {
public:
    explicit GridGeometry(platform::Dialogs& dialogs);

    const GridLabels& labels() const { return labels_; }
    const DirectionControls& directionControls() const { return controls_; }
    const DistanceMenu& distanceMenu() const { return menu_; }

    // Kilometres of the last heading calculation: the QSO points of the
    // distance-scored contest. 0 when that calculation gave no result.
    int LastDistanceKm() const { return lastDistanceKm_; }
    int RotorOffset() const { return rotorOffset_; }
    // Set whenever the current grid changes; the score recounts the
    // activated grids at the next saved QSO and clears it.
    bool GridChanged() const { return gridChanged_; }
    void setGridChanged(bool changed) { gridChanged_ = changed; }

    // "[Display distance in km]": the stored value is applied at start, and
    // the value to store is read back at exit.
    void applyDistanceSetting(std::string_view stored);
    const std::string& distanceSetting() const { return distanceSetting_; }
    // The beam/driving choice as stored: the box is ticked for the beam
    // heading and both follow it.
    void setBeamHeadingFromGps(bool on)
    {
        beamHeading_ = on;
        controls_.dirIndChecked = on;
        followBeamSetting();
    }
    bool beamHeadingFromGps() const { return beamHeading_; }

    // The current grid from the station record, the "G=" command or
    // the GPS position; 6-character grids are shown as FN20jk.
    void setCurrentGrid(std::string_view grid);
    // The own grid clicked. Returns the answer for the station record, as
    // the label shows it (FN21ab), when the operator gave one; GridChanged is
    // set even on Cancel.
    std::optional<std::string> enterCurrentGrid(std::string_view stationGrid);

    // From the current grid to the worked grid: Heading, Dist and
    // LastDistanceKm, then CalcRecip.
    void CalcHeading(std::string_view workedGrid);
    // From the worked grid back to the current grid: Recip.
    void CalcRecip(std::string_view workedGrid);
    // From the current grid to the next grid: DriveDist in miles, and
    // DriveTime when the GPS reports a speed (miles per hour).
    void CalcDrive(double gpsSpeedMph);
    // The direction from the heading and, while the box is ticked, the offset.
    void ShowDirection();
    // The direction from the GPS course: the driving direction, or with the
    // beam box ticked the beam heading relative to it (a beam straight ahead is 360).
    void showCourse(int course);
    // A new call, a save or Escape empties distance and headings together,
    // and the rotor direction worked out from them; a direction the GPS
    // course gives belongs to the drive and stays.
    void clearPath()
    {
        labels_.dist.clear();
        labels_.heading.clear();
        labels_.recip.clear();
        if (!directionFromCourse_)
            labels_.direction.clear();
    }

    // "NG=" and the answer of the next-grid box: new next grid, drive time
    // back to "0.0", then CalcDrive.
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
    void gpsSwitched(bool on) { controls_.dirIndVisible = on || controls_.offsetChecked; }
    // The beam/driving box and the caption as "[Using beam heading from GPS]" says.
    void followBeamSetting();
    // The miles/kilometres menu entry clicked.
    void distanceClick();

private:
    platform::Dialogs& dialogs_;
    GridLabels labels_;
    DirectionControls controls_;
    DistanceMenu menu_;
    std::string distanceSetting_ = "No";
    bool beamHeading_ = false;
    int headingDegrees_ = 0;
    int lastDistanceKm_ = 0;
    int rotorOffset_ = 0;
    bool gridChanged_ = false;
    bool directionFromCourse_ = false;
};

} // namespace zentrel::grid
