#pragma once
// The version the programs show (title bars, about box, exports, zentrel).

#include "platform/version.h"

namespace zentrel::core {

inline constexpr const char* VersionText = platform::VersionText;

} // namespace zentrel::core
