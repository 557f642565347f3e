// The typed options over the settings file: stored words read once, written
// back only where an option was set.
#include "logger/core/logger_options.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

using namespace zentrel;
using namespace zentrel::core;

TEST(LoggerOptions, UntouchedWordsGoBackAsTheyWereRead)
{
    formats::Settings read = formats::defaultSettings();
    read[key::DupeMode] = "After Grid";
    read[key::Delimiter] = "backslash";
    read[key::AcceptMode] = "Auto";
    read[key::BurstSpeed] = " 35 odd"; // a part's word the options do not type
    LoggerOptions options;
    options.load(read);

    EXPECT_EQ(options.dupeMode(), DupeMode::AfterGrid);
    EXPECT_EQ(options.delimiterChar(), '\\');
    EXPECT_EQ(options.acceptMode(), AcceptMode::Auto);
    EXPECT_EQ(options.stored(), read);

    QSignalSpy changed(&options, &LoggerOptions::changed);
    options.setDelimiter(Delimiter::Period);
    options.setDelimiter(Delimiter::Period); // no change, no signal
    options.setClockSeconds(true);
    formats::Settings expected = read;
    expected[key::Delimiter] = "period";
    expected[key::ClockFormat] = "Seconds";
    EXPECT_EQ(options.stored(), expected);
    ASSERT_EQ(changed.count(), 2);
    EXPECT_EQ(changed.at(0).at(0).toInt(), key::Delimiter);
    EXPECT_EQ(changed.at(1).at(0).toInt(), key::ClockFormat);
}

TEST(LoggerOptions, AStoredWordAndItsTypedOptionAgree)
{
    LoggerOptions options;
    options.setWord(key::DupeMode, "After Grid");
    EXPECT_EQ(options.dupeMode(), DupeMode::AfterGrid);
    options.setWord(key::ShowBands, "yes"); // only "1" is on, and is kept as "0"
    EXPECT_FALSE(options.showBands());
    EXPECT_EQ(options.word(key::ShowBands), "0");
    options.setLogFont(42);
    EXPECT_EQ(options.logFont(), 9);
    EXPECT_EQ(options.word(key::LogFont), "9");
    options.setLastLog("june.RLG");
    EXPECT_TRUE(options.loadLastOnStartup());
    options.setLastLog("");
    EXPECT_FALSE(options.loadLastOnStartup());
}
