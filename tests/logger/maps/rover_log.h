#pragma once
// The small rover log of the map tests: QSO lines of maps/rover.rlg.

#include "formats/text_file.h"
#include "tests/support/temp_folder.h"

#include <string>
#include <vector>

namespace zentrel::test {

inline std::vector<std::string> roverQsos()
{
    auto lines = formats::readTextLines(testData("maps/rover.rlg")).value().lines;
    return {lines.begin() + 2, lines.end()};
}

} // namespace zentrel::test
