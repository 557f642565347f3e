#pragma once
// The edits of the CW setup window: messages, speed, weight and the option
// boxes, each stored in the configuration and saved at once.

#include "logger/keying/cw_config.h"
#include "platform/dialogs.h"

#include <optional>
#include <string>

namespace zentrel::keying {

class KeyingSession;

// The prompt of the message editor for key 1..7 (`f1Kb`: the <F1> mode
// "F1 Call + KB/Norm").
std::string messagePrompt(int key, bool f1Kb);

class CwSetup {
public:
    CwSetup(KeyingSession& keying, platform::Dialogs& dialogs);

    // Each returns true when something changed (the window repaints).
    bool editMessage(int key);
    bool editSpeed();
    bool editWeight();
    void defaultWeight();
    void setRepeat(bool on);
    void setDelay(const std::string& text);
    void setBeacon(bool on);
    void setKeyDown(const std::string& text);
    void setPtt(bool on);
    void setF1Kb(bool kb);
    // Burst Speed: stored in the settings, not in the configuration file.
    bool editBurst();
    // Speed Constant: the settings word and the timing take the text.
    void setSpeedConstant(const std::string& text);
    // Save As: the configuration under a new *.kyr name.
    bool saveAs();
    // Load Config file: `name` becomes the configuration in use.
    bool loadConfig(const std::string& name);
    void ok();

private:
    void changed(); // saved, and the keyer takes the values

    KeyingSession& keying_;
    platform::Dialogs& dialogs_;
};

} // namespace zentrel::keying
