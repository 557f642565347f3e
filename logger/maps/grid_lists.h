#pragma once
// The grid-multiplier lists of the main window: the multipliers of the band
// in use (the "144 Grids" label), all of them band by band ("View Grid
// Mults") and the same list printed ("Print Grids").

#include <span>
#include <string>
#include <vector>

namespace zentrel::maps {

inline constexpr int MaxBandGrids = 600;

// The received grids of the band's multiplier QSOs, in ascending order.
std::vector<std::string> bandGridMults(std::span<const std::string> qsoLines, const std::string& band);

// The "144 Grids" list: the grids twelve to a row, an empty row and
// "Tot " + count.
std::vector<std::string> bandGridsList(const std::vector<std::string>& grids);

// The multiplier QSO lines band by band in band order, each with one leading
// blank, an empty line after a band that listed any; and their count. (A
// band without QSOs lists nothing, so every band is looked at.)
struct GridMultLines {
    std::vector<std::string> lines;
    int count = 0;
};
GridMultLines gridMultLines(std::span<const std::string> qsoLines);

// "View Grid Mults": the list under its heading, with the total and how to
// close it.
std::vector<std::string> viewGridMults(const GridMultLines& mults);

// "Print Grids": the printed page(s), every line from column 5. `topBlanks`
// empty lines start each page.
std::vector<std::vector<std::string>> printGridPages(const GridMultLines& mults, const std::string& contestTitle,
                                                     int topBlanks);

} // namespace zentrel::maps
