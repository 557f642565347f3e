#include "logger/rig/rig_port.h"

#include "logger/core/logger_options.h"
#include "platform/com_ports.h"

#include <charconv>
#include <filesystem>

namespace zentrel::rig {

namespace {

namespace fs = std::filesystem;

// A path with its links followed, as far as they lead.
std::string resolved(const std::string& device)
{
    std::error_code ec;
    const fs::path path = fs::weakly_canonical(device, ec);
    return ec ? device : path.string();
}

// The COM number the CW keyer opens: the USB adaptor's own number when the
// port is set to USB (stored as COM5 with the number beside it).
int cwComNumber(const core::LoggerOptions& options)
{
    const int port = options.cwComPort();
    if (port != 5 || !options.cwPortIsUsb())
        return port;
    const std::string usb = options.cwUsbPort();
    int number = 0;
    const auto [end, ec] = std::from_chars(usb.data(), usb.data() + usb.size(), number);
    return ec == std::errc() && end == usb.data() + usb.size() ? number : 6;
}

bool isNetworkAddress(std::string_view port)
{
    return !port.empty() && port.front() != '/' && port.find(':') != std::string_view::npos;
}

} // namespace

std::string rigPortClash(const core::LoggerOptions& options, std::string_view rigPort)
{
    if (rigPort.empty() || isNetworkAddress(rigPort))
        return {};
    const std::string rig = resolved(std::string(rigPort));
    const auto clashWith = [&](int comNumber, const char* user) -> std::string {
        const std::string device = platform::comPortDevice(comNumber);
        if (device.empty() || resolved(device) != rig)
            return {};
        return "The rig port " + std::string(rigPort) + " is the " + user + "'s port (" +
               platform::comPortDescription(comNumber) + "). Choose another port for the rig, or switch the " +
               user + " off first.";
    };
    if (options.cwOn())
        if (std::string clash = clashWith(cwComNumber(options), "CW keyer"); !clash.empty())
            return clash;
    if (options.gpsOn())
        return clashWith(options.gpsComPort(), "GPS");
    return {};
}

} // namespace zentrel::rig
