#pragma once
// What a key pressed anywhere in the main window does, before the field
// with the focus sees it: send CW, open keyboard CW, play a voice message,
// or change band, in the three band-key modes (keyboard, F-keys, special).

#include "logger/core/logger_options.h"

#include <string>
#include <string_view>

namespace zentrel::keying {

using core::BandKeyMode;
using core::SpecialScheme;

struct KeyMapState {
    BandKeyMode mode = BandKeyMode::Keyboard;
    SpecialScheme scheme = SpecialScheme::Ctrl;
    bool cwOn = false;
    bool dvkOn = false;
    std::string contestCode; // "03": no 50 or 144 MHz keys
};

struct KeyAction {
    enum class Kind {
        None,       // the key goes on to the field
        Swallow,    // the key does nothing at all
        NextBand,
        DownBand,
        GridAction, // Alt+A: the grid field's double-click
        ResetQso,   // Esc
        BandCode,   // bandOfFunctionKey with `code`
        SendCw,     // <F1> .. <F7>
        KeyboardCw, // F8 or Ctrl alone
        Voice,      // F9 .. F12 of the voice keyer
    };
    Kind kind = Kind::None;
    int number = 0;   // SendCw, Voice: the function key
    std::string code; // BandCode
    bool operator==(const KeyAction&) const = default;
};

// `key` is a Qt::Key code.
KeyAction mapKey(int key, bool alt, bool ctrl, const KeyMapState& state);

// The band index (BandNames) of a band-key code; 0 for an unknown code.
int bandOfFunctionKey(std::string_view code);

} // namespace zentrel::keying
