#pragma once
// The log: the file in the logging folder and its copy in memory, one text
// line per entry. Every saved QSO is appended and synced before the save
// reports success; whole-file rewrites are atomic; a torn end left by a
// crash is set aside on load instead of being read as a QSO.
//
// Band state, points and dupes live elsewhere (BandState, scoring, dupe
// check); they read the lines held here.

#include "formats/adif.h"
#include "formats/log_line.h"
#include "formats/text_file.h"
#include "platform/dialogs.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zentrel::core {

// The most lines a log holds (two header lines and the QSOs): a save stops
// there and a load reads no more, so every log saved loads whole again.
inline constexpr int LogLineLimit = 2512;
// The save that leaves room for this many more QSOs warns that the log is
// nearly full.
inline constexpr int LogRoomWarning = 25;

namespace log_text {
inline constexpr const char* NewFilePrompt =
    "Enter a new LOG filename\n\nI am long-filename compliant... but please, not too long.";
inline constexpr const char* NewFileTitle = " Extension .rlg is assumed...";
inline constexpr const char* ExtensionMessage =
    "You don`t need to enter the extension.\n\nI`ll let it slide this time, Hi...";
inline constexpr const char* ExtensionTitle = " Extension .rlg assumed";
inline constexpr const char* BadNameMessage = "Oops!  Try again...";
inline constexpr const char* FileExistsSuffix = " File exists...";
inline constexpr const char* EnterFilenameLabel = "Enter filename";

inline constexpr const char* NoDataContestLabel = "Select Contest name...";
inline constexpr const char* NoDataLastQso = "File has no data ! Select another file";
inline constexpr const char* NoDataLine2 = "     This file has 0 bytes...";
inline constexpr const char* NoDataLine4 = "     If you aren't going to use it for a new contest, you can trash it!";

inline constexpr const char* BackupErrorTitle = "Drive/Path Error.";
inline constexpr const char* DeleteTitle = " Zentrel       Delete QSO !";
} // namespace log_text

// A message for the window to show at the moment it chooses.
struct Notice {
    std::string text;
    std::string title;
    platform::Icon icon = platform::Icon::None;
    bool beep = false; // beep before showing it
};

// Why a QSO was not saved. Every caller of the save (the entry line, the
// WSJT-X link, later a teammate's laptop) gets the same answer and says it
// its own way: a box for the operator who pressed Enter, a line in a list
// for a QSO that arrived on its own.
enum class SaveRefusal {
    None,
    NoLogOpen,        // no log file, or no contest chosen for it
    PartlyLoaded,     // only part of the file is loaded: it cannot grow
    BandNotInContest,
    GridNotALocator,
    CallUnfit,        // empty, too long for its columns, or no call at all
    FieldUnfit,       // a field too long for its columns or holding a line break
    LogFull,
    DamagedEnd,       // the file ends in a torn line: a reload sets it aside
    WriteFailed,      // the disk refused (full, read-only, gone)
};

// A QSO's fields as the log holds them, read from its line once: those who
// follow the log (the calls coloured in WSJT-X, the stations to work
// again) look here instead of parsing every line at every save.
struct LoggedQso {
    std::string band;
    std::string call; // as logged (upper case)
    std::string ownGrid;
    std::string grid;
    bool dupe = false;
    bool operator==(const LoggedQso&) const = default;
};
LoggedQso loggedQsoOf(std::string_view qsoLine);

class LogBook {
public:
    LogBook(std::filesystem::path loggingFolder, platform::Dialogs& dialogs);

    // --- the log in memory -------------------------------------------------
    int lineCount() const { return static_cast<int>(lines_.size()); }
    // The QSOs in the log (the lines after the two header lines).
    int qsoCount() const { return lineCount() > 2 ? lineCount() - 2 : 0; }
    // Line n of the log, 1-based (1 the title, 2 date/call/code, 3 on QSOs);
    // empty outside 1..lineCount().
    const std::string& line(int n) const;
    // Lines 1..lineCount() in order (element 0 is line 1).
    const std::vector<std::string>& lines() const { return lines_; }
    // Lines 3..lineCount().
    std::span<const std::string> qsoLines() const;
    // The same QSOs read into their fields (element 0 is QSO 1).
    const std::vector<LoggedQso>& qsos() const { return qsos_; }

    // The file holds more lines than a load reads: reports of it would cover
    // only a part.
    bool partlyLoaded() const { return partlyLoaded_; }

    const std::string& logFileName() const { return logFileName_; }
    std::string undoCopyName() const;     // stem + ".rl1"
    std::string manualBackupName() const; // stem + ".bak"
    const std::filesystem::path& loggingFolder() const { return folder_; }
    // The log file's path, its name matched in the folder without regard to case.
    std::filesystem::path logFilePath() const;

    // The chosen contest: the title written as line 1 with the first QSO and
    // the code that selects the points field's width.
    void setContest(std::string title, std::string code);
    const std::string& contestTitle() const { return contestTitle_; }
    const std::string& contestCode() const { return contestCode_; }
    // A new contest was chosen: the old file is left as it is and no longer
    // current.
    void clearLogFileName() { logFileName_.clear(); }
    // Choosing a new contest starts with an empty log in memory; the old
    // file stays as it is on disk.
    void clear();

    // --- a new, empty log file ----------------------------------------------
    enum class NewFileOutcome { Created, Cancelled, LogInUse };
    // Asks for the name until it is usable or the operator cancels. Nothing
    // changes until a new empty file exists: a cancel, even after a refused
    // name, keeps the open log. LogInUse: the open log already holds three
    // QSOs or more; the window only refreshes its file list. On Created the
    // window zeroes its band counters and paints the new name.
    NewFileOutcome createNewFile();

    // --- loading --------------------------------------------------------------
    struct LoadResult {
        enum class Outcome { Loaded, NoData, Unreadable };
        Outcome outcome = Outcome::Unreadable;
        // NoData: what the contest label, the "Last QSO" label and the log
        // list show.
        std::string contestLabel;
        std::string lastQsoLabel;
        std::vector<std::string> logList;
        // Loaded: from the last QSO line (empty when the log has none).
        std::string mode;
        std::string ownGrid;
        std::string date;
        std::string band;
        // The question about a 4-character own grid, when it applies.
        std::optional<Notice> lastGridPrompt;
        int tornLines = 0;         // lines set aside as a torn write
        bool partlyLoaded = false; // the file holds more than LogLineLimit lines
    };
    // Loads `fileName` from the logging folder and rebuilds the log's
    // counters. `offerLastGridPrompt` is the "[Display last grid activated
    // prompt]" setting being other than "No". An unreadable file leaves the
    // open log as it was.
    LoadResult loadFile(const std::string& fileName, bool offerLastGridPrompt);
    // The same load for a report of a log another program may be writing
    // (the command line): nothing on disk is changed. A torn end is left
    // out of the lines and reported, but neither set aside nor cut off.
    LoadResult readWithoutRepair(const std::string& fileName);

    // --- saving -------------------------------------------------------------
    struct SaveResult {
        bool saved = false;
        SaveRefusal refusal = SaveRefusal::None;
        std::string why;   // the refusal in the operator's words
        std::string line;  // the QSO line as stored
        int qsoNumber = 0; // line index less 2
        // The back-up copy could not be written (the QSO is in the log).
        bool backupFailed = false;
        std::optional<Notice> backupNotice;
        // "Log nearly full" / "Log full" after this save: said, never asked.
        std::optional<Notice> roomNotice;
        // The digital mode could not be kept beside the log (why); the QSO is saved.
        std::string modeNotKept;
        explicit operator bool() const { return saved; }
        static SaveResult refused(SaveRefusal refusal, std::string why)
        {
            SaveResult result;
            result.refusal = refusal;
            result.why = std::move(why);
            return result;
        }
    };
    // Appends one QSO (with the header lines when it is the first) and, for
    // a digital-mode QSO, its mode to the modes file beside the log, once
    // the QSO is safe. The line count is this object's business: the caller
    // does not count the new line in beforehand. Nothing is shown here: on
    // failure the result says why, the log in memory and on disk is as it
    // was, and the caller keeps the entry. `backupPath` is the station's
    // back-up path ("OFF" for none); the back-up copy never stops a save.
    SaveResult appendQso(const formats::QsoFields& qso, std::string_view stationCall, std::string_view backupPath,
                         const formats::adif::AdifMode* digitalMode = nullptr);

    // Whole-file writes of lines 1..lineCount(), each atomic. On failure the
    // operator is told and the file on disk is as it was. The log itself is
    // rewritten only while the file on disk is the one this log loaded (or
    // last wrote): a change another program made is never written over.
    bool rewriteLog();
    bool writeUndoCopy();
    bool writeManualBackup();
    // Replaces the whole log (edit, merge) with `lines`, header lines
    // included: the file is rewritten atomically first and the lines in
    // memory follow only when it was. On failure the operator was told and
    // both are as they were.
    bool replaceLines(std::vector<std::string> lines);

    // --- deleting a QSO -----------------------------------------------------
    // The question asked before deleting the QSO of `qsoLine`.
    static std::string deleteQuestion(std::string_view qsoLine);
    std::string deleteQuestion() const { return deleteQuestion(line(lineCount())); }
    // Asks it (OK and Cancel); true on OK.
    bool confirmDelete(std::string_view qsoLine);
    bool confirmDeleteLastQso() { return confirmDelete(line(lineCount())); }
    enum class DeleteOutcome { TooFewQsos, Deleted, Failed, NoLongerThere };
    struct DeleteResult {
        DeleteOutcome outcome = DeleteOutcome::TooFewQsos;
        std::string deletedLine; // so the caller can take it off its band counters
    };
    // Writes the undo copy with the line still in it, then drops line
    // `lineNumber` and rewrites the file, but only while that line still
    // holds `expected`: the QSO the operator was asked about, even when
    // others were saved after it while the question was up. Fewer than two
    // QSOs: nothing happens.
    DeleteResult deleteQso(int lineNumber, std::string_view expected);
    DeleteResult deleteLastQso() { return deleteQso(lineCount(), line(lineCount())); }

    // --- the log list -------------------------------------------------------
    // Entries for lines 3..lineCount(): below font size 9 each is numbered,
    // in the "Show Log" form (number and five spaces) or the form of the
    // "Last QSO" label and the save (number padded to five characters).
    std::vector<std::string> showLogEntries(int fontSize) const;
    std::vector<std::string> lastQsoEntries(int fontSize) const;
    // The "Last QSO" label's text after a refresh; none with fewer than two QSOs.
    std::optional<std::string> lastQsoLabel(int fontSize) const;
    // The call of list entry `entryIndex` (0 the first QSO); empty when out of range.
    std::string callOfEntry(int entryIndex) const;

private:
    LoadResult load(const std::string& fileName, bool offerLastGridPrompt, bool repair);
    std::filesystem::path inFolder(const std::string& name) const;
    bool writeWhole(const std::string& name, const char* what);
    bool setTornLinesAside(const std::filesystem::path& logPath, const std::vector<std::string>& torn,
                           const std::vector<std::string>& clean, std::string& tornName);
    bool updateBackupCopy(std::string_view backupPath, std::uintmax_t logLengthBefore, std::string_view appended);
    std::optional<Notice> roomLeftNotice() const;
    bool refuseRewriteOfPartLog();
    bool refuseRewriteOfChangedFile();

    std::filesystem::path folder_;
    platform::Dialogs& dialogs_;
    // The QSO index follows every change of lines_.
    void reindex();
    std::vector<std::string> lines_;
    std::vector<LoggedQso> qsos_;
    std::string logFileName_;
    std::string contestTitle_;
    std::string contestCode_;
    bool partlyLoaded_ = false;
    formats::FileFingerprint onDisk_; // what the log file held when last read or written here
};

// A QSO line as the log list shows it: numbered below font size 9.
std::string showLogEntry(int qsoNumber, std::string_view line, int fontSize);
std::string lastQsoEntry(int qsoNumber, std::string_view line, int fontSize);

// The Band field's text checked against the band names; an unknown text is
// what a blank line at the end of a hand-edited log gives. True when known.
bool checkBandName(std::string_view bandText, platform::Dialogs& dialogs);
bool checkBlankBand(std::string_view bandText, platform::Dialogs& dialogs);

// What the operator who pressed Enter is told of a refused save.
Notice refusalNotice(const LogBook::SaveResult& refused);

// The question about a 4-character own grid after a load.
Notice lastGridPromptFor(std::string_view grid);

} // namespace zentrel::core
