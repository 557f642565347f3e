#pragma once
// The band encoder's settings and port: start band, printer port address
// and the on/off switch, kept in the settings file, and the encoder that
// writes the band codes. The "Band Switching Encoder" window forwards its
// controls here.

#include "logger/keying/band_encoder.h"

#include <functional>
#include <memory>
#include <string>

namespace zentrel::core {
class CoreSession;
}

namespace zentrel::keying {

class BandSwitch {
public:
    // Opens the printer port for an address (tests: a recording port).
    using PortOpener = std::function<std::unique_ptr<platform::ParallelPort>(int address)>;
    explicit BandSwitch(core::CoreSession& session, PortOpener openPort = {});

    // Another way to reach the printer port (tests); the next write opens it.
    void setPortOpener(PortOpener openPort);

    // Start-up: with the encoder on, 0 and then the band in use.
    void start(const std::string& band);
    void bandChanged(const std::string& band);
    // Exit: the decoder back to 0.
    void clear();

    // What the window shows.
    bool enabledSetting() const;   // stored switch
    bool start144() const;
    std::string addressText() const;
    std::string status() const;    // "" when the port works
    std::string device() const { return platform::parallelDevice(address_); }
    std::uint8_t lastValue() const { return encoder_ ? encoder_->lastValue() : 0; }
    int address() const { return address_; }

    // The window's controls.
    void chooseStart144(bool start144);
    // LPT1: a test byte (33 from 50 MHz up, else 32) or 0.
    void setPortActive(bool active);
    void setAddress(const std::string& text);
    // Done: the address and the switch are stored.
    void done(const std::string& addressText, bool active);

private:
    void openPort();
    // The encoder set up from the settings while the switch is on.
    BandEncoder* encoder();

    core::CoreSession& session_;
    PortOpener openPort_;
    std::unique_ptr<platform::ParallelPort> port_;
    std::unique_ptr<BandEncoder> encoder_;
    int address_ = 0x378;
    bool active_ = false;
};

} // namespace zentrel::keying
