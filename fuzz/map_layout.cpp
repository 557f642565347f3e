// A grid-map layout file: read and drawn for every map, whatever it holds.
// The reader keeps within the map's cells and the drawing never reaches a
// cell that is not there.
#include "fuzz/fuzz_input.h"
#include "logger/maps/grid_map.h"

using namespace zentrel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text = fuzz::textOf(data, size);
    const std::vector<std::string> worked{"FN31", "EM12", "DM79"};
    for (const maps::MapType type :
         {maps::MapType::East, maps::MapType::Mid, maps::MapType::West, maps::MapType::UnitedStates}) {
        const maps::LayoutCells layout = maps::readLayoutText(text, type);
        FUZZ_CHECK(layout.cells.size() <= static_cast<std::size_t>(maps::mapInfo(type).capacity));
        maps::MapRequest request;
        request.type = type;
        const maps::TextMap map = maps::drawTextMap(request, layout, worked);
        FUZZ_CHECK(map.shown >= 0 && map.shown <= static_cast<int>(layout.cells.size()));
        (void)maps::plainMapText(map);
    }
    return 0;
}
