#include "platform/com_ports.h"

#include <cstdlib>

namespace zentrel::platform {

std::string comPortDevice(int number)
{
    const std::string variable = "ZENTREL_COM" + std::to_string(number);
    if (const char* chosen = std::getenv(variable.c_str()); chosen && *chosen)
        return chosen;
    if (number >= 1 && number <= 4)
        return "/dev/ttyS" + std::to_string(number - 1);
    if (number == 5)
        return "/dev/ttyACM0";
    if (number >= 6 && number <= 15)
        return "/dev/ttyUSB" + std::to_string(number - 6);
    return {};
}

std::string comPortDescription(int number)
{
    const std::string device = comPortDevice(number);
    return "COM" + std::to_string(number) + (device.empty() ? " (no device)" : " (" + device + ")");
}

} // namespace zentrel::platform
