#pragma once
// The CW port: the key and push-to-talk on the modem lines of a serial
// device (DTR keys, RTS is push-to-talk; "Reverse" swaps them).
//
// COM numbers of the settings file map to devices by one table:
//   COM1 .. COM4   /dev/ttyS0 .. /dev/ttyS3    (ports on the board)
//   COM5           /dev/ttyACM0                (a USB modem-class adaptor)
//   COM6 .. COM15  /dev/ttyUSB0 .. /dev/ttyUSB9 (USB serial adaptors)
// so the default virtual port COM6 is the first USB adaptor. Windows show
// the device beside the number ("COM6 = /dev/ttyUSB0").

#include "platform/com_ports.h"
#include "platform/key_lines.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace zentrel::platform {

// "COM6 = /dev/ttyUSB0", or "COM99 (no device)".
std::string comCaption(int number);
// Serial devices present on this machine (/dev/ttyS*, ttyUSB*, ttyACM*).
std::vector<std::string> serialDevicesPresent();

class SerialKeyLines final : public KeyLines {
public:
    // Opens `device` and clears DTR and RTS at once (Linux raises both on
    // open, which would key the transmitter). Nothing, with `error` saying
    // why, when the device cannot be opened or has no modem lines.
    static std::unique_ptr<SerialKeyLines> open(const std::string& device, bool swapLines, std::string& error);
    // Releases both lines before closing.
    ~SerialKeyLines() override;
    SerialKeyLines(const SerialKeyLines&) = delete;
    SerialKeyLines& operator=(const SerialKeyLines&) = delete;

    bool setKey(bool on) override;
    bool setPtt(bool on) override;
    std::string error() const override;
    bool statusLine(StatusLine line) const override;
    const std::string& device() const { return device_; }

private:
    SerialKeyLines(int fd, std::string device, bool swapLines);
    bool setLine(int bit, bool on);

    int fd_;
    std::string device_;
    bool swap_;
    mutable std::mutex mutex_;
    std::string error_;
};

} // namespace zentrel::platform
