// Which source lines the compiler takes, how it names bands, and its sorts.
#include "gravlin/good_calls_table.h"
#include "tests/gravlin/gravlin_fixture.h"

#include <gtest/gtest.h>

using namespace zentrel;
using gravlin::Contact;
using gravlin::Reading;
using gravlin::SourceKind;

namespace {

TEST(GravlinSources, RoverLinesThatDoNotCount)
{
    EXPECT_EQ(gravlin::logContact(test::roverQso("1296", "W1ABC", "FN31pr"), SourceKind::Rover, Reading::Compile),
              (Contact{"W1ABC", "1.3", "FN31"}));
    for (const std::string& line : {test::roverQso("144", "W1ABC/R", "FN31"), test::roverQso("144", "W1ABCDE", "FN31"),
                                    test::roverQso("144", "W1ABC", "FN31", "0"), test::roverQso("24G", "W1ABC", "FN31"),
                                    test::roverQso("Laser", "W1ABC", "FN31"), std::string(), std::string(80, ' ')})
        EXPECT_FALSE(gravlin::logContact(line, SourceKind::Rover, Reading::Compile)) << line;
    // A merge keeps "24G" (it then drops out of the slots), a compile does not.
    EXPECT_TRUE(gravlin::logContact(test::roverQso("24G", "W1ABC", "FN31"), SourceKind::Rover, Reading::Merge));
    EXPECT_EQ(gravlin::logContact(test::kelvarnQso("10368", "K2DEF", "FN20"), SourceKind::Other, Reading::Compile),
              (Contact{"K2DEF", "10.3", "FN20"}));
}

TEST(GravlinSources, CabrilloFrequencies)
{
    struct Case {
        const char* frequency;
        const char* band; // "" for a line not taken
    } cases[] = {{"  144", "144"}, {"  902", "903"}, {"  1.2", "1.3"}, {"   10", "10.3"}, {" 2.3G", "2.3G"},
                 {" 1.2G", "1.3"}, {"  10G", "10.3"}, {"   24", ""}, {"   47", ""}, {"LIGHT", ""}};
    for (const auto& c : cases) {
        const auto contact = gravlin::cabrilloContact(test::cabrilloQsoLine(c.frequency, "W1ABC", "FN31"));
        EXPECT_EQ(contact ? contact->band : std::string(), c.band) << c.frequency;
    }
    EXPECT_FALSE(gravlin::cabrilloContact(test::cabrilloQsoLine("  144", "W1ABC/M", "FN31")));
    EXPECT_FALSE(gravlin::cabrilloContact("CALLSIGN: W1ABC"));
}

TEST(GravlinTable, AlphaSortBySuffixAndGridListing)
{
    std::vector<formats::GoodCallsRecord> records = {{"W1ABC", "FN31", ""}, {"K1ABD", "FN42", ""},
                                                     {"N2AAA", "VAR", ""}, {"KB1XYZ", "EM10", ""}};
    gravlin::alphaSort(records);
    EXPECT_EQ(records[0].call, "N2AAA");
    EXPECT_EQ(records[1].call, "W1ABC");
    EXPECT_EQ(records[2].call, "K1ABD");
    EXPECT_EQ(records[3].call, "KB1XYZ");
    EXPECT_EQ(gravlin::alphaSortKey("KB1XYZ"), "XYZ");
    EXPECT_EQ(gravlin::alphaSortKey("WABC"), "WABC");
    gravlin::gridSort(records);
    EXPECT_EQ(records.front().grid, "EM10");
    EXPECT_EQ(records.back().grid, "VAR");
    EXPECT_EQ(gravlin::displayLine({"W1ABC", "FN31", "50-144"}), "W1ABC    FN31   50-144");
    EXPECT_EQ(gravlin::displayLine({"N2AAA", "VAR", ""}, true), "N2AAA     VAR   ");
}

} // namespace
