// IFDIAL: edits the transverter table and the favourite beacons of the
// folder it is started from; the logger shows IF dial readings from them.

#include "ifdial/ifdial_session.h"
#include "ifdial/ifdial_window.h"
#include "platform/clock.h"
#include "platform/qt_dialogs.h"

#include "platform/keyboard_buttons.h"

#include <QApplication>
#include <filesystem>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    zentrel::platform::setUpWindowProgram(app, "IFDIAL");

    zentrel::platform::QtDialogs dialogs;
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
