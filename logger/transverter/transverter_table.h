#pragma once
// The transverter table the logger holds (`TransverterTable`): which IF dial
// reading belongs to a band's calling frequency, the PLL counter reading,
// and the dial reading of any frequency in the band (the "F" command).

#include "formats/file_result.h"
#include "formats/transverter_file.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zentrel::transverter {

// The header and 14 bands; the display uses the first 13 (50 MHz to 76 GHz).
inline constexpr std::size_t TransverterRows = 15;

// "#####.000": three decimals, no leading zero before the point.
std::string frequencyText(double mhz);

class TransverterTable {
public:
    // Creates an empty file when it is missing, then reads it. Returns what
    // was left out for the operator to be told, or "" when all was read.
    std::string load(const std::filesystem::path& loggingFolder);
    // Writes the table back (atomically). The caller asks the operator
    // first when the table was read only in part.
    formats::FileStatus save(const std::filesystem::path& loggingFolder) const;
    // The exit's write: the PLL readings entered during the run go into the
    // file as it is now, so a table IFDIAL wrote meanwhile is not lost to
    // the copy read at start. Without a reading nothing is written.
    formats::FileStatus saveReadings(const std::filesystem::path& loggingFolder) const;
    bool partlyRead() const { return partlyRead_; }
    bool hasReadings() const { return !readings_.empty(); }

    // Records read, header included; 0 means no display.
    std::size_t recordCount() const { return records_.size(); }
    const std::vector<formats::TransverterRecord>& records() const { return records_; }

    // The IFOffset text for band `band` (1..18 as the logger counts bands,
    // `bandName` its name): "5760.100 = 144.100 IF", "no data", or "".
    std::string ifDialText(int band, std::string_view bandName) const;

    // The PLL frequency stored for the band; nullopt when the band has no
    // PLL source ("*") or no record.
    std::optional<std::string> pllOf(int band) const;
    // A counter reading entered for the band: stores it and gives the text
    // IFOffset shows ("5760.1 = 144.094 IF").
    std::string enterPllReading(int band, const std::string& reading);

    // The "F" command (`command` = "F125"): the IFOffset text, or nullopt
    // when nothing is shown ("F00", no table, a band without a display).
    std::optional<std::string> dialForFrequency(std::string_view command, int band, std::string_view bandName) const;

private:
    const formats::TransverterRecord* row(int band) const;
    std::vector<formats::TransverterRecord> records_;
    std::map<int, std::string> readings_; // band → PLL reading entered
    bool partlyRead_ = false;
};

} // namespace zentrel::transverter
