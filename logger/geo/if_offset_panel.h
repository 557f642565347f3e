#pragma once
// The IF display of the main window: the `IFOffset` label under the band,
// its PLL counter entry, the "F" call-field command, and the Options menu
// entries that start IFDIAL and TOLMERE. It owns the logger's copy of the
// transverter table and writes it back at exit.

#include "logger/geo/transverter_table.h"
#include "platform/program_starter.h"

#include <QObject>
#include <string>

class QMenu;

namespace zentrel::core {
class CoreSession;
class LoggingPanel;
} // namespace zentrel::core

namespace zentrel::platform {
class ClickableLabel;
}

namespace zentrel::geo {

class IfOffsetPanel : public QObject {
    Q_OBJECT
public:
    IfOffsetPanel(core::CoreSession& session, core::LoggingPanel& panel, QObject* parent = nullptr);

    // Tests start nothing; the program starts real processes.
    void setProgramStarter(platform::ProgramStarter* starter) { starter_ = starter; }

    void addToOptionsMenu(QMenu* options);
    // The exit sequence's part: the table back to "Xtalx.dat".
    void saveTable();

    const TransverterTable& table() const { return table_; }
    platform::ClickableLabel* label() const { return label_; }

    // "Run IFDIAL app" / "Run TOLMERE app".
    void runCompanion(const std::string& program);
    // The band display changed.
    void ShowBandIF();

private:
    void loadTable();
    void enterPll();
    void frequencyCommand(const std::string& digits);

    core::CoreSession& session_;
    core::LoggingPanel& panel_;
    platform::QtProgramStarter processStarter_;
    platform::ProgramStarter* starter_ = &processStarter_;
    TransverterTable table_;
    platform::ClickableLabel* label_ = nullptr;
};

} // namespace zentrel::geo
