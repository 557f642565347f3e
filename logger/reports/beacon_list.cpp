#include "logger/reports/beacon_list.h"

#include "formats/delimited.h"
#include "formats/text_file.h"

namespace zentrel::reports {

std::vector<std::string> beaconListLines(const std::string& beaconFileText)
{
    const std::vector<std::string> fields = formats::readDelimited(beaconFileText);
    std::vector<std::string> lines = {"Actual freq = Dial freq", ""};
    for (std::size_t i = 0; i + 1 < fields.size(); i += 2) {
        std::string actual = fields[i];
        if (actual.size() < 11)
            actual.append(11 - actual.size(), ' ');
        lines.push_back(actual + " = " + fields[i + 1]);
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
