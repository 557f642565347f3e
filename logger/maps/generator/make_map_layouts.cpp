// zentrel_map_layouts FOLDER: writes EASTGRID.MAP, MIDGRID.MAP, WESTGRID.MAP
// and NTHAMER.MAP into FOLDER, replacing what is there. The files shipped in
// demo/ are its output; a test keeps them equal.

#include "formats/text_file.h"
#include "logger/maps/map_layouts.h"

#include <iostream>

int main(int argc, char** argv)
{
    using namespace zentrel;
    if (argc != 2) {
        std::cerr << "usage: zentrel_map_layouts FOLDER\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    for (maps::MapType type : {maps::MapType::East, maps::MapType::Mid, maps::MapType::West, maps::MapType::UnitedStates}) {
        const auto file = folder / maps::mapInfo(type).fileName;
        if (auto status = formats::replaceAtomically(file, maps::generateLayoutText(type)); !status) {
            std::cerr << "zentrel_map_layouts: " << status.error() << "\n";
            return 1;
        }
        std::cout << file.string() << "\n";
    }
    return 0;
}
