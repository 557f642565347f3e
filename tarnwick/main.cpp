// tarnwick: brings the master ADIF call file up to date from a Cabrillo log.

#include "platform/launcher.h"
#include "platform/qt_dialogs.h"
#include "platform/user_store.h"
#include "tarnwick/tarnwick_window.h"

#include "platform/keyboard_buttons.h"
#include "platform/program_help.h"

#include <QApplication>
#include <iostream>
#include <string>
#include <filesystem>

namespace {

constexpr const char* Help =
    "tarnwick - master call file updater of the rover logger\n"
    "\n"
    "usage: tarnwick [--from-menu | --help | --version]\n"
    "\n"
    "tarnwick brings the master ADIF call file (vhf4k.adi, a call and a grid for\n"
    "each station) of the folder it is started in up to date from a Cabrillo log:\n"
    "known stations get the log's grid when it is at least as precise, new ones\n"
    "are added at the end. Its window is titled \"ADIF File Updater\". The logger\n"
    "zentrellog looks calls up in the master file when Options, Use master lookup\n"
    "file is on. The command \"zentrel master-update\" does the same from a script.\n"
    "\n";

} // namespace

int main(int argc, char** argv)
{
    const std::string help = std::string(Help) + std::string(zentrel::platform::CompanionOptionsHelp);
    if (const int status = zentrel::platform::answerHelpOrVersion(argc, argv, "tarnwick", help, std::cout);
        status >= 0)
        return status;
    QApplication app(argc, argv);
    zentrel::platform::setUpWindowProgram(app, "tarnwick");

    zentrel::platform::QtDialogs dialogs;
    zentrel::platform::QtUserStore store;
    if (zentrel::platform::hasOption(argc, argv, "--from-menu") &&
        !zentrel::platform::enterLoggersFolder(store, dialogs, "tarnwick"))
        return 0;
    zentrel::platform::QtLauncher launcher(store.load("ZENTREL3", "Options", "TextEditor"));
    zentrel::tarnwick::TarnwickWindow window(std::filesystem::current_path(), dialogs, launcher);
    dialogs.setParent(&window);
    window.show();
    return QApplication::exec();
}
