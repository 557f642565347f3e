#pragma once
// The whole logger of one run, without windows, on a fresh logging folder:
// scripted dialogs, a settable clock, a memory user store, and the app's
// sessions built as the program builds them. Tests and benchmarks that need
// more than the core start from here rather than wiring sessions by hand.

#include "logger/app/logger_app.h"
#include "tests/support/core_application.h"
#include "tests/support/memory_user_store.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/settable_clock.h"
#include "tests/support/temp_folder.h"

#include <string>

namespace zentrel::test {

struct StartedLogger {
    TempFolder folder;
    ScriptedDialogs dialogs;
    SettableClock clock;
    MemoryUserStore store;
    app::LoggerApp app;
    core::CoreSession& session;

    explicit StartedLogger(app::LoggerParts parts = {})
        : app((ensureCoreApplication(), folder.path()), dialogs, clock, store, std::move(parts)),
          session(app.core())
    {
        clock.local = clock.utc = {2024, 6, 10, 9, 0, 0};
    }

    // Station `call` set up, the logging started, and a new log named
    // `logName` for the contest of `title` and `code`.
    void startWithNewLog(const std::string& call, const std::string& title, const std::string& code,
                         const std::string& logName = "june")
    {
        session.loadStation();
        session.setStationField(&formats::StationRecord::call, call);
        app.startLogging();
        session.chooseContest(title, code);
        dialogs.inputs.push_back(logName);
        session.newLog();
        dialogs.clear();
    }
};

} // namespace zentrel::test
