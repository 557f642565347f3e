#pragma once
// How much of a value read from a file is kept. Room for every real value
// with plenty to spare; a damaged or hostile file must not hand the windows
// a call of 64 KiB or a setting of megabytes to lay out.

#include <cstddef>

namespace zentrel::formats {

// A field of the station file "RName.dat" (1..13): 32 bytes for the short
// codes (call, grid, power, section, spare, UTC offset), 1024 for the
// back-up path, 128 for the rest.
std::size_t stationFieldCap(int field);

// A value of the settings file, new or legacy. The longest real values are
// folder paths.
inline constexpr std::size_t SettingsValueCap = 1024;

} // namespace zentrel::formats
