#pragma once
// The road for one logger run: the GPS fixes into the grid line ahead and
// its alerts, the own grid held by "not yet", the work-again list of the
// own grid, and the route plan against the clock. The road panel and the
// plan window paint what it keeps; tests and the command line drive it
// without them.

#include "logger/road/road_watch.h"
#include "logger/road/route_plan.h"
#include "logger/road/work_again.h"
#include "formats/file_result.h"

#include <QObject>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zentrel::core {
class CoreSession;
}
namespace zentrel::gps {
class GpsSession;
}
namespace zentrel::platform {
class SoundOutput;
}

namespace zentrel::road {

// The alert sound in the logging folder; written (a short tone) when
// missing, so the operator may put a recording of his own there.
inline constexpr const char* AlertSoundFileName = "GridAlert.wav";

// A short 8 kHz tone as a PCM wave file.
std::string alertToneWave();

class RoadSession : public QObject {
    Q_OBJECT
public:
    RoadSession(core::CoreSession& session, gps::GpsSession& gps, QObject* parent = nullptr);

    RoadWatch& watch() { return watch_; }
    const RoadWatch& watch() const { return watch_; }
    // Rebuilt once the saves of a burst are in (a save marks it stale),
    // or here when asked for before that.
    const std::vector<WorkAgainStation>& workAgain();
    const RoutePlan& plan() const { return plan_; }
    const PlanStatus& planStatus() const { return planStatus_; }
    std::filesystem::path planFile() const;

    // The plan file read again (start, and after the plan window saved).
    void reloadPlan();
    // The plan window's text written to the file as it stands, then read.
    formats::FileStatus savePlan(const std::string& text);
    // "Not yet" (the key, or the button beside the next grid).
    void notYet();
    // The plan status again with the clock (once a minute is plenty).
    void refreshPlanStatus();

    // Where alert sounds go; `busy` says the voice keyer is sending (no
    // sound then: a new play would cut its message).
    void setSoundOutput(platform::SoundOutput* sound, std::function<bool()> busy);

Q_SIGNALS:
    void changed();
    void workAgainChanged();
    // The own square changed and the list has stations: show it.
    void workAgainWanted();
    void planChanged();
    // An alert, for the banner (the panel shows it when the option says so).
    void alerted(const QString& text);

private:
    void rebuildWorkAgain();
    // GRAVLIN.dat's records, read again only when the file changed.
    const std::vector<formats::GoodCallsRecord>& goodCallsRecords();
    void ownGridChanged(const std::string& grid);
    void playAlert();

    core::CoreSession& session_;
    gps::GpsSession& gps_;
    RoadWatch watch_;
    std::vector<WorkAgainStation> workAgain_;
    bool workAgainStale_ = false;
    bool workAgainQueued_ = false;
    std::vector<formats::GoodCallsRecord> goodCalls_;
    std::optional<std::pair<std::uintmax_t, std::filesystem::file_time_type>> goodCallsStamp_;
    RoutePlan plan_;
    PlanStatus planStatus_;
    std::string square_;
    platform::SoundOutput* sound_ = nullptr;
    std::function<bool()> soundBusy_;
};

} // namespace zentrel::road
