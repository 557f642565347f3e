#include "logger/core/core_session.h"

#include "logger/core/logger_files.h"
#include "logger/core/station_setup.h"

namespace zentrel::core {

CoreSession::CoreSession(std::filesystem::path loggingFolder, platform::Dialogs& dialogs,
                         const platform::Clock& clock, platform::UserStore& userStore)
    : settings(formats::defaultSettings()),
      station(formats::defaultStationRecord()),
      bands(dialogs),
      utc(clock),
      log(loggingFolder, dialogs),
      geometry(dialogs),
      goodCalls(loggingFolder, settings),
      folder_(loggingFolder),
      dialogs_(dialogs),
      clock_(clock),
      userStore_(userStore)
{
}

void CoreSession::loadStation()
{
    station = core::loadStation(folder_, clock_, dialogs_);
    utc.setOffset(offsetValue(station.field(formats::StationUtcOffset)));
}

void CoreSession::loadSettings()
{
    ensureDataFiles(folder_);
    goodCalls.loadCheckLists();
    settings = loadLoggerSettings(folder_, dialogs_);
}

void CoreSession::setContest(const std::string& title, const std::string& code)
{
    log.setContest(title, code);
    bands.setContestCode(code);
}

void CoreSession::recomputeTotals() { totals = GetQTotals(log.lines(), contestCode()); }

bool CoreSession::writeExitFiles() { return core::writeExitFiles(folder_, settings, station, dialogs_); }

} // namespace zentrel::core
