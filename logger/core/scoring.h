#pragma once
// Points, multipliers and the claimed score. The rover's multipliers are
// the grids worked on each band (a grid counts once per band for the whole
// contest, whichever grid the rover was in) plus, from the second one on,
// the grids the rover operated from. Everything here is worked out from the
// log lines, so the figures after a save, a load or an edit always agree
// with the file.

#include "logger/core/dupe_check.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zentrel::core {

// The Spring Sprint ("06") scores the distance of every QSO and has no
// multipliers.
bool isDistanceContest(std::string_view contestCode);

// Points of a QSO on `band` by the contest's table. No value for the
// distance sprint (its points are the distance, known only at the save) and
// for a code that has no table.
std::optional<int> qsoPoints(std::string_view contestCode, std::string_view band);

// The points as the log line holds them from column 73: two characters in
// the UHF contest ("6 ", "12"), else the bare number.
std::string pointsField(std::string_view contestCode, int points);

struct NewMultResult {
    bool isNew = false;
    int bandMultCount = 0; // the band's multipliers, this entry included when new
    std::string marker;    // the new-multiplier marker: "" or count + "-" + band ("3-144")
};

// Whether the entry's grid (first four characters) is new on the band.
// A new multiplier is never a dupe: the caller clears its dupe flag.
NewMultResult checkNewMultiplier(const std::vector<std::string>& logLines, std::string_view band,
                           std::string_view grid);

// What the save writes for the entry: the marker, the points field and
// whether it goes in as a dupe. It settles the dupe the operator accepted:
// a new multiplier is not one, and a rover or mobile is one only when it is
// still in the same grid as before. `lastDistanceKm` gives the points of the
// distance sprint.
struct SaveScore {
    std::string newMultMarker;  // column 65 on
    std::string qsoPointsValue; // column 73 on; "" when the contest has no table
    int points = 0;
    bool dupe = false; // zero points, counted among the dupes and not as a QSO
};
SaveScore scoreForSave(const std::vector<std::string>& logLines, std::string_view contestCode,
                       const EntryFields& entry, bool dupeFlag, int lastDistanceKm);

// The distinct own grids (first four characters) in order of first use.
std::vector<std::string> activatedGridsOf(const std::vector<std::string>& logLines);

inline constexpr int BandSlots = 21; // per-band counters: 1..18 used, 0 = total

struct Totals {
    int dupeCount = 0;
    int qsoTotal = 0;   // QSO lines that are not dupes
    int totalMults = 0; // lines with a multiplier marker
    // Per band index (BandNames). A band's QSO count leaves its dupes out.
    // Index 0 of bandMultCount is totalMults.
    std::array<int, BandSlots> bandQsoCount{};
    std::array<int, BandSlots> bandMultCount{};
    std::array<int, BandSlots> bandDupeCount{};
    std::array<long long, BandSlots> bandPoints{};
    int gridsActivated = 0;
    std::vector<std::string> activatedGrids;
    long long points = 0;
    int scoreMultipliers = 0; // totalMults, plus the activated grids from two on
    long long score = 0;
};

// The claimed score from the points and the band multipliers: the grids
// the rover activated multiply too once there are two of them; the distance
// sprint scores the kilometres alone. Every report and label uses this.
struct ClaimedScore {
    int multipliers = 0;
    long long score = 0;
};
ClaimedScore claimedScore(std::string_view contestCode, long long points, int totalMults, int gridsActivated);

// Every total of the log, worked out from its lines (`logLines[0]` is line
// 1; QSOs from `logLines[2]` on).
Totals computeTotals(const std::vector<std::string>& logLines, std::string_view contestCode);

// The multiplier and score captions under the log list. They follow the
// totals after every change of the log; "Write Summary" settles them anew,
// and the Cabrillo entry claims the score they show.
struct ScoreCaptions {
    std::string multipliers;
    std::string score;
};
ScoreCaptions scoreCaptionsOf(const Totals& totals);

// Label and menu texts of the totals.
std::string scoreLabelText(long long score); // "123,456"; "" for 0
std::string dupesMenuText(int dupeCount);    // "Dupes: 3"; shown only when not 0
std::string gridsLabelText(int grids);       // "Grids = 2"

struct QsoRate {
    // Unchanged: too few QSOs to say anything, the label is left as it is.
    enum class Label { Unchanged, Hidden, Shown } label = Label::Unchanged;
    int rate = 0; // QSOs an hour over the last ten intervals
    std::string caption; // "QRate 20" when shown
};

// The rate from the times (and dates) of the last QSO and the one ten
// before it. The interval is in real minutes, across hours and midnight.
QsoRate qsoRate(const std::vector<std::string>& logLines);

// The summary menus the contest allows. The distance sprint has no summary.
struct SummaryMenus {
    bool sumMenuVisible = false;
    bool writeSummaryEnabled = false;
    bool printSummaryEnabled = false;
    bool viewGridMultsEnabled = false;
    std::optional<std::string> afterContestCaption; // new caption of the "After contest" option
    std::string scoreText = "0";
    // Every contest change also hides the pop-up list, empties the report
    // field and stops the "Last QSO" blinking.
};
SummaryMenus summaryMenusFor(std::string_view contestCode);

} // namespace zentrel::core
