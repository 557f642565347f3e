#pragma once
// Maidenhead locators and positions, both ways: the centre of a locator
// for the distance maths and the maps, and the 6-character locator of a
// GPS position for the rover's own grid.

#include <optional>
#include <string>
#include <string_view>

namespace zentrel::grid {

struct GridPosition {
    bool valid = false;
    double longitude = 0; // degrees, east positive
    double latitude = 0;  // degrees, north positive
};

// Centre of a 2-, 4- or 6-character locator (any case). Anything else,
// including a character out of its range, gives valid = false.
GridPosition locatorToPosition(std::string_view locator);

// A locator the log takes as a worked or own grid: 4 or 6 characters that
// name a real square or subsquare.
bool isLogLocator(std::string_view locator);

// The 6-character locator of a position in decimal degrees, four capitals
// and two lower-case letters ("FN20jj"); nothing outside -180..<180 and
// -90..<90.
std::optional<std::string> positionToLocator(double longitude, double latitude);

} // namespace zentrel::grid
