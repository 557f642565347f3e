#pragma once
// The band decoder on the printer port: a byte per band, so transverters and
// antennas switch with the band in use.

#include "platform/parallel_port.h"

#include <cstdint>
#include <string_view>

namespace zentrel::keying {

// The code of band name `band` (a BandNames text); 0 for any other text.
// `start144`: the decoder's first output is 144 MHz instead of 50 MHz.
std::uint8_t bandCode(std::string_view band, bool start144);

// The printer port address of an "&H" hexadecimal text ("&H378" is 888); an
// empty text is the first printer port; 0 when the text is not an address.
int lptAddressOf(std::string_view text);

class BandEncoder {
public:
    explicit BandEncoder(platform::ParallelPort& port) : port_(port) {}

    void setEnabled(bool on) { enabled_ = on; }
    bool enabled() const { return enabled_; }
    void setStart144(bool on) { start144_ = on; }
    bool start144() const { return start144_; }

    // Start-up: 0 first, then the band in use.
    void start(std::string_view band);
    // The band in use changed.
    void bandChanged(std::string_view band);
    // Exit: the decoder and the port's control register back to 0.
    void clear();
    // The byte last meant for the decoder (EncoderValue).
    std::uint8_t lastValue() const { return last_; }
    void write(std::uint8_t value);

private:
    platform::ParallelPort& port_;
    bool enabled_ = false;
    bool start144_ = false;
    std::uint8_t last_ = 0;
};

} // namespace zentrel::keying
