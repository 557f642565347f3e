#include "formats/cabrillo.h"

#include "formats/log_line.h"
#include "formats/text_file.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>

namespace zentrel::formats {

namespace {

// A contest code matches as its text ("05") or its value (" 5", "5").
int contestNumber(std::string_view code)
{
    const std::string trimmed = trimBlanks(code);
    int value = 0;
    const char* end = trimmed.data() + trimmed.size();
    const auto [p, ec] = std::from_chars(trimmed.data(), end, value);
    return ec == std::errc() && p == end ? value : 0;
}

struct SprintRow {
    std::string_view kind;
    std::array<std::string_view, 3> names; // codes 05, 06, 07; empty keeps the code's value
};

constexpr std::array<SprintRow, 6> SprintRows = {{
    {"50-", {"50MHZ-SPRINT", "VHF-SPRINT-50MHZ-SPRING", "VHF-FALL-50MHZ-SPRINT"}},
    {"144", {"144MHZ-SPRINT", "VHF-SPRINT-144MHZ-SPRING", "VHF-FALL-144MHZ-SPRINT"}},
    {"222", {"222MHZ-SPRINT", "VHF-SPRINT-222MHZ-SPRING", "VHF-FALL-222MHZ-SPRINT"}},
    {"432", {"432MHZ-SPRINT", "VHF-SPRINT-432MHZ-SPRING", "VHF-FALL-432MHZ-SPRINT"}},
    {"903", {"903&UP-SPRINT", "", ""}},
    {"Mic", {"MICROWAVE-SPRINT", "", ""}},
}};

struct FrequencyRow {
    std::string_view band;
    std::string_view g;     // empty: the band text itself
    std::string_view plain;
};

constexpr std::array<FrequencyRow, 19> FrequencyRows = {{
    {"50", "   50", "   50"},
    {"144", "  144", "  144"},
    {"222", "  222", "  222"},
    {"432", "  432", "  432"},
    {"903", "  902", "  902"},
    {"902", "  902", "  902"},
    {"1296", " 1.2G", "  1.2"},
    {"2304", " 2.3G", "  2.3"},
    {"3456", " 3.4G", "  3.4"},
    {"5760", " 5.7G", "  5.7"},
    {"10368", "  10G", "   10"},
    {"24G", "", "   24"},
    {"47G", "", "   47"},
    {"76G", "", "   76"},
    // The 120G band is given by its current token: "120G" is no Cabrillo
    // band, and the LoTW reader refuses the whole file at the first one.
    {"120G", "122G", "  122"},
    {"142G", "", "  142"},
    {"241G", "", "  241"},
    {"300G", "", "  300"},
    {"LASER", " 300G", "  300"},
}};

// Cabrillo 3.0 band words, one for every contest. 76G, 120G and 142G are
// named by the band plan's current words; 300G has none and stays.
constexpr std::array<std::pair<std::string_view, std::string_view>, 19> BandTokens = {{
    {"50", "   50"},    {"144", "  144"},   {"222", "  222"},   {"432", "  432"},   {"903", "  902"},
    {"902", "  902"},   {"1296", " 1.2G"},  {"2304", " 2.3G"},  {"3456", " 3.4G"},  {"5760", " 5.7G"},
    {"10368", "  10G"}, {"24G", "  24G"},   {"47G", "  47G"},   {"76G", "  75G"},   {"120G", " 122G"},
    {"142G", " 134G"},  {"241G", " 241G"},  {"300G", " 300G"},  {"LASER", "LIGHT"},
}};

constexpr std::array<std::string_view, 11> StationWords = {"DISTRIBUTED", "FIXED",      "MOBILE", "PORTABLE",
                                                           "ROVER",       "ROVER-LIMITED", "ROVER-UNLIMITED",
                                                           "EXPEDITION",  "HQ",         "SCHOOL", "EXPLORER"};

// Replaces the first `from` at or after the fifth character by "/".
void slashFromFifth(std::string& call, char from)
{
    const std::size_t at = call.find(from, 4);
    if (at != std::string::npos)
        call[at] = '/';
}

// Puts `field` at 1-based `column`, padding with blanks. When the text
// before has reached the column, one blank still separates the two: a field
// glued to its neighbour would be read as one by every Cabrillo reader.
void placeAt(std::string& line, std::size_t column, std::string_view field)
{
    if (line.size() + 1 < column)
        line.append(column - 1 - line.size(), ' ');
    else if (!line.empty() && line.back() != ' ')
        line.push_back(' ');
    line.append(field);
}

} // namespace

CabrilloContest cabrilloContest(std::string_view contestCode, std::string_view contestTitle)
{
    const int code = contestNumber(contestCode);
    switch (code) {
    case 1: return {"ARRL-VHF-JAN", FrequencyStyle::G};
    case 2: return {"ARRL-VHF-JUN", FrequencyStyle::G};
    case 3: return {"ARRL-UHF-AUG", FrequencyStyle::G};
    case 4: return {"ARRL-VHF-SEP", FrequencyStyle::G};
    case 5:
    case 6:
    case 7: break;
    default: return {"ARRL-VHF-JAN", FrequencyStyle::Plain};
    }
    static constexpr std::array<std::string_view, 3> SprintNames = {"SPRINT", "VHF-SPRINT-MICROWAVE-SPRING",
                                                                    "VHF-FALL-MICROWAVE-SPRINT"};
    const auto column = static_cast<std::size_t>(code - 5);
    CabrilloContest contest{std::string(SprintNames[column]), FrequencyStyle::Plain};
    const std::string_view kind = LogLine::columns(contestTitle, 6, 8);
    for (const SprintRow& row : SprintRows)
        if (row.kind == kind && !row.names[column].empty())
            contest.name = row.names[column];
    return contest;
}

std::string cabrilloCallsign(std::string_view stationCall)
{
    std::string call(stationCall);
    slashFromFifth(call, '-');
    slashFromFifth(call, '_');
    return call;
}

std::string cabrilloFileName(std::string_view stationCall) { return fileNameFromCall(stationCall, ".log"); }

std::string claimedScoreText(long long score)
{
    return score == 0 ? std::string() : std::to_string(score); // the header shows no digit for zero
}

std::string cabrilloFrequency(std::string_view band, FrequencyStyle style)
{
    const std::string trimmed = trimBlanks(band);
    const std::string upper = toUpperAscii(trimmed);
    for (const FrequencyRow& row : FrequencyRows) {
        if (row.band != upper)
            continue;
        const std::string_view text = style == FrequencyStyle::G ? row.g : row.plain;
        return text.empty() ? trimmed : std::string(text);
    }
    return trimmed;
}

std::string cabrilloBandToken(std::string_view band)
{
    const std::string trimmed = trimBlanks(band);
    const std::string upper = toUpperAscii(trimmed);
    for (const auto& [name, token] : BandTokens)
        if (name == upper)
            return std::string(token);
    return trimmed;
}

const std::vector<std::string>& stationCategoryChoices()
{
    static const std::vector<std::string> choices = {"CHECKLOG", "FIXED",         "MOBILE",         "PORTABLE",
                                                     "ROVER",    "ROVER-LIMITED", "ROVER-UNLIMITED"};
    return choices;
}

std::string currentCategoryWord(std::string_view stored)
{
    const std::string word = toUpperAscii(trimBlanks(stored));
    if (word == "LIMITED ROVER" || word == "LIMITED")
        return "ROVER-LIMITED";
    if (word == "UNLIMITED ROVER" || word == "UNLIMITED")
        return "ROVER-UNLIMITED";
    // The older combined words ("SINGLE-OP ALL LOW") named a home station;
    // power and band have their own lines now.
    if (word.starts_with("SINGLE-OP"))
        return "FIXED";
    return word;
}

std::string legacyCategoryWord(std::string_view stored)
{
    const std::string word = toUpperAscii(trimBlanks(stored));
    if (word == "ROVER-LIMITED")
        return "LIMITED ROVER";
    if (word == "ROVER-UNLIMITED")
        return "UNLIMITED ROVER";
    return std::string(stored);
}

bool isRoverCategory(std::string_view stored)
{
    const std::string word = currentCategoryWord(stored);
    return word == "ROVER" || word == "ROVER-LIMITED" || word == "ROVER-UNLIMITED";
}

bool isUnlimitedRoverCategory(std::string_view stored) { return currentCategoryWord(stored) == "ROVER-UNLIMITED"; }

bool isStationCategoryWord(std::string_view word)
{
    const std::string upper = toUpperAscii(trimBlanks(word));
    return std::find(StationWords.begin(), StationWords.end(), upper) != StationWords.end();
}

std::string modeCategoryOf(std::span<const std::string> qsoLines)
{
    std::string mode;
    for (const std::string& line : qsoLines) {
        if (trimBlanks(line).empty())
            continue;
        const std::string m = toUpperAscii(trimBlanks(LogLine::columns(line, 7, 9)));
        if (!mode.empty() && m != mode)
            return "MIXED";
        mode = m;
    }
    if (mode == "CW" || mode == "FM")
        return mode;
    if (mode == "PH" || mode == "SSB")
        return "SSB";
    if (mode == "RY")
        return "RTTY";
    if (mode == "DG")
        return "DIGI";
    return "MIXED";
}

namespace {

std::string operatorsLine(const CabrilloEntry& entry)
{
    std::string operators = entry.operators;
    if (trimBlanks(operators).empty()) {
        operators = entry.stationCall;
        if (operators.ends_with("-R"))
            operators.resize(operators.size() - 2);
    }
    return operators;
}

std::vector<std::string> currentHeader(const CabrilloEntry& entry)
{
    const bool noClub = toUpperAscii(trimBlanks(entry.club)) == "NONE";
    std::vector<std::string> lines = {
        "START-OF-LOG: 3.0",
        "CREATED-BY: Zentrel " + entry.versionText,
        "CONTEST: " + cabrilloContest(entry.contestCode, entry.contestTitle).name,
        "CALLSIGN: " + cabrilloCallsign(entry.stationCall),
        "LOCATION: " + trimBlanks(entry.section),
    };
    if (!trimBlanks(entry.gridLocator).empty())
        lines.push_back("GRID-LOCATOR: " + trimBlanks(entry.gridLocator));
    const std::vector<std::string> rest = {
        "CATEGORY-OPERATOR: " + entry.operatorCategory,
        "CATEGORY-STATION: " + entry.category,
        "CATEGORY-TRANSMITTER: ONE",
        "CATEGORY-POWER: " + entry.power,
        "CATEGORY-BAND: " + entry.bandCategory,
        "CATEGORY-MODE: " + entry.modeCategory,
        // A robot reads an empty score as none claimed; zero is a score.
        "CLAIMED-SCORE: " + std::to_string(entry.claimedScore),
        "OPERATORS: " + operatorsLine(entry),
        "CLUB: " + (noClub ? std::string() : entry.club),
        "NAME: " + entry.name,
        "ADDRESS: " + entry.address,
        "ADDRESS: " + entry.city,
        "SOAPBOX: ",
        "SOAPBOX: ",
    };
    lines.insert(lines.end(), rest.begin(), rest.end());
    return lines;
}

} // namespace

std::vector<std::string> cabrilloHeader(const CabrilloEntry& entry)
{
    if (entry.layout == CabrilloLayout::Current)
        return currentHeader(entry);
    const std::string operators = operatorsLine(entry);
    const bool noClub = toUpperAscii(trimBlanks(entry.club)) == "NONE";
    return {
        "START-OF-LOG: 3.0",
        "CREATED-BY: Zentrel " + entry.versionText,
        "ARRL-SECTION: " + entry.section,
        "CONTEST: " + cabrilloContest(entry.contestCode, entry.contestTitle).name,
        "CALLSIGN: " + cabrilloCallsign(entry.stationCall),
        "CATEGORY-OPERATOR: SINGLE-OP",
        "CATEGORY-STATION: " + entry.category,
        "CATEGORY-TRANSMITTER: ONE",
        "CATEGORY-POWER: " + entry.power,
        "CLAIMED-SCORE: " + claimedScoreText(entry.claimedScore),
        "OPERATORS: " + operators,
        "CLUB: " + (noClub ? std::string() : entry.club),
        "NAME: " + entry.name,
        "ADDRESS: " + entry.address,
        "ADDRESS: " + entry.city,
        "SOAPBOX: ",
        "SOAPBOX: ",
    };
}

std::string cabrilloQsoLine(std::string_view logLine, std::string_view year, std::string_view callsign,
                            FrequencyStyle style)
{
    return cabrilloQsoLineWithBand(logLine, year, callsign, cabrilloFrequency(LogLine(logLine).band(), style));
}

std::string cabrilloQsoLineWithBand(std::string_view logLine, std::string_view year, std::string_view callsign,
                                    std::string_view bandField)
{
    const LogLine qso(logLine);
    std::string date(year);
    date += '-';
    date += LogLine::columns(logLine, 11, 12);
    date += '-';
    date += LogLine::columns(logLine, 14, 15);

    std::string line = "QSO: " + std::string(bandField);
    placeAt(line, 12, LogLine::columns(logLine, 7, 9));
    placeAt(line, 15, date);
    placeAt(line, 26, qso.time());
    placeAt(line, 31, callsign);
    placeAt(line, 49, qso.ownGrid());
    // The whole call field: a 13-character call is written whole, not cut.
    placeAt(line, 56, qso.call());
    placeAt(line, 74, qso.grid());
    return line;
}

std::vector<std::string> cabrilloLines(const CabrilloEntry& entry, std::span<const std::string> qsoLines)
{
    std::vector<std::string> lines = cabrilloHeader(entry);
    const CabrilloContest contest = cabrilloContest(entry.contestCode, entry.contestTitle);
    const std::string year(LogLine::columns(entry.contestTitle, 1, 4));
    const std::string callsign = cabrilloCallsign(entry.stationCall);
    const bool current = entry.layout == CabrilloLayout::Current;
    for (const std::string& qso : qsoLines)
        if (!trimBlanks(qso).empty())
            lines.push_back(current ? cabrilloQsoLineWithBand(qso, year, callsign,
                                                              cabrilloBandToken(LogLine(qso).band()))
                                    : cabrilloQsoLine(qso, year, callsign, contest.style));
    lines.emplace_back("END-OF-LOG:");
    return lines;
}

} // namespace zentrel::formats
