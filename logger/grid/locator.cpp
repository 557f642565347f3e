#include "logger/grid/locator.h"

#include "formats/text_file.h"

#include <algorithm>
#include <cmath>

namespace zentrel::grid {

namespace {

bool inRange(char c, char low, char high)
{
    return c >= low && c <= high;
}

} // namespace

GridPosition locatorToPosition(std::string_view locator)
{
    const std::string l = formats::toUpperAscii(locator);
    const std::size_t n = l.size();
    GridPosition p;
    if (n != 2 && n != 4 && n != 6)
        return p;
    if (!inRange(l[0], 'A', 'R') || !inRange(l[1], 'A', 'R'))
        return p;
    double lon = (l[0] - 'A') * 20.0 - 180;
    double lat = (l[1] - 'A') * 10.0 - 90;
    if (n == 2) {
        lon += 10;
        lat += 5;
    } else {
        if (!inRange(l[2], '0', '9') || !inRange(l[3], '0', '9'))
            return p;
        lon += 2.0 * (l[2] - '0');
        lat += l[3] - '0';
        if (n == 4) {
            lon += 1;
            lat += 0.5;
        } else {
            if (!inRange(l[4], 'A', 'X') || !inRange(l[5], 'A', 'X'))
                return p;
            lon += (l[4] - 'A' + 0.5) / 12;
            lat += (l[5] - 'A' + 0.5) / 24;
        }
    }
    p.valid = true;
    p.longitude = lon;
    p.latitude = lat;
    return p;
}

bool isLogLocator(std::string_view locator)
{
    return (locator.size() == 4 || locator.size() == 6) && locatorToPosition(locator).valid;
}

std::optional<std::string> positionToLocator(double longitude, double latitude)
{
    if (!std::isfinite(longitude) || !std::isfinite(latitude) || longitude < -180 || longitude >= 180
        || latitude < -90 || latitude >= 90)
        return std::nullopt;
    // Counted in whole subsquares (5' of longitude, 2.5' of latitude) from
    // the south-west corner, so that a position on a cell edge lands in the
    // cell it begins: -74.0 would otherwise come out as 5.29999... fields
    // and put 41N 74W into FN20xx instead of FN31aa. The small allowance
    // only absorbs the rounding of the decimal degrees.
    const auto cells = [](double offset, double perDegree, long count) {
        const long n = static_cast<long>(std::floor(offset * perDegree + 1e-7));
        return std::clamp(n, 0L, count - 1);
    };
    const long x = cells(longitude + 180, 12, 18 * 240);
    const long y = cells(latitude + 90, 24, 18 * 240);
    std::string grid(6, ' ');
    grid[0] = static_cast<char>('A' + x / 240);
    grid[1] = static_cast<char>('A' + y / 240);
    grid[2] = static_cast<char>('0' + x % 240 / 24);
    grid[3] = static_cast<char>('0' + y % 240 / 24);
    grid[4] = static_cast<char>('a' + x % 24);
    grid[5] = static_cast<char>('a' + y % 24);
    return grid;
}

} // namespace zentrel::grid
