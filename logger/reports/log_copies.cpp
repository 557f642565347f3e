#include "logger/reports/log_copies.h"

#include "formats/log_line.h"
#include "formats/text_file.h"
#include "logger/core/bands.h"
#include "logger/core/core_session.h"
#include "logger/core/scoring.h"
#include "logger/core/station_setup.h"
#include "logger/reports/log_editor.h"

#include <QStorageInfo>
#include <QString>

#include <algorithm>
#include <charconv>
#include <set>

namespace zentrel::reports {

namespace fs = std::filesystem;
using formats::LogLine;
using platform::Icon;

namespace {

int codeNumber(std::string_view code)
{
    const std::string trimmed = formats::trimBlanks(code);
    int n = -1;
    std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), n);
    return n;
}

// Two QSO lines are the same contact when band, mode, date, time, call and
// grids agree: the first 64 columns without the blanks around them.
std::string qsoKey(std::string_view line) { return formats::trimBlanks(LogLine::columns(line, 1, 64)); }

} // namespace

MergedLines mergeLines(const std::vector<std::string>& current, std::string_view contestCode,
                       const std::vector<std::string>& other)
{
    MergedLines m;
    if (other.size() < 2 || codeNumber(formats::contestCodeOf(other[1])) != codeNumber(contestCode)) {
        m.otherContest = true;
        return m;
    }
    m.lines = current;
    std::set<std::string> known;
    std::set<std::string> touchedBands;
    for (std::size_t i = 2; i < current.size(); ++i)
        known.insert(qsoKey(current[i]));
    for (std::size_t i = 2; i < other.size(); ++i) {
        const std::string& line = other[i];
        if (formats::trimBlanks(line).empty())
            continue;
        const LogLine qso(line);
        if (core::bandIndex(qso.band()) == 0 || qso.call().empty() || line.size() < 64) {
            m.damaged.push_back("line " + std::to_string(i + 1) + ": " + line);
            continue;
        }
        // Also a contact the other log holds twice goes in once.
        if (!known.insert(qsoKey(line)).second) {
            ++m.alreadyInLog;
            continue;
        }
        m.lines.push_back(line);
        ++m.appended;
        touchedBands.insert(qso.band());
    }
    // Each log marked its own new multipliers: a grid both logs worked on a
    // band would count twice. The bands that took QSOs are numbered again
    // over the merged log, as the save would have numbered them. The
    // distance sprint has no multipliers and its lines carry no markers.
    if (!core::isDistanceContest(contestCode))
        for (const std::string& band : touchedBands)
            renumberBandMults(m.lines, band, contestCode);
    return m;
}

MergeResult mergeLogFile(core::CoreSession& session, const fs::path& other)
{
    MergeResult result;
    platform::Dialogs& dialogs = session.dialogs();
    const core::LogBook& log = session.log();
    const std::string chosen = formats::toLowerAscii(other.filename().string());
    const std::string current = log.logFileName();
    // The log itself cannot be merged into itself; a log of the same name
    // from another computer's folder can.
    std::error_code ec;
    if (fs::equivalent(other, log.logFilePath(), ec)) {
        dialogs.message(copies_text::SameFile, copies_text::OopsTitle, Icon::Warning);
        result.outcome = MergeResult::Outcome::SameFile;
        return result;
    }
    auto read = formats::readTextLines(other);
    if (!read) {
        dialogs.message(read.error(), copies_text::ErrorTitle, Icon::Warning);
        return result;
    }
    const std::vector<std::string> base = log.lines();
    MergedLines merged = mergeLines(base, log.contestCode(), read.value().lines);
    if (merged.otherContest) {
        dialogs.message("The file [ " + chosen + " ] is a different contest !", copies_text::OopsTitle,
                        Icon::Warning);
        result.outcome = MergeResult::Outcome::OtherContest;
        return result;
    }
    // The log as it was is kept before anything else is written; no back-up,
    // no merge.
    if (!session.writeManualBackup())
        return result;
    if (merged.appended > 0 && !session.replaceLog(std::move(merged.lines), base))
        return result;
    result.outcome = MergeResult::Outcome::Merged;
    result.appended = merged.appended;
    result.alreadyInLog = merged.alreadyInLog;
    result.damaged = merged.damaged;

    std::string text = "The file [ " + chosen + " ] was merged with the\ncurrently being used log file [ " + current +
                       " ].\n\n" + std::to_string(merged.appended) + " QSOs were added, " +
                       std::to_string(merged.alreadyInLog) +
                       " were in the log already. The merged log is loaded and ready for logging.\n\nA backup file [ " +
                       log.manualBackupName() +
                       " ] was saved before the merge.\nTo use the original file, rename it back to *.rlg and reload.";
    if (!merged.damaged.empty()) {
        text += "\n\nThese lines are not QSOs and were left out:";
        for (const std::string& d : merged.damaged)
            text += "\n" + d;
    }
    dialogs.message(text, " Files merged:  [ " + chosen + " ] + [ " + current + " ].", Icon::Information);
    return result;
}

bool writeDupeFile(core::CoreSession& session)
{
    std::vector<std::string> dupes;
    for (const std::string& line : session.log().qsoLines())
        if (LogLine(line).isDupe())
            dupes.push_back(line);
    const fs::path file = formats::resolveInFolder(session.loggingFolder(), copies_text::DupeFileName);
    const auto written = formats::replaceAtomically(file, formats::joinCrLf(dupes));
    if (!written) {
        session.dialogs().message(written.error(), copies_text::WriteErrorTitle, Icon::Warning);
        return false;
    }
    return true;
}

std::string backupMenuCaption(const std::string& folder) { return "Backup drive\\path: " + folder; }

std::string chooseBackupFolder(core::CoreSession& session)
{
    platform::Dialogs& dialogs = session.dialogs();
    const core::LogBook& log = session.log();
    std::string current = session.station().backupPath;
    if (log.qsoCount() == 0 || log.logFileName().empty()) {
        dialogs.message("You must have a log loaded with some QSOs.", " No log filename...", Icon::Warning);
        return backupMenuCaption(current);
    }
    const bool off = formats::toUpperAscii(current).ends_with("OFF");
    const auto answer = dialogs.input("<Enter> drive name\\path for auto back-up.\n    ex: F:\\   G:\\BULogs\n"
                                      " QSOs made so far will be backed-up also.\n\nClicking `Cancel` turns OFF "
                                      "back-up.",
                                      off ? " No BU drive is selected..." : " Select BU drive...", current);
    std::string folder = answer ? formats::trimBlanks(*answer) : std::string();
    if (folder.empty() || formats::equalsIgnoreCase(folder, "OFF")) {
        folder = "OFF";
    } else if (core::isLoggingFolder(folder, session.loggingFolder())) {
        dialogs.message("Cannot save the backup file to the logging folder!", " Duplicate file save path...",
                        Icon::Warning);
        folder = "OFF";
    } else {
        if (folder.back() != '/' && folder.back() != '\\')
            folder += '/';
        // The QSOs so far go into the copy now; later ones are appended
        // with each save.
        const auto copy = formats::replaceAtomically(fs::path(folder) / log.logFileName(), formats::joinCrLf(log.lines()));
        if (!copy) {
            dialogs.message("Error. Check BU drive\\path: " + folder + "\n\n" + copy.error(), "Invalid drive and/or path...",
                            Icon::Warning);
            folder = "OFF";
        }
    }
    session.setStationField(&formats::StationRecord::backupPath, folder);
    if (const auto saved = formats::saveStationFile(formats::resolveInFolder(session.loggingFolder(), core::StationFileName),
                                                    session.station());
        !saved)
        dialogs.message("The station file could not be written: " + saved.error(), " File error!", Icon::Warning);
    return backupMenuCaption(folder);
}

std::vector<MediaVolume> removableVolumes()
{
    std::vector<MediaVolume> out;
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes()) {
        if (!v.isValid() || !v.isReady())
            continue;
        const std::string root = v.rootPath().toStdString();
        const bool usual = root.starts_with("/media/") || root.starts_with("/mnt/") || root.starts_with("/run/media/");
        // A block device marked removable by the kernel (a stick, a card).
        bool removable = false;
        const std::string device = v.device().toStdString();
        if (device.starts_with("/dev/sd")) {
            std::string disk = device.substr(5);
            while (!disk.empty() && disk.back() >= '0' && disk.back() <= '9')
                disk.pop_back();
            const auto flag = formats::readWholeFile("/sys/block/" + disk + "/removable");
            removable = flag && flag.value().starts_with("1");
        }
        if (!usual && !removable)
            continue;
        const QString name = v.name().isEmpty() ? v.displayName() : v.name();
        out.push_back({name.toStdString(), fs::path(root), v.isReadOnly()});
    }
    return out;
}

std::string volumeListText(const std::vector<MediaVolume>& volumes)
{
    if (volumes.empty())
        return "No removable drive is mounted.";
    std::string text = "Removable drives:";
    for (const MediaVolume& v : volumes)
        text += "\n   " + v.name + "   " + v.mountPoint.string() + (v.readOnly ? "   (read-only)" : "");
    return text;
}

std::string offeredMediaFolder(const std::vector<MediaVolume>& volumes)
{
    for (const MediaVolume& v : volumes)
        if (!v.readOnly)
            return v.mountPoint.string() + "/";
    return {};
}

MediaCopy copyToMedia(const std::vector<std::string>& lines, const fs::path& target)
{
    MediaCopy r;
    r.title = copies_text::WriteErrorTitle;
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        r.message = "The folder " + folder.string() +
                    " is not there. Is the drive plugged in and mounted?\n\nNothing was written; the log on this "
                    "computer is as it was.";
        return r;
    }
    const QStorageInfo volume(QString::fromStdString(folder.string()));
    const std::string bytes = formats::joinCrLf(lines);
    if (volume.isReadOnly()) {
        r.message = "The drive at " + volume.rootPath().toStdString() +
                    " is read-only (write-protected?).\n\nNothing was written; the log on this computer is as it was.";
        return r;
    }
    // Room for the copy beside an old one that is replaced only at the end.
    if (volume.bytesAvailable() >= 0 && static_cast<std::uint64_t>(volume.bytesAvailable()) < bytes.size() + 4096) {
        r.message = "The drive at " + volume.rootPath().toStdString() + " has " +
                    std::to_string(volume.bytesAvailable()) + " bytes free; the log needs " +
                    std::to_string(bytes.size()) + ".\n\nNothing was written; the log on this computer is as it was.";
        return r;
    }
    if (const auto written = formats::replaceAtomically(target, bytes); !written) {
        r.message = written.error() + "\n\nThe copy was not made; the log on this computer is as it was.";
        return r;
    }
    // A stick pulled too early or a failing card must not pass for a copy.
    const auto back = formats::readWholeFile(target);
    if (!back || back.value() != bytes) {
        r.message = "The copy " + target.string() +
                    " does not read back the same as the log. Do not rely on it: try again or use another drive.";
        return r;
    }
    r.done = true;
    r.title = copies_text::CompletedTitle;
    r.message = "[ " + target.string() + " ] was saved...";
    return r;
}

std::string mediaFolderOf(const std::string& answer)
{
    for (std::size_t i = answer.size(); i >= 3; --i)
        if (answer[i - 1] == '/' || answer[i - 1] == '\\')
            return answer.substr(0, i);
    return std::string();
}

} // namespace zentrel::reports
