/*
 * Checks how the CW keyer's settings are stored, how placeholders in its messages are filled in,
 * and how the set-up sheet is printed. The small file rov_DEFA.ULT names the settings file in use,
 * and CwConfigStore follows it on load, creating what is absent. A settings file has 18 lines,
 * seven quoted messages followed by eleven numbers, which readCwConfig and writeCwConfig turn into
 * a CwConfig and back. Problems reach the user as dialog boxes, so the tests also check how many
 * were shown.
 */
#include "logger/keying/cw_config.h"
#include "logger/keying/cw_sheet.h"

#include "tests/support/scripted_dialogs.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

using namespace zentrel::keying;
using zentrel::test::ScriptedDialogs;
using zentrel::test::TempFolder;

TEST(CwConfigFile, FirstStartWritesTheDefaultsAndThePointer)
{
    TempFolder folder;
    ScriptedDialogs dialogs;
    CwConfigStore store(folder.path(), dialogs);
    // The folder is empty, so loading writes both files. The call passed in goes into the first
    // default message, and the other six stay empty.
    store.load("K1ABC");
    EXPECT_EQ(folder.read("rov_DEFA.ULT"), "\"test.cnf\"\r\n");
    EXPECT_EQ(folder.read("test.cnf"), "\"CQ DE K1ABC\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n"
                                       "20\r\n1.1\r\n20000\r\n4\r\n0\r\n0\r\n0\r\n0\r\n0\r\n1\r\n0\r\n");
    EXPECT_TRUE(dialogs.shown.empty());

    // The next start renames it, says so, and loads the renamed file.
    CwConfigStore next(folder.path(), dialogs);
    // Has to run before load: it renames the file and rewrites the pointer, and load then follows
    // the pointer to the new name.
    next.renameOldFiles();
    next.load("K1ABC");
    EXPECT_EQ(next.name(), "test.kyr");
    // The pointer is now written without quotes, while the first start wrote it with them. Both
    // forms must stay readable, as existing folders can hold either.
    EXPECT_EQ(folder.read("rov_DEFA.ULT"), "test.kyr\r\n");
    EXPECT_FALSE(folder.exists("test.cnf"));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].title, " *.cnf renamed to *.kyr");
    EXPECT_EQ(dialogs.shown[0].text,
              "TEST.CNF file was renamed to TEST.KYR\r\nsince *.cnf is used by other programs.");
    EXPECT_EQ(next.config().messages.message(1), "CQ DE K1ABC");
}

TEST(CwConfigFile, RoundTripOfEveryValue)
{
    CwConfig c;
    c.messages.text = {"<CALL> DE <GRID>", "5NN (TU)", "\\AR", "73", "CQ TEST", "AGN?", "VVV DE K1ABC"};
    c.messages.repeatF5 = true;
    c.messages.repeatDelay = 4;
    c.messages.beaconMode = true;
    c.messages.beaconKeyDown = 30;
    c.cwSpeed = 28;
    c.cwWeight = 1.15f;
    c.loopCount = 19876;
    c.cwPort = 5;
    c.cwPtt = true;
    c.f1CallKb = false;
    c.f1CallNorm = true;
    // Reading starts from a default CwConfig, so a value the reader skips keeps its default and
    // shows as a difference wherever the default is not the value set above.
    const CwConfigRead read = readCwConfig(writeCwConfig(c), CwConfig{});
    EXPECT_EQ(read.problem, "");
    // Comparing the two texts covers every value that is written, but a field missing from
    // writeCwConfig would go unnoticed here.
    EXPECT_EQ(writeCwConfig(read.config), writeCwConfig(c));
    EXPECT_EQ(read.config.cwWeight, 1.15f);
    // The nearest float to 1.15 is about 1.14999998, so the writer has to use the short form that
    // still reads back as the same float.
    EXPECT_NE(writeCwConfig(c).find("\r\n1.15\r\n"), std::string::npos);
}

TEST(CwConfigFile, DamagedFilesLoadWhatTheyCanAndSaySoOnce)
{
    TempFolder folder;
    const std::string damaged = "\"CQ\"\r\n\"TU\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n"
                                "-3\r\n1.2\r\nlots\r\n9\r\n"; // truncated after the port
    folder.write("rov_DEFA.ULT", "\"mine.kyr\"\r\n");
    folder.write("mine.kyr", damaged);
    ScriptedDialogs dialogs;
    CwConfigStore store(folder.path(), dialogs);
    store.load("K1ABC");
    const CwConfig& c = store.config();
    EXPECT_EQ(c.messages.message(2), "TU");
    EXPECT_EQ(c.cwSpeed, 20);       // -3 is no speed
    EXPECT_EQ(c.cwWeight, 1.2f);    // read
    EXPECT_EQ(c.loopCount, 20000);  // "lots"
    EXPECT_EQ(c.cwPort, 4);         // 9 is no port
    // All the trouble goes into a single box, with lines counted from 1 as an editor shows them.
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_NE(dialogs.shown[0].text.find("lines 8, 10, 11; only 11 of 18 values"), std::string::npos)
        << dialogs.shown[0].text;
    EXPECT_EQ(folder.read("mine.kyr"), damaged); // untouched until saved
}

TEST(CwConfigFile, NamesStayInTheLoggingFolder)
{
    EXPECT_EQ(saveAsName("mylog"), "mylog.kyr");
    // An extension already there is kept in its own case and not added twice.
    EXPECT_EQ(saveAsName("CONTEST.KYR"), "CONTEST.KYR");
    EXPECT_EQ(saveAsName("ninechars"), ""); // 13 characters with .kyr
    // An empty result means the name is refused.
    EXPECT_EQ(saveAsName("../x"), "");

    TempFolder folder;
    // Only the last part of the path is used, so the file is looked for, and here created, inside
    // the logging folder.
    folder.write("rov_DEFA.ULT", "\"../../evil.kyr\"\r\n");
    ScriptedDialogs dialogs;
    CwConfigStore store(folder.path(), dialogs);
    store.load("K1ABC");
    EXPECT_EQ(store.name(), "evil.kyr");
    EXPECT_TRUE(folder.exists("evil.kyr"));
}

TEST(fillInCallAndGrids, CallAndGridsFilledIn)
{
    struct Case {
        const char* f1;
        const char* call;
        const char* expected;
    } cases[] = {
        {"<CALL> DE <GRID> <2GRID>", "w1aw", "W1AW DE FN31 FN31 EM12"},
        {"<CALL> <CALL> TU", "K2X", "K2X K2X TU"},
        {"<CALL> DE ME", "", " DE ME"},
        {"CQ <2GRID>", "", "CQ FN31 EM12"},
    };
    // Every <CALL> is replaced by the call in capitals, and an empty call leaves just the blank
    // around it. <GRID> gives the first four characters of the first grid, <2GRID> those of both
    // grids with a space between.
    for (const Case& c : cases)
        EXPECT_EQ(fillInCallAndGrids(c.f1, c.call, "FN31pr", "EM12ab"), c.expected) << c.f1;
    // Grids go in as stored: the default field 12 cannot be keyed.
    EXPECT_EQ(fillInCallAndGrids("<2GRID>", "", "FN31", "spare"), "FN31 spar");
}

TEST(CwSetupSheet, WholeSheetInBothForms)
{
    CwConfig c;
    c.messages.text = {"<CALL> DE K1ABC", "TU", "5NN", "73", "CQ TEST", "AGN", "VVV"};
    c.f1CallKb = true;
    c.cwSpeed = 22;
    c.cwWeight = 1.1f;
    EXPECT_EQ(cwSetupSheet(c, "test.kyr", 0), (std::vector<std::string>{
                                                   "    CW Setup for file: test.kyr",
                                                   "",
                                                   "    <F1> message: <CALL> DE K1ABC",
                                                   "    <F1> seq: Working station is called, followed by keyboard CW.",
                                                   "    <F2> message: TU",
                                                   "    <F3> message: 5NN",
                                                   "    <F4> message: 73",
                                                   "    <F5> message: CQ TEST",
                                                   "    <F5> is sent without repeating.",
                                                   "    <F6> message: AGN",
                                                   "    <F7> message: VVV",
                                                   "",
                                                   "    Speed: 22 wpm",
                                                   "    Weight: 1.1 ",
                                                   "",
                                               }));
    c.f1CallKb = false;
    c.messages.repeatF5 = true;
    c.messages.repeatDelay = 5;
    c.messages.beaconMode = true;
    c.messages.beaconKeyDown = 10;
    c.cwPtt = true;
    // The last argument puts that many empty lines on top, so the title moves from index 0 to 2
    // and the F1 line from 3 to 5.
    const auto sheet = cwSetupSheet(c, "test.kyr", 2);
    // 15 lines as before, 2 on top and 3 more for the settings now switched on, among them the
    // beacon line and the PTT line.
    ASSERT_EQ(sheet.size(), 2u + 15u + 3u);
    EXPECT_EQ(sheet[0], "");
    EXPECT_EQ(sheet[5], "    <F1> message sent normally.");
    EXPECT_EQ(sheet[10], "    <F5> is repeated after a RX pause for  5  sec.");
    EXPECT_EQ(sheet[13], "    <F7> sent in the beacon mode, with a 10 sec. keydown.");
    EXPECT_EQ(sheet[15], "    The transceiver's PTT line is controlled.");
}
