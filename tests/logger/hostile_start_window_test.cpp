// The logger started in a logging folder where one data file is hostile:
// it comes up, at a sane size, and the file the user wrote is as it was.
#include "formats/delimited.h"
#include "formats/station_file.h"
#include "formats/text_file.h"
#include "logger/core/core_session.h"
#include "logger/core/logging_panel.h"
#include "logger/app/logger_app.h"
#include "logger/main_form_window.h"
#include "tests/logger/core/qso_fixture.h"
#include "tests/support/hostile_files.h"
#include "tests/support/memory_user_store.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/settable_clock.h"
#include "tests/support/temp_folder.h"

#include <QApplication>
#include <algorithm>
#include <gtest/gtest.h>

using namespace zentrel;

namespace {

// Far wider than the window is ever laid out, far narrower than a label
// sized to a megabyte of text.
constexpr int SaneWidth = 2000;

struct StartedLogger {
    test::ScriptedDialogs dialogs;
    test::SettableClock clock;
    test::MemoryUserStore store;
    app::LoggerApp app;
    core::CoreSession& session;
    std::unique_ptr<MainForm> form;

    explicit StartedLogger(const std::filesystem::path& folder)
        : app(folder, dialogs, clock, store), session(app.core())
    {
        clock.local = {2024, 6, 8, 14, 5, 9};
        session.loadStation(); // as the set-up window does
        form = std::make_unique<MainForm>(app);
        form->show();
        form->loggingPanel()->loadLogFile("june.rlg");
        QApplication::processEvents();
    }
};

TEST(HostileStart, TheLoggerStartsWhateverADataFileHolds)
{
    for (const char* file : {"RName.dat", "ZentrelControl.ini", "zentrel32.ini", "GRAVLIN.DAT", "CKLIST.DAT",
                             "CK2LIST.DAT", "syllabls.ini", "XTALX.DAT", "sixdigit.dat", "Beacon.dat", "rov_DEFA.ULT",
                             "june.rlg"}) {
        for (const auto& [kind, kindName] : test::AllHostile) {
            SCOPED_TRACE(std::string(file) + " is " + kindName);
            test::TempFolder folder;
            if (std::string(file) != "june.rlg")
                folder.write("june.rlg", formats::joinCrLf(test::logOf({{}})));
            test::makeHostile(folder / file, kind);
            const std::string before = test::fingerprint(folder / file);
            const bool unreadable = kind == test::Hostile::Folder || kind == test::Hostile::Unopenable ||
                                    kind == test::Hostile::NamedPipe;
            const bool writtenAtExit = std::string(file) == "RName.dat" || std::string(file) == "ZentrelControl.ini";
            {
                StartedLogger logger(folder.path());
                EXPECT_LT(logger.form->minimumSizeHint().width(), SaneWidth);
                EXPECT_LT(logger.form->width(), SaneWidth);
                if (writtenAtExit && unreadable) {
                    ASSERT_FALSE(logger.dialogs.shown.empty()) << "an unreadable file is not told";
                    EXPECT_TRUE(std::ranges::any_of(logger.dialogs.shown, [&](const auto& box) {
                        return box.text.starts_with(std::string(file) + " cannot be read");
                    }));
                }
                logger.form->exitProgram();
            }
            // Damaged log lines move to ".torn"; an old settings file read
            // whole goes into the new one and is then removed, as always.
            // The station and settings files are written at exit when they
            // were read, however little of them was sound. Nothing else is
            // touched: not an old settings file that could not be read or
            // had values too long to keep, and no file that could not be read.
            const bool tornAside = std::string(file) == "june.rlg" && folder.exists("june.rlg.torn");
            const bool takenOver = std::string(file) == "zentrel32.ini" && kind == test::Hostile::RandomBytes &&
                                   folder.exists("ZentrelControl.ini");
            if (!tornAside && !takenOver && !(writtenAtExit && !unreadable)) {
                EXPECT_EQ(test::fingerprint(folder / file), before);
            }
        }
    }
}

// The station file that made the window 1.47 million pixels wide (a call of
// 64 KiB), and a log whose title and last QSO are a megabyte each.
TEST(HostileStart, OutsideTextNeverWidensTheWindow)
{
    test::TempFolder folder;
    std::vector<std::string> station;
    for (int n = 1; n <= formats::StationFieldCount; ++n)
        station.push_back(formats::quoteField(std::string(64 * 1024, 'K')));
    folder.write("RName.dat", formats::joinCrLf(station));
    std::vector<std::string> log = test::logOf({{}, {}});
    log[0] = std::string(1 << 20, 'T');
    log.back() += std::string(1 << 20, '7');
    folder.write("june.rlg", formats::joinCrLf(log));

    StartedLogger logger(folder.path());
    EXPECT_EQ(logger.session.log().lineCount(), 4);
    EXPECT_LT(logger.form->minimumSizeHint().width(), SaneWidth);
    EXPECT_LT(logger.form->sizeHint().width(), SaneWidth);
    EXPECT_LT(logger.form->width(), SaneWidth);
}

} // namespace
