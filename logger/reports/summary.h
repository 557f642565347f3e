#pragma once
// The log added up by band: the summary sheet written beside the log (which
// also settles the multiplier and score captions the Cabrillo entry and the
// printed summary read afterwards), the same table in the pop-up list, and
// the list of grids the rover operated from.

#include "formats/station_file.h"
#include "logger/core/bands.h"

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace zentrel::core {
class LogBook;
}

namespace zentrel::reports {

// The log and the figures the logger keeps beside it that the summaries read.
struct SummaryLog {
    std::vector<std::string> lines; // LogLines: element 0 is line 1, QSOs from element 2
    std::string contestCode;
    std::string contestTitle;
    int gridsActivated = 0; // GridsActivated
    std::vector<std::string> activatedGrids;
    int dupeCount = 0;
    std::array<bool, core::BandCount + 1> bandActive{}; // BandActive, 1..18
};

// The figures as a load leaves them: grids and dupes counted from the lines,
// the bands that hold QSOs active. The window overrides what it keeps
// itself (bands used during the run, the activated grids of a new contest).
SummaryLog summaryLogFrom(const std::vector<std::string>& logLines, std::string contestCode,
                          std::string contestTitle);
SummaryLog summaryLogFrom(const core::LogBook& book);

// --- "Write Summary" ------------------------------------------------------

// The sheet's lines and the captions it leaves in the main window.
struct SummarySheet {
    std::vector<std::string> lines;
    std::string tMults; // new caption of TMults
    std::string score;  // new caption of Score ("" for 0)
};
SummarySheet summarySheet(const SummaryLog& log, const formats::StationRecord& station);

// Station call + ".sum". A rover's call such as W9ROV/R would otherwise name
// a file in a subfolder (or, with "..", outside the logging folder), so path
// separators and control characters become "-", as in the usual "call-R".
std::string summaryFileName(std::string_view stationCall);

struct WrittenSummary {
    bool written = false;        // the operator is not told when it is not
    std::filesystem::path path;  // the file, matched in the folder without regard to case
    std::string error;           // why it was not written
    std::string tMults;          // the captions are settled even when the file is not written
    std::string score;
};

// Writes the sheet into the logging folder, replacing a file of that name.
// Opening it in an editor is the caller's business.
WrittenSummary writeSummaryFile(const std::filesystem::path& loggingFolder, const SummaryLog& log,
                                const formats::StationRecord& station);
// The sheet of a loaded log beside it, as `zentrel summary` writes it.
WrittenSummary writeSummaryFile(const std::filesystem::path& loggingFolder, const core::LogBook& book,
                                const formats::StationRecord& station);

// --- the pop-up list --------------------------------------------------------

// The "SS" table: every active band with its QSOs (dupes included), points
// and multipliers, the totals and the score line.
std::vector<std::string> onScreenSummaryLines(const SummaryLog& log);

// --- the printed summary sheet -------------------------------------------
// The sheet as it is printed: the active bands added up (dupes left out),
// the score and the signed declaration with the operator's name and
// address under it. Without the top-of-page blank lines.
std::vector<std::string> printedSummaryLines(const SummaryLog& log, const formats::StationRecord& station);

// "Grids Activated": the grids in order of first use.
std::vector<std::string> gridsActivatedLines(const std::vector<std::string>& activatedGrids);

} // namespace zentrel::reports
