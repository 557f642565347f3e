#include "logger/core/core_session.h"

#include "formats/grid_text.h"
#include "logger/core/bands.h"
#include "logger/core/entry_line.h"
#include "logger/core/logger_files.h"

#include <algorithm>

namespace zentrel::core {

CoreSession::CoreSession(std::filesystem::path loggingFolder, platform::Dialogs& dialogs,
                         const platform::Clock& clock, platform::UserStore& userStore, QObject* parent)
    : QObject(parent),
      folder_(loggingFolder),
      dialogs_(dialogs),
      clock_(clock),
      userStore_(userStore),
      station_(formats::defaultStationRecord()),
      bands_(dialogs),
      utc_(clock),
      log_(loggingFolder, dialogs),
      geometry_(dialogs),
      goodCalls_(loggingFolder, options_)
{
    connect(&options_, &LoggerOptions::changed, this, &CoreSession::followOption);
    connect(&options_, &LoggerOptions::loaded, this, [this] {
        followOption(LoggerOptions::Option::ClockSeconds);
        followOption(LoggerOptions::Option::DistanceKm);
        followOption(LoggerOptions::Option::BeamHeading);
    });
}

void CoreSession::followOption(LoggerOptions::Option option)
{
    if (option == LoggerOptions::Option::ClockSeconds)
        utc_.setShowSeconds(options_.clockSeconds());
    else if (option == LoggerOptions::Option::DistanceKm)
        followDistanceOption();
    else if (option == LoggerOptions::Option::BeamHeading)
        geometry_.setBeamHeadingFromGps(options_.beamHeadingFromGps());
}

void CoreSession::followDistanceOption()
{
    if (options_.distanceKm() == geometry_.distanceInKm())
        return;
    geometry_.switchDistanceUnit();
    Q_EMIT distanceUnitChanged();
}

void CoreSession::toggleDistanceUnit() { options_.setDistanceKm(!geometry_.distanceInKm()); }

bool CoreSession::openInEditor(const std::filesystem::path& file)
{
    return launcher_ && launcher_->openInEditor(file);
}

// ---------------------------------------------------------------- station

void CoreSession::loadStation()
{
    setStation(core::loadStation(folder_, clock_, dialogs_, &stationReadable_));
    utc_.setOffset(offsetValue(station_.utcOffset));
}

void CoreSession::loadSettings()
{
    ensureDataFiles(folder_);
    goodCalls_.loadCheckLists();
    options_.load(loadLoggerSettings(folder_, dialogs_, &settingsReadable_));
    loadLastWanted_ = options_.loadLastOnStartup();
}

bool CoreSession::writeExitFiles()
{
    // A file that could not be read at start is not replaced by what was
    // made up in its place; the station file is, once Continue has
    // written what the operator confirmed. The beam/driving box changes
    // the geometry's choice; the options keep it from here.
    options_.setBeamHeadingFromGps(geometry_.beamHeadingFromGps());
    return core::writeExitFiles(folder_, options_.stored(), station_, dialogs_,
                                {.station = stationReadable_, .settings = settingsReadable_});
}

void CoreSession::setStation(formats::StationRecord record)
{
    station_ = std::move(record);
    Q_EMIT stationChanged();
}

void CoreSession::setStationField(formats::StationText field, std::string value)
{
    station_.*field = std::move(value);
    Q_EMIT stationChanged();
}

ContinueResult CoreSession::continueSetup()
{
    const ContinueResult result = core::continueSetup(station_, folder_, dialogs_);
    if (result == ContinueResult::Accepted)
        stationReadable_ = true;
    Q_EMIT stationChanged(); // the checks may have changed fields
    return result;
}

void CoreSession::setUtcOffset(const std::string& text)
{
    station_.utcOffset = text;
    utc_.setOffset(offsetValue(text));
    Q_EMIT stationChanged();
}

// ---------------------------------------------------------------- own grid

void CoreSession::setOwnGrid(const std::string& grid, bool moved)
{
    geometry_.setCurrentGrid(grid);
    if (moved)
        geometry_.setGridChanged(true);
    station_.grid = geometry_.currentGrid();
    Q_EMIT ownGridChanged(QString::fromLatin1(ownGrid().c_str()));
}

void CoreSession::askOwnGrid()
{
    if (const auto answer = geometry_.enterCurrentGrid(station_.grid))
        station_.grid = *answer;
    Q_EMIT ownGridChanged(QString::fromLatin1(ownGrid().c_str()));
}

// ---------------------------------------------------------------- contest and log

void CoreSession::announceReplaced()
{
    Q_EMIT logReplaced();
    Q_EMIT logChanged();
}

void CoreSession::recomputeTotals()
{
    totals_ = computeTotals(log_.lines(), contestCode());
    captions_ = scoreCaptionsOf(totals_);
    Q_EMIT totalsChanged();
}

void CoreSession::settleScoreCaptions(ScoreCaptions captions)
{
    captions_ = std::move(captions);
    Q_EMIT totalsChanged();
}

void CoreSession::setLoadLastOnStartup(bool on)
{
    loadLastWanted_ = on;
    rememberLastLog();
}

void CoreSession::rememberLastLog()
{
    const std::string& open = log_.logFileName();
    // Ticked with no log open yet: the name comes with the first log.
    if (loadLastWanted_ && open.empty())
        return;
    const std::string wanted = loadLastWanted_ ? open : std::string();
    if (wanted == options_.lastLog())
        return;
    options_.setLastLog(wanted);
    if (settingsReadable_)
        core::writeExitFiles(folder_, options_.stored(), station_, dialogs_, {.station = false, .settings = true});
}

void CoreSession::leaveLogFile() { log_.clearLogFileName(); }

void CoreSession::startContestChoice()
{
    log_.clearLogFileName();
    logLoaded_ = true;
    log_.clear();
    recomputeTotals();
    // A new contest claims nothing until its first QSO.
    captions_.score.clear();
    Q_EMIT totalsChanged();
    announceReplaced();
}

void CoreSession::setContestLabel(std::string label)
{
    contestLabel_ = std::move(label);
    Q_EMIT contestChanged();
}

void CoreSession::setBandList(std::vector<std::string> list)
{
    bandList_ = std::move(list);
    Q_EMIT bandListChanged();
}

void CoreSession::chooseContest(const std::string& title, const std::string& code)
{
    log_.setContest(title, code);
    bands_.setContestCode(code);
    setContestLabel(title);
}

ContestSetup CoreSession::setUpContest(const std::string& title)
{
    const ContestSetup setup = contestSetup(title, clock_.localNow().year);
    utc_.selectRealTime();
    chooseContest(title, setup.code);
    setBandList(setup.bandList);
    bands_.setBandField(setup.band);
    if (setup.askSprint)
        Q_EMIT sprintChoiceWanted();
    return setup;
}

void CoreSession::chooseSprint(const std::string& kind)
{
    const SprintChoice choice = sprintChoice(contestCode(), clock_.localNow().year, kind);
    chooseContest(choice.title, contestCode());
    bands_.setBandField(choice.band);
}

LogBook::LoadResult CoreSession::loadLog(const std::string& fileName)
{
    logLoaded_ = false;
    LogBook::LoadResult result = log_.loadFile(fileName, options_.showLastGridPrompt());
    if (result.outcome == LogBook::LoadResult::Outcome::Unreadable)
        return result;
    rememberLastLog();
    // An empty file holds no log: the window says so (the load has beeped)
    // and nothing follows.
    if (result.outcome == LogBook::LoadResult::Outcome::NoData) {
        setContestLabel(result.contestLabel);
        Q_EMIT logFileLoaded(result);
        return result;
    }

    bands_.setContestCode(log_.contestCode());
    // The band list a loaded log offers is in place before its band is made current.
    setBandList(loadedBandList(log_.contestCode()));
    recomputeTotals();
    if (!result.ownGrid.empty())
        setOwnGrid(result.ownGrid, false);
    bands_.rebuildActiveBands({log_.qsoLines().begin(), log_.qsoLines().end()});
    // A last line without a band (blank, or damaged by hand) is a damaged
    // log end: say so, and "DL" takes it away.
    if (log_.qsoCount() > 0) {
        if (result.band.empty())
            checkBlankBand(" ", dialogs_);
        else if (bandIndex(result.band) == 0)
            checkBandName(result.band, dialogs_);
    }
    bands_.selectLoadedBand(result.band);
    logLoaded_ = true;
    setContestLabel(log_.contestTitle());
    // The date of the last QSO is offered, then the clock runs in real time.
    utc_.selectAfterContest(lastLogLine());
    utc_.selectRealTime();
    announceReplaced();
    Q_EMIT logFileLoaded(result);
    // The question comes over the loaded log, once it is shown.
    if (const auto& prompt = result.lastGridPrompt) {
        if (prompt->beep)
            dialogs_.beep();
        // A question gets its answers: with OK alone the operator could
        // only read it. No opens the own-grid entry at once.
        if (dialogs_.ask(prompt->text, prompt->title, prompt->icon, platform::Buttons::YesNo,
                         platform::Answer::Yes) == platform::Answer::No)
            askOwnGrid();
    }
    return result;
}

LogBook::NewFileOutcome CoreSession::newLog()
{
    const LogBook::NewFileOutcome outcome = log_.createNewFile();
    if (outcome == LogBook::NewFileOutcome::Created) {
        rememberLastLog();
        recomputeTotals();
        utc_.selectRealTime();
        announceReplaced();
        Q_EMIT logCreated();
    }
    return outcome;
}

LogBook::SaveResult CoreSession::saveQso(const QsoEntry& entry, bool dupeFlag)
{
    return saveQso(entry, dupeFlag, geometry_.lastDistanceKm());
}

namespace {

// A call the log's columns can hold: letters, digits and strokes, with a
// digit somewhere (every call sign has one).
bool fitsAsCall(std::string_view call)
{
    if (call.empty() || call.size() > 13)
        return false;
    bool digit = false;
    for (const char c : call) {
        if (c >= '0' && c <= '9')
            digit = true;
        else if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '/'))
            return false;
    }
    return digit;
}

} // namespace

LogBook::SaveResult CoreSession::saveQso(const QsoEntry& entry, bool dupeFlag, int distanceKm,
                                         const formats::adif::AdifMode* digitalMode)
{
    if (log_.logFileName().empty() || log_.contestTitle().empty())
        return LogBook::SaveResult::refused(SaveRefusal::NoLogOpen, "No log file is open.");
    if (!bandList_.empty() && std::find(bandList_.begin(), bandList_.end(), entry.band) == bandList_.end())
        return LogBook::SaveResult::refused(SaveRefusal::BandNotInContest,
                                            entry.band + " is not a band of this contest.");
    switch (entryFault(entry.band, entry.grid, contestCode())) {
    case EntryFault::None: break;
    case EntryFault::Band:
    case EntryFault::UhfBand:
        return LogBook::SaveResult::refused(SaveRefusal::BandNotInContest,
                                            entry.band + " is not a band of this contest.");
    case EntryFault::Grid:
        return LogBook::SaveResult::refused(SaveRefusal::GridNotALocator,
                                            "\"" + entry.grid + "\" is not a grid locator.");
    }
    if (!fitsAsCall(entry.call))
        return LogBook::SaveResult::refused(SaveRefusal::CallUnfit,
                                            "\"" + entry.call + "\" is not a call the log can hold.");

    const EntryFields scored{entry.call, entry.band, ownGrid(), entry.grid};
    const SaveScore score = scoreForSave(log_.lines(), contestCode(), scored, dupeFlag, distanceKm);
    const formats::QsoFields qso{entry.band, entry.mode,   entry.date,          entry.time,         entry.call,
                                 ownGrid(),  entry.report, entry.grid, score.newMultMarker, score.qsoPointsValue};
    LogBook::SaveResult saved = log_.appendQso(qso, station_.call, station_.backupPath, digitalMode);
    if (!saved.saved)
        return saved;
    geometry_.setGridChanged(false);
    logLoaded_ = true;
    recomputeTotals();
    Q_EMIT qsoAppended(saved.qsoNumber);
    Q_EMIT logChanged();
    return saved;
}

bool CoreSession::deleteLastQso()
{
    if (log_.qsoCount() < 2)
        return false;
    // The QSO asked about is the one deleted: a QSO that arrives while the
    // question is up is not.
    const int lineNumber = log_.lineCount();
    const std::string named = log_.line(lineNumber);
    if (!log_.confirmDelete(named))
        return false;
    const auto deleted = log_.deleteQso(lineNumber, named);
    if (deleted.outcome == LogBook::DeleteOutcome::NoLongerThere) {
        dialogs_.message("The QSO asked about is no longer in the log (it was loaded again or edited while the "
                         "question was up).\n\nNothing was deleted.",
                         log_text::DeleteTitle, platform::Icon::Warning);
        return false;
    }
    if (deleted.outcome != LogBook::DeleteOutcome::Deleted)
        return false;
    bands_.markBandChanged();
    recomputeTotals();
    Q_EMIT qsoRemoved(lineNumber - 2);
    Q_EMIT logChanged();
    return true;
}

bool CoreSession::replaceLog(std::vector<std::string> lines, const std::vector<std::string>& base)
{
    const auto& now = log_.lines();
    if (now.size() < base.size() || !std::equal(base.begin(), base.end(), now.begin())) {
        dialogs_.message("The log " + log_.logFileName() +
                             " changed in memory while these changes were made (a QSO was deleted, or the log "
                             "was loaded again).\n\nNothing was written. Open the change again on the log as it "
                             "is now.",
                         " File not written", platform::Icon::Warning);
        return false;
    }
    // QSOs saved since the lines were taken (WSJT-X logs while the editor
    // is open) stay, after the changed lines.
    lines.insert(lines.end(), now.begin() + static_cast<std::ptrdiff_t>(base.size()), now.end());
    if (!log_.replaceLines(std::move(lines)))
        return false;
    bands_.rebuildActiveBands({log_.qsoLines().begin(), log_.qsoLines().end()});
    bands_.markBandChanged();
    recomputeTotals();
    announceReplaced();
    return true;
}

} // namespace zentrel::core
