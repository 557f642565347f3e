// gravlin: builds the good-calls file GRAVLIN.dat of the folder it is
// started from out of the operator's old logs.

#include "gravlin/gravlin_session.h"
#include "gravlin/gravlin_window.h"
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
    "gravlin - good-calls compiler of the rover logger\n"
    "\n"
    "usage: gravlin [--from-menu | --help | --version]\n"
    "\n"
    "gravlin builds the good-calls file GRAVLIN.dat of the folder it is started\n"
    "in (the logging folder) from the operator's old logs (.rlg, .lgg) and\n"
    "Cabrillo entries (CALL.log), newest first, before the contest. While a call\n"
    "is typed the logger zentrellog shows its grid and the bands still needed\n"
    "from that file. gravlin also writes the list of calls by grid, DX_LIST.txt.\n"
    "\n";

} // namespace

int main(int argc, char** argv)
{
    const std::string help = std::string(Help) + std::string(zentrel::platform::CompanionOptionsHelp);
    if (const int status = zentrel::platform::answerHelpOrVersion(argc, argv, "gravlin", help, std::cout);
        status >= 0)
        return status;
    QApplication app(argc, argv);
    zentrel::platform::setUpWindowProgram(app, "gravlin");

    zentrel::platform::QtDialogs dialogs;
    zentrel::platform::QtUserStore store;
    if (zentrel::platform::hasOption(argc, argv, "--from-menu") &&
        !zentrel::platform::enterLoggersFolder(store, dialogs, "gravlin"))
        return 0;
    const auto folder = std::filesystem::current_path();
    zentrel::gravlin::GravlinSession session(folder, dialogs);
    session.startUp();
    zentrel::gravlin::GravlinWindow window(session, folder, dialogs, store);
    dialogs.setParent(&window);
    window.show();
    return QApplication::exec();
}
