// Values read from files are cut to a sane length: a damaged or hostile
// data file must not hand the windows megabytes to lay out.
#include "formats/delimited.h"
#include "formats/field_caps.h"
#include "formats/good_calls_file.h"
#include "formats/settings_file.h"
#include "formats/station_file.h"
#include "formats/text_file.h"
#include "formats/transverter_file.h"

#include <gtest/gtest.h>

using namespace zentrel::formats;

namespace {

// The file that made the main window 1.47 million pixels wide: a call of
// 64 KiB. Every field gets one of that length.
TEST(FieldCaps, StationFieldsAreCutToTheirCapAtReading)
{
    std::vector<std::string> lines;
    for (int n = 1; n <= StationFieldCount; ++n)
        lines.push_back(quoteField(std::string(64 * 1024, static_cast<char>('A' + n))));
    StationRecord record = defaultStationRecord();
    ASSERT_EQ(parseStationFile(joinCrLf(lines), record), StationFieldCount);
    char letter = 'A';
    for (const auto& f : stationFileFields())
        EXPECT_EQ(record.*f.field, std::string(f.cap, ++letter)) << "field " << letter - 'A';
    EXPECT_EQ(record.call.size(), 32u);
    EXPECT_EQ(record.backupPath.size(), 1024u);
    EXPECT_EQ(record.name.size(), 128u);

    // Real values pass whole.
    StationRecord real = defaultStationRecord();
    real.call = "VE3ABC-R";
    real.backupPath = "/media/operator/USB STICK/contest logs/2024";
    StationRecord back = defaultStationRecord();
    parseStationFile(joinCrLf(stationFileLines(real)), back);
    EXPECT_EQ(back, real);
}

TEST(FieldCaps, SettingsValuesAreCutAtReading)
{
    const SettingsLine layout[] = {{"[Use CW]", 0}};
    Settings settings{{"no CW"}};
    parseSettings(layout, {"[Use CW]", std::string(50'000, 'C')}, settings);
    EXPECT_EQ(settings[0], std::string(SettingsValueCap, 'C'));
}

// The other data files the programs read at start or from a menu: every
// value of 64 KiB comes back cut to its cap, and a record of real values
// reads back whole.
TEST(FieldCaps, DataFileValuesAreCutAtReading)
{
    const std::string huge(64 * 1024, 'X');
    const std::string q = quoteField(huge);

    const GoodCallsRead good = readGoodCalls(q + "," + q + "," + q + "\r\n\"K1ABC\",\"FN42\",\"50-144\"\r\n");
    ASSERT_EQ(good.records.size(), 2u);
    EXPECT_EQ(good.records[0], (GoodCallsRecord{huge.substr(0, DataFieldCap), huge.substr(0, DataFieldCap),
                                                huge.substr(0, DataFieldCap)}));
    EXPECT_EQ(good.records[1], (GoodCallsRecord{"K1ABC", "FN42", "50-144"}));

    const CheckListRead check = readCheckList(q + "," + q + "," + q + "," + q + "\r\n", 10);
    ASSERT_EQ(check.records.size(), 1u);
    EXPECT_EQ(check.records[0].call.size(), DataFieldCap);
    EXPECT_EQ(check.records[0].note.size(), NoteFieldCap);
    EXPECT_EQ(check.records[0].bands.size(), DataFieldCap);
    EXPECT_EQ(check.records[0].grid.size(), DataFieldCap);

    const std::vector<Check2Entry> check2 = readCheck2List("W1AW   " + huge + "\r\n", 10);
    ASSERT_EQ(check2.size(), 1u);
    EXPECT_EQ(check2[0], (Check2Entry{"W1AW", huge.substr(0, NoteFieldCap)}));

    const std::vector<std::string> logs = readLogFilesList(std::string(5000, 'n') + "\r\njune.rlg\r\n");
    ASSERT_EQ(logs.size(), 2u);
    EXPECT_EQ(logs[0].size(), FileNameCap);
    EXPECT_EQ(logs[1], "june.rlg");

    const std::vector<std::string> bare = readBareFields(huge + "\r\n144.100, " + huge + "\r\n");
    EXPECT_EQ(bare, (std::vector<std::string>{huge.substr(0, DataFieldCap), "144.100", huge.substr(0, DataFieldCap)}));
}

// A cut that falls on a blank leaves no blank at the end of an unquoted
// value: written and read again, the value must come back as itself.
TEST(FieldCaps, AValueCutAtABlankReadsBackAsItself)
{
    const std::string before(DataFieldCap - 1, 'X');
    const std::vector<std::string> bare = readBareFields(before + " more");
    EXPECT_EQ(bare, std::vector<std::string>{before});
    EXPECT_EQ(readBareFields(bare[0]), bare);

    const std::string note(NoteFieldCap - 1, 'n');
    const std::vector<Check2Entry> entries = readCheck2List("W1AW   " + note + " more", 1);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].note, note);
    const auto line = check2Line(entries[0].call, entries[0].note);
    ASSERT_TRUE(line);
    EXPECT_EQ(check2Entry(*line), entries[0]);
}

} // namespace
