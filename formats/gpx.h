#pragma once
// The rover's route as a GPX 1.1 file, so it opens in any mapping program:
// one track, one segment, a point per sample with its UTC time and the grid
// as the point's name.

#include "formats/track_file.h"

#include <string>
#include <string_view>
#include <vector>

namespace zentrel::formats {

// The whole document (UTF-8, LF line ends as XML tools expect). `name`
// names the track. Texts outside printable ASCII are replaced, so a garbled
// grid field cannot make the file unreadable.
std::string writeGpx(const std::vector<TrackSample>& samples, std::string_view name);

} // namespace zentrel::formats
