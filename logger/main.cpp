// zentrellog: the rover contest logger. It works in the folder it is started
// from (the logging folder) and opens in the station set-up window.

#include "logger/app/logger_app.h"
#include "logger/core/core_session.h"
#include "logger/core/logging_folder_choice.h"
#include "logger/core/setup_window.h"
#include "logger/main_form_window.h"
#include "platform/clock.h"
#include "platform/keyboard_buttons.h"
#include "platform/install_layout.h"
#include "platform/launcher.h"
#include "platform/program_help.h"
#include "platform/qt_sound_output.h"
#include "platform/qt_dialogs.h"
#include "platform/single_instance.h"
#include "platform/user_store.h"

#include <QApplication>
#include <QDir>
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

constexpr const char* Help =
    "zentrellog - keyboard-first contest logger for VHF, UHF and microwave rovers\n"
    "\n"
    "usage: zentrellog [--from-menu | --help | --version]\n"
    "\n"
    "zentrellog logs a rover's contest: dupes under the rover rules, the score,\n"
    "heading and distance, CW and voice messages, the GPS, and after the contest\n"
    "the Cabrillo entry, the ADIF export, the summary sheet and printouts.\n"
    "\n"
    "It works in the folder it is started in, the logging folder: the logs\n"
    "(*.rlg), the station file RName.dat, the settings file ZentrelControl.ini\n"
    "and the small data files are kept there; missing data files are made empty.\n"
    "The companion programs IFDIAL, gravlin, tarnwick and horalix work on the\n"
    "same folder. Help, Contents opens the operator's manual.\n"
    "\n"
    "options:\n"
    "  --from-menu  as started from the desktop menu: the logging folder is the\n"
    "               one of the last start from the menu; the first time it is\n"
    "               asked for (~/Zentrel unless another is named), made, and\n"
    "               given the map layouts and data files it lacks; nothing in it\n"
    "               is written over\n"
    "  --help       this text\n"
    "  --version    the version of the suite\n"
    "\n"
    "files:\n"
    "  /usr/share/zentrel/demo    a demo logging folder (copy it, then start the\n"
    "                             logger in the copy)\n"
    "  /usr/share/zentrel/maps    the map layouts a new logging folder gets\n";

} // namespace

int main(int argc, char** argv)
{
    if (const int status = zentrel::platform::answerHelpOrVersion(argc, argv, "zentrellog", Help, std::cout);
        status >= 0)
        return status;
    QApplication app(argc, argv);
    zentrel::platform::setUpWindowProgram(app, "zentrellog");

    zentrel::platform::QtDialogs dialogs;
    zentrel::platform::SystemClock clock;
    zentrel::platform::QtUserStore userStore;

    // A start from the desktop menu has no folder of the operator's own (the
    // menu starts programs in the home folder): the logging folder is the
    // remembered one, or asked for the first time.
    if (zentrel::platform::hasOption(argc, argv, "--from-menu")) {
        const std::filesystem::path chosen = zentrel::core::chooseLoggingFolder(
            dialogs, userStore, QDir::homePath().toStdString(),
            zentrel::platform::findSharedData(zentrel::platform::runningProgramFolder()));
        if (chosen.empty())
            return 0;
        std::error_code ec;
        std::filesystem::current_path(chosen, ec);
        if (ec) {
            dialogs.message("Cannot work in " + chosen.string() + ": " + ec.message(), " zentrellog",
                            zentrel::platform::Icon::Critical);
            return 1;
        }
    }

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

    zentrel::platform::QtSoundOutput sound;
    zentrel::app::LoggerParts parts;
    parts.sound = &sound;
    zentrel::app::LoggerApp logger(folder, dialogs, clock, userStore, std::move(parts));
    zentrel::core::CoreSession& session = logger.core();
    zentrel::platform::QtLauncher launcher(userStore.load("ZENTREL3", "Options", "TextEditor"));
    session.setLauncher(&launcher);

    std::unique_ptr<zentrel::MainForm> mainForm;
    zentrel::core::SetupWindow setup(session);
    dialogs.setParent(&setup);
    setup.onQuit = [&] { QApplication::exit(0); };
    setup.onContinue = [&] {
        mainForm = std::make_unique<zentrel::MainForm>(logger);
        dialogs.setParent(mainForm.get());
        mainForm->show();
    };
    QuitWhenShown probe;
    if (std::getenv("ZENTREL_QUIT_WHEN_SHOWN"))
        setup.installEventFilter(&probe);
    setup.show();
    return QApplication::exec();
}
