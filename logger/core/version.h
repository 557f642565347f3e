#pragma once
// The version the programs show (title bars, about box, exports, zentrel).

namespace zentrel::core {

inline constexpr const char* VersionText = "v4.0";

} // namespace zentrel::core
