// Values read from files are cut to a sane length: a damaged or hostile
// station or settings file must not hand the windows megabytes to lay out.
#include "formats/delimited.h"
#include "formats/field_caps.h"
#include "formats/settings_file.h"
#include "formats/station_file.h"
#include "formats/text_file.h"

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
    for (int n = 1; n <= StationFieldCount; ++n)
        EXPECT_EQ(record.field(n), std::string(stationFieldCap(n), static_cast<char>('A' + n))) << "field " << n;
    EXPECT_EQ(stationFieldCap(StationCall), 32u);
    EXPECT_EQ(stationFieldCap(StationBackupPath), 1024u);
    EXPECT_EQ(stationFieldCap(StationName), 128u);

    // Real values pass whole.
    StationRecord real = defaultStationRecord();
    real.field(StationCall) = "VE3ABC-R";
    real.field(StationBackupPath) = "/media/operator/USB STICK/contest logs/2024";
    StationRecord back = defaultStationRecord();
    parseStationFile(joinCrLf(stationFileLines(real)), back);
    EXPECT_EQ(back, real);
}

TEST(FieldCaps, SettingsValuesAreCutAtReading)
{
    Settings settings = defaultSettings();
    parseSettings({"[Use CW]", std::string(50'000, 'C')}, settings);
    EXPECT_EQ(settings[1], std::string(SettingsValueCap, 'C'));

    Settings legacy = defaultSettings();
    parseLegacySettings(quoteField(std::string(50'000, 'L')) + "\r\n", legacy);
    EXPECT_EQ(legacy[0], std::string(SettingsValueCap, 'L'));
}

} // namespace
