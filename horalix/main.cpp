// horalix: shifts the UTC hour of every QSO in a log file of the folder it
// is started from, for a contest logged with the PC clock set wrong.

#include "horalix/hour_shift_window.h"
#include "platform/qt_dialogs.h"
#include "platform/user_store.h"

#include "platform/keyboard_buttons.h"

#include <QApplication>
#include <filesystem>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    zentrel::platform::setUpWindowProgram(app, "horalix");

    zentrel::platform::QtDialogs dialogs;
    zentrel::platform::QtUserStore store;
    zentrel::horalix::HourShiftWindow window(std::filesystem::current_path(), dialogs, store);
    dialogs.setParent(&window);
    window.show();
    return QApplication::exec();
}
