#include "logger/core/serial_port_users.h"

#include "logger/core/logger_options.h"
#include "platform/com_ports.h"

#include <charconv>
#include <filesystem>

namespace zentrel::core {

namespace {

// A path with its links followed, as far as they lead.
std::string resolved(std::string_view device)
{
    std::error_code ec;
    const std::filesystem::path path = std::filesystem::weakly_canonical(std::filesystem::path(device), ec);
    return ec ? std::string(device) : path.string();
}

} // namespace

bool sameSerialDevice(std::string_view a, std::string_view b)
{
    return !a.empty() && !b.empty() && resolved(a) == resolved(b);
}

int cwComNumber(const LoggerOptions& options)
{
    const int port = options.cwComPort();
    if (port != 5 || !options.cwPortIsUsb())
        return port;
    const std::string usb = options.cwUsbPort();
    int number = 0;
    const auto [end, ec] = std::from_chars(usb.data(), usb.data() + usb.size(), number);
    return ec == std::errc() && end == usb.data() + usb.size() ? number : 6;
}

bool isNetworkRigPort(std::string_view port)
{
    return !port.empty() && port.front() != '/' && port.find(':') != std::string_view::npos;
}

std::string rigHoldsPort(const LoggerOptions& options, int comNumber, std::string_view user)
{
    const std::string& rig = options.rigPort();
    if (!options.rigOn() || rig.empty() || isNetworkRigPort(rig))
        return {};
    if (!sameSerialDevice(platform::comPortDevice(comNumber), rig))
        return {};
    return "The " + std::string(user) + " port " + platform::comPortDescription(comNumber) +
           " is the rig's port (" + rig + "). Choose another " + std::string(user) +
           " port, or switch rig control off first.";
}

} // namespace zentrel::core
