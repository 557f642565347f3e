#pragma once
// The printouts as fixed-pitch text pages: the log in entry order, the log
// band by band and the summary sheet. The pages are built here, printer or
// PDF aside, so what is printed can be read and checked as text.

#include "formats/station_file.h"
#include "logger/reports/summary.h"

#include <string>
#include <vector>

namespace zentrel::core {
class LoggerOptions;
}

namespace zentrel::reports {

// The page settings of the "Printer" menu, the same for every printout
// (log, summary, grid lists, CW set-up sheet).
struct PrintOptions {
    bool blankLine1 = false; // "1 blank line, top of page"
    bool blankLine2 = false; // "2 blank lines, top of page": two more
    bool font10 = false;     // "Printer Set Font10": 10 points, else 12

    // The empty lines above the first printed line of every page: 0 to 3.
    int topBlankLines() const { return (blankLine1 ? 1 : 0) + (blankLine2 ? 2 : 0); }
    int fontPoints() const { return font10 ? 10 : 12; }
    // The menu item that switches the font names the size in use.
    const char* fontCaption() const { return font10 ? "Printer Set Font10" : "Printer Set Font12"; }
};

// The page settings as the options keep them.
PrintOptions printOptionsOf(const core::LoggerOptions& options);
void storePrintOptions(core::LoggerOptions& options, const PrintOptions& print);

using PrintPage = std::vector<std::string>;
// One print job: the band print sends each band as a job of its own.
using PrintJob = std::vector<PrintPage>;

inline constexpr int QsosPerPage = 50;

// Pages of the whole log: ceil(QSOs / 50), at least one.
int logPageCount(int qsoLines);

PrintJob logPagesInEntryOrder(const SummaryLog& log, const formats::StationRecord& station, const PrintOptions& options);
// One job per active band, in band order; the page number runs on.
std::vector<PrintJob> logPagesByBand(const SummaryLog& log, const formats::StationRecord& station,
                                     const PrintOptions& options);
PrintJob summaryPages(const SummaryLog& log, const formats::StationRecord& station, const PrintOptions& options);

} // namespace zentrel::reports
