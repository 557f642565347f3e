#include "formats/adif_fields.h"

#include "formats/adif.h"
#include "formats/text_file.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

using namespace zentrel::formats;
using namespace zentrel::formats::adif;

namespace {

// "name=value" for each field, records split by "|", header before "#".
std::string shapeOf(const FieldText& text)
{
    std::string shape;
    for (const Field& f : text.header)
        shape += std::string(f.name) + "=" + std::string(f.value) + " ";
    if (!text.header.empty())
        shape += "# ";
    for (const Record& r : text.records) {
        for (const Field& f : r.fields)
            shape += std::string(f.name) + "=" + std::string(f.value) + " ";
        shape += "| ";
    }
    return shape + (text.truncated ? "truncated" : "");
}

TEST(AdifFields, ReadsHeaderRecordsAndTheDataByItsLength)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        // A header of free text and fields, then records.
        {"Made by hand <adif_ver:5>3.1.4\r\n<EOH>\r\n<call:4>W1AW <band:2>2m <eor>\r\n<CALL:5>K2XYZ<EOR>\r\n",
         "adif_ver=3.1.4 # call=W1AW band=2m | CALL=K2XYZ | "},
        // No header: fields from the first character on.
        {"<call:4>W1AW<eor>", "call=W1AW | "},
        // The data is taken by its length: "<", ">" and ":" inside it are data.
        {"<comment:9>a<b>c:d<e <call:4>W1AW <eor>", "comment=a<b>c:d<e call=W1AW | "},
        // A type indicator after the length; the end tags in any case.
        {"<qso_date:8:d>20240610 <Eor>", "qso_date=20240610 | "},
        // Fields after the last <EOR> are one more record.
        {"<call:4>W1AW <eor> <call:5>K2XYZ", "call=W1AW | call=K2XYZ | "},
        // The master file's commas between fields are passed over.
        {"<call:5>W1ABC,<GRIDSQUARE:4>FN42,<eor>", "call=W1ABC GRIDSQUARE=FN42 | "},
        // A "<" that starts no tag, a tag without a length, a length that is
        // no number: passed over as text.
        {"a < b <call:4>W1AW <app_x> <band:x>2m <freq:-1>1 <eor>", "call=W1AW | "},
        // A length of 0 is an empty field.
        {"<comment:0><call:4>W1AW<eor>", "comment= call=W1AW | "},
        // A length past the end stops the reading; what came before stands.
        {"<call:4>W1AW <band:20>2m", "call=W1AW | truncated"},
        {"<call:99999999999999999999999>W1AW", ""},
        {"", ""},
        {"<eoh>", ""},
        {"<call:4>W1AW <band:2", "call=W1AW | "},
    };
    for (const auto& [text, shape] : cases)
        EXPECT_EQ(shapeOf(readFields(text)), shape) << text;
}

TEST(AdifFields, ValueOfANameInAnyCase)
{
    const FieldText text = readFields("<CALL:4>W1AW <Gridsquare:6>FN31pr <call:5>K2XYZ <eor>");
    ASSERT_EQ(text.records.size(), 1u);
    const Record& r = text.records[0];
    EXPECT_EQ(r.value("call"), "W1AW"); // the first of two
    EXPECT_EQ(r.value("GRIDSQUARE"), "FN31pr");
    EXPECT_EQ(r.value("band"), std::nullopt);
    EXPECT_EQ(readFields("<qso_date:8:D>20240610").records.at(0).fields.at(0).type, "D");
}

// The export reads back with every field it wrote: one record per QSO
// line, each with the band, the own grid and the station.
TEST(AdifFields, TheExportReadsBack)
{
    const auto file = readTextLines(zentrel::test::testData("adif_export.ADI"));
    ASSERT_TRUE(file) << file.error();
    const std::string text = joinCrLf(file.value().lines);
    const FieldText read = readFields(text);
    EXPECT_FALSE(read.truncated);
    EXPECT_EQ(read.header.size(), 4u);
    ASSERT_EQ(read.records.size(), 8u);
    EXPECT_EQ(read.records[0].value("call"), "K2XYZ");
    EXPECT_EQ(read.records[0].value("band"), "2m");
    EXPECT_EQ(read.records[0].value("my_gridsquare"), "FN20jk");
    EXPECT_EQ(read.records[2].value("call"), "KB1ABCD/VE2/R");
    for (const Record& r : read.records) {
        EXPECT_EQ(r.value("station_callsign"), "K1ABC");
        EXPECT_EQ(r.value("contest_id"), "ARRL-VHF-JUN");
    }

    const std::string record = masterRecord("W1ABC", "FN42");
    EXPECT_EQ(shapeOf(readFields(record)), "call=W1ABC GRIDSQUARE=FN42 | ");
}

} // namespace
