#pragma once
// The logger of one run, without its windows: the core session and the
// entry line, and beside them every subsystem's session (GPS, keying,
// voice keyer, road, IF display, WSJT-X, rig, reports' and maps' call-field
// commands, the shared serial port), built in the order a start needs and
// wired to one another here. It runs under QCoreApplication; the windows
// take it by reference, forward the operator's input to its sessions and
// paint what they signal. Tests, benchmarks and the command line build the
// same object.

#include "logger/core/core_session.h"
#include "logger/core/entry_line.h"
#include "logger/gps/gps_source.h"
#include "logger/keying/keying_session.h"
#include "platform/clock_setter.h"

#include <QObject>
#include <QString>
#include <filesystem>
#include <memory>

namespace zentrel::platform {
class SoundOutput;
class Timers;
} // namespace zentrel::platform
namespace zentrel::gps {
class GpsSession;
}
namespace zentrel::voice {
class VoiceKeyer;
}
namespace zentrel::road {
class RoadSession;
}
namespace zentrel::transverter {
class IfDisplay;
}
namespace zentrel::wsjtx {
class WsjtxSession;
}
namespace zentrel::rig {
class RigSession;
}
namespace zentrel::reports {
class ReportCommands;
class MasterLookup;
} // namespace zentrel::reports
namespace zentrel::maps {
class MapCommands;
}
namespace zentrel::sharing {
class PortSharing;
}

namespace zentrel::app {

// What the platform lends a run; each left empty gets the real one, or
// none where a run can do without (sound).
struct LoggerParts {
    // The voice keyer's and the road alerts' sound; none: messages are
    // refused with the keyer's "no sound" message.
    platform::SoundOutput* sound = nullptr;
    // The GPS reading cycle's timers (tests: timers they step by hand).
    platform::Timers* gpsTimers = nullptr;
    std::unique_ptr<gps::GpsSource> gpsSerial;
    std::unique_ptr<platform::ClockSetter> clockSetter;
    keying::KeyingSession::LinesOpener keyLines;
};

class LoggerApp : public QObject {
    Q_OBJECT
public:
    LoggerApp(std::filesystem::path loggingFolder, platform::Dialogs& dialogs, const platform::Clock& clock,
              platform::UserStore& userStore, LoggerParts parts = {}, QObject* parent = nullptr);
    ~LoggerApp() override;

    // The station set-up runs on the core alone: nothing else is built,
    // read or written before the operator continues.
    core::CoreSession& core() { return core_; }
    const core::CoreSession& core() const { return core_; }

    // After the set-up: the data files and settings are read and every
    // subsystem is built and wired. Once only.
    void startLogging();
    bool started() const { return entry_ != nullptr; }
    // The clock ticks and the GPS runs as the settings left them.
    void startRunning();
    // The exit sequence's files: station, settings, transverter table.
    void writeExitFiles();
    // The end of the run, once the windows are gone: every session goes,
    // in the reverse of the order it was built, and with them the ports
    // (the transmitter unkeyed, the band decoder back to 0) and threads.
    // The destructor does it too.
    void shutDown();

    // The subsystems; valid once startLogging() has run.
    core::EntryLine& entry() { return *entry_; }
    gps::GpsSession& gps() { return *gps_; }
    keying::KeyingSession& keying() { return *keying_; }
    voice::VoiceKeyer& voice() { return *voice_; }
    road::RoadSession& road() { return *road_; }
    transverter::IfDisplay& ifDisplay() { return *ifDisplay_; }
    wsjtx::WsjtxSession& wsjtx() { return *wsjtx_; }
    rig::RigSession& rig() { return *rig_; }
    reports::ReportCommands& reportCommands() { return *reportCommands_; }
    reports::MasterLookup& masterLookup() { return *master_; }
    maps::MapCommands& mapCommands() { return *mapCommands_; }
    sharing::PortSharing& portSharing() { return *portSharing_; }
    platform::SoundOutput& sound() { return *sound_; }

Q_SIGNALS:
    // A subsystem asks for a page of the operator's manual.
    void helpWanted(const QString& topic);

private:
    core::CoreSession core_;
    LoggerParts parts_;
    std::unique_ptr<platform::SoundOutput> silence_;
    platform::SoundOutput* sound_ = nullptr;
    std::unique_ptr<core::EntryLine> entry_;
    std::unique_ptr<reports::MasterLookup> master_;
    std::unique_ptr<reports::ReportCommands> reportCommands_;
    std::unique_ptr<transverter::IfDisplay> ifDisplay_;
    std::unique_ptr<keying::KeyingSession> keying_;
    std::unique_ptr<voice::VoiceKeyer> voice_;
    std::unique_ptr<gps::GpsSession> gps_;
    std::unique_ptr<maps::MapCommands> mapCommands_;
    std::unique_ptr<road::RoadSession> road_;
    std::unique_ptr<wsjtx::WsjtxSession> wsjtx_;
    std::unique_ptr<rig::RigSession> rig_;
    std::unique_ptr<sharing::PortSharing> portSharing_;
};

} // namespace zentrel::app
