#include "logger/core/core_session.h"

#include "logger/core/bands.h"
#include "logger/core/logger_files.h"
#include "logger/core/settings_keys.h"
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

LogBook::LoadResult CoreSession::loadLog(const std::string& fileName)
{
    logLoaded = false;
    LogBook::LoadResult result = log.File1_Click(fileName, settings[key::ShowLastGridPrompt] != "No");
    if (result.outcome == LogBook::LoadResult::Outcome::Unreadable)
        return result;
    if (loadLastFileOnStartup(settings))
        settings[key::LastLog] = log.logFileName();
    if (result.outcome == LogBook::LoadResult::Outcome::NoData)
        return result;

    bands.setContestCode(log.contestCode());
    recomputeTotals();
    if (!result.ownGrid.empty()) {
        geometry.setCurrentGrid(result.ownGrid);
        station.field(formats::StationGrid) = geometry.labels().currentGrid;
    }
    bands.getBandActive({log.qsoLines().begin(), log.qsoLines().end()});
    // A last line without a band is a damaged log end: say so.
    if (!result.band.empty() && bandIndex(result.band) == 0)
        BandClicked(result.band, dialogs_);
    bands.ExistingBand(result.band);
    logLoaded = true;
    return result;
}

LogBook::NewFileOutcome CoreSession::newLog()
{
    const LogBook::NewFileOutcome outcome = log.F_name_Click();
    if (outcome == LogBook::NewFileOutcome::Created) {
        if (loadLastFileOnStartup(settings))
            settings[key::LastLog] = log.logFileName();
        recomputeTotals();
    }
    return outcome;
}

bool CoreSession::writeExitFiles() { return core::writeExitFiles(folder_, settings, station, dialogs_); }

} // namespace zentrel::core
