#include "logger/core/log_book.h"

#include "formats/digital_modes.h"
#include "formats/text_file.h"
#include "logger/core/bands.h"

#include <algorithm>

namespace zentrel::core {

namespace fs = std::filesystem;
using formats::LogLine;
using platform::Icon;

namespace {

const std::string NoLine;

std::string logStem(const std::string& fileName)
{
    if (fileName.size() >= 4 && formats::equalsIgnoreCase(std::string_view(fileName).substr(fileName.size() - 4), ".rlg"))
        return fileName.substr(0, fileName.size() - 4);
    return fileName;
}

// Whether the file ends with a line end (or is empty or missing), and its
// length. A file cut in the middle of a line must not have a QSO appended
// to the fragment, where the next load would read both as one garbage line.
bool endsWithLineEnd(const fs::path& file, std::uintmax_t& length)
{
    std::error_code ec;
    length = fs::file_size(file, ec);
    if (ec) {
        length = 0;
        return true;
    }
    if (length == 0)
        return true;
    const auto last = formats::readTail(file, 1);
    return last && last.value() == "\n";
}

std::uintmax_t lengthOf(const fs::path& file)
{
    std::error_code ec;
    const std::uintmax_t length = fs::file_size(file, ec);
    return ec ? 0 : length;
}

std::string fieldRefusal(const formats::BuiltLine& built)
{
    if (built.fault == formats::BuiltLine::Fault::LineBreak)
        return "The " + built.field + " holds a line break.";
    return "The " + built.field + " is longer than " + std::to_string(built.width) + " characters.";
}

constexpr const char* NotSavedTitle = " QSO not saved";

// Files from other editors may end their lines with a bare CR. Each one is
// a line end, and so is a CR at the very end of the file: a write cut
// between the CR and the LF leaves the line itself whole. Says whether the
// file had any, so a repairing load can give the file CR LF line ends
// again before QSOs are appended to it.
bool splitAtBareCarriageReturns(formats::TextLines& text)
{
    bool found = false;
    std::vector<std::string> lines;
    lines.reserve(text.lines.size());
    for (std::size_t i = 0; i < text.lines.size(); ++i) {
        std::string_view rest = text.lines[i];
        for (std::size_t cr; (cr = rest.find('\r')) != std::string_view::npos;) {
            found = true;
            lines.emplace_back(rest.substr(0, cr));
            rest.remove_prefix(cr + 1);
        }
        const bool last = i + 1 == text.lines.size();
        if (rest.empty() && last && text.lastLineUnterminated && found && text.lines[i].ends_with('\r'))
            text.lastLineUnterminated = false; // the file ended in a CR
        else
            lines.emplace_back(rest);
    }
    text.lines = std::move(lines);
    return found;
}

// A QSO line with every column up to the end of its points: a last line
// that lacks only its line end is a whole QSO and stays in the log.
bool isWholeQsoLine(const std::string& line, std::string_view contestCode)
{
    if (line.find('\0') != std::string::npos || line.size() < 72 + formats::pointsWidth(contestCode))
        return false;
    const std::string converted = formats::convertLegacyBands(line);
    const LogLine qso(converted);
    const std::string points = formats::trimBlanks(qso.pointsText());
    return bandIndex(qso.band()) != 0 && !qso.call().empty() && !points.empty() &&
           points.find_first_not_of("0123456789") == std::string::npos;
}

} // namespace

LogBook::LogBook(fs::path loggingFolder, platform::Dialogs& dialogs)
    : folder_(std::move(loggingFolder)), dialogs_(dialogs)
{
}

const std::string& LogBook::line(int n) const
{
    if (n < 1 || n > lineCount())
        return NoLine;
    return lines_[static_cast<std::size_t>(n - 1)];
}

std::span<const std::string> LogBook::qsoLines() const
{
    if (lines_.size() <= 2)
        return {};
    return std::span<const std::string>(lines_).subspan(2);
}

LoggedQso loggedQsoOf(std::string_view qsoLine)
{
    const LogLine qso(qsoLine);
    return LoggedQso{qso.band(), formats::toUpperAscii(qso.call()), qso.ownGrid(), qso.grid(), qso.isDupe()};
}

void LogBook::reindex()
{
    qsos_.clear();
    const auto lines = qsoLines();
    qsos_.reserve(lines.size());
    for (const std::string& l : lines)
        qsos_.push_back(loggedQsoOf(l));
}

std::string LogBook::undoCopyName() const { return logFileName_.empty() ? "" : logStem(logFileName_) + ".rl1"; }
std::string LogBook::manualBackupName() const { return logFileName_.empty() ? "" : logStem(logFileName_) + ".bak"; }

fs::path LogBook::inFolder(const std::string& name) const { return formats::resolveInFolder(folder_, name); }
fs::path LogBook::logFilePath() const { return inFolder(logFileName_); }

void LogBook::setContest(std::string title, std::string code)
{
    contestTitle_ = std::move(title);
    contestCode_ = std::move(code);
}

// --- a new, empty log file ---------------------------------------------------

void LogBook::clear()
{
    lines_.clear();
    qsos_.clear();
    logFileName_.clear();
    partlyLoaded_ = false;
    onDisk_ = {};
}

LogBook::NewFileOutcome LogBook::createNewFile()
{
    using namespace log_text;
    if (lineCount() >= 5)
        return NewFileOutcome::LogInUse;
    for (;;) {
        const std::optional<std::string> answer = dialogs_.input(NewFilePrompt, NewFileTitle, "");
        if (!answer)
            return NewFileOutcome::Cancelled;
        std::string name = formats::trimBlanks(*answer);
        if (name.size() >= 4 && formats::equalsIgnoreCase(std::string_view(name).substr(name.size() - 4), ".rlg")) {
            dialogs_.beep();
            dialogs_.message(ExtensionMessage, ExtensionTitle, Icon::Information);
            name.resize(name.size() - 4);
        }
        // Checked after the extension is gone too: "../x.rlg" must not leave
        // the logging folder. A backslash separates folders on
        // other platforms and is refused the same way.
        if (name.find_first_of("/,.\\") != std::string::npos) {
            dialogs_.message(BadNameMessage, " Filename = " + name + " ?", Icon::Warning);
            continue;
        }
        if (name.empty())
            return NewFileOutcome::Cancelled;

        const fs::path path = inFolder(name + ".rlg");
        if (!formats::isMissingOrEmpty(path)) {
            dialogs_.message(formats::toUpperAscii(name) + ".rlg" + FileExistsSuffix, "", Icon::Warning);
            continue;
        }
        const auto created = formats::ensureExists(path);
        if (!created) {
            dialogs_.message("The log file " + name + ".rlg could not be created:\n" + created.error(), " New log file",
                             Icon::Warning);
            continue;
        }
        // Only now does the open log give way, so a cancel after a refused
        // name still leaves it in place.
        logFileName_ = path.filename().string();
        lines_.clear();
        qsos_.clear();
        partlyLoaded_ = false;
        onDisk_ = {};
        return NewFileOutcome::Created;
    }
}

// --- loading ------------------------------------------------------------------

bool LogBook::setTornLinesAside(const fs::path& logPath, const std::vector<std::string>& torn,
                                const std::vector<std::string>& clean, std::string& tornName)
{
    tornName = logFileName_ + ".torn";
    if (!formats::appendDurable(inFolder(tornName), formats::joinCrLf(torn))) {
        tornName.clear();
        return false;
    }
    // Cut the fragment off the log itself, or the next QSO would be appended
    // to it.
    return static_cast<bool>(formats::replaceAtomically(logPath, formats::joinCrLf(clean)));
}

LogBook::LoadResult LogBook::loadFile(const std::string& fileName, bool offerLastGridPrompt)
{
    return load(fileName, offerLastGridPrompt, true);
}

LogBook::LoadResult LogBook::readWithoutRepair(const std::string& fileName) { return load(fileName, false, false); }

LogBook::LoadResult LogBook::load(const std::string& fileName, bool offerLastGridPrompt, bool repair)
{
    LoadResult result;
    if (repair)
        formats::removeStaleTemporaries(folder_);
    const fs::path path = inFolder(fileName);
    const auto read = formats::readWholeFile(path);
    if (!read) {
        dialogs_.message("The log file " + fileName + " could not be read:\n" + read.error(), " Log file not loaded",
                         Icon::Warning);
        return result;
    }
    formats::TextLines text = formats::splitTextLines(read.value());

    logFileName_ = path.filename().string();
    lines_.clear();
    qsos_.clear();
    partlyLoaded_ = false;
    onDisk_ = formats::FileFingerprint::of(read.value());
    const bool bareCarriageReturns = splitAtBareCarriageReturns(text);

    // A crash in the middle of an append leaves a last line without its end;
    // a crash after the length grew but before the data reached the disk
    // leaves NUL bytes. Neither is a QSO whose save was reported. Only the
    // end of the file is written to, so only lines there are torn: a line
    // with a NUL before sound lines was damaged some other way and keeps its
    // place, and a last line that lacks only its line end is a whole QSO.
    const std::string code = text.lines.size() >= 2 ? formats::contestCodeOf(text.lines[1]) : std::string();
    std::size_t firstTorn = text.lines.size();
    if (text.lastLineUnterminated && (firstTorn <= 2 || !isWholeQsoLine(text.lines.back(), code)))
        --firstTorn;
    while (firstTorn > 0 && text.lines[firstTorn - 1].find('\0') != std::string::npos)
        --firstTorn;
    const bool endMended = text.lastLineUnterminated && firstTorn == text.lines.size();
    std::vector<std::string> clean(std::make_move_iterator(text.lines.begin()),
                                   std::make_move_iterator(text.lines.begin() + static_cast<std::ptrdiff_t>(firstTorn)));
    std::vector<std::string> torn(std::make_move_iterator(text.lines.begin() + static_cast<std::ptrdiff_t>(firstTorn)),
                                  std::make_move_iterator(text.lines.end()));
    // The lines stay as they are; only their ends become CR LF, so QSOs can
    // be appended after them. Should that fail, the save says so then.
    if (repair && torn.empty() && (bareCarriageReturns || endMended)) {
        const std::string mended = formats::joinCrLf(clean);
        if (formats::replaceAtomically(path, mended))
            onDisk_ = formats::FileFingerprint::of(mended);
    }
    if (!torn.empty() && !repair) {
        result.tornLines = static_cast<int>(torn.size());
        dialogs_.message("The log file " + logFileName_ + " ends in a damaged line, cut off while it was written; it "
                             "is left out of these figures. The file was not changed.",
                         " Damaged log file", Icon::Warning);
    } else if (!torn.empty()) {
        result.tornLines = static_cast<int>(torn.size());
        std::string tornName;
        const bool setAside = setTornLinesAside(path, torn, clean, tornName);
        if (setAside)
            onDisk_ = formats::FileFingerprint::of(formats::joinCrLf(clean));
        std::string message = "The log file " + logFileName_ +
                              " has a damaged line, cut off while it was written (power loss or crash).\n\n";
        if (setAside)
            message += "It was kept out of the log and saved in " + tornName + ".";
        else if (!tornName.empty())
            message += "It was kept out of the log and saved in " + tornName +
                       ", but could not be cut off the log file; QSOs are not saved to this file until it loads "
                       "without this message.";
        else
            message += "It was kept out of the log, but could not be saved beside it; QSOs are not saved to this "
                       "file until it loads without this message.";
        dialogs_.message(message, " Damaged log file", Icon::Warning);
    }

    if (clean.empty()) {
        dialogs_.beep();
        result.outcome = LoadResult::Outcome::NoData;
        result.contestLabel = log_text::NoDataContestLabel;
        result.lastQsoLabel = log_text::NoDataLastQso;
        result.logList = {"", log_text::NoDataLine2, "", log_text::NoDataLine4};
        return result;
    }

    if (clean.size() > static_cast<std::size_t>(LogLineLimit)) {
        partlyLoaded_ = true;
        result.partlyLoaded = true;
        clean.resize(LogLineLimit);
    }
    for (std::size_t i = 2; i < clean.size(); ++i)
        clean[i] = formats::convertLegacyBands(std::move(clean[i]));
    lines_ = std::move(clean);
    reindex();
    contestTitle_ = line(1);
    contestCode_ = lineCount() >= 2 ? formats::contestCodeOf(line(2)) : std::string();

    if (lineCount() >= 3) {
        const LogLine last(lines_.back());
        result.mode = last.mode();
        result.ownGrid = last.ownGrid();
        result.date = last.date();
        result.band = last.band();
        if (offerLastGridPrompt && result.ownGrid.size() == 4)
            result.lastGridPrompt = lastGridPromptFor(result.ownGrid);
    }
    result.outcome = LoadResult::Outcome::Loaded;

    if (partlyLoaded_)
        // A rewrite from memory would drop every line after the limit, and
        // an append would number its QSO wrongly, so both are refused.
        dialogs_.message("Only the first " + std::to_string(LogLineLimit) + " lines of " + logFileName_ +
                             " were loaded; the file holds more.\n\nThis log can be viewed but not changed. "
                             "Start a new log file for further QSOs.",
                         " Log too long", Icon::Warning);
    return result;
}

// --- saving ---------------------------------------------------------------------

Notice refusalNotice(const LogBook::SaveResult& refused)
{
    return Notice{refused.why + "\n\nThe QSO was not saved; the entry is still in the fields.", NotSavedTitle,
                  Icon::Warning, true};
}

LogBook::SaveResult LogBook::appendQso(const formats::QsoFields& qso, std::string_view stationCall,
                                       std::string_view backupPath, const formats::adif::AdifMode* digitalMode)
{
    if (logFileName_.empty())
        return SaveResult::refused(SaveRefusal::NoLogOpen, "No log file is open.");
    if (partlyLoaded_)
        return SaveResult::refused(SaveRefusal::PartlyLoaded,
                                   "Only part of " + logFileName_ + " is loaded; it cannot be added to.");

    // Lines as they go to the file, and as they are kept in memory: line 2
    // differs between the two.
    std::vector<std::string> fileLines;
    std::vector<std::string> memoryLines;
    if (lineCount() < 2) {
        if (contestTitle_.empty())
            return SaveResult::refused(SaveRefusal::NoLogOpen, "No contest is chosen.");
        if (lineCount() == 0) {
            fileLines.push_back(contestTitle_);
            memoryLines.push_back(contestTitle_);
        }
        const auto fileForm = formats::headerLineFileForm(qso.date, stationCall, contestCode_);
        const auto memoryForm = formats::headerLineMemoryForm(qso.date, stationCall, contestCode_);
        if (!fileForm)
            return SaveResult::refused(SaveRefusal::FieldUnfit, fieldRefusal(fileForm));
        fileLines.push_back(fileForm.text);
        memoryLines.push_back(memoryForm.text);
    }
    const formats::BuiltLine built = formats::buildQsoLine(qso, contestCode_);
    if (!built)
        return SaveResult::refused(built.field == "call" ? SaveRefusal::CallUnfit : SaveRefusal::FieldUnfit,
                                   fieldRefusal(built));
    fileLines.push_back(built.text);
    memoryLines.push_back(built.text);

    if (lineCount() + static_cast<int>(memoryLines.size()) > LogLineLimit)
        return SaveResult::refused(SaveRefusal::LogFull,
                       "The log " + logFileName_ + " is full: it holds " + std::to_string(qsoCount()) +
                           " QSOs, as many as one log file can hold.\n\nStart a new log file (Enter new file) for "
                           "further QSOs.");

    const fs::path path = logFilePath();
    std::uintmax_t lengthBefore = 0;
    if (!endsWithLineEnd(path, lengthBefore))
        return SaveResult::refused(SaveRefusal::DamagedEnd,
                       "The log file " + logFileName_ +
                           " ends in a damaged line.\n\nClick it in the file list to load it again; the damaged "
                           "line is then set aside.");
    std::string bytes;
    // A log file that went missing (or was emptied) while the log is open
    // gets the whole log back, not a lone QSO line without its header.
    if (lengthBefore == 0 && lineCount() > 0)
        bytes = formats::joinCrLf(lines_);
    bytes += formats::joinCrLf(fileLines);

    const auto appended = formats::appendDurable(path, bytes);
    if (!appended)
        return SaveResult::refused(SaveRefusal::WriteFailed, "It could not be written to the log file " +
                                                                 logFileName_ + ":\n" + appended.error() +
                                                                 "\n\nThe file is as it was before this save.");

    for (std::string& l : memoryLines)
        lines_.push_back(std::move(l));
    qsos_.push_back(loggedQsoOf(lines_.back()));
    // Carried on over the append; a file another program changed keeps a
    // fingerprint that no longer matches, so a later rewrite refuses.
    if (lengthBefore == 0)
        onDisk_ = formats::FileFingerprint::of(bytes);
    else
        onDisk_.add(bytes);

    SaveResult result;
    result.saved = true;
    result.line = lines_.back();
    result.qsoNumber = qsoCount();
    // The log says DG; the mode itself goes beside the log for the ADIF
    // export, after the QSO is safe in the log.
    if (digitalMode) {
        const auto kept = formats::appendDurable(formats::digitalModesPath(path),
                                                 formats::digitalModeLine(result.line, *digitalMode) + "\r\n");
        if (!kept)
            result.modeNotKept = kept.error();
    }
    if (!updateBackupCopy(backupPath, lengthBefore, bytes)) {
        result.backupFailed = true;
        result.backupNotice = Notice{"Insert the USB stick for " + std::string(backupPath) +
                                         "\n\nor make sure the path is correct.",
                                     log_text::BackupErrorTitle, Icon::Warning, true};
    }
    result.roomNotice = roomLeftNotice();
    return result;
}

std::optional<Notice> LogBook::roomLeftNotice() const
{
    const int room = LogLineLimit - lineCount();
    // One line each: they are shown where the last QSO is, while the
    // next one is typed.
    if (room == 0)
        return Notice{"Log full: " + logFileName_ + " holds " + std::to_string(qsoCount()) +
                          " QSOs, all a log file can - start a new log (Enter new file) for the next QSO",
                      " Log full", Icon::Warning, true};
    if (room == LogRoomWarning)
        return Notice{"Log nearly full: room for " + std::to_string(room) + " more QSOs in " + logFileName_ +
                          " - start a new log (Enter new file) soon",
                      " Log nearly full", Icon::Information, false};
    return std::nullopt;
}

bool LogBook::updateBackupCopy(std::string_view backupPath, std::uintmax_t logLengthBefore, std::string_view appended)
{
    if (backupPath.empty() || formats::equalsIgnoreCase(backupPath, "OFF"))
        return true;
    std::string base(backupPath);
    if (base.back() == '/' || base.back() == '\\')
        base.pop_back();
    fs::path folder = base.empty() ? fs::path("/") : fs::path(base);
    if (folder.is_relative()) // saves run in the logging folder
        folder = folder_ / folder;
    const fs::path copy = formats::resolveInFolder(folder, logFileName_);

    // A copy that does not match the log as it was before this save (a new
    // medium, an older log of the same name) is replaced by the log whole.
    bool ok;
    if (lengthOf(copy) == logLengthBefore) {
        ok = static_cast<bool>(formats::appendDurable(copy, appended));
    } else {
        const auto whole = formats::readWholeFile(logFilePath());
        ok = whole && formats::replaceAtomically(copy, whole.value());
    }
    return ok;
}

bool LogBook::writeWhole(const std::string& name, const char* what)
{
    const std::string contents = formats::joinCrLf(lines_);
    const bool isLog = name == logFileName_;
    const auto written = isLog ? formats::replaceIfUnchanged(inFolder(name), onDisk_, contents)
                               : formats::replaceAtomically(inFolder(name), contents);
    if (written) {
        if (isLog)
            onDisk_ = formats::FileFingerprint::of(contents);
        return true;
    }
    dialogs_.message(std::string("The ") + what + " " + name + " could not be written:\n" + written.error() +
                         "\n\nThe file on disk was left as it was.",
                     " File not written", Icon::Warning);
    return false;
}

bool LogBook::refuseRewriteOfPartLog()
{
    if (!partlyLoaded_)
        return false;
    dialogs_.message("Only part of " + logFileName_ + " is loaded; rewriting it would lose the rest.",
                     " File not written", Icon::Warning);
    return true;
}

bool LogBook::refuseRewriteOfChangedFile()
{
    const auto now = formats::fingerprintOnDisk(logFilePath());
    if (now && now.value() == onDisk_)
        return false;
    dialogs_.message("The log file " + logFileName_ +
                         (now ? " was changed by another program after it was loaded"
                              : " cannot be read now (" + now.error() + ")") +
                         ".\n\nNothing was written, so nothing that program saved is lost. Click the log in "
                         "the Log files list to load it again, then repeat.",
                     " File not written", Icon::Warning);
    return true;
}

bool LogBook::rewriteLog()
{
    return !refuseRewriteOfPartLog() && !logFileName_.empty() && writeWhole(logFileName_, "log file");
}

bool LogBook::replaceLines(std::vector<std::string> lines)
{
    if (logFileName_.empty() || refuseRewriteOfPartLog() || refuseRewriteOfChangedFile())
        return false;
    if (lines.size() > static_cast<std::size_t>(LogLineLimit)) {
        dialogs_.message("The log would hold " + std::to_string(lines.size()) + " lines; it holds at most " +
                             std::to_string(LogLineLimit) + ".\n\nThe file on disk was left as it was.",
                         " File not written", Icon::Warning);
        return false;
    }
    lines_.swap(lines);
    if (rewriteLog()) {
        reindex();
        return true;
    }
    lines_.swap(lines);
    return false;
}

bool LogBook::writeUndoCopy() { return !logFileName_.empty() && writeWhole(undoCopyName(), "undo copy"); }

bool LogBook::writeManualBackup() { return !logFileName_.empty() && writeWhole(manualBackupName(), "back-up file"); }

// --- deleting the last QSO -------------------------------------------------------

std::string LogBook::deleteQuestion(std::string_view qsoLine)
{
    const LogLine qso(qsoLine);
    return "Are you sure you want to delete QSO:\n\n" + qso.call() + " on  " +
           std::string(LogLine::columns(qsoLine, 1, 5)) + " MHz while in " + qso.ownGrid() + " @ " + qso.time() +
           " UTC";
}

bool LogBook::confirmDelete(std::string_view qsoLine)
{
    // Cancel is the default, so a quick second Enter never deletes a QSO.
    return dialogs_.ask(deleteQuestion(qsoLine), log_text::DeleteTitle, Icon::None, platform::Buttons::OkCancel,
                        platform::Answer::Cancel) == platform::Answer::Ok;
}

LogBook::DeleteResult LogBook::deleteQso(int lineNumber, std::string_view expected)
{
    DeleteResult result;
    if (lineCount() < 4 || lineNumber < 3)
        return result;
    if (lineNumber > lineCount() || line(lineNumber) != expected) {
        result.outcome = DeleteOutcome::NoLongerThere;
        return result;
    }
    result.outcome = DeleteOutcome::Failed;
    if (refuseRewriteOfPartLog() || refuseRewriteOfChangedFile())
        return result;
    // The undo copy must hold the line before the line leaves the log.
    if (!writeUndoCopy())
        return result;
    const auto at = lines_.begin() + (lineNumber - 1);
    std::string gone = std::move(*at);
    lines_.erase(at);
    if (!rewriteLog()) {
        lines_.insert(lines_.begin() + (lineNumber - 1), std::move(gone));
        return result;
    }
    qsos_.erase(qsos_.begin() + (lineNumber - 3));
    result.outcome = DeleteOutcome::Deleted;
    result.deletedLine = std::move(gone);
    return result;
}

// --- the log list ------------------------------------------------------------------

std::string showLogEntry(int qsoNumber, std::string_view line, int fontSize)
{
    if (fontSize >= 9)
        return std::string(line);
    return std::to_string(qsoNumber) + "     " + std::string(line);
}

std::string lastQsoEntry(int qsoNumber, std::string_view line, int fontSize)
{
    if (fontSize >= 9)
        return std::string(line);
    std::string number = std::to_string(qsoNumber);
    number.append(number.size() < 5 ? 5 - number.size() : 1, ' ');
    return number + std::string(line);
}

std::vector<std::string> LogBook::showLogEntries(int fontSize) const
{
    std::vector<std::string> entries;
    for (int n = 3; n <= lineCount(); ++n)
        entries.push_back(showLogEntry(n - 2, line(n), fontSize));
    return entries;
}

std::vector<std::string> LogBook::lastQsoEntries(int fontSize) const
{
    std::vector<std::string> entries;
    for (int n = 3; n <= lineCount(); ++n)
        entries.push_back(lastQsoEntry(n - 2, line(n), fontSize));
    return entries;
}

std::optional<std::string> LogBook::lastQsoLabel(int fontSize) const
{
    if (lineCount() <= 3)
        return std::nullopt;
    return lastQsoEntry(lineCount() - 2, line(lineCount()), fontSize);
}

std::string LogBook::callOfEntry(int entryIndex) const { return LogLine(line(entryIndex + 3)).call(); }

// --- band checks and prompts ------------------------------------------------------

bool checkBandName(std::string_view bandText, platform::Dialogs& dialogs)
{
    if (bandIndex(bandText) != 0)
        return true;
    dialogs.beep();
    dialogs.message(std::string(bandText) +
                        "?   No such band... \n\nCheck the end of your LOG file for\nblank spaces or empty lines. "
                        "If so, use\n`DL` to delete the last empty line(s).",
                    "", Icon::Warning);
    return false;
}

bool checkBlankBand(std::string_view bandText, platform::Dialogs& dialogs)
{
    if (bandIndex(bandText) != 0)
        return true;
    dialogs.message(std::string(bandText) +
                        "?   No such band...  OR\n\nDid you edit the log file?\nIf so, check the very end of\nthe "
                        "file for a blank space/line.",
                    "", Icon::Warning);
    return false;
}

Notice lastGridPromptFor(std::string_view grid)
{
    const std::string g(grid);
    return Notice{"Your last grid location was " + g +
                      ". Do\nyou want to use a 4-digit grid square?\n\nUsing a 6-digit will be more accurate.\n\n"
                      "Yes keeps " + g + "; No asks for the 6-digit grid now.",
                  " Last grid activated is " + g, Icon::Question, true};
}

} // namespace zentrel::core
