#pragma once
// Which GPS source the logger reads, the serial line or gpsd, and gpsd's
// address. They are kept in the logging folder's settings beside the GPS
// port, so the folder carries the whole GPS set-up. Earlier versions kept
// the source in the per-user store: a folder whose settings do not have it
// yet takes it from there once.

#include "logger/gps/gps_source.h"
#include "logger/gps/gpsd_source.h"

#include <string>

namespace zentrel::core {
class LoggerOptions;
}

namespace zentrel::platform {
class UserStore;
}

namespace zentrel::gps {

class GpsReceiver;

class GpsSourceChoice {
public:
    // `gpsd` is the gpsd side of `source`.
    GpsSourceChoice(SelectableGpsSource& source, GpsdSource& gpsd, core::LoggerOptions& options,
                    platform::UserStore& store);

    // Applies the stored choice; before the receiver reads for the first time.
    void restore();
    // The operator's choice in the GPS window; the receiver shows the new
    // source and opens it when GPS is on.
    void choose(GpsSourceKind kind, const std::string& address, GpsReceiver& receiver);

    GpsSourceKind kind() const { return source_.kind(); }
    std::string address() const { return gpsd_.address().text(); }

private:
    SelectableGpsSource& source_;
    GpsdSource& gpsd_;
    core::LoggerOptions& options_;
    platform::UserStore& store_;
};

} // namespace zentrel::gps
