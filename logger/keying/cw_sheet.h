#pragma once
// The printed CW Setup sheet: the messages and keyer settings of the
// configuration in use, as fixed-pitch lines for the printing layer.

#include "logger/keying/cw_config.h"

#include <string>
#include <vector>

namespace zentrel::keying {

// `topBlankLines`: the page-top blank lines the printer settings ask for.
std::vector<std::string> cwSetupSheet(const CwConfig& config, const std::string& fileName, int topBlankLines);

} // namespace zentrel::keying
