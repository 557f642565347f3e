#pragma once
// How much of a value read from a file is kept. Room for every real value
// with plenty to spare; a damaged or hostile file must not hand the windows
// a call of 64 KiB or a setting of megabytes to lay out.

#include <cstddef>
#include <string>

namespace zentrel::formats {

// The fields of the station file "RName.dat" have theirs beside them
// (station_file.h).

// A value of the settings file, new or legacy. The longest real values are
// folder paths.
inline constexpr std::size_t SettingsValueCap = 1024;

// A call, grid, band list or frequency in the good-calls file, the check
// lists, the transverter and the beacon file. The longest real ones (a band
// list of all ten slots, a header date) are some 40 bytes.
inline constexpr std::size_t DataFieldCap = 64;

// A check list's note for the operator.
inline constexpr std::size_t NoteFieldCap = 256;

// A file name in the compiler's list of logs.
inline constexpr std::size_t FileNameCap = 1024;

// The first `cap` bytes of `value`.
inline std::string capped(std::string value, std::size_t cap)
{
    if (value.size() > cap)
        value.resize(cap);
    return value;
}

} // namespace zentrel::formats
