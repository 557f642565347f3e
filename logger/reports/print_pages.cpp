#include "logger/reports/print_pages.h"

#include "formats/log_line.h"
#include "logger/core/bands.h"
#include "logger/core/logger_options.h"
#include "logger/reports/sheet_line.h"

namespace zentrel::reports {

namespace {

void topOfPage(PrintPage& page, const PrintOptions& options)
{
    page.insert(page.end(), static_cast<std::size_t>(options.topBlankLines()), std::string());
}

// The heading of a log page; `total` 0 for the band print, which numbers
// its pages without a total.
void heading(PrintPage& page, const SummaryLog& log, const formats::StationRecord& station, int pageNumber,
             int total)
{
    SheetLine first;
    first.at(52).text("LOG  Page ").number(pageNumber);
    if (total > 0)
        first.text(" of ").number(total).text(" Pages");
    page.push_back(first.str());
    page.emplace_back();
    page.push_back(SheetLine()
                       .at(5)
                       .text(log.contestTitle)
                       .at(48)
                       .text(station.call)
                       .at(61)
                       .text("Section = " + station.section)
                       .str());
    page.emplace_back();
    page.push_back(SheetLine().at(45).text("Grid").at(58).text("Grid").str());
    page.push_back(SheetLine()
                       .text("Band")
                       .at(7)
                       .text("Mode")
                       .at(13)
                       .text("Date")
                       .at(21)
                       .text("Time")
                       .at(27)
                       .text("Stn Worked")
                       .at(45)
                       .text("Sent")
                       .at(58)
                       .text("Rcvd")
                       .at(64)
                       .text("# Grid")
                       .at(72)
                       .text("Pts.")
                       .str());
    page.emplace_back();
}

// QSO lines printed 50 to a page; a page is started only for a QSO that
// needs it, so 50 QSOs make one page.
void printQsos(PrintJob& job, const std::vector<const std::string*>& qsos, const SummaryLog& log,
               const formats::StationRecord& station, const PrintOptions& options, int& pageNumber, int total)
{
    PrintPage page;
    topOfPage(page, options);
    heading(page, log, station, pageNumber, total);
    int onPage = 0;
    for (const std::string* line : qsos) {
        if (onPage == QsosPerPage) {
            job.push_back(std::move(page));
            page = {};
            ++pageNumber;
            topOfPage(page, options);
            heading(page, log, station, pageNumber, total);
            page.emplace_back();
            onPage = 0;
        }
        page.push_back(*line);
        ++onPage;
    }
    job.push_back(std::move(page));
}

} // namespace

PrintOptions printOptionsOf(const core::LoggerOptions& options)
{
    return {options.printBlankLine(), options.printTwoBlankLines(), options.printerFont10()};
}

void storePrintOptions(core::LoggerOptions& options, const PrintOptions& print)
{
    options.setPrintBlankLine(print.blankLine1);
    options.setPrintTwoBlankLines(print.blankLine2);
    options.setPrinterFont10(print.font10);
}

int logPageCount(int qsoLines) { return qsoLines <= 0 ? 1 : (qsoLines + QsosPerPage - 1) / QsosPerPage; }

PrintJob logPagesInEntryOrder(const SummaryLog& log, const formats::StationRecord& station, const PrintOptions& options)
{
    std::vector<const std::string*> qsos;
    for (std::size_t i = 2; i < log.lines.size(); ++i)
        qsos.push_back(&log.lines[i]);
    PrintJob job;
    int pageNumber = 1;
    printQsos(job, qsos, log, station, options, pageNumber, logPageCount(static_cast<int>(qsos.size())));
    return job;
}

std::vector<PrintJob> logPagesByBand(const SummaryLog& log, const formats::StationRecord& station,
                                     const PrintOptions& options)
{
    std::vector<PrintJob> jobs;
    int pageNumber = 1;
    for (int band = 1; band <= core::BandCount; ++band) {
        if (!log.bandActive[static_cast<std::size_t>(band)])
            continue;
        const std::string_view name = core::BandNames[static_cast<std::size_t>(band)];
        std::vector<const std::string*> qsos;
        for (std::size_t i = 2; i < log.lines.size(); ++i)
            if (formats::LogLine(log.lines[i]).band() == name)
                qsos.push_back(&log.lines[i]);
        PrintJob job;
        printQsos(job, qsos, log, station, options, pageNumber, 0);
        jobs.push_back(std::move(job));
        ++pageNumber;
    }
    return jobs;
}

PrintJob summaryPages(const SummaryLog& log, const formats::StationRecord& station, const PrintOptions& options)
{
    PrintPage page;
    topOfPage(page, options);
    for (std::string& line : printedSummaryLines(log, station))
        page.push_back(std::move(line));
    return {page};
}

} // namespace zentrel::reports
