// horalix: shifts the UTC hour of every QSO in a log file of the folder it
// is started from, for a contest logged with the PC clock set wrong.

#include "horalix/hour_shift_window.h"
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
    "horalix - UTC hour editor of the rover logger\n"
    "\n"
    "usage: horalix [--from-menu | --help | --version]\n"
    "\n"
    "horalix shifts the UTC hour of every QSO of a log (.rlg or .lgg) in the\n"
    "folder it is started in by a whole number of hours, for a contest logged\n"
    "with the computer's clock set wrong. The log is copied to its .BAK file\n"
    "first. The command \"zentrel shift-hours\" does the same from a script.\n"
    "\n";

} // namespace

int main(int argc, char** argv)
{
    const std::string help = std::string(Help) + std::string(zentrel::platform::CompanionOptionsHelp);
    if (const int status = zentrel::platform::answerHelpOrVersion(argc, argv, "horalix", help, std::cout);
        status >= 0)
        return status;
    QApplication app(argc, argv);
    zentrel::platform::setUpWindowProgram(app, "horalix");

    zentrel::platform::QtDialogs dialogs;
    zentrel::platform::QtUserStore store;
    if (zentrel::platform::hasOption(argc, argv, "--from-menu") &&
        !zentrel::platform::enterLoggersFolder(store, dialogs, "horalix"))
        return 0;
    zentrel::horalix::HourShiftWindow window(std::filesystem::current_path(), dialogs, store);
    dialogs.setParent(&window);
    window.show();
    return QApplication::exec();
}
