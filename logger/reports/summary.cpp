#include "logger/reports/summary.h"

#include "logger/reports/sheet_line.h"

#include "formats/log_line.h"
#include "formats/text_file.h"
#include "logger/core/log_book.h"
#include "logger/core/scoring.h"

#include <algorithm>

namespace zentrel::reports {

namespace {

using formats::LogLine;

struct BandSums {
    int qsos = 0;
    long long points = 0;
    int mults = 0;
};

struct Sums {
    std::array<BandSums, core::BandCount + 1> band{}; // index 0 unused
    BandSums total;
    core::Totals totals; // the log's own totals: multipliers and score come from here
};

// The sheet and the pop-up list read the log's totals, so their figures are
// the running score's: a dupe is on no band.
Sums countByBand(const SummaryLog& log, bool activeBandsOnly)
{
    const core::Totals totals = core::computeTotals(log.lines, log.contestCode);
    Sums s;
    for (int band = 1; band <= core::BandCount; ++band) {
        const auto i = static_cast<std::size_t>(band);
        if (activeBandsOnly && !log.bandActive[i])
            continue;
        BandSums& b = s.band[i];
        b.qsos = totals.bandQsoCount[i];
        b.points = totals.bandPoints[i];
        b.mults = totals.bandMultCount[i];
        s.total.qsos += b.qsos;
    }
    s.total.points = totals.points;
    s.total.mults = totals.totalMults;
    s.totals = totals;
    return s;
}

// Log lines less the two header lines; an empty log has none rather than
// minus two.
int qsoLineCount(const SummaryLog& log)
{
    return std::max(static_cast<int>(log.lines.size()) - 2, 0);
}

// The on-screen columns: a number and the spaces that bring the next one
// under its heading, fewer as the number grows.
std::string padded(long long value, int spaces)
{
    if (value > 99)
        spaces -= 2;
    else if (value > 9)
        spaces -= 1;
    return std::to_string(value) + std::string(static_cast<std::size_t>(spaces), ' ');
}

std::string tableRow(std::string_view head, const BandSums& b)
{
    return std::string(head) + padded(b.qsos, 10) + padded(b.points, 11) + std::to_string(b.mults);
}

constexpr const char* CloseHint = "Click text to close... or <Esc>";

} // namespace

SummaryLog summaryLogFrom(const std::vector<std::string>& logLines, std::string contestCode, std::string contestTitle)
{
    SummaryLog log;
    log.lines = logLines;
    log.contestCode = std::move(contestCode);
    log.contestTitle = std::move(contestTitle);
    log.activatedGrids = core::activatedGridsOf(logLines);
    log.gridsActivated = static_cast<int>(log.activatedGrids.size());
    for (std::size_t i = 2; i < logLines.size(); ++i) {
        const LogLine qso(logLines[i]);
        if (qso.isDupe())
            ++log.dupeCount;
        if (const int band = core::bandIndex(qso.band()); band != 0)
            log.bandActive[static_cast<std::size_t>(band)] = true;
    }
    return log;
}

SummaryLog summaryLogFrom(const core::LogBook& book)
{
    return summaryLogFrom(book.lines(), book.contestCode(), book.contestTitle());
}

SummarySheet summarySheet(const SummaryLog& log, const formats::StationRecord& station)
{
    // A band that holds QSOs is always active, so the sheet needs no flags;
    // leaving them out keeps it the same whoever builds the SummaryLog.
    const Sums sums = countByBand(log, false);
    const int grids = log.gridsActivated;
    const bool distance = core::isDistanceContest(log.contestCode);
    const bool gridsAdd = !distance && grids > 1;
    const long long bandMults = sums.total.mults;

    SummarySheet sheet;
    sheet.tMults = std::to_string(distance ? bandMults : sums.totals.scoreMultipliers);
    sheet.score = core::scoreLabelText(sums.totals.score);

    const std::string dashes(44, '-');
    auto& out = sheet.lines;
    out.push_back(SheetLine().at(5).text(log.contestTitle).at(45).text(station.call).str());
    out.emplace_back();
    out.push_back(SheetLine()
                      .at(5)
                      .text(station.category)
                      .at(38)
                      .text(station.section + " Section")
                      .str());
    out.emplace_back();
    if (const std::string& operators = station.operators; !operators.empty()) {
        out.push_back(SheetLine().at(5).text("Operators: " + operators).str());
        out.emplace_back();
    }
    out.push_back(SheetLine().at(5).text("Band").nextZone().text("QSOs").nextZone().text("QSO pts.").nextZone().text("Mults.").str());
    out.push_back(SheetLine().at(5).text(dashes).str());
    for (int band = 1; band <= core::BandCount; ++band) {
        const BandSums& b = sums.band[static_cast<std::size_t>(band)];
        if (b.qsos == 0)
            continue;
        out.push_back(SheetLine()
                          .at(5)
                          .text(core::BandNames[static_cast<std::size_t>(band)])
                          .nextZone()
                          .number(b.qsos)
                          .nextZone()
                          .number(b.points)
                          .nextZone()
                          .number(b.mults)
                          .str());
    }
    out.push_back(SheetLine().at(5).text(dashes).str());

    const long long qsoTotal = qsoLineCount(log) - log.dupeCount;
    const std::string bandMultsCaption = std::to_string(bandMults);
    if (gridsAdd || grids == 1) {
        SheetLine totals;
        totals.at(5).text("TOTALS").nextZone().number(qsoTotal).nextZone().number(sums.total.points).nextZone();
        if (gridsAdd)
            totals.text(bandMultsCaption + " +").number(grids).text("=").number(sums.totals.scoreMultipliers);
        else
            totals.text(bandMultsCaption);
        out.push_back(totals.str());
    }
    out.emplace_back();
    out.push_back(SheetLine().at(27).text("Claimed score = " + sheet.score).str());
    return sheet;
}

std::string summaryFileName(std::string_view stationCall)
{
    return formats::fileNameFromCall(stationCall, ".sum");
}

WrittenSummary writeSummaryFile(const std::filesystem::path& loggingFolder, const SummaryLog& log,
                                const formats::StationRecord& station)
{
    SummarySheet sheet = summarySheet(log, station);
    WrittenSummary result;
    result.tMults = std::move(sheet.tMults);
    result.score = std::move(sheet.score);
    result.path = formats::resolveInFolder(loggingFolder, summaryFileName(station.call));
    const auto written = formats::replaceAtomically(result.path, formats::joinCrLf(sheet.lines));
    result.written = static_cast<bool>(written);
    result.error = written.error();
    return result;
}

WrittenSummary writeSummaryFile(const std::filesystem::path& loggingFolder, const core::LogBook& book,
                                const formats::StationRecord& station)
{
    return writeSummaryFile(loggingFolder, summaryLogFrom(book), station);
}

std::vector<std::string> printedSummaryLines(const SummaryLog& log, const formats::StationRecord& station)
{
    const Sums sums = countByBand(log, true);
    const int grids = log.gridsActivated;
    std::vector<std::string> out;
    out.push_back(SheetLine()
                      .at(5)
                      .text(log.contestTitle)
                      .at(50)
                      .text(station.call)
                      .at(65)
                      .text(station.section)
                      .str());
    out.emplace_back();
    out.emplace_back();
    out.push_back(SheetLine()
                      .at(5)
                      .text("Class: " + station.category + " ALL " +
                            station.power)
                      .str());
    out.emplace_back();
    if (const std::string& operators = station.operators; !operators.empty()) {
        out.push_back(SheetLine().at(5).text("Operators: " + operators).str());
        out.emplace_back();
    }
    const std::string dashes(34, '-');
    out.push_back("    Band   QSOs    QSO points    Mults");
    out.push_back("    " + dashes);
    for (int band = 1; band <= core::BandCount; ++band) {
        if (!log.bandActive[static_cast<std::size_t>(band)])
            continue;
        std::string head(core::BandNames[static_cast<std::size_t>(band)]);
        head.resize(std::max<std::size_t>(head.size(), 8), ' ');
        out.push_back("    " + tableRow(head, sums.band[static_cast<std::size_t>(band)]));
    }
    out.push_back("    " + dashes);
    out.push_back("    " + tableRow("Totals  ", sums.total) + "    Number grids activated = " + std::to_string(grids));
    out.emplace_back();
    const long long m = sums.total.mults;
    const long long p = sums.total.points;
    const std::string score = std::to_string(sums.totals.score);
    // The distance sprint scores its kilometres alone, as on the screen.
    if (core::isDistanceContest(log.contestCode))
        out.push_back("    Score: " + score);
    else if (grids > 1)
        out.push_back("    Score: (" + std::to_string(m) + " + " + std::to_string(grids) + ") * " + std::to_string(p) +
                      " = " + score);
    else
        out.push_back("    Score: " + std::to_string(m) + " * " + std::to_string(p) + " = " + score);
    out.emplace_back();
    out.push_back("  I have observed all competition rules as well as all regulations for");
    out.push_back(" Amateur Radio in my country. My report is correct and true to the best");
    out.push_back(" of my knowledge. I agree to be bound by the decisions of the ARRL");
    out.push_back(" Awards Committee.");
    out.emplace_back();
    out.emplace_back();
    const std::string indent(16, ' ');
    for (const std::string* line : {&station.name, &station.address, &station.city})
        out.push_back(indent + *line);
    return out;
}

std::vector<std::string> onScreenSummaryLines(const SummaryLog& log)
{
    const Sums sums = countByBand(log, true);
    const int activeBands = static_cast<int>(std::count(log.bandActive.begin() + 1, log.bandActive.end(), true));
    const int grids = log.gridsActivated;

    std::vector<std::string> lines;
    if (activeBands < 10)
        lines.emplace_back();
    lines.emplace_back("  Band   QSOs    QSO points    Mults");
    lines.emplace_back("  ----------------------------------");
    for (int band = 1; band <= core::BandCount; ++band) {
        if (!log.bandActive[static_cast<std::size_t>(band)])
            continue;
        std::string head = "  " + std::string(core::BandNames[static_cast<std::size_t>(band)]);
        if (head.size() < 10)
            head.append(10 - head.size(), ' ');
        lines.push_back(tableRow(head, sums.band[static_cast<std::size_t>(band)]));
    }
    lines.emplace_back("  ----------------------------------");
    lines.push_back(tableRow("  Totals  ", sums.total) + "   Num grids activated = " + std::to_string(grids));
    lines.emplace_back();

    const long long m = sums.total.mults;
    const long long p = sums.total.points;
    const std::string tail = std::string("       ") + CloseHint;
    // The distance sprint scores the kilometres alone (it has no
    // multipliers), so its line shows the points instead of nothing times them.
    if (core::isDistanceContest(log.contestCode) && grids >= 1)
        lines.push_back((grids > 1 ? "  Score: " : "     Score: ") + std::to_string(p) + tail);
    else if (grids > 1)
        lines.push_back("  Score: (" + std::to_string(m) + " + " + std::to_string(grids) + ") * " + std::to_string(p) +
                        " = " + std::to_string((m + grids) * p) + tail);
    else if (grids == 1)
        lines.push_back("     Score: " + std::to_string(m) + " * " + std::to_string(p) + " = " + std::to_string(m * p) +
                        tail);
    return lines;
}

std::vector<std::string> gridsActivatedLines(const std::vector<std::string>& activatedGrids)
{
    std::vector<std::string> lines = {" Grid Squares Activated in this Contest", ""};
    for (const std::string& grid : activatedGrids)
        lines.push_back("    " + grid);
    lines.emplace_back();
    lines.emplace_back(std::string("    ") + CloseHint);
    return lines;
}

} // namespace zentrel::reports
