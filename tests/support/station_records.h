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
    s.field(formats::StationCall) = station.call;
    s.field(formats::StationName) = "Alice Rover";
    s.field(formats::StationAddress) = "1 Main St";
    s.field(formats::StationCity) = "Newington, CT 06111";
    s.field(formats::StationClub) = "none";
    s.field(formats::StationPower) = "LOW";
    s.field(formats::StationSection) = station.section;
    s.field(formats::StationCategory) = station.category;
    s.field(formats::StationOperators) = station.operators;
    return s;
}

} // namespace zentrel::test
