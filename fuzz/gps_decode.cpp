// The receiver's bytes as the GPS reading cycle decodes them: the own grid
// follows the position, the clock may be set from the time.
#include "fuzz/fuzz_input.h"
#include "tests/logger/gps/gps_fakes.h"

#include <cctype>

using namespace zentrel;

namespace {

bool isGrid(const std::string& grid)
{
    if (grid.size() != 6)
        return false;
    const auto in = [](char c, char low, char high) { return c >= low && c <= high; };
    return in(grid[0], 'A', 'R') && in(grid[1], 'A', 'R') && std::isdigit(static_cast<unsigned char>(grid[2])) &&
           std::isdigit(static_cast<unsigned char>(grid[3])) && in(grid[4], 'a', 'x') && in(grid[5], 'a', 'x');
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    test::GpsRig rig;
    rig.gps.switchOn();
    const auto rule = data[0] & 1 ? formats::nmea::ChecksumRule::Verify : formats::nmea::ChecksumRule::Ignore;
    const std::string_view text = fuzz::textOf(data + 1, size - 1);
    rig.gps.decode(text, rule);
    rig.source.reads.push_back({gps::GpsRead::Status::Data, std::string(text), {}});
    rig.gps.readNow();
    for (const std::string& grid : rig.grids)
        FUZZ_CHECK(isGrid(grid));
    static_cast<void>(rig.gps.fix());
    rig.gps.regrid();
    rig.gps.synchronizeClock();
    rig.gps.switchOff();
    return 0;
}
