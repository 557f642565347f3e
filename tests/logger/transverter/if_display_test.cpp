// The IF dial display without a window: it follows the band typed in the
// call field, answers "F" and starts the companions on "RS" and "RL".
#include "logger/transverter/if_display.h"

#include "formats/transverter_file.h"
#include "logger/core/core_session.h"
#include "logger/core/entry_line.h"
#include "tests/support/core_application.h"
#include "tests/support/memory_user_store.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/settable_clock.h"
#include "tests/support/temp_folder.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace zentrel;
using core::EntryField;

namespace {

class RecordingStarter final : public platform::ProgramStarter {
public:
    bool startDetached(const std::filesystem::path& program, const std::vector<std::string>&,
                       const std::filesystem::path&) override
    {
        started.push_back(program.filename().string());
        return true;
    }
    std::vector<std::string> started;
};

class IfDisplayTest : public ::testing::Test {
protected:
    IfDisplayTest()
    {
        test::ensureCoreApplication();
        folder.write("Xtalx.dat", formats::writeTransverterRecords(formats::defaultTransverterRecords("06-10-2024", "")));
        session.chooseContest("2024 ARRL June VHF QSO Party", "02");
        session.bands().setBandField("144");
    }
    void call(const std::string& text)
    {
        entry.setField(EntryField::Call, text);
        entry.callKey();
    }

    test::TempFolder folder;
    test::ScriptedDialogs dialogs;
    test::SettableClock clock;
    test::MemoryUserStore store;
    core::CoreSession session{folder.path(), dialogs, clock, store};
    core::EntryLine entry{session};
};

} // namespace

TEST_F(IfDisplayTest, FollowsTheBandAndAnswersTheFrequencyCommand)
{
    transverter::IfDisplay display{session, entry};
    QSignalSpy painted(&display, &transverter::IfDisplay::textChanged);
    struct Case {
        const char* typed;
        const char* shown;
    } cases[] = {
        {"57", "5760.100 = 144.100 IF"},
        {"F125", "5760.125 = 144.125 IF"},
        {"F00", "5760.125 = 144.125 IF"}, // nothing to show: the display stays
        {"14", "144.200 = 144.200 IF"},
    };
    for (const auto& c : cases) {
        call(c.typed);
        EXPECT_EQ(display.text(), c.shown) << c.typed;
        EXPECT_EQ(entry.fields().call, "") << c.typed;
    }
    ASSERT_FALSE(painted.isEmpty());
    EXPECT_EQ(painted.last().at(0).toString().toStdString(), display.text());
}

TEST_F(IfDisplayTest, RsAndRlStartTheCompanionsAndAPllReadingIsKept)
{
    folder.write("IFDIAL", "#!/bin/sh\n");
    std::filesystem::permissions(folder / "IFDIAL", std::filesystem::perms::owner_all);
    transverter::IfDisplay display{session, entry};
    RecordingStarter starter;
    display.setProgramStarter(&starter);
    call("RL");
    EXPECT_EQ(starter.started, std::vector<std::string>{"IFDIAL"});
    EXPECT_TRUE(dialogs.shown.empty());
    call("RS"); // TOLMERE is nowhere: said, nothing started
    EXPECT_EQ(starter.started.size(), 1u);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].title, " File not found.");

    // A crystal band asks nothing; 5760 takes the counter reading.
    dialogs.shown.clear();
    EXPECT_FALSE(display.enterPll());
    EXPECT_TRUE(dialogs.shown.empty());
    call("57");
    dialogs.inputs = {std::string("93.6001")};
    EXPECT_TRUE(display.enterPll());
    EXPECT_EQ(display.text(), "5760.1 = 144.094 IF");
    display.saveTable();
    auto expected = formats::defaultTransverterRecords("06-10-2024", "");
    expected[9].pll = "93.6001";
    EXPECT_EQ(folder.read("Xtalx.dat"), formats::writeTransverterRecords(expected));
}
