#include "logger/transverter/dial_band.h"

#include "logger/core/bands.h"
#include "logger/core/core_session.h"

#include <algorithm>

namespace zentrel::transverter {

std::optional<DialBand> bandOfDial(const TransverterTable& table, const core::CoreSession& session, double mhz)
{
    const auto place = placeFrequency(table, session.bands().currentBand(), mhz);
    if (!place || place->band < 0 || static_cast<std::size_t>(place->band) >= core::BandNames.size())
        return std::nullopt;
    DialBand dial{*place, std::string(core::BandNames[static_cast<std::size_t>(place->band)]), false};
    const auto& list = session.bandList();
    dial.inContest = list.empty() || std::find(list.begin(), list.end(), dial.name) != list.end();
    return dial;
}

} // namespace zentrel::transverter
