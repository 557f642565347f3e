#include "formats/good_calls_file.h"

#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

using namespace zentrel::formats;

namespace {

BandSlots slotsOf(std::initializer_list<std::size_t> slots)
{
    BandSlots s;
    for (std::size_t slot : slots)
        s.set(slot);
    return s;
}

TEST(FixedSlotBands, EachBandKeepsItsPlace)
{
    struct Case {
        BandSlots slots;
        std::string field;
    };
    const Case cases[] = {
        {slotsOf({0, 1, 3, 4}), "50-144     432-903"},
        {slotsOf({1, 3, 5}), "   144     432     1.3"},
        {slotsOf({0}), "50"},
        {slotsOf({}), ""},
        {slotsOf({0, 1}), "50-144"},
        {slotsOf({1, 2}), "   144-222"},
        {slotsOf({9}), std::string(35, ' ') + "10.3"},
        {slotsOf({8, 9}), std::string(31, ' ') + "5.7-10.3"},
        {slotsOf({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}), "50-144-222-432-903-1.3-2.3-3.4-5.7-10.3"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fixedSlotBands(c.slots), c.field) << c.slots;
        // Read back, the field names the same bands.
        EXPECT_EQ(bandSlotsIn(c.field), c.slots) << c.field;
    }
}

TEST(FixedSlotBands, BandsAreFoundAnywhereAndNamedEitherWay)
{
    EXPECT_EQ(bandSlotsIn("432,50 and 10.3"), slotsOf({0, 3, 9}));
    EXPECT_EQ(goodCallsSlot("1296"), goodCallsSlot("1.3"));
    EXPECT_EQ(goodCallsSlot("10368"), 9U);
    EXPECT_FALSE(goodCallsSlot("24G"));
    EXPECT_FALSE(goodCallsSlot("Laser"));
}

TEST(GoodCallsFile, WrittenThreeQuotedLinesARecordAndReadBack)
{
    const std::vector<GoodCallsRecord> records = {
        {"K1ABC", "FN31", "50-144     432-903"},
        {"W9XYZ", "VAR", ""},
        {"N0A,B", "EN34", "   144"},
    };
    const std::string text = writeGoodCalls(records);
    EXPECT_EQ(writeGoodCalls({records[0]}), "\"K1ABC\"\r\n\"FN31\"\r\n\"50-144     432-903\"\r\n");
    const GoodCallsRead read = readGoodCalls(text);
    EXPECT_FALSE(read.fault);
    EXPECT_EQ(read.records, records);
}

TEST(GoodCallsFile, RecordsOnOneLineOrSpreadReadTheSame)
{
    const GoodCallsRead read = readGoodCalls("\"K1ABC\",\"FN31\",\"50-144\"\n\"W9XYZ\"\r\n\"EN52\",\"144\"\r\n");
    EXPECT_FALSE(read.fault);
    EXPECT_EQ(read.records, (std::vector<GoodCallsRecord>{{"K1ABC", "FN31", "50-144"}, {"W9XYZ", "EN52", "144"}}));
    EXPECT_TRUE(readGoodCalls("").records.empty());
    EXPECT_FALSE(readGoodCalls("").fault);
}

TEST(GoodCallsFile, DamageKeepsTheRecordsBeforeItAndSaysWhere)
{
    const std::string good = "\"K1ABC\"\r\n\"FN31\"\r\n\"50\"\r\n";
    struct Case {
        const char* what;
        std::string text;
        std::size_t line;
    };
    const Case cases[] = {
        {"record cut short", good + "\"W9XYZ\"\r\n\"EN52\"\r\n", 4},
        {"unclosed quotation mark", good + "\"W9XYZ\r\n\"EN52\"\r\n\"144\"\r\n", 4},
        {"NUL bytes of a torn write", good + std::string("\"W9\0\0", 5), 4},
    };
    for (const Case& c : cases) {
        const GoodCallsRead read = readGoodCalls(c.text);
        ASSERT_TRUE(read.fault) << c.what;
        EXPECT_EQ(read.fault->line, c.line) << c.what;
        EXPECT_EQ(read.records, (std::vector<GoodCallsRecord>{{"K1ABC", "FN31", "50"}})) << c.what;
    }
}

TEST(GoodCallsFile, MissingFileIsAFaultAndAnEmptyOneIsNot)
{
    zentrel::test::TempFolder folder;
    const GoodCallsRead missing = readGoodCallsFile(folder / "GRAVLIN.DAT");
    ASSERT_TRUE(missing.fault);
    EXPECT_EQ(missing.fault->line, 0U);

    ASSERT_TRUE(saveGoodCallsFile(folder / "GRAVLIN.DAT", {}));
    const GoodCallsRead empty = readGoodCallsFile(folder / "GRAVLIN.DAT");
    EXPECT_FALSE(empty.fault);
    EXPECT_TRUE(empty.records.empty());
}

TEST(LogFilesList, LowerCaseOnceEachWithTheCheckListLast)
{
    const std::vector<std::string> names = readLogFilesList("CKLIST.DAT\r\n june.rlg \r\n\r\nW9ROV.log\r\njune.RLG\r\n");
    EXPECT_EQ(names, (std::vector<std::string>{"CKLIST.DAT", "june.rlg", "W9ROV.log", "june.RLG"}));
    EXPECT_EQ(writeLogFilesList(names), "june.rlg\r\nw9rov.log\r\ncklist.dat\r\n");
}

TEST(CheckList, FourFieldsARecordUpToTheLimit)
{
    const std::string text = "\"K1ABC\",\"  big gun, 10 GHz \",\"50-144\",\"FN31\"\r\n"
                             "\"W9XYZ\"\r\n\"rover\"\r\n\"\"\r\n\"EN52\"\r\n"
                             "\"N0ONE\",\"third\",\"\",\"EN34\"\r\n";
    const CheckListRead all = readCheckList(text, 200);
    EXPECT_FALSE(all.fault);
    ASSERT_EQ(all.records.size(), 3U);
    EXPECT_EQ(all.records[0], (CheckListRecord{"K1ABC", "  big gun, 10 GHz ", "50-144", "FN31"}));
    EXPECT_EQ(all.records[1], (CheckListRecord{"W9XYZ", "rover", "", "EN52"}));
    EXPECT_EQ(readCheckList(writeCheckList(all.records), 200).records, all.records);

    const CheckListRead two = readCheckList(text, 2);
    EXPECT_FALSE(two.fault);
    EXPECT_EQ(two.records.size(), 2U);

    const CheckListRead cut = readCheckList("\"K1ABC\",\"note\",\"50\"\r\n", 200);
    ASSERT_TRUE(cut.fault);
    EXPECT_TRUE(cut.records.empty());
}

TEST(Check2List, CallInSixCharactersNoteFromTheEighth)
{
    const std::vector<Check2Entry> entries = readCheck2List("K1ABC  big gun on 10 GHz  \r\nW9XYZ\r\nN0ONEXYthird\r\n", 350);
    EXPECT_EQ(entries, (std::vector<Check2Entry>{{"K1ABC", "big gun on 10 GHz"}, {"W9XYZ", ""}, {"N0ONEX", "third"}}));
    EXPECT_EQ(readCheck2List("a\r\nb\r\nc\r\n", 2).size(), 2U);
    EXPECT_EQ(check2Line("K1ABC", "note"), "K1ABC  note");
    EXPECT_FALSE(check2Line("KB1ABCD", "a call too long for its place"));
}

} // namespace
