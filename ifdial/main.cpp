// IFDIAL: edits the transverter table and the favourite beacons of the
// folder it is started from; the logger shows IF dial readings from them.

#include "ifdial/ifdial_session.h"
#include "ifdial/ifdial_window.h"
#include "platform/clock.h"
#include "platform/qt_dialogs.h"
#include "platform/user_store.h"

#include "platform/keyboard_buttons.h"
#include "platform/program_help.h"

#include <QApplication>
#include <iostream>
#include <string>
#include <filesystem>

namespace {

constexpr const char* Help =
    "IFDIAL - transverter table and favourite beacons of the rover logger\n"
    "\n"
    "usage: IFDIAL [--from-menu | --help | --version]\n"
    "\n"
    "IFDIAL edits the transverter table Xtalx.dat (local oscillator, IF, PLL\n"
    "source and multiplier of each band) and the favourite beacons Beacon.dat of\n"
    "the folder it is started in, the logging folder. The logger zentrellog shows\n"
    "the IF dial reading of each band from the table and starts IFDIAL from\n"
    "Options, Run IFDIAL app (or RL in the call field).\n"
    "\n"
    "A folder without the data files gets them one at a time: each start writes\n"
    "one and ends, so the operator sees them appear.\n"
    "\n";

} // namespace

int main(int argc, char** argv)
{
    const std::string help = std::string(Help) + std::string(zentrel::platform::CompanionOptionsHelp);
    if (const int status = zentrel::platform::answerHelpOrVersion(argc, argv, "IFDIAL", help, std::cout);
        status >= 0)
        return status;
    QApplication app(argc, argv);
    zentrel::platform::setUpWindowProgram(app, "IFDIAL");

    zentrel::platform::QtDialogs dialogs;
    if (zentrel::platform::hasOption(argc, argv, "--from-menu")) {
        zentrel::platform::QtUserStore menuStore;
        if (!zentrel::platform::enterLoggersFolder(menuStore, dialogs, "IFDIAL"))
            return 0;
    }
    zentrel::platform::SystemClock clock;
    zentrel::ifdial::IfdialSession session(std::filesystem::current_path(), dialogs, clock);
    // A folder without the data files gets them one at a time, each start
    // ending after writing one, so the operator sees them appear.
    if (session.startUp() != zentrel::ifdial::IfdialSession::Start::Ready)
        return 0;
    zentrel::ifdial::IfdialWindow window(session, dialogs);
    dialogs.setParent(&window);
    window.show();
    return QApplication::exec();
}
