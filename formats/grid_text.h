#pragma once
// Maidenhead locators as text: 6-character locators are kept as four
// capitals and two lower-case letters (FN20jk), others in capitals.

#include <string>
#include <string_view>

namespace zentrel::formats {

std::string normaliseGrid(std::string_view grid);

} // namespace zentrel::formats
