#pragma once
// The road in the main window: the next grid line beside the GPS labels
// (square ahead, distance, time), "not yet", the route plan's next grid and
// the schedule, the alert banner, and the Road menu that opens the
// work-again list and the plan window. It owns the run's road session and
// paints what it keeps.

#include "logger/road/road_session.h"

#include <QObject>
#include <memory>

class QAction;
class QLabel;
class QMenuBar;
class QPushButton;
class QTimer;

namespace zentrel::core {
class CoreSession;
class LoggingPanel;
} // namespace zentrel::core
namespace zentrel::gps {
class GpsSession;
}
namespace zentrel::platform {
class SoundOutput;
}
namespace zentrel::maps {
struct MapViewContent;
}

namespace zentrel::road {

class WorkAgainWindow;
class RoutePlanWindow;

class RoadPanel : public QObject {
    Q_OBJECT
public:
    RoadPanel(core::CoreSession& session, RoadSession& road, core::LoggingPanel& panel, QObject* parent = nullptr);
    ~RoadPanel() override;

    RoadSession& road() { return *road_; }
    WorkAgainWindow* workAgainWindow() const { return workAgain_; }
    RoutePlanWindow* planWindow() const { return planWindow_; }
    void addRoadMenu(QMenuBar* bar);
    // Alert sounds through this output (the voice keyer's), not while
    // `busy` says it is sending.
    void setSoundOutput(platform::SoundOutput* sound, std::function<bool()> busy);

    // The rover, its course, the line ahead and the route plan on the
    // graphical map.
    void addToMap(maps::MapViewContent& content) const;

    void showWorkAgain();
    void showPlanWindow();

private:
    void paint();
    void showBanner(const QString& text);
    void askLeadSeconds();

    core::CoreSession& session_;
    core::LoggingPanel& panel_;
    RoadSession* road_;
    QLabel* ahead_ = nullptr;
    QPushButton* notYet_ = nullptr;
    QLabel* plan_ = nullptr;
    QLabel* banner_ = nullptr;
    QTimer* bannerTimer_ = nullptr;
    QTimer* planTimer_ = nullptr;
    WorkAgainWindow* workAgain_ = nullptr;
    RoutePlanWindow* planWindow_ = nullptr;
    QAction* soundAction_ = nullptr;
    QAction* bannerAction_ = nullptr;
};

} // namespace zentrel::road
