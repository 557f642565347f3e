#pragma once
// The contest entry as a Cabrillo text: the header, one QSO line per log
// line at fixed columns, and "END-OF-LOG:". Two layouts: Cabrillo 3.0 as
// the contest robots and LoTW read it today (LOCATION, GRID-LOCATOR, the
// 3.0 category and band words), and the layout the entry had before, kept
// byte for byte for whoever still needs it. The QSO columns are the same in
// both, so the good-calls compiler and the master call file updater read
// either.

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zentrel::formats {

enum class CabrilloLayout { Current, Legacy };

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
// for the bands the table knows; an unknown band gives its own text. The
// older layout's words ("76G", the sprints' "1.2").
std::string cabrilloFrequency(std::string_view band, FrequencyStyle style);

// The Cabrillo 3.0 band word of a band name (trimmed, any case), right
// aligned in five characters: "  75G", " 1.2G", "LIGHT". The same in every
// contest. A band with no 3.0 word (300G) keeps the word it always had, and
// the check names it; an unknown band gives its own text.
std::string cabrilloBandToken(std::string_view band);

// --------------------------------------------------------------- categories

// The station category words the set-up window offers: Cabrillo 3.0 words
// (CHECKLOG is an operator category, the rest station categories).
const std::vector<std::string>& stationCategoryChoices();

// A stored category in Cabrillo 3.0 words: the older words of the station
// file ("LIMITED ROVER", "SINGLE-OP ALL LOW"...) become their 3.0 word,
// any case and blanks around ignored; a word that is already 3.0, or that
// is unknown, comes back trimmed and in capitals.
std::string currentCategoryWord(std::string_view stored);

// The other way, for the older layout: ROVER-LIMITED is "LIMITED ROVER",
// ROVER-UNLIMITED "UNLIMITED ROVER"; anything else as it stands.
std::string legacyCategoryWord(std::string_view stored);

// ROVER, ROVER-LIMITED or ROVER-UNLIMITED (old words too).
bool isRoverCategory(std::string_view stored);
bool isUnlimitedRoverCategory(std::string_view stored);
// A Cabrillo 3.0 CATEGORY-STATION word.
bool isStationCategoryWord(std::string_view word);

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
    std::string category;        // CATEGORY-STATION, written as it stands
    std::string operators;       // empty: the station call without a trailing "-R"
    long long claimedScore = 0;  // the log's total score
    CabrilloLayout layout = CabrilloLayout::Current;
    // Cabrillo 3.0 only:
    std::string gridLocator;      // GRID-LOCATOR; empty: no such line (a rover in several grids)
    std::string operatorCategory; // SINGLE-OP, MULTI-OP or CHECKLOG
    std::string bandCategory;     // ALL
    std::string modeCategory;     // CW, SSB, FM, RTTY, DIGI or MIXED
};

// The header lines: seventeen in the older layout; in Cabrillo 3.0
// LOCATION in place of ARRL-SECTION, GRID-LOCATOR where it applies, and
// CATEGORY-BAND and CATEGORY-MODE.
std::vector<std::string> cabrilloHeader(const CabrilloEntry& entry);

// The CATEGORY-MODE word of the modes logged: the one mode's word when all
// QSOs share it (CW, SSB, FM, RTTY, DIGI), else MIXED.
std::string modeCategoryOf(std::span<const std::string> qsoLines);

// One QSO line of the log as a Cabrillo QSO line. `year` is the contest's
// (the first four characters of its title), whatever the log line holds.
// Each field starts at its column; one that the field before has run into
// starts one blank later, so a long call never glues two fields together.
std::string cabrilloQsoLine(std::string_view logLine, std::string_view year, std::string_view callsign,
                            FrequencyStyle style);
// The same with the band word given (cabrilloBandToken for Cabrillo 3.0).
std::string cabrilloQsoLineWithBand(std::string_view logLine, std::string_view year, std::string_view callsign,
                                    std::string_view bandField);

// The whole file's lines: the header, a QSO line for each of `qsoLines`
// (the log's lines from line 3 on, dupes included; a blank line is not a
// QSO and gives none), then "END-OF-LOG:", in the entry's layout.
std::vector<std::string> cabrilloLines(const CabrilloEntry& entry, std::span<const std::string> qsoLines);

} // namespace zentrel::formats
