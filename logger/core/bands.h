#pragma once
// The band vocabulary of the logger and the stepping rules between bands.
// Band names are what the log stores and what every report maps from.

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace zentrel::core {

inline constexpr int BandCount = 18;

// Index 1..18; index 0 is unused here (the band-state class keeps the band of
// the last loaded QSO there).
inline constexpr std::array<std::string_view, BandCount + 1> BandNames = {
    "", "50", "144", "222", "432", "903", "1296", "2304", "3456", "5760", "10368",
    "24G", "47G", "76G", "120G", "142G", "241G", "300G", "Laser"};

inline constexpr int Band50 = 1;
inline constexpr int Band144 = 2;
inline constexpr int Band222 = 3;
inline constexpr int Band1296 = 6;
inline constexpr int BandLaser = 18;

// Index of a band name (exact), 0 when it is not a band.
int bandIndex(std::string_view name);

// Band a call-field entry stands for (the field upper-cased and trimmed), or
// 0. Rows are tried in band order, so a form that stands in two rows belongs
// to the lower band ("14" is 144, never 142G).
int bandForShortForm(std::string_view entry);

// True for the UHF contest, whose code is "03" (also as a number).
bool isUhfContest(std::string_view contestCode);

// The Band field's list when a contest is set up: list A leaves out 76G and
// 300G; the UHF contest's list B also starts at 222.
std::vector<std::string> setupBandList(std::string_view contestCode);

// The Band field's list after a log is loaded: all bands (from 222 in the
// UHF contest).
std::vector<std::string> loadedBandList(std::string_view contestCode);

// One step up or down with the wraps: 18 → 1 (→ 3 in the UHF contest).
int nextBandIndex(int current, std::string_view contestCode);
int downBandIndex(int current, std::string_view contestCode);

} // namespace zentrel::core
