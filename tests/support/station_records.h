#pragma once
// The rover station of the report fixtures: the hand-written Cabrillo and
// summary files in tests/data were made with these values.

#include <string>

#include "formats/station_file.h"

namespace zentrel::test {

struct ReportStation {
    std::string call;
    std::string category;
    std::string section = "CT";
    std::string operators;
};

// The defaults a new station file gets, with the fixtures' name, address,
// club and power and the given call, category, section and operators.
inline formats::StationRecord reportStation(const ReportStation& station)
{
    formats::StationRecord s = formats::defaultStationRecord();
    s.call = station.call;
    s.name = "Alice Rover";
    s.address = "1 Main St";
    s.city = "Newington, CT 06111";
    s.club = "none";
    s.power = "LOW";
    s.section = station.section;
    s.category = station.category;
    s.operators = station.operators;
    return s;
}

} // namespace zentrel::test
