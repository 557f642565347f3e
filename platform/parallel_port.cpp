#include "platform/parallel_port.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <linux/ppdev.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace zentrel::platform {

std::string parallelDevice(int address)
{
    return address == 0x3BC ? "/dev/parport1" : "/dev/parport0";
}

PpdevParallelPort::PpdevParallelPort(std::string device) : device_(std::move(device))
{
    fd_ = ::open(device_.c_str(), O_RDWR | O_CLOEXEC);
    if (fd_ < 0) {
        status_ = "No printer port " + device_ + " (" + std::strerror(errno) + "): band codes are not sent";
        return;
    }
    if (ioctl(fd_, PPCLAIM) != 0) {
        status_ = "The printer port " + device_ + " cannot be claimed (" + std::strerror(errno) +
                  "): band codes are not sent";
        ::close(fd_);
        fd_ = -1;
    }
}

PpdevParallelPort::~PpdevParallelPort()
{
    if (fd_ >= 0) {
        ioctl(fd_, PPRELEASE);
        ::close(fd_);
    }
}

bool PpdevParallelPort::writeData(std::uint8_t value)
{
    unsigned char byte = value;
    return fd_ >= 0 && ioctl(fd_, PPWDATA, &byte) == 0;
}

bool PpdevParallelPort::writeControl(std::uint8_t value)
{
    unsigned char byte = value;
    return fd_ >= 0 && ioctl(fd_, PPWCONTROL, &byte) == 0;
}

} // namespace zentrel::platform
