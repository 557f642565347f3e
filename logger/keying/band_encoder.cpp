#include "logger/keying/band_encoder.h"

#include <array>
#include <charconv>
#include <utility>

namespace zentrel::keying {

std::uint8_t bandCode(std::string_view band, bool start144)
{
    // Codes from 50 MHz up; starting at 144 MHz moves every band one code
    // down the list. The decoder's last output serves everything above 47G.
    static constexpr std::array<std::pair<std::string_view, std::uint8_t>, 12> fromFifty = {{
        {"50", 3}, {"144", 32}, {"222", 33}, {"432", 64}, {"903", 65}, {"1296", 96},
        {"2304", 97}, {"3456", 128}, {"5760", 129}, {"10368", 160}, {"24G", 161}, {"47G", 192},
    }};
    for (std::size_t i = 0; i < fromFifty.size(); ++i) {
        if (fromFifty[i].first != band)
            continue;
        if (!start144)
            return fromFifty[i].second;
        return i == 0 ? 0 : i == 1 ? 3 : fromFifty[i - 1].second;
    }
    for (std::string_view top : {"76G", "120G", "142G", "241G", "300G", "Laser"})
        if (band == top)
            return 192;
    return 0;
}

int lptAddressOf(std::string_view text)
{
    if (text.empty())
        return 0x378;
    if (text.size() < 3 || text[0] != '&' || (text[1] != 'H' && text[1] != 'h'))
        return 0;
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data() + 2, end, value, 16);
    return ec == std::errc() && ptr == end && value > 0 && value <= 0xFFFF ? value : 0;
}

void BandEncoder::write(std::uint8_t value)
{
    last_ = value;
    // Unchecked: a missing decoder must not stop the logging.
    port_.writeData(value);
}

void BandEncoder::start(std::string_view band)
{
    if (!enabled_)
        return;
    write(0);
    write(bandCode(band, start144_));
}

void BandEncoder::bandChanged(std::string_view band)
{
    if (enabled_)
        write(bandCode(band, start144_));
}

void BandEncoder::clear()
{
    if (!enabled_)
        return;
    write(0);
    port_.writeControl(0);
}

} // namespace zentrel::keying
