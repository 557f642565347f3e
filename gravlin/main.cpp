// gravlin: builds the good-calls file GRAVLIN.dat of the folder it is
// started from out of the operator's old logs.

#include "gravlin/gravlin_session.h"
#include "gravlin/gravlin_window.h"
#include "platform/qt_dialogs.h"
#include "platform/user_store.h"

#include "platform/keyboard_buttons.h"

#include <QApplication>
#include <filesystem>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    zentrel::platform::setUpWindowProgram(app, "gravlin");

    zentrel::platform::QtDialogs dialogs;
    zentrel::platform::QtUserStore store;
    const auto folder = std::filesystem::current_path();
    zentrel::gravlin::GravlinSession session(folder, dialogs);
    session.startUp();
    zentrel::gravlin::GravlinWindow window(session, folder, dialogs, store);
    dialogs.setParent(&window);
    window.show();
    return QApplication::exec();
}
