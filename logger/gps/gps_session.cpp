#include "logger/gps/gps_session.h"

#include "logger/core/core_session.h"
#include "logger/core/entry_line.h"
#include "logger/gps/gps_source_choice.h"
#include "logger/gps/gpsd_source.h"
#include "logger/grid/grid_geometry.h"

namespace zentrel::gps {

core::LoggerOptions& SessionGpsHost::options() { return session_.options(); }

std::string SessionGpsHost::ownGrid() const
{
    return session_.ownGrid();
}

void SessionGpsHost::moveOwnGrid(const std::string& grid)
{
    session_.setOwnGrid(grid, true);
}

void SessionGpsHost::restoreStationGrid()
{
    session_.setOwnGrid(session_.station().grid, false);
}

std::string SessionGpsHost::workedGrid() const
{
    return entry_.fields().grid;
}

GpsSession::GpsSession(core::CoreSession& session, core::EntryLine& entry, std::unique_ptr<GpsSource> serial,
                       std::unique_ptr<platform::ClockSetter> clockSetter, platform::Timers* timers,
                       QObject* parent)
    : QObject(parent),
      session_(session),
      entry_(entry),
      host_(session, entry),
      clockSetter_(clockSetter ? std::move(clockSetter) : std::make_unique<platform::SystemClockSetter>())
{
    auto gpsd = std::make_unique<GpsdSource>();
    GpsdSource& gpsdSide = *gpsd;
    source_ = std::make_unique<SelectableGpsSource>(serial ? std::move(serial) : std::make_unique<SerialGpsSource>(),
                                                    std::move(gpsd));
    sourceChoice_ = std::make_unique<GpsSourceChoice>(*source_, gpsdSide, session_.options(), session_.userStore());
    sourceChoice_->restore();
    receiver_ = std::make_unique<GpsReceiver>(host_, session_.geometry(), *source_, session_.dialogs(),
                                              session_.clock(), *clockSetter_,
                                              timers ? *timers : platform::eventLoopTimers());
    TrackLinks links;
    links.logFile = [this] {
        const auto& log = session_.log();
        return log.logFileName().empty() ? std::filesystem::path() : log.logFilePath();
    };
    track_ = std::make_unique<TrackRecorder>(*receiver_, host_, session_.clock(), std::move(links));

    // Every change of the own grid is a tracking record while tracking.
    connect(&session_, &core::CoreSession::ownGridChanged, this, [this](const QString& grid) {
        if (grid.toStdString() == lastGrid_)
            return;
        lastGrid_ = grid.toStdString();
        track_->gridChanged();
    });

    auto& commands = entry_.commands();
    commands.registerHandler(core::CallCommand::Gps, [this](core::CommandInvocation&) { receiver_->toggle(); });
    commands.registerHandler(core::CallCommand::Tracking, [this](core::CommandInvocation&) { toggleTracking(); });
}

GpsSession::~GpsSession() = default;

void GpsSession::start()
{
    lastGrid_ = session_.ownGrid();
    receiver_->start();
    track_->start();
}

void GpsSession::toggleTracking()
{
    if (track_->labels().enabled)
        track_->setEnabled(false);
    else if (receiver_->isOn())
        track_->setEnabled(true);
    // Switching off leaves the chain to the next re-arming; the record
    // writer checks the switch, so nothing more is written.
    track_->rearmInterval();
}

void GpsSession::regridFromPosition()
{
    receiver_->regrid();
    const std::string worked = host_.workedGrid();
    if (worked.size() > 3)
        session_.geometry().workOutPathTo(worked);
}

} // namespace zentrel::gps
