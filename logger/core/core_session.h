#pragma once
// The logger's program-wide state for one run and the only way to change
// it. The session owns the log, the station record, the totals and the
// settled score captions; the subsystem objects beside it (options, bands,
// clock, grid geometry, good calls) keep their own state behind their own
// operations. Windows call these operations and paint what the signals
// say; they never assign state or keep its invariants themselves. The
// command line and the benchmarks call the same operations.

#include "formats/log_line.h"
#include "formats/settings_file.h"
#include "formats/station_file.h"
#include "logger/core/band_state.h"
#include "logger/core/contests.h"
#include "logger/core/good_calls.h"
#include "logger/core/log_book.h"
#include "logger/core/logger_options.h"
#include "logger/core/scoring.h"
#include "logger/core/station_setup.h"
#include "logger/core/utc_clock.h"
#include "logger/core/version.h"
#include "logger/grid/grid_geometry.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/launcher.h"
#include "platform/user_store.h"

#include <QObject>
#include <QString>
#include <filesystem>
#include <string>
#include <vector>

namespace zentrel::core {

// A QSO as the entry line hands it to the save: the fields the operator
// typed or the clock stamped.
struct QsoEntry {
    std::string band;
    std::string mode;
    std::string date;
    std::string time;
    std::string call;
    std::string report;
    std::string grid;
};

class CoreSession : public QObject {
    Q_OBJECT
public:
    CoreSession(std::filesystem::path loggingFolder, platform::Dialogs& dialogs, const platform::Clock& clock,
                platform::UserStore& userStore, QObject* parent = nullptr);

    // --- platform services ---------------------------------------------------
    const std::filesystem::path& loggingFolder() const { return folder_; }
    platform::Dialogs& dialogs() { return dialogs_; }
    const platform::Clock& clock() const { return clock_; }
    platform::UserStore& userStore() { return userStore_; }
    // Opens a written report in the operator's editor; false when none
    // could be started (or none is set), so the window shows it itself.
    void setLauncher(platform::Launcher* launcher) { launcher_ = launcher; }
    bool openInEditor(const std::filesystem::path& file);

    // --- the subsystem objects, each changed through its own operations ----
    LoggerOptions& options() { return options_; }
    const LoggerOptions& options() const { return options_; }
    BandState& bands() { return bands_; }
    const BandState& bands() const { return bands_; }
    UtcClock& utc() { return utc_; }
    const UtcClock& utc() const { return utc_; }
    grid::GridGeometry& geometry() { return geometry_; }
    const grid::GridGeometry& geometry() const { return geometry_; }
    GoodCalls& goodCalls() { return goodCalls_; }

    // --- what the session owns, to read ------------------------------------
    const LogBook& log() const { return log_; }
    const formats::StationRecord& station() const { return station_; }
    const Totals& totals() const { return totals_; }
    const ScoreCaptions& scoreCaptions() const { return captions_; }
    // A log is open, or the contest window was opened: the "Last QSO" label
    // stops blinking.
    bool logLoaded() const { return logLoaded_; }
    const std::string& contestTitle() const { return log_.contestTitle(); }
    // What the contest label shows: the chosen contest's title, or what a
    // load put there.
    const std::string& contestLabel() const { return contestLabel_; }
    // The Band field's list for the contest in use.
    const std::vector<std::string>& bandList() const { return bandList_; }
    const std::string& contestCode() const { return log_.contestCode(); }
    std::string lastLogLine() const { return log_.qsoCount() > 0 ? log_.lines().back() : std::string(); }
    // The own grid the save writes and the own-grid label shows.
    const std::string& ownGrid() const { return geometry_.currentGrid(); }

    // --- station and settings ---------------------------------------------
    // The station file, read by the set-up window; the UTC offset follows.
    void loadStation();
    // The data files and settings, read by the main window.
    void loadSettings();
    // Writes station and settings files (exit), but not one that could not
    // be read at start.
    bool writeExitFiles();
    // "Load last file on startup". The tick holds for the run; the settings
    // keep the log to reload, so ticked before any log is open it waits for
    // the first log created or loaded. The name goes to the settings file as
    // soon as it changes, so a crash still finds it at the next start.
    bool loadLastOnStartup() const { return loadLastWanted_; }
    void setLoadLastOnStartup(bool on);
    // The set-up window's fields.
    void setStation(formats::StationRecord record);
    void setStationField(formats::StationText field, std::string value);
    // "Continue" of the set-up window: checks and writes the station file.
    ContinueResult continueSetup();
    // The UTC offset typed into the UTC window.
    void setUtcOffset(const std::string& text);
    // The Options menu's distance item: the grid geometry shows the other
    // unit and the option that keeps it follows.
    void toggleDistanceUnit();

    // --- the own grid -------------------------------------------------------
    // "G=" or a grid set from outside: the grid label and the station's grid
    // change together. `moved` marks a grid change for the dupe check.
    void setOwnGrid(const std::string& grid, bool moved);
    // A click on the own-grid label: asks for the grid.
    void askOwnGrid();

    // --- contest and log ----------------------------------------------------
    // A new contest is being chosen: the open file is left as it is and is
    // no longer the one saved to.
    void leaveLogFile();
    // The contest window opens: no log in memory, no score.
    void startContestChoice();
    // The contest window's "Continue": the contest of `title` is set up
    // (its code, the Band field's list and band, real time). A sprint then
    // asks which sprint (sprintChoiceWanted).
    ContestSetup setUpContest(const std::string& title);
    // The sprint window's OK: the title and band of the chosen sprint.
    void chooseSprint(const std::string& kind);
    // A contest title and code set directly (a test, a script).
    void chooseContest(const std::string& title, const std::string& code);
    // Loads a log file of the logging folder and rebuilds everything derived
    // from it: contest, bands, own grid, totals, the clock back in real time.
    // logFileLoaded says what the window shows; the question about a
    // 4-character own grid (when the setting asks for it) comes after that.
    LogBook::LoadResult loadLog(const std::string& fileName);
    // A new empty log file from the operator's answer; real time follows.
    LogBook::NewFileOutcome newLog();

    // The one save of a QSO, typed or arriving from another program: the
    // entry is checked (a log open, a band of the contest, a locator, a
    // call the log can hold), scored and appended to the log (and its
    // back-up copy), and a digital mode goes beside it; the totals follow.
    // `dupeFlag` is the dupe the operator accepted. Nothing is shown: a
    // refused save says why in its result and changes nothing, and the
    // caller presents it as fits (a box for the operator at the keys, a
    // list line for a QSO that arrived by itself).
    LogBook::SaveResult saveQso(const QsoEntry& entry, bool dupeFlag);
    // A QSO logged by another program (a digital-mode one) while the entry
    // line holds the operator's own work: scored and saved the same way,
    // with the distance of its own path instead of the entry line's.
    LogBook::SaveResult saveQso(const QsoEntry& entry, bool dupeFlag, int distanceKm,
                                const formats::adif::AdifMode* digitalMode = nullptr);
    // Asks, then deletes the QSO asked about (the last when asked), even
    // when others were saved while the question was up; true when it is
    // gone.
    bool deleteLastQso();
    // The log editor's "Save Changes" and the merge: the whole log (header
    // lines included) is replaced, the file atomically first; the bands and
    // totals follow. `base` is the log the new lines were made from: QSOs
    // saved since (from WSJT-X while the editor was open) are kept after
    // them, and a log changed in any other way is not written over. False
    // when nothing was written (the operator was told; nothing changed).
    bool replaceLog(std::vector<std::string> lines, const std::vector<std::string>& base);
    // The ".bak" copy of the log as it is in memory, replaced whole.
    bool writeManualBackup() { return log_.writeManualBackup(); }

    // "Write Summary" settles the captions.
    void settleScoreCaptions(ScoreCaptions captions);

Q_SIGNALS:
    // What changed in the log, for views that follow it a row at a time;
    // logChanged follows each. QSO numbers are 1-based.
    void qsoAppended(int qsoNumber);
    void qsoRemoved(int qsoNumber);
    // The log as a whole is another (load, new file, contest, edit, merge).
    void logReplaced();
    // The log's lines changed (save, deletion, load, new file or contest).
    void logChanged();
    // Totals and score captions changed.
    void totalsChanged();
    void ownGridChanged(const QString& grid);
    void stationChanged();
    // The contest label's text changed (contestLabel()).
    void contestChanged();
    // The Band field's list changed (bandList()); the band follows on
    // BandState::bandFieldSet.
    void bandListChanged();
    // The contest set up is a sprint: the operator picks which.
    void sprintChoiceWanted();
    // A new, empty log file was created.
    void logCreated();
    // A log file was loaded (Loaded or NoData): what the window shows.
    void logFileLoaded(const zentrel::core::LogBook::LoadResult& result);
    // Distances are shown in the other unit now.
    void distanceUnitChanged();

private:
    void recomputeTotals();
    void announceReplaced();
    void rememberLastLog();
    void setContestLabel(std::string label);
    void setBandList(std::vector<std::string> list);
    // The clock and the grid geometry show what the options say.
    void followOption(LoggerOptions::Option option);
    void followDistanceOption();

    std::filesystem::path folder_;
    platform::Dialogs& dialogs_;
    const platform::Clock& clock_;
    platform::UserStore& userStore_;
    platform::Launcher* launcher_ = nullptr;

    LoggerOptions options_;
    bool settingsReadable_ = true;
    bool loadLastWanted_ = false;
    formats::StationRecord station_;
    bool stationReadable_ = true;
    BandState bands_;
    UtcClock utc_;
    LogBook log_;
    grid::GridGeometry geometry_;
    GoodCalls goodCalls_;
    Totals totals_;
    ScoreCaptions captions_{"0", ""};
    bool logLoaded_ = false;
    std::string contestLabel_;
    std::vector<std::string> bandList_;
};

} // namespace zentrel::core
