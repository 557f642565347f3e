#include "formats/settings_file.h"

#include <gtest/gtest.h>

#include "formats/text_file.h"
#include "tests/support/temp_folder.h"

using namespace zentrel::formats;
using zentrel::test::TempFolder;
using zentrel::test::testData;
using zentrel::test::readFileBytes;
using namespace std::string_literals;

namespace {

TEST(SettingsFile, NewFileIsWrittenExactlyInItsLayout)
{
    TempFolder folder;
    ASSERT_TRUE(saveSettingsFile(folder / "ZentrelControl.ini", defaultSettings()));
    EXPECT_EQ(folder.read("ZentrelControl.ini"), readFileBytes(testData("ZentrelControl.default.ini")));
}

TEST(SettingsFile, LinesSharingAValueWriteTheSameValue)
{
    Settings s = defaultSettings();
    s[4] = "PTT";
    s[5] = "Repeat";
    s[26] = "GPS ON";
    const auto lines = settingsFileLines(s);
    const auto valueAfter = [&](const std::string& tag) {
        for (std::size_t i = 0; i + 1 < lines.size(); ++i)
            if (lines[i] == tag)
                return lines[i + 1];
        return "<missing>"s;
    };
    EXPECT_EQ(valueAfter("[Use CW and DVK PTT]"), "PTT");
    EXPECT_EQ(valueAfter("[Use DVK PTT]"), "PTT");
    EXPECT_EQ(valueAfter("[CW Repeat]"), "Repeat");
    EXPECT_EQ(valueAfter("[DVK Repeat]"), "Repeat");
    EXPECT_EQ(valueAfter("[GPS use On or Off]"), "GPS ON");
    EXPECT_EQ(valueAfter("[GPS On-Off]"), "GPS ON");
}

TEST(SettingsFile, TagsInAnotherCaseAreReadAndWrittenBackAsInTheLayout)
{
    TempFolder folder;
    folder.write("ZentrelControl.ini",
                 "[ ZENTREL32 LOGGER INI FILE ]\n"
                 "[USE CW]\nCW\n"
                 "[burst cw speed ]\n12\n"
                 "[use lpt1 for cw 0=DON`T USE]\r\n1\r\n"
                 "[Back-Up To: Drive And Folder]\r\nE:\\Logs\\\r\n"
                 "[last .RLG log loaded]\r\nJune.rlg\r\n");
    Settings s = defaultSettings();
    ASSERT_TRUE(loadSettingsFile(folder / "ZentrelControl.ini", s));
    EXPECT_EQ(s[1], "CW");
    EXPECT_EQ(s[18], "12");
    EXPECT_EQ(s[40], "1");
    EXPECT_EQ(s[46], "E:\\Logs\\");
    EXPECT_EQ(s[33], "June.rlg");

    ASSERT_TRUE(saveSettingsFile(folder / "ZentrelControl.ini", s));
    Settings expected = defaultSettings();
    applyReadRules(expected);
    expected[1] = "CW";
    expected[18] = "12";
    expected[40] = "1";
    expected[46] = "E:\\Logs\\";
    expected[33] = "June.rlg";
    EXPECT_EQ(folder.read("ZentrelControl.ini"), joinCrLf(settingsFileLines(expected)));
    const auto written = readTextLines(folder / "ZentrelControl.ini");
    ASSERT_TRUE(written) << written.error();
    EXPECT_EQ(written.value().lines.at(2), "CW");
    EXPECT_EQ(written.value().lines.at(1), "[Use CW]");

    Settings again = defaultSettings();
    ASSERT_TRUE(loadSettingsFile(folder / "ZentrelControl.ini", again));
    EXPECT_EQ(again, s);
}

TEST(SettingsFile, ReadRulesFillEmptyValues)
{
    struct Case {
        int index;
        std::string value;
        std::string read;
    };
    const std::vector<Case> cases{
        {29, "", "comma"},          {29, "period", "period"},
        {37, "", "5"},              {37, "0", "5"},          {37, "10", "10"},
        {38, "", "1000"},           {38, "900", "900"},
        {41, "", "&H378"},          {41, "&H278", "&H278"},
        {50, "", "vhf4k.adi"},      {50, "my.adi", "my.adi"},
        {49, "", "Use Master file"}, {49, "USE it", "Use Master file"}, {49, "No lookup", "No lookup"},
    };
    for (const auto& c : cases) {
        Settings s = defaultSettings();
        s[c.index] = c.value;
        applyReadRules(s);
        EXPECT_EQ(s[c.index], c.read) << c.index << " '" << c.value << "'";
    }
}

TEST(SettingsFile, EmptyDelimiterLineIsReadAsComma)
{
    TempFolder folder;
    folder.write("ZentrelControl.ini", "[Type of delimited key]\r\n\r\n[Use CW]\r\nCW\r\n");
    Settings s = defaultSettings();
    s[29] = "backslash";
    ASSERT_TRUE(loadSettingsFile(folder / "ZentrelControl.ini", s));
    EXPECT_EQ(s[29], "comma");
    EXPECT_EQ(s[1], "CW");
}

TEST(SettingsFile, DamagedFilesKeepWhatIsMissing)
{
    const Settings defaults = [] {
        Settings s = defaultSettings();
        applyReadRules(s);
        return s;
    }();
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<std::pair<int, std::string>> changed;
    };
    const std::vector<Case> cases{
        {"junk and comments",
         "garbage\r\n// [Use CW]\r\nCW\r\n[Use CW] \r\nCW\r\n[Com Port used]\r\n3\r\n[no such tag]\r\nx\r\n",
         {{19, "3"}}},
        {"tag twice, last wins", "[Com Port used]\r\n3\r\n[Com Port used]\r\n4\r\n", {{19, "4"}}},
        {"value line looks like a tag", "[Com Port used]\r\n[Use CW]\r\nCW\r\n", {{19, "[Use CW]"}}},
        {"truncated after a tag", "[Com Port used]\r\n3\r\n[Use CW]\r\n", {{19, "3"}}},
        {"truncated without line end", "[Com Port used]\r\n3\r\n[Use CW]", {{19, "3"}}},
        {"binary bytes",
         "\0\xff\xfe[\x80\r\n\r\r\n[Com Port used]\r\n\0" "7\r\n\x1a\x00\xff"s,
         {{19, "\0" "7"s}}},
        {"empty file", "", {}},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        folder.write("ZentrelControl.ini", c.bytes);
        Settings s = defaultSettings();
        ASSERT_TRUE(loadSettingsFile(folder / "ZentrelControl.ini", s)) << c.name;
        Settings expected = defaults;
        for (const auto& [index, value] : c.changed)
            expected[index] = value;
        EXPECT_EQ(s, expected) << c.name;
    }
}

TEST(SettingsFile, MissingFileLeavesSettingsUntouched)
{
    TempFolder folder;
    Settings s = defaultSettings();
    s[1] = "CW";
    const auto loaded = loadSettingsFile(folder / "ZentrelControl.ini", s);
    EXPECT_FALSE(loaded);
    EXPECT_FALSE(loaded.error().empty());
    EXPECT_EQ(s[1], "CW");
}

TEST(SettingsFile, LineEndsInsideAValueDoNotSpillIntoTheFile)
{
    Settings s = defaultSettings();
    s[33] = "a\r\n[Use CW]\r\nCW";
    const auto lines = settingsFileLines(s);
    EXPECT_EQ(lines.size(), settingsFileLines(defaultSettings()).size());
    Settings back = defaultSettings();
    parseSettings(lines, back);
    EXPECT_EQ(back[1], "no CW");
    EXPECT_EQ(back[33], "a  [Use CW]  CW");
}

TEST(SettingsFile, LegacyValuesFillIndexesInOrder)
{
    Settings s = defaultSettings();
    const int n = parseLegacySettings("\"x\",\"CW\",\"GPS COM2\"\r\n\"DVK\",\"PTT\"\r\n", s);
    EXPECT_EQ(n, 5);
    EXPECT_EQ(s[0], "x");
    EXPECT_EQ(s[1], "CW");
    EXPECT_EQ(s[2], "GPS COM2");
    EXPECT_EQ(s[3], "DVK");
    EXPECT_EQ(s[4], "PTT");
    EXPECT_EQ(s[5], "no Repeat");

    std::string many;
    for (int i = 0; i < 60; ++i)
        many += "\"v" + std::to_string(i) + "\"\r\n";
    Settings t;
    EXPECT_EQ(parseLegacySettings(many, t), LegacySettingsCount);
    EXPECT_EQ(t[55], "v55");
    EXPECT_EQ(t[56], ""); // the older file has no radio keys: values beyond are not taken for them
}

} // namespace
