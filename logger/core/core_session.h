#pragma once
// The logger's program-wide state for one run: the logging folder, the
// settings and the station record, and the logic objects of the logging
// core that the windows show.

#include "formats/settings_file.h"
#include "formats/station_file.h"
#include "logger/core/band_state.h"
#include "logger/core/good_calls.h"
#include "logger/core/log_book.h"
#include "logger/core/scoring.h"
#include "logger/core/utc_clock.h"
#include "logger/geo/grid_geometry.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/launcher.h"
#include "platform/user_store.h"

#include <filesystem>
#include <string>
#include <vector>

namespace zentrel::core {

inline constexpr const char* VersionText = "v4.0";

class CoreSession {
public:
    CoreSession(std::filesystem::path loggingFolder, platform::Dialogs& dialogs, const platform::Clock& clock,
                platform::UserStore& userStore);

    const std::filesystem::path& loggingFolder() const { return folder_; }
    platform::Dialogs& dialogs() { return dialogs_; }
    const platform::Clock& clock() const { return clock_; }
    platform::UserStore& userStore() { return userStore_; }
    // Opens a written report for the operator; nothing when none is set.
    void setLauncher(platform::Launcher* launcher) { launcher_ = launcher; }
    void openInEditor(const std::filesystem::path& file)
    {
        if (launcher_)
            launcher_->openInEditor(file);
    }

    formats::Settings settings;
    formats::StationRecord station;
    BandState bands;
    UtcClock utc;

    LogBook log;
    geo::GridGeometry geometry;
    GoodCalls goodCalls;
    // The totals of the log, recomputed after every change of it.
    Totals totals;

    // A contest is chosen or a log loaded: title and code for the log and
    // the band rules.
    void setContest(const std::string& title, const std::string& code);
    const std::string& contestTitle() const { return log.contestTitle(); }
    const std::string& contestCode() const { return log.contestCode(); }
    std::string lastLogLine() const { return log.lineCount() > 2 ? log.lines().back() : std::string(); }
    void recomputeTotals();

    // Loads a log file of the logging folder and rebuilds everything derived
    // from it: contest, bands, own grid, totals. The window paints the
    // result and the log's lines.
    LogBook::LoadResult loadLog(const std::string& fileName);
    // A new empty log file from the operator's answer.
    LogBook::NewFileOutcome newLog();

    // A log is open, or the contest window was opened: totals may be
    // recomputed on band changes and the "Last QSO" label stops blinking.
    bool logLoaded = false;

    // The station file is read by the set-up window; the UTC offset in use
    // follows it.
    void loadStation();
    // The data files and settings, read by the main window.
    void loadSettings();
    // Writes station and settings files (exit).
    bool writeExitFiles();

    std::string setting(int index) const { return settings[index]; }

private:
    std::filesystem::path folder_;
    platform::Dialogs& dialogs_;
    const platform::Clock& clock_;
    platform::UserStore& userStore_;
    platform::Launcher* launcher_ = nullptr;
};

} // namespace zentrel::core
