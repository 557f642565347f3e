#include "formats/log_line.h"

#include <gtest/gtest.h>

using namespace zentrel::formats;

namespace {

// A QSO line typed out column by column.
const std::string Qso = "1296  CW  06/09/24  2315  KB1XYZ/R          FN31pr 59    FN42ab 12-1296 3";

TEST(LogLine, ReadsEveryFieldByItsColumns)
{
    const LogLine line(Qso);
    EXPECT_EQ(line.band(), "1296");
    EXPECT_EQ(line.mode(), "CW");
    EXPECT_EQ(line.date(), "06/09/24");
    EXPECT_EQ(line.time(), "2315");
    EXPECT_EQ(line.call(), "KB1XYZ/R");
    EXPECT_EQ(line.ownGrid(), "FN31pr");
    EXPECT_EQ(line.report(), "59");
    EXPECT_EQ(line.grid(), "FN42ab");
    EXPECT_EQ(line.marker(), "12-1296");
    EXPECT_EQ(line.pointsText(), "3");
    EXPECT_TRUE(line.isNewMult());
    EXPECT_FALSE(line.isDupe());
}

TEST(LogLine, ShortAndEmptyLinesGiveEmptyFields)
{
    for (const std::string& text : std::vector<std::string>{"", "144", "144   PH  06/09/24  23", std::string(64, ' ')}) {
        const LogLine line(text);
        EXPECT_EQ(line.call(), "") << text;
        EXPECT_EQ(line.marker(), "") << text;
        EXPECT_EQ(line.pointsText(), "") << text;
        EXPECT_FALSE(line.isNewMult()) << text;
        EXPECT_FALSE(line.isDupe()) << text;
    }
    EXPECT_EQ(LogLine("144   PH  06/09/24  23").time(), "23");
    EXPECT_EQ(LogLine("0").isDupe(), true); // the rule reads the last two characters, whatever the length
}

QsoFields fields(std::string points, std::string marker = "")
{
    return {"144", "PH", "06/08/24", "1402", "k1abc", "FN31PR", "", "fn20jk", std::move(marker), std::move(points)};
}

TEST(LogLine, PointsWidthFollowsTheContestAndReadsBack)
{
    struct Case {
        std::string code;
        std::string points;
        std::string ending;
        bool dupe;
    };
    const std::vector<Case> cases{
        {"02", "2", "2", false},   {"02", "0", "0", true},   {"03", "12", "12", false},
        {"03", "0", "0 ", true},   {"03", "6 ", "6 ", false}, // the save step may have added the space already
        {"06", "1234", "1234  ", false},
    };
    for (const Case& c : cases) {
        const BuiltLine built = buildQsoLine(fields(c.points), c.code);
        ASSERT_TRUE(built) << c.code << " " << c.points;
        EXPECT_EQ(built.text.size(), 72 + c.ending.size());
        EXPECT_TRUE(built.text.ends_with(c.ending)) << c.code << " " << c.points;
        EXPECT_EQ(LogLine(built.text).isDupe(), c.dupe) << c.code << " " << c.points;
    }
}

TEST(LogLine, DateAndTimeTexts)
{
    struct Case {
        int month, day, year, hour, minute;
        const char* date;
        const char* time;
    };
    for (const Case& c : {Case{6, 9, 2024, 14, 5, "06/09/24", "1405"}, Case{12, 31, 1999, 23, 59, "12/31/99", "2359"},
                          Case{1, 1, 2000, 0, 0, "01/01/00", "0000"}, Case{3, 4, 26, 7, 8, "03/04/26", "0708"}}) {
        EXPECT_EQ(logDate(c.month, c.day, c.year), c.date);
        EXPECT_EQ(logTime(c.hour, c.minute), c.time);
    }
}

TEST(LogLine, MidnightAndGridsAreStoredInTheirLogForm)
{
    for (const std::string time : {"0000", "2400"}) {
        QsoFields qso = fields("2");
        qso.time = time;
        const BuiltLine built = buildQsoLine(qso, "02");
        ASSERT_TRUE(built);
        const LogLine line(built.text);
        EXPECT_EQ(line.time(), "0001");
        EXPECT_EQ(line.call(), "K1ABC");
        EXPECT_EQ(line.ownGrid(), "FN31pr");
        EXPECT_EQ(line.grid(), "FN20jk");
    }
}

TEST(LogLine, ValueThatDoesNotFitIsRefusedNotShifted)
{
    struct Case {
        QsoFields qso;
        std::string code;
        BuiltLine::Fault fault;
        std::string field;
    };
    auto with = [](auto change) {
        QsoFields qso = fields("2", "3-144");
        change(qso);
        return qso;
    };
    const std::vector<Case> cases{
        {with([](QsoFields& q) { q.call = "KB1XYZ/R/PORT"; }), "02", BuiltLine::Fault::None, ""},
        {with([](QsoFields& q) { q.call = "KB1XYZ/R/PORTA"; }), "02", BuiltLine::Fault::TooLong, "call"},
        {with([](QsoFields& q) { q.report = "5999999"; }), "02", BuiltLine::Fault::TooLong, "report"},
        {with([](QsoFields& q) { q.grid = "FN20jk1"; }), "02", BuiltLine::Fault::None, ""},
        {with([](QsoFields& q) { q.grid = "FN20jk12"; }), "02", BuiltLine::Fault::TooLong, "grid"},
        {with([](QsoFields& q) { q.marker = "123-10368"; }), "02", BuiltLine::Fault::TooLong, "marker"},
        {with([](QsoFields& q) { q.band = "10368G"; }), "02", BuiltLine::Fault::TooLong, "band"},
        {with([](QsoFields& q) { q.points = "12"; }), "02", BuiltLine::Fault::TooLong, "points"},
        {with([](QsoFields& q) { q.points = "1234567"; }), "06", BuiltLine::Fault::TooLong, "points"},
        {with([](QsoFields& q) { q.call = "K1ABC\r\nX"; }), "02", BuiltLine::Fault::LineBreak, "call"},
    };
    for (const Case& c : cases) {
        const BuiltLine built = buildQsoLine(c.qso, c.code);
        EXPECT_EQ(built.fault, c.fault) << c.field;
        EXPECT_EQ(built.field, c.field);
        if (built) {
            EXPECT_EQ(LogLine(built.text).marker(), "3-144"); // nothing moved
        } else {
            EXPECT_EQ(built.text, "");
        }
    }
}

TEST(LogLine, HeaderLineFormsReadBackAlike)
{
    const BuiltLine file = headerLineFileForm("06/08/24", "W1ROVER/R", "03");
    const BuiltLine memory = headerLineMemoryForm("06/08/24", "W1ROVER/R", "03");
    EXPECT_EQ(file.text, "06/08/24      W1ROVER/R      03");
    EXPECT_EQ(memory.text, "06/08/24       W1ROVER/R      03");
    for (const std::string& line2 : {file.text, memory.text, std::string("6/8/2024 W1ROVER/R 03")}) {
        EXPECT_EQ(contestCodeOf(line2), "03");
        EXPECT_EQ(stationCallOf(line2), "W1ROVER/R");
    }
    EXPECT_EQ(stationCallOf("        W1ROVER 02"), "W1ROVER"); // no date
    EXPECT_EQ(contestCodeOf("2"), "2");
    EXPECT_FALSE(headerLineFileForm("06/08/24", "W1ROVER/R/PORTA", "03"));
}

TEST(LogLine, LegacyMillimetreBandsAreRenamed)
{
    const std::string old = "24000 CW  06/09/24  2315  KB1XYZ            FN31pr       FN42ab 1-24000 8";
    const std::string now = convertLegacyBands(old);
    EXPECT_EQ(now, "24G   CW  06/09/24  2315  KB1XYZ            FN31pr       FN42ab 1-24G   8");
    EXPECT_EQ(LogLine(now).band(), "24G");
    EXPECT_EQ(LogLine(now).marker(), "1-24G");
    EXPECT_EQ(convertLegacyBands("76000"), "76G  ");
    EXPECT_EQ(convertLegacyBands(Qso), Qso);
    EXPECT_EQ(convertLegacyBands("10368 CW"), "10368 CW");
}

} // namespace
