#pragma once
// Which GPS source the logger reads, the serial line or gpsd, and gpsd's
// address. It belongs to this computer (which receiver is plugged in, which
// daemon runs), not to the contest, so it is kept in the per-user store
// beside the window positions rather than in the settings file.

#include "logger/gps/gps_source.h"
#include "logger/gps/gpsd_source.h"

#include <string>

namespace zentrel::platform {
class UserStore;
}

namespace zentrel::gps {

class GpsReceiver;

class GpsSourceChoice {
public:
    // `gpsd` is the gpsd side of `source`.
    GpsSourceChoice(SelectableGpsSource& source, GpsdSource& gpsd, platform::UserStore& store);

    // Applies the stored choice; before the receiver reads for the first time.
    void restore();
    // The operator's choice in the GPS window; the receiver shows and opens
    // the new source.
    void choose(GpsSourceKind kind, const std::string& address, GpsReceiver& receiver);

    GpsSourceKind kind() const { return source_.kind(); }
    std::string address() const { return gpsd_.address().text(); }

private:
    SelectableGpsSource& source_;
    GpsdSource& gpsd_;
    platform::UserStore& store_;
};

} // namespace zentrel::gps
