// tarnwick: brings the master ADIF call file up to date from a Cabrillo log.

#include "platform/launcher.h"
#include "platform/qt_dialogs.h"
#include "platform/user_store.h"
#include "tarnwick/tarnwick_window.h"

#include "platform/keyboard_buttons.h"

#include <QApplication>
#include <filesystem>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    zentrel::platform::setUpWindowProgram(app, "tarnwick");

    zentrel::platform::QtDialogs dialogs;
    zentrel::platform::QtUserStore store;
    zentrel::platform::QtLauncher launcher(store.load("ZENTREL3", "Options", "TextEditor"));
    zentrel::tarnwick::TarnwickWindow window(std::filesystem::current_path(), dialogs, launcher);
    dialogs.setParent(&window);
    window.show();
    return QApplication::exec();
}
