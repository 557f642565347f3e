#include "platform/clock_setter.h"

#include <cerrno>
#include <cstring>
#include <ctime>

namespace zentrel::platform {

ClockSetResult SystemClockSetter::shiftBy(long seconds)
{
    timespec now{};
    if (clock_gettime(CLOCK_REALTIME, &now) != 0)
        return {false, std::strerror(errno)};
    now.tv_sec += seconds;
    if (clock_settime(CLOCK_REALTIME, &now) == 0)
        return {true, {}};
    if (errno == EPERM)
        return {false, "this user may not set the system clock (it needs root or CAP_SYS_TIME)"};
    return {false, std::strerror(errno)};
}

} // namespace zentrel::platform
