// The station file: thirteen delimited values.
#include "formats/station_file.h"
#include "fuzz/fuzz_input.h"

using namespace zentrel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text = fuzz::textOf(data, size);
    formats::StationRecord record = formats::defaultStationRecord();
    const int count = formats::parseStationFile(std::string(text), record);
    FUZZ_CHECK(count >= 0 && count <= formats::StationFieldCount);

    // Written and read again, the record is stable.
    const std::string written = formats::joinCrLf(formats::stationFileLines(record));
    formats::StationRecord again = formats::defaultStationRecord();
    formats::parseStationFile(written, again);
    formats::StationRecord third = formats::defaultStationRecord();
    formats::parseStationFile(formats::joinCrLf(formats::stationFileLines(again)), third);
    FUZZ_CHECK(third == again);

    // And through the file itself.
    formats::StationRecord loaded = formats::defaultStationRecord();
    const auto status = formats::loadStationFile(fuzz::writeScratch("RName.dat", text), loaded);
    FUZZ_CHECK(static_cast<bool>(status));
    if (size > 0)
        FUZZ_CHECK(loaded == record);
    return 0;
}
