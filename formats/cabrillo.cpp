#include "formats/cabrillo.h"

#include "formats/log_line.h"
#include "formats/text_file.h"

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

std::vector<std::string> cabrilloHeader(const CabrilloEntry& entry)
{
    std::string operators = entry.operators;
    if (trimBlanks(operators).empty()) {
        operators = entry.stationCall;
        if (operators.ends_with("-R"))
            operators.resize(operators.size() - 2);
    }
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
    const LogLine qso(logLine);
    std::string date(year);
    date += '-';
    date += LogLine::columns(logLine, 11, 12);
    date += '-';
    date += LogLine::columns(logLine, 14, 15);

    std::string line = "QSO: " + cabrilloFrequency(qso.band(), style);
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
    for (const std::string& qso : qsoLines)
        if (!trimBlanks(qso).empty())
            lines.push_back(cabrilloQsoLine(qso, year, callsign, contest.style));
    lines.emplace_back("END-OF-LOG:");
    return lines;
}

} // namespace zentrel::formats
