// The settings file the options are kept in: its lines byte for byte, the
// rules a read applies, and the older delimited file it replaces.
#include "logger/core/logger_options.h"

#include "formats/delimited.h"
#include "formats/field_caps.h"
#include "formats/text_file.h"
#include "tests/support/settings_words.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

using namespace zentrel;
using core::LoggerOptions;
using test::settingsWith;
using test::storedUnder;
using test::TempFolder;

namespace {

TEST(OptionsFile, NewFileIsWrittenExactlyInItsLayout)
{
    TempFolder folder;
    ASSERT_TRUE(LoggerOptions::writeFile(folder / "ZentrelControl.ini", LoggerOptions::defaults()));
    EXPECT_EQ(folder.read("ZentrelControl.ini"), test::readFileBytes(test::testData("ZentrelControl.default.ini")));
}

TEST(OptionsFile, LinesSharingAWordWriteTheSameWord)
{
    LoggerOptions options;
    options.setDvkPtt(true);
    options.setDvkRepeat(true);
    options.setGpsOn(true);
    for (const char* tag : {"[Use CW and DVK PTT]", "[Use DVK PTT]"})
        EXPECT_EQ(storedUnder(options.stored(), tag), "PTT") << tag;
    for (const char* tag : {"[CW Repeat]", "[DVK Repeat]"})
        EXPECT_EQ(storedUnder(options.stored(), tag), "Repeat") << tag;
    for (const char* tag : {"[GPS use On or Off]", "[GPS On-Off]"})
        EXPECT_EQ(storedUnder(options.stored(), tag), "GPS ON") << tag;
}

TEST(OptionsFile, TagsInAnotherCaseAreReadAndWrittenBackAsInTheLayout)
{
    TempFolder folder;
    folder.write("ZentrelControl.ini",
                 "[ ZENTREL32 LOGGER INI FILE ]\n"
                 "[USE CW]\nCW\n"
                 "[burst cw speed ]\n12\n"
                 "[use lpt1 for cw 0=DON`T USE]\r\n1\r\n"
                 "[Back-Up To: Drive And Folder]\r\nE:\\Logs\\\r\n"
                 "[last .RLG log loaded]\r\nJune.rlg\r\n");
    formats::Settings s = LoggerOptions::defaults();
    ASSERT_TRUE(LoggerOptions::readFile(folder / "ZentrelControl.ini", s));
    LoggerOptions options;
    options.load(s);
    EXPECT_TRUE(options.cwOn());
    EXPECT_EQ(options.burstSpeed(), 12);
    EXPECT_TRUE(options.printerPortCw());
    EXPECT_EQ(options.backupFolder(), "E:\\Logs\\");
    EXPECT_EQ(options.lastLog(), "June.rlg");

    ASSERT_TRUE(LoggerOptions::writeFile(folder / "ZentrelControl.ini", s));
    formats::Settings expected = LoggerOptions::defaults();
    LoggerOptions::applyReadRules(expected);
    LoggerOptions::parse({"[Use CW]", "CW", "[Burst CW speed ]", "12", "[Use LPT1 for CW 0=don`t use]", "1",
                          "[Back-up to: drive and folder]", "E:\\Logs\\", "[Last .rlg log loaded]", "June.rlg"},
                         expected);
    EXPECT_EQ(folder.read("ZentrelControl.ini"), formats::joinCrLf(LoggerOptions::fileLines(expected)));
    const auto written = formats::readTextLines(folder / "ZentrelControl.ini");
    ASSERT_TRUE(written) << written.error();
    EXPECT_EQ(written.value().lines.at(1), "[Use CW]");
    EXPECT_EQ(written.value().lines.at(2), "CW");

    formats::Settings again = LoggerOptions::defaults();
    ASSERT_TRUE(LoggerOptions::readFile(folder / "ZentrelControl.ini", again));
    EXPECT_EQ(again, s);
}

TEST(OptionsFile, ReadRulesFillEmptyWords)
{
    struct Case {
        const char* tag;
        std::string value;
        std::string read;
    };
    const std::vector<Case> cases{
        {"[Type of delimited key]", "", "comma"},
        {"[Type of delimited key]", "period", "period"},
        {"[GPS tracking write interval - min.]", "", "5"},
        {"[GPS tracking write interval - min.]", "0", "5"},
        {"[GPS tracking write interval - min.]", "10", "10"},
        {"[CW speed constant]", "", "1000"},
        {"[CW speed constant]", "900", "900"},
        {"[LPT1 address]", "", "&H378"},
        {"[LPT1 address]", "&H278", "&H278"},
        {"[Master ADIF lookup file]", "", "vhf4k.adi"},
        {"[Master ADIF lookup file]", "my.adi", "my.adi"},
        {"[Use Master ADIF lookup]", "", "Use Master file"},
        {"[Use Master ADIF lookup]", "USE it", "Use Master file"},
        {"[Use Master ADIF lookup]", "No lookup", "No lookup"},
        {"[WSJT-X UDP port]", "", "2237"},
        {"[WSJT-X listen address]", "", "127.0.0.1"},
        {"[Grid line alert sound]", "", "Sound ON"},
        // No stand-in: an empty word stays empty.
        {"[DVK repeat time sec]", "", ""},
        {"[F9 DVK wave file]", "", ""},
    };
    for (const auto& c : cases) {
        formats::Settings s = settingsWith({c.tag, c.value});
        LoggerOptions::applyReadRules(s);
        EXPECT_EQ(storedUnder(s, c.tag), c.read) << c.tag << " '" << c.value << "'";
    }
}

TEST(OptionsFile, EmptyDelimiterLineIsReadAsComma)
{
    TempFolder folder;
    folder.write("ZentrelControl.ini", "[Type of delimited key]\r\n\r\n[Use CW]\r\nCW\r\n");
    formats::Settings s = settingsWith({"[Type of delimited key]", "backslash"});
    ASSERT_TRUE(LoggerOptions::readFile(folder / "ZentrelControl.ini", s));
    LoggerOptions options;
    options.load(s);
    EXPECT_EQ(options.delimiterChar(), ',');
    EXPECT_EQ(storedUnder(options.stored(), "[Type of delimited key]"), "comma");
    EXPECT_TRUE(options.cwOn());
}

TEST(OptionsFile, LegacyValuesFillTheWordsInTheirOldOrder)
{
    formats::Settings s = LoggerOptions::defaults();
    const int n = LoggerOptions::readLegacy("\"x\",\"CW\",\"GPS COM2\"\r\n\"DVK\",\"PTT\"\r\n", s);
    EXPECT_EQ(n, 5);
    LoggerOptions options;
    options.load(s);
    EXPECT_TRUE(options.cwOn());
    EXPECT_EQ(storedUnder(s, "[GPS is on COM]"), "GPS COM2");
    EXPECT_TRUE(options.dvkOn());
    EXPECT_TRUE(options.dvkPtt());
    EXPECT_FALSE(options.dvkRepeat());

    // Every value in its place: the 56 values name the words in the order
    // the older file kept them.
    std::vector<std::string> values(60);
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = "v" + std::to_string(i);
    values[14] = "12";  // the log font
    values[28] = "Beam";
    values[33] = "june.rlg";
    values[46] = "/media/stick/";
    values[52] = "7";   // the GPS port
    values[53] = "Seconds";
    std::string text;
    for (const auto& v : values)
        text += formats::quoteField(v) + "\r\n";
    formats::Settings t = LoggerOptions::defaults();
    EXPECT_EQ(LoggerOptions::readLegacy(text, t), LoggerOptions::LegacyWordCount);
    options.load(t);
    EXPECT_EQ(storedUnder(t, "[Use CW]"), "v1");
    EXPECT_EQ(storedUnder(t, "[F12 DVK wave file]"), "v10");
    EXPECT_EQ(storedUnder(t, "[CW other PortNumber for USB]"), "v17");
    EXPECT_EQ(storedUnder(t, "[Use Master ADIF lookup]"), "v49");
    EXPECT_EQ(options.logFont(), 12);
    EXPECT_TRUE(options.beamHeadingFromGps());
    EXPECT_EQ(options.lastLog(), "june.rlg");
    EXPECT_EQ(options.backupFolder(), "/media/stick/");
    EXPECT_EQ(options.gpsComPort(), 7);
    EXPECT_TRUE(options.clockSeconds());
    // The older file has no radio words: values beyond its last are not taken for them.
    EXPECT_EQ(storedUnder(t, "[Rig control On or Off]"), "Rig off");

    formats::Settings huge = LoggerOptions::defaults();
    LoggerOptions::readLegacy("\"x\"," + formats::quoteField(std::string(50'000, 'L')) + "\r\n", huge);
    EXPECT_EQ(storedUnder(huge, "[Use CW]"), std::string(formats::SettingsValueCap, 'L'));
}

} // namespace
