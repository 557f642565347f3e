#pragma once
// The real main window on a fresh logging folder, with a log loaded: the
// frame of the window tests that drive menus and the call field by keys.
#include "formats/text_file.h"
#include "logger/core/core_session.h"
#include "logger/core/logging_panel.h"
#include "logger/app/logger_app.h"
#include "logger/main_form_window.h"
#include "tests/support/memory_user_store.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/settable_clock.h"
#include "tests/support/temp_folder.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace zentrel::test {

class MainFormTest : public ::testing::Test {
protected:
    TempFolder folder;
    ScriptedDialogs dialogs;
    SettableClock clock;
    MemoryUserStore store;
    app::LoggerApp app{folder.path(), dialogs, clock, store};
    core::CoreSession& session = app.core();
    std::unique_ptr<MainForm> form;

    // The window for station K1ABC-R with `lines` loaded as june.rlg.
    void openWithLog(const std::vector<std::string>& lines)
    {
        clock.local = clock.utc = {2024, 6, 10, 9, 0, 0};
        session.loadStation();
        session.setStationField(&formats::StationRecord::call, "K1ABC-R");
        folder.write("june.rlg", formats::joinCrLf(lines));
        form = std::make_unique<MainForm>(app);
        form->show();
        form->loggingPanel()->loadLogFile("june.rlg");
        dialogs.clear();
    }
    template <typename T>
    T* find(const char* name) const
    {
        T* child = form->findChild<T*>(QLatin1String(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    void typeInCall(const char* text)
    {
        auto* call = find<QLineEdit>("CallSign");
        call->setFocus();
        QTest::keyClicks(call, QLatin1String(text));
        QTest::keyClick(call, Qt::Key_Return);
    }
};

} // namespace zentrel::test
