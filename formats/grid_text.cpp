/*
 * Capitalises the whole locator first, then lowers the last two characters if it has exactly six.
 */
#include "formats/grid_text.h"

#include "formats/text_file.h"

namespace zentrel::formats {

std::string normaliseGrid(std::string_view grid)
{
    std::string out = toUpperAscii(grid);
    if (out.size() == 6)
        out = out.substr(0, 4) + toLowerAscii(out.substr(4));
    return out;
}

} // namespace zentrel::formats
