#pragma once
// IFDIAL's tables and operations: the transverter table and the favourite
// beacons, loaded at start, edited, and written back at exit.

#include "formats/file_result.h"
#include "formats/transverter_file.h"
#include "platform/clock.h"
#include "platform/dialogs.h"

#include <filesystem>
#include <string>
#include <vector>

namespace zentrel::ifdial {

// The header and at most 20 bands; at most 21 beacons.
inline constexpr std::size_t TransverterCapacity = 21;
inline constexpr std::size_t BeaconCapacity = 21;

inline constexpr std::string_view BandsText =
    "There must be an entry (in order) for each frequency band, 50 to highest band you use !";

enum class BandColumn { Calling, IfFreq, Multiplier, Pll };

class IfdialSession {
public:
    IfdialSession(std::filesystem::path folder, platform::Dialogs& dialogs, const platform::Clock& clock);

    // What the start did. A folder without the data files gets the default
    // files one at a time, and the program ends after writing each, as the
    // operator knows it to.
    enum class Start { Ready, WroteTransverterFile, WroteBeaconFile, Failed };
    Start startUp();

    const std::string& stationCall() const { return call_; }
    const std::filesystem::path& folder() const { return folder_; }
    // Band records (the header is not among them).
    std::vector<formats::TransverterRecord> bands() const;
    const std::vector<formats::BeaconRecord>& beacons() const { return beacons_; }

    static std::string bandValue(const formats::TransverterRecord& r, BandColumn column);
    // The input box's prompt for a band column.
    static std::string bandPrompt(BandColumn column);
    // A non-empty answer replaces the value of band row `row` (0 = 50 MHz).
    void setBandValue(std::size_t row, BandColumn column, const std::string& value);

    // "Enter the dial reading for the 144 MHz beacon." for 144.284.
    static std::string indicatedPrompt(std::string_view actual);
    void setBeaconActual(std::size_t row, const std::string& value);
    void setBeaconIndicated(std::size_t row, const std::string& value);
    // A beacon whose two fields hold the answer; false when the list is full.
    bool addBeacon(const std::string& frequency);
    void deleteBeacon(std::size_t row);

    // The printouts, a line each: "IFDIAL data" (the band table) and
    // "Beacon Data", laid out at their print columns.
    std::vector<std::string> ifdialPrintLines() const;
    std::vector<std::string> beaconPrintLines() const;

    // Writes both files (atomically). A file read only in part is written
    // over only when the operator agrees.
    formats::FileStatus exit();

private:
    std::filesystem::path file(std::string_view name) const;
    // Reads a data file, or writes its defaults when it is missing or empty.
    enum class Loaded { Read, WroteDefault, Failed };
    template <class Record, class Read, class Write>
    Loaded loadOrCreate(const std::filesystem::path& path, std::size_t capacity, std::vector<Record> defaults,
                        Read read, Write write, std::vector<Record>& records, bool& partlyRead);
    bool mayWrite(bool partlyRead, std::string_view name);

    std::filesystem::path folder_;
    platform::Dialogs& dialogs_;
    const platform::Clock& clock_;
    std::string call_;
    std::vector<formats::TransverterRecord> table_; // header first
    std::vector<formats::BeaconRecord> beacons_;
    bool tablePartlyRead_ = false;
    bool beaconsPartlyRead_ = false;
};

} // namespace zentrel::ifdial
