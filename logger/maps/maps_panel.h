#pragma once
// The grid maps' part of the main window: the "Grid Map" label and the
// "144 Grids" list, the Grids menu's maps, modes and multiplier lists, the
// graphical map and the route's GPX export, and the call-field commands
// G/GM, GW/SG and MV. The windows follow the log, the band and the own grid.

#include "logger/maps/grid_map.h"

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

class frmGridMap;
class frmNaMap;
class frmMapView;

inline constexpr const char* PrinterOffTitle = " Printer check-box Off...";
inline constexpr const char* PrinterOffText = "Turn `On` the Printer check-box";
inline constexpr const char* GpxTitle = " Export route as GPX";

class MapsPanel : public QObject {
    Q_OBJECT
public:
    MapsPanel(core::CoreSession& session, core::LoggingPanel& panel, QWidget* window);
    ~MapsPanel() override;

    void addToGridsMenu(QMenu* grids);
    void followLog();

    // "Grid Map" label, G and GM: the map of the chosen type.
    void showGridMap();
    // The "144 Grids" label, GW and SG: the band's grid multipliers.
    void showBandGrids();
    void viewGridMults();
    void printGrids();
    // The graphical map, MV.
    void showMapView();
    void exportRouteGpx();

    // Menu choices.
    void mapTypeClicked(MapType type);
    void mapModeClicked();

    frmGridMap* regionalMap() const { return regional_; }
    frmNaMap* usMap() const { return us_; }
    frmMapView* mapView() const { return view_; }

private:
    frmGridMap* mapWindow(MapType type);
    void drawMap(frmGridMap* window, MapType type);
    void refreshOpenWindows();
    void refreshMapView();
    void printMap(frmGridMap* window);
    void paintMenus();
    bool printerOn() const;
    // The print job on the system printer, else in a PDF file the operator
    // names (`suffix` ends the name offered beside the log).
    void printOrSave(const std::function<bool(QPrinter&)>& toPrinter,
                     const std::function<std::string(const std::filesystem::path&)>& toPdf, const char* suffix);
    std::string bandInUse() const;
    std::filesystem::path trackFile() const;
    void addGridMapLabel();

    core::CoreSession& session_;
    core::LoggingPanel& panel_;
    QWidget* window_;
    MapType shownType_ = MapType::UnitedStates;
    frmGridMap* regional_ = nullptr;
    frmNaMap* us_ = nullptr;
    frmMapView* view_ = nullptr;
    QTimer routeWatch_;
    platform::ClickableLabel* gridMapLabel_ = nullptr;
    QAction* typeItems_[4] = {};
    QAction* byLog_ = nullptr;
    QAction* byBand_ = nullptr;
    QAction* viewMults_ = nullptr;
    QAction* printMults_ = nullptr;
};

} // namespace zentrel::maps
