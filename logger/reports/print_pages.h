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

// The page settings of the "Printer" menu.
struct PrintOptions {
    bool blankLine1 = false; // "1 blank line, top of page"
    bool blankLine2 = false; // "2 blank lines, top of page": two more
    bool font10 = false;     // "Printer Set Font10": 10 points, else 12
};

// The page settings as the settings file keeps them.
PrintOptions printOptionsOf(const core::LoggerOptions& options);
void storePrintOptions(core::LoggerOptions& options, const PrintOptions& print);

// The "Printer off" box: printing is switched on by "Printer On" only.
bool printerSwitchedOn(const core::LoggerOptions& options);
void storePrinterSwitch(core::LoggerOptions& options, bool on);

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
