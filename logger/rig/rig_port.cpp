#include "logger/rig/rig_port.h"

#include "logger/core/logger_options.h"
#include "logger/core/serial_port_users.h"
#include "platform/com_ports.h"

namespace zentrel::rig {

std::string rigPortClash(const core::LoggerOptions& options, std::string_view rigPort)
{
    if (rigPort.empty() || core::isNetworkRigPort(rigPort))
        return {};
    const auto clashWith = [&](int comNumber, const char* user) -> std::string {
        if (!core::sameSerialDevice(platform::comPortDevice(comNumber), rigPort))
            return {};
        return "The rig port " + std::string(rigPort) + " is the " + user + "'s port (" +
               platform::comPortDescription(comNumber) + "). Choose another port for the rig, or switch the " +
               user + " off first.";
    };
    if (options.cwOn())
        if (std::string clash = clashWith(core::cwComNumber(options), "CW keyer"); !clash.empty())
            return clash;
    // A GPS read through gpsd leaves the serial port to the daemon.
    if (options.gpsOn() && !options.gpsFromGpsd())
        return clashWith(options.gpsComPort(), "GPS");
    return {};
}

} // namespace zentrel::rig
