#include "logger/keying/band_keys.h"

#include "logger/core/logger_options.h"

namespace zentrel::keying {

BandKeyMode BandKeys::mode() const
{
    return options_.bandKeyMode();
}

SpecialScheme BandKeys::scheme() const
{
    return options_.specialScheme();
}

bool BandKeys::recall() const
{
    return options_.recallLastQsoOnBandChange();
}

std::string BandKeys::ctrlCaption() const
{
    if (mode() != BandKeyMode::Special)
        return {};
    switch (scheme()) {
    case SpecialScheme::Alt:
        return "Alt 123";
    case SpecialScheme::Ctrl2:
        return "Ctrl 123";
    default:
        return "Ctrl ABC";
    }
}

void BandKeys::chooseMode(BandKeyMode mode)
{
    options_.setBandKeyMode(mode);
}

void BandKeys::chooseScheme(SpecialScheme scheme)
{
    options_.setSpecialScheme(scheme);
}

void BandKeys::setRecall(bool on)
{
    options_.setRecallLastQsoOnBandChange(on);
}

void BandKeys::defaults()
{
    chooseMode(BandKeyMode::Keyboard);
    setRecall(false);
    chooseScheme(SpecialScheme::Ctrl);
}

} // namespace zentrel::keying
