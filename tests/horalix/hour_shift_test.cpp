// Shifting QSO hours of a log: wraps, untouched minutes, dates and headers,
// the .BAK copy, and refused offsets.
#include "horalix/hour_shift.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

using namespace zentrel;

namespace {

// A QSO line with the time at columns 21-24.
std::string qso(const std::string& date, const std::string& time, const std::string& call = "W1ABC")
{
    std::string line = "144   CW  " + date + "  " + time + "  " + call;
    return line;
}

TEST(HourShift, WrapsTheHourAndKeepsMinutesAndDate)
{
    struct Case {
        const char* time;
        int offset;
        const char* shifted;
    } cases[] = {
        {"2310", 2, "0110"}, {"0530", 2, "0730"}, {"0145", -3, "2245"},
        {"2359", 1, "0059"}, {"0000", -23, "0100"}, {"1200", 23, "1100"},
    };
    for (const auto& c : cases) {
        const std::string line = qso("06/10/26", c.time);
        EXPECT_EQ(horalix::shiftHourOfLine(line, c.offset), qso("06/10/26", c.shifted)) << c.time << " " << c.offset;
    }
}

TEST(HourShift, LinesWithoutATimeAreLeftAlone)
{
    for (const std::string& line : {std::string(), std::string("short"), std::string(30, ' '),
                                   std::string("144   CW  06/10/26  xx10  W1ABC")})
        EXPECT_EQ(horalix::shiftHourOfLine(line, 5), line);
}

TEST(HourShift, OffsetsMustBeWholeHoursWithinADay)
{
    EXPECT_EQ(horalix::parseHourOffset("2"), 2);
    EXPECT_EQ(horalix::parseHourOffset(" -3 "), -3);
    EXPECT_EQ(horalix::parseHourOffset("+23"), 23);
    EXPECT_EQ(horalix::parseHourOffset("-23"), -23);
    EXPECT_EQ(horalix::parseHourOffset("0"), 0);
    for (const char* bad : {"", " ", "1.5", "24", "-24", "100", "two", "3h", "+", "--1"})
        EXPECT_FALSE(horalix::parseHourOffset(bad).has_value()) << bad;
}

TEST(HourShift, NamesAndNotices)
{
    EXPECT_EQ(horalix::backupPathFor("/logs/june.rlg"), std::filesystem::path("/logs/june.BAK"));
    EXPECT_EQ(horalix::logFileTypeText("a.LGG"), "Log file type: KELVARN2");
    EXPECT_EQ(horalix::logFileTypeText("a.rlg"), "Log file type: ZENTREL");
    EXPECT_EQ(horalix::changeNotice(2, "june.rlg"), "2 hour(s) being added to times in june.rlg");
    EXPECT_EQ(horalix::changeNotice(-3, "june.rlg"), "3 hour(s) being subtracted from times in june.rlg");
}

TEST(HourEditor, CopiesToBakThenRewritesEveryQsoHour)
{
    test::TempFolder folder;
    // The second header line and a QSO line hold commas and quotes, which
    // must come through whole.
    const std::string header1 = "2026 June VHF, \"rover\"";
    const std::string header2 = "06/10/26  K1ABC-R  01 2300";
    const std::string original = header1 + "\r\n" + header2 + "\r\n" + qso("06/10/26", "2310") + "\r\n" +
                                 qso("06/11/26", "0505", "W2X,\"Y\"") + "\r\n";
    folder.write("june.rlg", original);

    horalix::HourEditor editor;
    ASSERT_TRUE(editor.load(folder / "june.rlg"));
    ASSERT_TRUE(editor.change(2));
    EXPECT_EQ(folder.read("june.BAK"), original);
    EXPECT_EQ(folder.read("june.rlg"), header1 + "\r\n" + header2 + "\r\n" + qso("06/10/26", "0110") + "\r\n" +
                                           qso("06/11/26", "0705", "W2X,\"Y\"") + "\r\n");

    // A second change works on the shifted hours; the copy is then the
    // once-shifted log.
    const std::string once = folder.read("june.rlg");
    ASSERT_TRUE(editor.change(-1));
    EXPECT_EQ(folder.read("june.BAK"), once);
    EXPECT_EQ(editor.records()[2], qso("06/10/26", "0010"));
}

TEST(HourEditor, OffsetZeroOrNoFileChangesNothing)
{
    test::TempFolder folder;
    folder.write("a.lgg", "h1\r\nh2\r\n" + qso("01/01/26", "1000") + "\r\n");
    horalix::HourEditor editor;
    ASSERT_TRUE(editor.change(3)); // nothing loaded
    ASSERT_TRUE(editor.load(folder / "a.lgg"));
    ASSERT_TRUE(editor.change(0));
    EXPECT_FALSE(folder.exists("a.BAK"));
    EXPECT_FALSE(editor.load(folder / "missing.rlg"));
}

TEST(HourEditor, ALogTheLoggerSavedToSinceTheLoadIsLeftAlone)
{
    test::TempFolder folder;
    const std::string start = "h1\r\nh2\r\n" + qso("06/10/26", "2310") + "\r\n";
    folder.write("june.rlg", start);
    horalix::HourEditor editor;
    ASSERT_TRUE(editor.load(folder / "june.rlg"));
    const std::string saved = start + qso("06/10/26", "2312", "K1AAA") + "\r\n"; // the logger saves a QSO
    folder.write("june.rlg", saved);

    const auto changed = editor.change(2);
    ASSERT_FALSE(changed);
    EXPECT_NE(changed.error().find("changed by another program"), std::string::npos);
    EXPECT_EQ(folder.read("june.rlg"), saved);
    EXPECT_FALSE(folder.exists("june.BAK"));

    ASSERT_TRUE(editor.load(folder / "june.rlg"));
    ASSERT_TRUE(editor.change(2));
    EXPECT_EQ(editor.records()[3], qso("06/10/26", "0112", "K1AAA"));
}

} // namespace
