// A start from the desktop menu: the logging folder asked for once, made,
// filled with what it lacks (never over the operator's files), remembered.

#include "logger/core/logging_folder_choice.h"
#include "tests/support/memory_user_store.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/temp_folder.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using namespace zentrel;

struct MenuStart {
    test::TempFolder root;
    fs::path home = root / "home";
    fs::path shared = root / "share";
    test::ScriptedDialogs dialogs;
    test::MemoryUserStore store;
    MenuStart()
    {
        fs::create_directories(home);
        fs::create_directories(shared / "maps");
        root.write("share/maps/EASTGRID.MAP", "east layout\r\n");
        root.write("share/maps/WESTGRID.MAP", "west layout\r\n");
    }
    fs::path choose() { return core::chooseLoggingFolder(dialogs, store, home, shared); }
    std::string remembered() { return store.load("ZENTREL3", "Options", "LoggingFolder"); }
};

TEST(LoggingFolderChoice, FirstStartMakesTheDefaultFolderFillsItAndRemembersIt)
{
    MenuStart start;
    const fs::path folder = start.choose(); // the default answer taken
    EXPECT_EQ(folder, start.home / "Zentrel");
    ASSERT_EQ(start.dialogs.shown.size(), 1u);
    EXPECT_EQ(start.dialogs.shown[0].kind, "input");
    EXPECT_EQ(start.remembered(), folder.string());
    EXPECT_EQ(test::readFileBytes(folder / "EASTGRID.MAP"), "east layout\r\n");
    EXPECT_EQ(test::readFileBytes(folder / "WESTGRID.MAP"), "west layout\r\n");
    EXPECT_TRUE(fs::exists(folder / "GRAVLIN.DAT")); // the small data files every folder has

    // The next start asks nothing.
    start.dialogs.clear();
    EXPECT_EQ(start.choose(), folder);
    EXPECT_TRUE(start.dialogs.shown.empty());
}

TEST(LoggingFolderChoice, TheOperatorsFilesAreNeverWrittenOver)
{
    MenuStart start;
    fs::create_directories(start.home / "Logs");
    start.root.write("home/Logs/eastgrid.map", "my own east\r\n");
    start.root.write("home/Logs/GRAVLIN.DAT", "\"K1ABC\",\"FN31\"\r\n");
    start.dialogs.inputs = {"~/Logs"};
    const fs::path folder = start.choose();
    EXPECT_EQ(folder, start.home / "Logs");
    EXPECT_EQ(start.root.read("home/Logs/eastgrid.map"), "my own east\r\n");
    int eastLayouts = 0; // no second one beside it under another case
    for (const auto& entry : fs::directory_iterator(folder))
        eastLayouts += entry.path().filename() == "eastgrid.map" || entry.path().filename() == "EASTGRID.MAP";
    EXPECT_EQ(eastLayouts, 1);
    EXPECT_EQ(start.root.read("home/Logs/GRAVLIN.DAT"), "\"K1ABC\",\"FN31\"\r\n");
    EXPECT_EQ(start.root.read("home/Logs/WESTGRID.MAP"), "west layout\r\n");
    EXPECT_EQ(core::fillLoggingFolder(folder, start.shared), std::vector<std::string>{}); // all there now
}

TEST(LoggingFolderChoice, CancelAFolderThatCannotBeMadeAndOneThatIsGone)
{
    {
        MenuStart start;
        start.dialogs.inputs = {std::nullopt};
        EXPECT_TRUE(start.choose().empty());
        EXPECT_TRUE(start.remembered().empty());
    }
    {
        // A file stands where the folder would be: said, and asked again.
        MenuStart start;
        start.root.write("home/taken", "");
        start.dialogs.inputs = {"taken", (start.home / "Radio").string()};
        EXPECT_EQ(start.choose(), start.home / "Radio");
        ASSERT_EQ(start.dialogs.shown.size(), 3u);
        EXPECT_EQ(start.dialogs.shown[1].kind, "message");
        EXPECT_EQ(start.dialogs.shown[1].text.rfind("Could not make the folder " + (start.home / "taken").string(), 0),
                  0u);
    }
    {
        // The remembered folder was removed (a USB disk not plugged in):
        // asked, saying so, instead of logging somewhere unexpected.
        MenuStart start;
        start.store.save("ZENTREL3", "Options", "LoggingFolder", (start.root / "stick" / "logs").string());
        start.dialogs.inputs = {std::nullopt};
        EXPECT_TRUE(start.choose().empty());
        ASSERT_EQ(start.dialogs.shown.size(), 1u);
        EXPECT_NE(start.dialogs.shown[0].text.find("is not there any more"), std::string::npos);
    }
}

} // namespace
