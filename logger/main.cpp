// zentrellog: the rover contest logger. It works in the folder it is started
// from (the logging folder) and opens in the station set-up window.

#include "logger/core/core_session.h"
#include "logger/core/setup_window.h"
#include "logger/main_form_window.h"
#include "platform/clock.h"
#include "platform/keyboard_buttons.h"
#include "platform/launcher.h"
#include "platform/qt_dialogs.h"
#include "platform/single_instance.h"
#include "platform/user_store.h"

#include <QApplication>
#include <QEvent>
#include <QFileInfo>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

namespace {

// For the start benchmark: with ZENTREL_QUIT_WHEN_SHOWN in the environment
// the program prints "shown" and its resident memory in kB once the first
// window has been painted, and ends there.
class QuitWhenShown : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !done_) {
            done_ = true;
            QTimer::singleShot(0, [] {
                std::ifstream status("/proc/self/status");
                std::string line;
                std::string rss = "?";
                while (std::getline(status, line))
                    if (line.rfind("VmRSS:", 0) == 0)
                        rss = line.substr(6);
                std::cout << "shown rss" << rss << std::endl;
                QApplication::exit(0);
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool done_ = false;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    zentrel::platform::setUpWindowProgram(app, "zentrellog");

    zentrel::platform::QtDialogs dialogs;
    zentrel::platform::SystemClock clock;
    zentrel::platform::QtUserStore userStore;

    // Two loggers on one logging folder would each rewrite the log from their
    // own memory and drop what the other saved: a second copy says so and
    // goes no further.
    const std::filesystem::path folder = std::filesystem::current_path();
    const zentrel::platform::SingleInstance single("zentrellog", folder);
    if (single.anotherCopyRunning()) {
        const std::string name = QFileInfo(QApplication::applicationFilePath()).fileName().toStdString();
        std::cerr << name << ": another copy is already running in the logging folder "
                  << folder.string() << "; this one stops\n";
        dialogs.message(name + " is already running!\n\nAnother copy is logging in " +
                            folder.string() +
                            ".\nOnly one copy can use a logging folder, so this one closes now.\n\n"
                            "Switch to the copy that is running (or start this one in another folder).",
                        " zentrellog", zentrel::platform::Icon::Warning);
        return 1;
    }

    zentrel::core::CoreSession session(folder, dialogs, clock, userStore);
    zentrel::platform::QtLauncher launcher(userStore.load("ZENTREL3", "Options", "TextEditor"));
    session.setLauncher(&launcher);

    std::unique_ptr<zentrel::MainForm> mainForm;
    zentrel::core::SetupWindow setup(session);
    dialogs.setParent(&setup);
    setup.onQuit = [&] { QApplication::exit(0); };
    setup.onContinue = [&] {
        mainForm = std::make_unique<zentrel::MainForm>(session);
        dialogs.setParent(mainForm.get());
        mainForm->show();
    };
    QuitWhenShown probe;
    if (std::getenv("ZENTREL_QUIT_WHEN_SHOWN"))
        setup.installEventFilter(&probe);
    setup.show();
    return QApplication::exec();
}
