#pragma once
// Copies of the log out of the logger and a second log folded into it: the
// merge, the ".bak" copy, the copy to removable media and the dupe list.
// The log file changes only through the session (the merge), written whole
// and atomically; the copies never touch it.

#include <filesystem>
#include <string>
#include <vector>

namespace zentrel::core {
class CoreSession;
}

namespace zentrel::reports {

namespace copies_text {
inline constexpr const char* OopsTitle = " Oops !";
inline constexpr const char* SameFile = "You selected the same filenames !";
inline constexpr const char* ErrorTitle = " An Error occurred !";
inline constexpr const char* MediaTitle = " Save log file to a USB stick.";
inline constexpr const char* MediaPrompt = "Enter path/filename to save.   Hit <Enter> if correct.";
inline constexpr const char* CompletedTitle = " Completed...";
inline constexpr const char* WriteErrorTitle = " File write Error...";
inline constexpr const char* DupeFileName = "dupefile.txt";
} // namespace copies_text

// --- merge ------------------------------------------------------------------
struct MergeResult {
    enum class Outcome { Merged, SameFile, OtherContest, Failed };
    Outcome outcome = Outcome::Failed;
    int appended = 0;
    int alreadyInLog = 0;
    // Lines of the other log that are not QSO lines, with their line number.
    std::vector<std::string> damaged;
};
// Folds the QSOs of `other` (a log of the same contest) into the open log:
// the ".bak" copy first, then the whole merged log written at once through
// the session, so a refused or failed merge leaves the log file as it was.
// A QSO already in the log (same band, mode, date, time, call and grids)
// is left out. Tells the operator the outcome.
MergeResult mergeLogFile(core::CoreSession& session, const std::filesystem::path& other);

// The merged log's lines, or why there are none (the contest differs).
struct MergedLines {
    bool otherContest = false;
    std::vector<std::string> lines;
    int appended = 0;
    int alreadyInLog = 0;
    std::vector<std::string> damaged;
};
MergedLines mergeLines(const std::vector<std::string>& current, std::string_view contestCode,
                       const std::vector<std::string>& other);

// --- the dupe list ----------------------------------------------------------
// Writes dupefile.txt in the logging folder with every zero-point QSO line;
// false when it could not be written (the operator was told).
bool writeDupeFile(core::CoreSession& session);

// --- the automatic back-up folder -------------------------------------------
// Asks for the folder each saved QSO is also written to; Cancel, an empty
// answer or "OFF" turn the back-up off, and so does the logging folder
// itself or a folder the copy cannot be written to (each said). A folder
// that is taken gets the log so far at once. The station file keeps the
// choice. Gives the menu caption.
std::string chooseBackupFolder(core::CoreSession& session);
std::string backupMenuCaption(const std::string& folder);

// --- removable media ----------------------------------------------------------
struct MediaVolume {
    std::string name;
    std::filesystem::path mountPoint;
    bool readOnly = false;
};
// The mounted volumes a copy can go to: removable drives and whatever is
// mounted under the usual places for them (/media, /mnt, /run/media).
std::vector<MediaVolume> removableVolumes();
// The volumes as the question lists them: name and mount point a line.
std::string volumeListText(const std::vector<MediaVolume>& volumes);
// The folder the question offers first: the first volume a copy can be
// written to, never a read-only one; empty when there is none.
std::string offeredMediaFolder(const std::vector<MediaVolume>& volumes);

struct MediaCopy {
    bool done = false;
    std::string message; // what the operator is shown
    std::string title;
};
// Writes the log's lines to `target`, synced, then reads the copy back and
// compares it before calling it done. A missing folder, a read-only or full
// volume, or a copy that does not read back the same is reported as such.
MediaCopy copyToMedia(const std::vector<std::string>& lines, const std::filesystem::path& target);

// The folder part of the answer, up to and including its last separator:
// the next default for the question.
std::string mediaFolderOf(const std::string& answer);

} // namespace zentrel::reports
