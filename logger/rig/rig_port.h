#pragma once
// The rig's serial port and the logger's other serial ports: the CW keyer
// and the GPS each hold their port while on, so a rig set to the same
// device would fight them for it. A rig reached through rigctld on the
// network (host:port) shares nothing.

#include <string>
#include <string_view>

namespace zentrel::core {
class LoggerOptions;
}

namespace zentrel::rig {

// Why the rig cannot have `rigPort` while the CW keyer or the GPS (as the
// options have them switched on) uses the same device; empty when it can.
// Devices are compared after links are followed, so /dev/serial/by-id/...
// names the adaptor it points at.
std::string rigPortClash(const core::LoggerOptions& options, std::string_view rigPort);

} // namespace zentrel::rig
