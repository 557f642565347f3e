#pragma once
// Where a radio frequency belongs: the band a rig's dial reading (or a
// frequency another program reports) stands for, through the transverter
// table, and the dial reading of a band's calling frequency for setting the
// rig. A frequency the table cannot place is not guessed.

#include "logger/transverter/transverter_table.h"

#include <optional>
#include <string>

namespace zentrel::transverter {

struct FrequencyPlace {
    int band = 0;       // 1..18 as the logger counts bands
    double bandMhz = 0; // the frequency on that band (the dial plus the oscillator)
    bool operator==(const FrequencyPlace&) const = default;
};

// A frequency in Hz as the rig and WSJT-X lines show it: MHz with six
// decimals, "144.174000".
std::string mhzText(double hz);

// The band whose amateur allocation holds `mhz` directly (no transverter), or 0.
int bandHolding(double mhz);

// The IF dial reading of the band's calling frequency: the table's IF, or
// the calling frequency less the PLL oscillator; nullopt when the band has
// no row with numbers.
std::optional<double> callingDial(const TransverterTable& table, int band);

// The band of a dial reading. The transverter of the band in use comes
// first (a 144.100 dial with the 10368 transverter in use is 10368.100);
// then a frequency inside a band is that band; then the one band whose IF
// holds the reading. Nothing when no band or more than one could be meant.
std::optional<FrequencyPlace> placeFrequency(const TransverterTable& table, int bandInUse, double mhz);

} // namespace zentrel::transverter
