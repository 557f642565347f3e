#pragma once
// The IF dial display under the band in the main window: its label (a
// click asks for the PLL counter reading) and the Options menu entries that
// start IFDIAL and TOLMERE. The display's rules live in `IfDisplay`.

#include "logger/transverter/if_display.h"

#include <QObject>

class QMenu;

namespace zentrel::core {
class CoreSession;
class LoggingPanel;
} // namespace zentrel::core

namespace zentrel::platform {
class ClickableLabel;
}

namespace zentrel::transverter {

class IfDisplayPanel : public QObject {
    Q_OBJECT
public:
    IfDisplayPanel(IfDisplay& display, core::LoggingPanel& panel, QObject* parent = nullptr);

    IfDisplay& display() { return display_; }
    platform::ClickableLabel* label() const { return label_; }

    void addToOptionsMenu(QMenu* options);

private:
    void enterPll();

    core::LoggingPanel& panel_;
    IfDisplay& display_;
    platform::ClickableLabel* label_ = nullptr;
};

} // namespace zentrel::transverter
