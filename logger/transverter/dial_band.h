#pragma once
// The band a dial frequency (the rig's, or WSJT-X's) stands for in the
// logger of this run: placed through the transverter table with the band in
// use first, and whether the contest in use has that band. The rig and the
// WSJT-X link both ask here, so they can never disagree on a band.

#include "logger/transverter/frequency_place.h"

#include <optional>
#include <string>

namespace zentrel::core {
class CoreSession;
}

namespace zentrel::transverter {

struct DialBand {
    FrequencyPlace place;
    std::string name;       // the logger's band name: "144", "10368", "24G"
    bool inContest = false; // the Band field's list has it (or has no list yet)
};

std::optional<DialBand> bandOfDial(const TransverterTable& table, const core::CoreSession& session, double mhz);

} // namespace zentrel::transverter
