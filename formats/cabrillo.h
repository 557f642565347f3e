#pragma once
// The contest entry as a Cabrillo 3.0 text: the header, one QSO line per log
// line at fixed columns, and "END-OF-LOG:". The good-calls compiler and the
// master call file updater read files of exactly this layout.

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zentrel::formats {

// The ARRL contests give the microwave bands in GHz with a "G" (" 1.2G");
// the sprints give plain numbers ("  1.2").
enum class FrequencyStyle { G, Plain };

struct CabrilloContest {
    std::string name; // the CONTEST value
    FrequencyStyle style = FrequencyStyle::Plain;
    bool operator==(const CabrilloContest&) const = default;
};

// The CONTEST value and frequency style of a contest code ("01".."07", also
// as a bare number). The sprints are refined by the sprint kind: the three
// characters after the year and its space in the contest title.
CabrilloContest cabrilloContest(std::string_view contestCode, std::string_view contestTitle);

// The station call as CALLSIGN and the QSO lines give it: the first "-" and
// then the first "_" from the fifth character on become "/" (K1ABC-R is
// K1ABC/R; a prefix such as "VE-" keeps its "-").
std::string cabrilloCallsign(std::string_view stationCall);

// The file name: the station call plus ".log". A call is stored with "-" for
// "/", but the station file can be edited by hand, so a path separator or a
// control character also becomes "-": the name never leaves the folder.
std::string cabrilloFileName(std::string_view stationCall);

// The claimed score as the header writes it: a plain integer ("12345"),
// nothing for zero.
std::string claimedScoreText(long long score);

// The frequency field of a band name (trimmed, any case), five characters
// for the bands the table knows; an unknown band gives its own text.
std::string cabrilloFrequency(std::string_view band, FrequencyStyle style);

struct CabrilloEntry {
    std::string versionText;     // the program's version text, "v4.0"
    std::string contestCode;
    std::string contestTitle;    // line 1 of the log: year, space, contest name
    std::string stationCall;     // as stored, "-" for "/"
    std::string name;
    std::string address;
    std::string city;
    std::string club;            // "none" (any case) writes an empty CLUB
    std::string power;
    std::string section;
    std::string category;        // written as it stands
    std::string operators;       // empty: the station call without a trailing "-R"
    long long claimedScore = 0;  // the log's total score
};

// The seventeen header lines.
std::vector<std::string> cabrilloHeader(const CabrilloEntry& entry);

// One QSO line of the log as a Cabrillo QSO line. `year` is the contest's
// (the first four characters of its title), whatever the log line holds.
// Each field starts at its column; one that the field before has run into
// starts one blank later, so a long call never glues two fields together.
std::string cabrilloQsoLine(std::string_view logLine, std::string_view year, std::string_view callsign,
                            FrequencyStyle style);

// The whole file's lines: the header, a QSO line for each of `qsoLines`
// (the log's lines from line 3 on, dupes included; a blank line is not a
// QSO and gives none), then "END-OF-LOG:".
std::vector<std::string> cabrilloLines(const CabrilloEntry& entry, std::span<const std::string> qsoLines);

} // namespace zentrel::formats
