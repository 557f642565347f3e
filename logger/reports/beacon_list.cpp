#include "logger/reports/beacon_list.h"

#include "formats/transverter_file.h"
#include "formats/text_file.h"

namespace zentrel::reports {

std::vector<std::string> beaconListLines(const std::string& beaconFileText)
{
    // Read as IFDIAL writes it: a beacon not yet heard has a blank dial
    // reading, which must stay paired with its frequency.
    const auto beacons = formats::readBeaconRecords(beaconFileText, static_cast<std::size_t>(-1)).records;
    std::vector<std::string> lines = {"Actual freq = Dial freq", ""};
    for (const auto& beacon : beacons) {
        std::string actual = beacon.actual;
        if (actual.size() < 11)
            actual.append(11 - actual.size(), ' ');
        lines.push_back(actual + " = " + beacon.indicated);
    }
    lines.emplace_back();
    lines.emplace_back("Click window or <Esc> to close...");
    return lines;
}

std::vector<std::string> beaconList(const std::filesystem::path& loggingFolder)
{
    const auto file = formats::resolveInFolder(loggingFolder, BeaconFileName);
    // A file that cannot be made or read shows as an empty list.
    static_cast<void>(formats::ensureExists(file));
    return beaconListLines(formats::readWholeFile(file).value_or({}));
}

} // namespace zentrel::reports
