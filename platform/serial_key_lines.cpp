#include "platform/serial_key_lines.h"

#include "platform/com_ports.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace zentrel::platform {

namespace {

// Ports open now, so that a normal exit that skips destructors still
// releases their lines. A crash closes the descriptor, and with HUPCL set
// the driver lowers both lines on that last close.
std::mutex openPortsMutex;
std::set<int>& openPorts()
{
    static std::set<int> ports;
    return ports;
}

void releaseOpenPortsAtExit()
{
    std::lock_guard lock(openPortsMutex);
    for (int fd : openPorts()) {
        int bits = TIOCM_DTR | TIOCM_RTS;
        ioctl(fd, TIOCMBIC, &bits);
    }
}

void track(int fd)
{
    static const bool registered = std::atexit(releaseOpenPortsAtExit) == 0;
    static_cast<void>(registered);
    std::lock_guard lock(openPortsMutex);
    openPorts().insert(fd);
}

void untrack(int fd)
{
    std::lock_guard lock(openPortsMutex);
    openPorts().erase(fd);
}

} // namespace

std::string comCaption(int number)
{
    const std::string device = comPortDevice(number);
    return "COM" + std::to_string(number) + (device.empty() ? " (no device)" : " = " + device);
}

std::vector<std::string> serialDevicesPresent()
{
    std::vector<std::string> found;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev", ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("ttyS", 0) == 0 || name.rfind("ttyUSB", 0) == 0 || name.rfind("ttyACM", 0) == 0)
            found.push_back(entry.path().string());
    }
    std::sort(found.begin(), found.end());
    return found;
}

std::unique_ptr<SerialKeyLines> SerialKeyLines::open(const std::string& device, bool swapLines, std::string& error)
{
    const int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = "The CW port " + device + " cannot be opened: " + std::strerror(errno);
        return nullptr;
    }
    // First of all: the transmitter must not stay keyed by the open.
    int bits = TIOCM_DTR | TIOCM_RTS;
    if (ioctl(fd, TIOCMBIC, &bits) != 0) {
        error = "The CW port " + device + " has no modem lines to key with: " + std::strerror(errno);
        ::close(fd);
        return nullptr;
    }
    termios tio{};
    if (tcgetattr(fd, &tio) == 0) {
        tio.c_cflag |= HUPCL | CLOCAL;
        tcsetattr(fd, TCSANOW, &tio);
    }
    track(fd);
    return std::unique_ptr<SerialKeyLines>(new SerialKeyLines(fd, device, swapLines));
}

SerialKeyLines::SerialKeyLines(int fd, std::string device, bool swapLines)
    : fd_(fd), device_(std::move(device)), swap_(swapLines)
{
}

SerialKeyLines::~SerialKeyLines()
{
    releaseAll();
    untrack(fd_);
    ::close(fd_);
}

bool SerialKeyLines::setLine(int bit, bool on)
{
    if (ioctl(fd_, on ? TIOCMBIS : TIOCMBIC, &bit) == 0)
        return true;
    const int code = errno;
    std::lock_guard lock(mutex_);
    error_ = "The CW port " + device_ + " failed: " + std::strerror(code);
    return false;
}

bool SerialKeyLines::setKey(bool on)
{
    return setLine(swap_ ? TIOCM_RTS : TIOCM_DTR, on);
}

bool SerialKeyLines::setPtt(bool on)
{
    return setLine(swap_ ? TIOCM_DTR : TIOCM_RTS, on);
}

std::string SerialKeyLines::error() const
{
    std::lock_guard lock(mutex_);
    return error_;
}

bool SerialKeyLines::statusLine(StatusLine line) const
{
    const int bit = line == StatusLine::Dsr ? TIOCM_DSR : line == StatusLine::Cts ? TIOCM_CTS : TIOCM_CAR;
    int status = 0;
    return ioctl(fd_, TIOCMGET, &status) == 0 && (status & bit) != 0;
}

} // namespace zentrel::platform
