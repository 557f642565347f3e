// The tag-and-value file, read and written through a small layout of its
// own: the reader's rules hold whatever words a program keeps in it.
#include "formats/settings_file.h"

#include <gtest/gtest.h>

#include "formats/text_file.h"
#include "tests/support/temp_folder.h"

using namespace zentrel::formats;
using zentrel::test::TempFolder;
using namespace std::string_literals;

namespace {

constexpr SettingsLine Layout[] = {
    {"[ Test Ini file ]", -1},
    {"[Use CW]", 0},
    {"[Com Port used]", 1},
    {"//a comment", -1},
    {"[Last .rlg log loaded]", 2},
    {"[CW again]", 0},
    {"--- End of file --", -1},
};

Settings defaults() { return Settings{{"no CW", "1", ""}}; }

TEST(SettingsFile, WritesEveryLineOfTheLayoutAndAValueAfterEachTag)
{
    TempFolder folder;
    Settings s = defaults();
    s[0] = "CW";
    ASSERT_TRUE(saveSettingsFile(folder / "test.ini", Layout, s));
    EXPECT_EQ(folder.read("test.ini"), "[ Test Ini file ]\r\n[Use CW]\r\nCW\r\n[Com Port used]\r\n1\r\n//a comment\r\n"
                                       "[Last .rlg log loaded]\r\n\r\n[CW again]\r\nCW\r\n--- End of file --\r\n");
}

TEST(SettingsFile, TagsInAnotherCaseAreRead)
{
    TempFolder folder;
    folder.write("test.ini", "[ TEST INI FILE ]\n[USE CW]\nCW\n[last .RLG log loaded]\r\nJune.rlg\r\n");
    Settings s = defaults();
    ASSERT_TRUE(loadSettingsFile(folder / "test.ini", Layout, s));
    EXPECT_EQ(s, (Settings{{"CW", "1", "June.rlg"}}));
}

TEST(SettingsFile, DamagedFilesKeepWhatIsMissing)
{
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<std::pair<int, std::string>> changed;
    };
    const std::vector<Case> cases{
        {"junk and comments",
         "garbage\r\n// [Use CW]\r\nCW\r\n[Use CW] \r\nCW\r\n[Com Port used]\r\n3\r\n[no such tag]\r\nx\r\n",
         {{1, "3"}}},
        {"tag twice, last wins", "[Com Port used]\r\n3\r\n[Com Port used]\r\n4\r\n", {{1, "4"}}},
        {"second tag of a key", "[Use CW]\r\nCW\r\n[CW again]\r\nno\r\n", {{0, "no"}}},
        {"value line looks like a tag", "[Com Port used]\r\n[Use CW]\r\nCW\r\n", {{1, "[Use CW]"}}},
        {"truncated after a tag", "[Com Port used]\r\n3\r\n[Use CW]\r\n", {{1, "3"}}},
        {"truncated without line end", "[Com Port used]\r\n3\r\n[Use CW]", {{1, "3"}}},
        {"binary bytes",
         "\0\xff\xfe[\x80\r\n\r\r\n[Com Port used]\r\n\0" "7\r\n\x1a\x00\xff"s,
         {{1, "\0" "7"s}}},
        {"empty file", "", {}},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        folder.write("test.ini", c.bytes);
        Settings s = defaults();
        ASSERT_TRUE(loadSettingsFile(folder / "test.ini", Layout, s)) << c.name;
        Settings expected = defaults();
        for (const auto& [index, value] : c.changed)
            expected[index] = value;
        EXPECT_EQ(s, expected) << c.name;
    }
}

TEST(SettingsFile, MissingFileLeavesSettingsUntouched)
{
    TempFolder folder;
    Settings s = defaults();
    s[0] = "CW";
    const auto loaded = loadSettingsFile(folder / "test.ini", Layout, s);
    EXPECT_FALSE(loaded);
    EXPECT_FALSE(loaded.error().empty());
    EXPECT_EQ(s[0], "CW");
}

TEST(SettingsFile, LineEndsInsideAValueDoNotSpillIntoTheFile)
{
    Settings s = defaults();
    s[2] = "a\r\n[Use CW]\r\nCW";
    const auto lines = settingsFileLines(Layout, s);
    EXPECT_EQ(lines.size(), settingsFileLines(Layout, defaults()).size());
    Settings back = defaults();
    parseSettings(Layout, lines, back);
    EXPECT_EQ(back[0], "no CW");
    EXPECT_EQ(back[2], "a  [Use CW]  CW");
}

} // namespace
