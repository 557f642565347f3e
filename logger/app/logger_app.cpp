#include "logger/app/logger_app.h"

#include "logger/gps/gps_session.h"
#include "logger/gps/gps_source.h"
#include "logger/maps/grid_map_commands.h"
#include "logger/maps/map_layouts.h"
#include "logger/reports/master_lookup.h"
#include "logger/reports/report_commands.h"
#include "logger/rig/rig_session.h"
#include "logger/road/road_session.h"
#include "logger/sharing/port_sharing.h"
#include "logger/transverter/if_display.h"
#include "logger/voice/voice_keyer.h"
#include "logger/wsjtx/wsjtx_session.h"
#include "platform/clock_setter.h"
#include "platform/sound_output.h"

namespace zentrel::app {

namespace {

// A run without a sound device (the command line, most tests): every
// message is refused with the keyer's own "no sound" message.
class NoSoundOutput final : public platform::SoundOutput {
public:
    bool play(const std::filesystem::path&, std::string& error) override
    {
        error = "no sound output in this run";
        return false;
    }
    void stop() override {}
    bool playing() const override { return false; }
};

} // namespace

LoggerApp::LoggerApp(std::filesystem::path loggingFolder, platform::Dialogs& dialogs, const platform::Clock& clock,
                     platform::UserStore& userStore, LoggerParts parts, QObject* parent)
    : QObject(parent), core_(std::move(loggingFolder), dialogs, clock, userStore), parts_(std::move(parts))
{
    sound_ = parts_.sound;
    if (!sound_) {
        silence_ = std::make_unique<NoSoundOutput>();
        sound_ = silence_.get();
    }
}

LoggerApp::~LoggerApp() { shutDown(); }

void LoggerApp::shutDown()
{
    // The sessions that hold ports and threads go first, in the reverse of
    // the order they were built, while what they point at still exists.
    portSharing_.reset();
    rig_.reset();
    wsjtx_.reset();
    road_.reset();
    mapCommands_.reset();
    gps_.reset();
    voice_.reset();
    keying_.reset();
    ifDisplay_.reset();
    reportCommands_.reset();
    master_.reset();
    entry_.reset();
}

void LoggerApp::startLogging()
{
    if (started())
        return;
    core_.loadSettings();
    entry_ = std::make_unique<core::EntryLine>(core_);

    master_ = std::make_unique<reports::MasterLookup>(core_.loggingFolder(), core_.dialogs());
    entry_->masterLookup = [this](const std::string& call) {
        return master_->find(reports::masterFileName(core_.options()), call);
    };
    reportCommands_ = std::make_unique<reports::ReportCommands>(core_, *entry_);
    ifDisplay_ = std::make_unique<transverter::IfDisplay>(core_, *entry_);
    keying_ = std::make_unique<keying::KeyingSession>(core_, *entry_, parts_.keyLines);
    voice_ = std::make_unique<voice::VoiceKeyer>(core_, *entry_, *keying_, *sound_);
    gps_ = std::make_unique<gps::GpsSession>(core_, *entry_, std::move(parts_.gpsSerial),
                                             std::move(parts_.clockSetter), parts_.gpsTimers);

    // The layouts are data shipped with the logger: a logging folder that
    // lacks one gets it now, and an operator's own file is never touched.
    maps::ensureMapLayouts(core_.loggingFolder());
    mapCommands_ = std::make_unique<maps::MapCommands>(core_, *entry_);

    road_ = std::make_unique<road::RoadSession>(core_, *gps_);
    // The road's alerts sound through the voice keyer's output, never over
    // a message going out.
    road_->setSoundOutput(sound_, [this] { return voice_->transmitting(); });

    const auto& table = ifDisplay_->table();
    wsjtx_ = std::make_unique<wsjtx::WsjtxSession>(core_, table);
    rig_ = std::make_unique<rig::RigSession>(core_, table);
    rig_->setLoggerMode([this] { return entry_->fields().mode; });
    // A rig under our control decides the band; WSJT-X's dial then does not.
    wsjtx_->setRigInControl([this] { return rig_->running() && rig_->answering(); });

    portSharing_ = std::make_unique<sharing::PortSharing>(gps_->receiver(), gps_->tracking(), *keying_, *voice_);

    connect(&gps_->receiver(), &gps::GpsReceiver::helpWanted, this, &LoggerApp::helpWanted);
    connect(keying_.get(), &keying::KeyingSession::helpWanted, this, &LoggerApp::helpWanted);
}

void LoggerApp::startRunning()
{
    gps_->start();
    core_.utc().start();
}

void LoggerApp::writeExitFiles()
{
    core_.utc().stop();
    core_.writeExitFiles();
    if (ifDisplay_)
        ifDisplay_->saveTable();
}

} // namespace zentrel::app
