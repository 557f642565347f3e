// The window programs' own options: --help and --version before any window,
// and a companion started from the menu moving into the logger's folder.

#include "platform/program_help.h"
#include "platform/version.h"
#include "tests/support/memory_user_store.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/temp_folder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>

namespace {

using namespace zentrel;
namespace fs = std::filesystem;

TEST(ProgramHelp, HelpAndVersionAnsweredOtherArgumentsLeftToTheProgram)
{
    struct Case {
        std::vector<const char*> args;
        int status;
        std::string out;
    } cases[] = {
        {{"IFDIAL", "--help"}, 0, "the help\n"},
        {{"IFDIAL", "-h"}, 0, "the help\n"},
        {{"IFDIAL", "--version"}, 0, std::string("IFDIAL ") + platform::VersionText + "\n"},
        {{"IFDIAL"}, -1, ""},
        {{"IFDIAL", "--from-menu", "-platform", "offscreen"}, -1, ""},
    };
    for (const Case& c : cases) {
        std::ostringstream out;
        EXPECT_EQ(platform::answerHelpOrVersion(int(c.args.size()), c.args.data(), "IFDIAL", "the help\n", out),
                  c.status);
        EXPECT_EQ(out.str(), c.out);
    }
    EXPECT_STREQ(platform::VersionText, "v" ZENTREL_VERSION);
}

// Puts the current folder back however the test ends.
struct KeepCurrentFolder {
    fs::path saved = fs::current_path();
    ~KeepCurrentFolder() { fs::current_path(saved); }
};

TEST(ProgramHelp, ACompanionFromTheMenuWorksInTheLoggersFolderOrSaysThereIsNone)
{
    const KeepCurrentFolder keep;
    test::TempFolder logging;
    test::MemoryUserStore store;
    test::ScriptedDialogs dialogs;

    EXPECT_FALSE(platform::enterLoggersFolder(store, dialogs, "IFDIAL"));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_NE(dialogs.shown[0].text.find("Start the Zentrel rover logger from the menu first"), std::string::npos);
    EXPECT_EQ(fs::current_path(), keep.saved);

    store.save("ZENTREL3", "Options", "LoggingFolder", logging.path().string());
    dialogs.clear();
    EXPECT_TRUE(platform::enterLoggersFolder(store, dialogs, "IFDIAL"));
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(fs::canonical(fs::current_path()), fs::canonical(logging.path()));
}

} // namespace
