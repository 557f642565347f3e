// Xtalx.dat and Beacon.dat: bare fields, one a line. The first byte picks
// the capacity the reader is given.
#include "formats/transverter_file.h"
#include "fuzz/fuzz_input.h"

using namespace zentrel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::size_t capacity = data[0] % 40;
    const std::string_view text = fuzz::textOf(data + 1, size - 1);
    static_cast<void>(formats::readBareFields(text));

    const auto transverters = formats::readTransverterRecords(text, capacity);
    FUZZ_CHECK(transverters.records.size() <= capacity);
    const auto beacons = formats::readBeaconRecords(text, capacity);
    FUZZ_CHECK(beacons.records.size() <= capacity);

    // Written and read again, the records are stable.
    const std::string written = formats::writeTransverterRecords(transverters.records);
    const auto again = formats::readTransverterRecords(written, capacity);
    FUZZ_CHECK(formats::writeTransverterRecords(again.records) == written);
    const std::string beaconsWritten = formats::writeBeaconRecords(beacons.records);
    const auto beaconsAgain = formats::readBeaconRecords(beaconsWritten, capacity);
    FUZZ_CHECK(formats::writeBeaconRecords(beaconsAgain.records) == beaconsWritten);
    return 0;
}
