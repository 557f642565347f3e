#include "logger/core/scoring.h"

#include "formats/log_line.h"
#include "formats/text_file.h"
#include "logger/core/bands.h"

#include <algorithm>
#include <charconv>
#include <chrono>

namespace zentrel::core {

namespace {

using formats::LogLine;

// The contest code as a number ("03" and "3" are both 3); 0 for anything else.
int contestNumber(std::string_view code)
{
    const std::string trimmed = formats::trimBlanks(code);
    int value = 0;
    const char* end = trimmed.data() + trimmed.size();
    const auto [p, ec] = std::from_chars(trimmed.data(), end, value);
    return ec == std::errc() && p == end && !trimmed.empty() ? value : 0;
}

// The digits a field starts with, as a number; none gives 0.
long long leadingNumber(std::string_view text)
{
    long long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            break;
        value = value * 10 + (c - '0');
    }
    return value;
}

// Column of the points table: 50/144, 222/432, 903/1296, everything above.
int pointsColumn(std::string_view band)
{
    if (band == "50" || band == "144")
        return 0;
    if (band == "222" || band == "432")
        return 1;
    if (band == "903" || band == "1296")
        return 2;
    return 3;
}

std::string_view firstFour(std::string_view grid)
{
    return grid.substr(0, 4);
}

// Minutes since 2000 of a line's date "MM/DD/YY" and time "HHMM", or
// nothing when the time is not four digits. A date that does not read
// leaves the time of day alone.
std::optional<long long> qsoMinutes(const LogLine& qso)
{
    const std::string time = qso.time();
    if (time.size() != 4 || !std::all_of(time.begin(), time.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    long long minutes = leadingNumber(time.substr(0, 2)) * 60 + leadingNumber(time.substr(2, 2));

    const std::string date = qso.date();
    if (date.size() == 8 && date[2] == '/' && date[5] == '/') {
        using namespace std::chrono;
        const auto mm = static_cast<unsigned>(leadingNumber(date.substr(0, 2)));
        const auto dd = static_cast<unsigned>(leadingNumber(date.substr(3, 2)));
        const int yy = static_cast<int>(leadingNumber(date.substr(6, 2)));
        const year_month_day ymd{year{2000 + yy}, month{mm}, day{dd}};
        if (ymd.ok())
            minutes += (sys_days{ymd} - sys_days{year{2000} / January / 1}).count() * 1440LL;
    }
    return minutes;
}

} // namespace

bool isDistanceContest(std::string_view contestCode)
{
    return contestNumber(contestCode) == 6;
}

std::optional<int> qsoPoints(std::string_view contestCode, std::string_view band)
{
    static constexpr std::array<std::array<int, 4>, 8> Table = {{
        {0, 0, 0, 0},  // no contest
        {1, 2, 4, 8},  // 01 January VHF
        {1, 2, 3, 4},  // 02 June VHF
        {0, 3, 6, 12}, // 03 August UHF
        {1, 2, 3, 4},  // 04 September VHF
        {1, 1, 1, 1},  // 05 Generic Sprint
        {0, 0, 0, 0},  // 06 Spring Sprint: distance
        {1, 1, 1, 1},  // 07 Fall Sprint
    }};
    const int code = contestNumber(contestCode);
    if (code < 1 || code > 7 || code == 6)
        return std::nullopt;
    return Table[static_cast<std::size_t>(code)][static_cast<std::size_t>(pointsColumn(band))];
}

std::string pointsField(std::string_view contestCode, int points)
{
    std::string text = std::to_string(points);
    if (isUhfContest(contestCode) && text.size() < 2)
        text += ' ';
    return text;
}

NewMultResult checkNewMultiplier(const std::vector<std::string>& logLines, std::string_view band, std::string_view grid)
{
    NewMultResult r;
    bool worked = false;
    for (std::size_t i = 2; i < logLines.size(); ++i) {
        const LogLine qso(logLines[i]);
        if (qso.band() != band)
            continue;
        worked = worked || firstFour(qso.grid()) == firstFour(grid);
        if (qso.isNewMult())
            ++r.bandMultCount;
    }
    if (worked)
        return r;
    r.isNew = true;
    ++r.bandMultCount;
    r.marker = std::to_string(r.bandMultCount) + "-" + std::string(band);
    return r;
}

SaveScore scoreForSave(const std::vector<std::string>& logLines, std::string_view contestCode,
                       const EntryFields& entry, bool dupeFlag, int lastDistanceKm)
{
    SaveScore s;
    const bool distance = isDistanceContest(contestCode);
    if (!distance) {
        const NewMultResult mult = checkNewMultiplier(logLines, entry.band, entry.grid);
        s.newMultMarker = mult.marker;
        if (mult.isNew)
            dupeFlag = false;
    }
    // The dupe was accepted against the grid known then; a rover or mobile
    // worked again from a grid of its own is a new QSO.
    if (dupeFlag && isRoverCall(entry.call))
        dupeFlag = roverRetest(logLines, entry);

    std::optional<int> points = distance ? std::optional<int>(std::max(lastDistanceKm, 0))
                                         : qsoPoints(contestCode, entry.band);
    s.dupe = dupeFlag;
    if (s.dupe)
        points = 0;
    s.points = points.value_or(0);
    if (points)
        s.qsoPointsValue = pointsField(contestCode, *points);
    return s;
}

std::vector<std::string> activatedGridsOf(const std::vector<std::string>& logLines)
{
    std::vector<std::string> grids;
    for (std::size_t i = 2; i < logLines.size(); ++i) {
        const std::string own(firstFour(LogLine(logLines[i]).ownGrid()));
        if (!own.empty() && std::find(grids.begin(), grids.end(), own) == grids.end())
            grids.push_back(own);
    }
    return grids;
}

Totals computeTotals(const std::vector<std::string>& logLines, std::string_view contestCode)
{
    Totals t;
    int qsoLines = 0;
    for (std::size_t i = 2; i < logLines.size(); ++i) {
        const LogLine qso(logLines[i]);
        // A line without a band (a blank or hand-damaged log end) is no
        // QSO: it counts nowhere, so the totals are the sum of the bands.
        const auto band = static_cast<std::size_t>(bandIndex(qso.band()));
        if (band == 0)
            continue;
        ++qsoLines;
        const long long points = qso.points(contestCode);
        const bool dupe = qso.isDupe();
        t.points += points;
        if (dupe)
            ++t.dupeCount;
        if (qso.isNewMult()) {
            ++t.totalMults;
            ++t.bandMultCount[band];
        }
        // A dupe is no QSO: it counts among the dupes and on no band, so
        // the bands add up to the QSO total on the screen, in the summary
        // and from the command line alike.
        if (dupe)
            ++t.bandDupeCount[band];
        else
            ++t.bandQsoCount[band];
        t.bandPoints[band] += points;
    }
    t.qsoTotal = qsoLines - t.dupeCount;
    t.bandMultCount[0] = t.totalMults;
    t.activatedGrids = activatedGridsOf(logLines);
    t.gridsActivated = static_cast<int>(t.activatedGrids.size());
    const ClaimedScore claimed = claimedScore(contestCode, t.points, t.totalMults, t.gridsActivated);
    t.scoreMultipliers = claimed.multipliers;
    t.score = claimed.score;
    return t;
}

ClaimedScore claimedScore(std::string_view contestCode, long long points, int totalMults, int gridsActivated)
{
    if (isDistanceContest(contestCode))
        return {0, points};
    const int multipliers = totalMults + (gridsActivated > 1 ? gridsActivated : 0);
    return {multipliers, points * multipliers};
}

ScoreCaptions scoreCaptionsOf(const Totals& totals)
{
    // The multiplier label is the grids worked on the bands; the activated
    // grids join it in the score (and in the label once "Write Summary" has
    // run, which shows the sum it multiplied by).
    return {std::to_string(totals.totalMults), scoreLabelText(totals.score)};
}

std::string scoreLabelText(long long score)
{
    if (score == 0)
        return {};
    const bool negative = score < 0;
    std::string digits = std::to_string(negative ? -score : score);
    for (auto pos = static_cast<std::ptrdiff_t>(digits.size()) - 3; pos > 0; pos -= 3)
        digits.insert(static_cast<std::size_t>(pos), 1, ',');
    return negative ? "-" + digits : digits;
}

std::string dupesMenuText(int dupeCount)
{
    return "Dupes: " + std::to_string(dupeCount);
}

std::string gridsLabelText(int grids)
{
    return "Grids = " + std::to_string(grids);
}

QsoRate qsoRate(const std::vector<std::string>& logLines)
{
    QsoRate r;
    // Ten intervals need eleven QSOs, which start on the third line.
    if (logLines.size() < 13)
        return r;
    const auto last = qsoMinutes(LogLine(logLines.back()));
    const auto tenBefore = qsoMinutes(LogLine(logLines[logLines.size() - 11]));
    r.label = QsoRate::Label::Hidden;
    if (!last || !tenBefore || *last - *tenBefore <= 0)
        return r;
    r.rate = static_cast<int>(600 / (*last - *tenBefore));
    r.label = QsoRate::Label::Shown;
    r.caption = "QRate " + std::to_string(r.rate);
    return r;
}

SummaryMenus summaryMenusFor(std::string_view contestCode)
{
    SummaryMenus m;
    if (!isDistanceContest(contestCode)) {
        m.sumMenuVisible = true;
        m.writeSummaryEnabled = true;
        m.printSummaryEnabled = true;
        m.viewGridMultsEnabled = true;
        m.afterContestCaption = "After contest";
    }
    return m;
}

} // namespace zentrel::core
