#pragma once
// The grid panel's words: what its labels, boxes and the Options menu's
// status mark read for the figures the geometry keeps.

#include <string>
#include <string_view>

namespace zentrel::grid {

class GridGeometry;

struct GridTexts {
    std::string heading;          // beam heading
    std::string recip;            // reciprocal heading
    std::string dist;             // distance to the worked grid
    std::string distCaption;      // its unit
    std::string currentGrid;      // the own grid
    std::string driveNext;        // the next grid
    std::string driveDist;        // miles to the next grid
    std::string driveTime;        // driving hours to it
    std::string direction;        // where the rotor points
    std::string directionCaption; // "Heading" or "Direction"
    std::string offsetCaption;    // the rotor-offset box
    std::string dirIndCaption;    // the beam/driving box
};

GridTexts gridTexts(const GridGeometry& geometry);

// The mark at the front of the Options menu's title: "MO " while the
// manual rotor offset is on.
std::string optionsMark(const GridGeometry& geometry);

// The Options menu's title with `mark` in place of its first three characters; its last
// three characters stay.
std::string withOptionsMark(std::string_view caption, std::string_view mark);

} // namespace zentrel::grid
