/*
 * Checks the search of a log's text lines for earlier contacts with one call. qso builds a line in
 * fixed columns, logWith puts the title lines in front, and earlierContactsOf returns a flag, the
 * list to show and the grid to offer. The band table goes in with the lines, and its order sets
 * the order of the list.
 */
#include "logger/grid/earlier_contacts.h"

#include <gtest/gtest.h>

#include <array>

namespace zentrel::grid {
namespace {

constexpr std::array<std::string_view, 18> Bands = {
    "50", "144", "222", "432", "903", "1296", "2304", "3456", "5760", "10368",
    "24G", "47G", "76G", "120G", "142G", "241G", "300G", "Laser"};

// One QSO in the log's columns: band 1, mode 7, date 11, time 21, call 27,
// own grid 45, report 52, worked grid 58.
std::string qso(std::string band, std::string call, std::string ownGrid, std::string workedGrid)
{
    // Offsets count from 0, so column 7 is offset 6. Each replace overwrites as many characters as
    // it inserts, which keeps the later columns in place.
    std::string line(72, ' ');
    line.replace(0, band.size(), band);
    line.replace(6, 2, "CW");
    line.replace(10, 8, "06/08/24");
    line.replace(20, 4, "1805");
    line.replace(26, call.size(), call);
    line.replace(44, ownGrid.size(), ownGrid);
    line.replace(51, 3, "599");
    line.replace(57, workedGrid.size(), workedGrid);
    return line;
}

std::vector<std::string> logWith(std::vector<std::string> qsos)
{
    qsos.insert(qsos.begin(), {"ARRL June VHF Contest", "06/08/24 K1ROV 01"});
    return qsos;
}

TEST(earlierContactsOf, ListsEarlierContactsByBandAndOffersTheLatestGrid)
{
    // W2XYZA must not match W2XYZ, and the bare "144" is too short to hold a call. The grid
    // offered comes from the last matching line, the one on 50, although that band heads the list.
    const auto lines = logWith({qso("432", "W2XYZ", "FN20", "FN31"), qso("144", "W2XYZ", "FN21", "FN31"),
                            qso("144", "W2XYZA", "FN21", "EM69"), qso("24G", "W2XYZ", "FN22", "FN32"),
                            qso("50", "W2XYZ", "FN22", "FN32"), "144"});
    const EarlierContacts found = earlierContactsOf(lines, "W2XYZ", Bands);
    ASSERT_TRUE(found.found);
    EXPECT_EQ(found.grid, "FN32");
    EXPECT_EQ(found.lines, (std::vector<std::string>{"W2XYZ worked:", "", "FN32 on 50 in FN22",
                                                     "FN31 on 144 in FN21", "FN31 on 432 in FN20",
                                                     "FN32 on 24G in FN22"}));
}

TEST(earlierContactsOf, NoContactNoList)
{
    const EarlierContacts found = earlierContactsOf(logWith({qso("144", "W2XYZ", "FN20", "FN31")}), "K1ABC", Bands);
    EXPECT_FALSE(found.found);
    EXPECT_TRUE(found.lines.empty());
    EXPECT_EQ(found.grid, "");
    // The title lines are never taken for QSOs, however short the log.
    EXPECT_FALSE(earlierContactsOf(std::vector<std::string>{"", "K1ABC"}, "K1ABC", Bands).found);
}

TEST(earlierContactsOf, ListsAtMostThirtyWithoutTheBlankLine)
{
    std::vector<std::string> qsos;
    for (int i = 0; i < 30; ++i)
        qsos.push_back(qso("1296", "W2XYZ", "FN20", "FN31"));
    // This 31st contact is past the limit and is not listed, yet its grid, FN41, is the one
    // offered. The 31 lines are the heading and thirty contacts.
    qsos.push_back(qso("1296", "W2XYZ", "FN21", "FN41"));
    const EarlierContacts found = earlierContactsOf(logWith(qsos), "W2XYZ", Bands);
    ASSERT_EQ(found.lines.size(), 31u);
    EXPECT_EQ(found.lines[1], "FN31 on 1296 in FN20");
    EXPECT_EQ(found.lines.back(), "FN31 on 1296 in FN20");
    EXPECT_EQ(found.grid, "FN41");
}

} // namespace
} // namespace zentrel::grid
