#pragma once
// The logger's serial-port users: the CW keyer, the GPS and the rig each
// hold their device while on, so two of them on one device fight for it
// (the keyer's DTR/RTS edges, the receiver's NMEA, the rig's CAT bytes).
// Devices are compared after links are followed, so a /dev/serial/by-id/...
// name is the adaptor it points at.

#include <string>
#include <string_view>

namespace zentrel::core {

class LoggerOptions;

// Whether two device names lead to the same device.
bool sameSerialDevice(std::string_view a, std::string_view b);

// The COM number the CW keyer opens as the options have it: the USB
// adaptor's own number when the port is set to USB.
int cwComNumber(const LoggerOptions& options);

// A rig reached through rigctld on the network ("host:port") holds no
// serial device.
bool isNetworkRigPort(std::string_view port);

// Why `user` ("GPS", "CW") cannot open COM `comNumber` while rig control,
// switched on, uses the same device; empty when it can.
std::string rigHoldsPort(const LoggerOptions& options, int comNumber, std::string_view user);

} // namespace zentrel::core
