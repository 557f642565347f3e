#pragma once
// The band-key settings the "Band Change Setup" window edits: which keys
// change band, the modifier scheme of the special mode, and whether a band
// key recalls the last QSO's call.

#include "logger/keying/key_map.h"

#include <string>

namespace zentrel::core {
class LoggerOptions;
}

namespace zentrel::keying {

class BandKeys {
public:
    explicit BandKeys(core::LoggerOptions& options) : options_(options) {}

    BandKeyMode mode() const;
    SpecialScheme scheme() const;
    bool recall() const;
    // The menu bar's indicator: the special mode's scheme, else empty.
    std::string ctrlCaption() const;

    void chooseMode(BandKeyMode mode);
    void chooseScheme(SpecialScheme scheme);
    void setRecall(bool on);
    // "Default values": keyboard mode, no recall, Ctrl + letters.
    void defaults();

private:
    core::LoggerOptions& options_;
};

} // namespace zentrel::keying
