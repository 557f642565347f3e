#include "logger/keying/band_keys.h"

#include "logger/core/logger_options.h"
#include "logger/core/settings_keys.h"

namespace zentrel::keying {

BandKeyMode BandKeys::mode() const
{
    return bandKeyModeOf(options_.word(core::key::BandChangeOptions));
}

SpecialScheme BandKeys::scheme() const
{
    return specialSchemeOf(options_.word(core::key::AltCtrlKeys));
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
    const char* word = mode == BandKeyMode::FKeys ? "F-Keys" : mode == BandKeyMode::Special ? "S-Keys" : "Keys";
    options_.setWord(core::key::BandChangeOptions, word);
}

void BandKeys::chooseScheme(SpecialScheme scheme)
{
    const char* word = scheme == SpecialScheme::Alt ? "Alt" : scheme == SpecialScheme::Ctrl2 ? "Ctrl2" : "Ctrl";
    options_.setWord(core::key::AltCtrlKeys, word);
}

void BandKeys::setRecall(bool on)
{
    options_.setWord(core::key::RecallLastQso, on ? "Last QSO" : "No QSO");
}

void BandKeys::defaults()
{
    chooseMode(BandKeyMode::Keyboard);
    setRecall(false);
    chooseScheme(SpecialScheme::Ctrl);
}

} // namespace zentrel::keying
