#pragma once
// The grid maps' part of the main window: the "Grid Map" label and the
// "144 Grids" list, the Grids menu's maps, modes and multiplier lists, the
// graphical map and the route's GPX export, and the windows the call-field
// commands G/GM, GW/SG and MV (MapCommands) ask for. The windows follow the
// log, the band and the own grid.

#include "logger/maps/grid_map.h"
#include "logger/maps/map_view_content.h"

#include <QObject>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <string>

class QAction;
class QImage;
class QMenu;
class QPrinter;
class QWidget;

namespace zentrel::core {
class CoreSession;
class LoggingPanel;
} // namespace zentrel::core

namespace zentrel::platform {
class ClickableLabel;
}

namespace zentrel::maps {

class GridMapWindow;
class UsGridMapWindow;
class MapViewWindow;
class BorderLoader;
struct BorderData;
class MapCommands;

inline constexpr const char* PrinterOffTitle = " Printer check-box Off...";
inline constexpr const char* PrinterOffText = "Turn `On` the Printer check-box";
inline constexpr const char* GpxTitle = " Export route as GPX";

class MapsPanel : public QObject {
    Q_OBJECT
public:
    MapsPanel(core::CoreSession& session, MapCommands& commands, core::LoggingPanel& panel, QWidget* window);
    ~MapsPanel() override;

    void addToGridsMenu(QMenu* grids);
    void followLog();

    void viewGridMults();
    void printGrids();
    void exportRouteGpx();

    // Menu choices.
    void mapTypeClicked(MapType type);
    void mapModeClicked();

    GridMapWindow* regionalMap() const { return regional_; }
    UsGridMapWindow* usMap() const { return us_; }
    MapViewWindow* mapView() const { return view_; }
    MapCommands& commands() { return *commands_; }
    // What the road adds to the graphical map (position, course, the line
    // ahead, the route plan), asked at every refresh.
    void setRoadLayer(std::function<void(MapViewContent&)> layer) { roadLayer_ = std::move(layer); }
    // MV: the graphical map, kept up to date while it is open.
    void openMapView();

private:
    // G/GM and the "Grid Map" label: the map window of the chosen type.
    void openGridMap();
    // GW/SG and the "144 Grids" label: the list beside the log.
    void showBandGridLines(const std::vector<std::string>& lines);
    GridMapWindow* mapWindow(MapType type);
    void drawMap(GridMapWindow* window, MapType type);
    void refreshOpenWindows();
    void refreshMapView();
    void printMap(GridMapWindow* window);
    void paintMenus();
    bool printerOn() const;
    // The print job on the system printer, else in a PDF file the operator
    // names (`suffix` ends the name offered beside the log).
    void printOrSave(const std::function<bool(QPrinter&)>& toPrinter,
                     const std::function<std::string(const std::filesystem::path&)>& toPdf, const char* suffix);
    void addGridMapLabel();
    // The borders are read when the map opens and let go when it closes:
    // they are megabytes the rest of the session does not need.
    void bordersRead(std::shared_ptr<const BorderData> borders);
    void dropBorders();

    core::CoreSession& session_;
    core::LoggingPanel& panel_;
    QWidget* window_;
    MapCommands* commands_ = nullptr;
    MapType shownType_ = MapType::UnitedStates;
    GridMapWindow* regional_ = nullptr;
    UsGridMapWindow* us_ = nullptr;
    MapViewWindow* view_ = nullptr;
    BorderLoader* borderLoader_ = nullptr;
    std::function<void(MapViewContent&)> roadLayer_;
    QTimer routeWatch_;
    platform::ClickableLabel* gridMapLabel_ = nullptr;
    QAction* typeItems_[4] = {};
    QAction* byLog_ = nullptr;
    QAction* byBand_ = nullptr;
    QAction* viewMults_ = nullptr;
    QAction* printMults_ = nullptr;
};

} // namespace zentrel::maps
