// The updater's rules: the precision rule, whole-call matching, portable
// stations, header lines, and the checks on both files.
#include "formats/text_file.h"
#include "tarnwick/master_update.h"
#include "tests/support/temp_folder.h"
#include "tests/tarnwick/tarnwick_fixture.h"

#include <gtest/gtest.h>

using namespace zentrel;
using formats::adif::masterRecord;
using test::cabrilloFile;
using test::cabrilloQso;
using test::masterFile;

namespace {

TEST(MasterUpdate, PrecisionRuleKeepsTheLongerStoredGrid)
{
    struct Case {
        const char* stored;
        const char* logged;
        const char* result;
    } cases[] = {
        {"FN31pr", "FN31", "FN31pr"},   // a 6-character grid survives a 4-character one
        {"FN31", "FN32", "FN32"},       // equal length replaces
        {"FN31", "FN31ab", "FN31ab"},   // longer replaces
        {"FN31pr", "FN42ab", "FN42ab"},
    };
    for (const auto& c : cases) {
        auto master = masterFile({{"W1XYZ", "EM10"}, {"W1ABC", c.stored}});
        tarnwick::updateMaster(cabrilloFile({cabrilloQso("W1ABC", c.logged)}), master, {});
        ASSERT_EQ(master.size(), 3u) << c.stored << " " << c.logged;
        EXPECT_EQ(master[2], masterRecord("W1ABC", c.result)) << c.stored << " " << c.logged;
        EXPECT_EQ(master[1], masterRecord("W1XYZ", "EM10"));
    }
}

TEST(MasterUpdate, MatchesWholeCallsIgnoringCaseAndAppendsNewOnes)
{
    auto master = masterFile({{"W1ABC", "FN42"}, {"k2def", "FN20"}});
    tarnwick::updateMaster(cabrilloFile({cabrilloQso("W1AB", "FN31"), cabrilloQso("K2DEF", "FN21"),
                                         cabrilloQso("N3X", "EM99"), cabrilloQso("N3X", "EM98")}),
                           master, {});
    const std::vector<std::string> expected = {master[0], masterRecord("W1ABC", "FN42"), masterRecord("K2DEF", "FN21"),
                                               masterRecord("W1AB", "FN31"), masterRecord("N3X", "EM98")};
    EXPECT_EQ(master, expected);
}

TEST(MasterUpdate, PortableStationsHeaderLinesAndTheFirstLineAreNeverUsed)
{
    // The master's first line holds a record-like text; it is never matched.
    std::vector<std::string> master = {"<call:5>W9AAA,<GRIDSQUARE:4>EN52,<eor> <adif_ver:4>3.00"};
    std::vector<std::string> cabrillo = cabrilloFile({cabrilloQso("W1ABC/R", "FN31"), cabrilloQso("W2M/M", "FN31"),
                                                      cabrilloQso("W3P/P", "FN31"), cabrilloQso("W4MM/MM", "FN31"),
                                                      cabrilloQso("W9AAA", "EN53")});
    // A header line that begins with "QSO:" is still a header line.
    cabrillo[3] = cabrilloQso("W5HDR", "EM00");
    EXPECT_EQ(tarnwick::updateMaster(cabrillo, master, {}), 1u);
    ASSERT_EQ(master.size(), 2u);
    EXPECT_EQ(master[1], masterRecord("W9AAA", "EN53"));
}

TEST(MasterUpdate, DamagedQsoLinesAddNoRecord)
{
    auto master = masterFile({{"W1ABC", "FN42"}});
    std::string huge = cabrilloQso("K2DEF", "FN21");
    huge.append(10u << 20, 'x'); // a 10 MB line
    std::string junkCall = cabrilloQso("K2\x01<>,", "FN21");
    const auto added = tarnwick::updateMaster(
        cabrilloFile({huge, junkCall, cabrilloQso("", "FN21"), cabrilloQso("N3X", "EM99")}), master, {});
    EXPECT_EQ(added, 1u);
    EXPECT_EQ(master, masterFile({{"W1ABC", "FN42"}, {"N3X", "EM99"}}));
}

TEST(MasterUpdate, ColumnsCanBeMoved)
{
    // With the call column moved to 6, "CALLSIGN: K1ABC/R" in the header
    // reads as a rover; that must not shift the QSO lines into the header.
    auto master = masterFile({});
    std::string line = "QSO: W7ZZZ";
    line.resize(17, ' ');
    tarnwick::updateMaster(cabrilloFile({line + "DM43"}), master, {6, 18});
    EXPECT_EQ(master.back(), masterRecord("W7ZZZ", "DM43"));
}

TEST(MasterUpdate, IndexFollowsReplacedLines)
{
    // After W1ABC's record is replaced, the old text's runs no longer point
    // at it; a later QSO still finds the new record and not a stale one.
    auto master = masterFile({{"W1ABC", "FN31"}});
    tarnwick::updateMaster(cabrilloFile({cabrilloQso("W1ABC", "FN32"), cabrilloQso("FN31", "FN00"),
                                         cabrilloQso("W1ABC", "FN33")}),
                           master, {});
    const std::vector<std::string> expected = {master[0], masterRecord("W1ABC", "FN33"), masterRecord("FN31", "FN00")};
    EXPECT_EQ(master, expected);
}

TEST(MasterUpdateFile, RefusesWrongFilesAndWritesNothing)
{
    test::TempFolder folder;
    folder.write("K1ABC.log", formats::joinCrLf(cabrilloFile({cabrilloQso("W1ABC", "FN31")})));
    folder.write("plain.log", "QSO: nothing\r\n");
    folder.write("vhf4k.adi", formats::joinCrLf(masterFile({{"W1ABC", "FN42"}})));
    folder.write("notes.adi", "no header here\r\n");

    auto notCabrillo = tarnwick::updateMasterFile(folder / "plain.log", folder / "vhf4k.adi", {});
    ASSERT_TRUE(notCabrillo);
    EXPECT_EQ(notCabrillo.value().refusal, "That file is not a Cabrillo file.");

    auto notAdif = tarnwick::updateMasterFile(folder / "K1ABC.log", folder / "notes.adi", {});
    ASSERT_TRUE(notAdif);
    EXPECT_EQ(notAdif.value().refusal, "That file is not an ADIF datafile.");
    EXPECT_EQ(notAdif.value().refusalTitle, (folder / "notes.adi").string());
    EXPECT_EQ(folder.read("notes.adi"), "no header here\r\n");

    EXPECT_FALSE(tarnwick::updateMasterFile(folder / "K1ABC.log", folder / "K1ABC.log", {}));

    std::vector<std::string> big = masterFile({});
    big.resize(tarnwick::MaxLines + 1, "x");
    folder.write("big.adi", formats::joinCrLf(big));
    auto tooBig = tarnwick::updateMasterFile(folder / "K1ABC.log", folder / "big.adi", {});
    ASSERT_TRUE(tooBig);
    EXPECT_NE(tooBig.value().refusal.find("more than 20,000 lines"), std::string::npos);

    auto done = tarnwick::updateMasterFile(folder / "K1ABC.log", folder / "vhf4k.adi", {});
    ASSERT_TRUE(done);
    EXPECT_TRUE(done.value().refusal.empty());
    EXPECT_EQ(done.value().lineCount, 2u);
    EXPECT_EQ(folder.read("vhf4k.adi"), formats::joinCrLf(masterFile({{"W1ABC", "FN31"}})));
}

TEST(MasterUpdateFile, SaysWhatWasAddedAndChanged)
{
    // W1ABC's grid gets more precise (changed), K2DEF keeps its longer one
    // (untouched), N3X is new (added, once however often it was worked).
    test::TempFolder folder;
    folder.write("K1ABC.log",
                 formats::joinCrLf(cabrilloFile({cabrilloQso("W1ABC", "FN42xy"), cabrilloQso("K2DEF", "FN21"),
                                                 cabrilloQso("N3X", "EM99"), cabrilloQso("N3X", "EM99")})));
    folder.write("vhf4k.adi", formats::joinCrLf(masterFile({{"W1ABC", "FN42"}, {"K2DEF", "FN21ab"}})));
    auto done = tarnwick::updateMasterFile(folder / "K1ABC.log", folder / "vhf4k.adi", {});
    ASSERT_TRUE(done);
    EXPECT_EQ(done.value().added, 1u);
    EXPECT_EQ(done.value().changed, 1u);
    EXPECT_EQ(tarnwick::updateSummary(done.value()), "1 record added, 1 changed, 4 in the file");

    tarnwick::UpdateOutcome none;
    none.lineCount = 26;
    EXPECT_EQ(tarnwick::updateSummary(none), "0 records added, 0 changed, 26 in the file");
}

} // namespace
