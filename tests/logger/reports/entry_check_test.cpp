#include "logger/reports/entry_check.h"

#include "tests/support/scripted_dialogs.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

using namespace zentrel;
using reports::entryCheckMessage;
using reports::showEntryCheck;

TEST(EntryCheck, BoxSaysWhatDepartsAndKeepsLongListsShort)
{
    test::TempFolder folder;
    std::string text = "START-OF-LOG: 3.0\r\nCALLSIGN: K1ABC/R\r\nCONTEST: ARRL-VHF-JUN\r\n"
                       "CATEGORY-OPERATOR: SINGLE-OP\r\nCATEGORY-STATION: ROVER\r\nCATEGORY-POWER: LOW\r\n"
                       "LOCATION: CT\r\n";
    for (int i = 0; i < 14; ++i)
        text += "QSO:  120G PH 2024-06-08 1805 K1ABC/R FN20 W1XYZ FN31\r\n";
    folder.write("K1ABC-R.log", text + "END-OF-LOG:\r\n");

    test::ScriptedDialogs dialogs;
    const reports::EntryCheck check = showEntryCheck(folder / "K1ABC-R.log", dialogs);
    EXPECT_EQ(check.departures.size(), 14u);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].title, " Cabrillo check");
    EXPECT_EQ(dialogs.shown[0].icon, platform::Icon::Warning);
    const std::string& box = dialogs.shown[0].text;
    // The first line says whether the file is ready to submit.
    EXPECT_EQ(box.substr(0, box.find('\n')),
              "K1ABC-R.log is not ready to submit: 14 places depart from Cabrillo 3.0 as current readers take it.")
        << box;
    EXPECT_NE(box.find("\nline 8, QSO frequency \"120G\""), std::string::npos);
    EXPECT_NE(box.find("\nline 19, QSO frequency"), std::string::npos);
    EXPECT_EQ(box.find("\nline 20, QSO frequency"), std::string::npos);
    EXPECT_TRUE(box.ends_with("\n... and 2 more; \"zentrel check K1ABC-R.log\" lists them all.")) << box;
}

TEST(EntryCheck, CleanAndUnreadableFiles)
{
    test::TempFolder folder;
    folder.write("W9ROV-R.log", "START-OF-LOG: 3.0\r\nCALLSIGN: W9ROV/R\r\nCONTEST: ARRL-VHF-SEP\r\n"
                                "CATEGORY-OPERATOR: SINGLE-OP\r\nCATEGORY-STATION: ROVER-UNLIMITED\r\n"
                                "CATEGORY-POWER: HIGH\r\nLOCATION: WI\r\nEND-OF-LOG:\r\n");
    test::ScriptedDialogs dialogs;
    EXPECT_TRUE(showEntryCheck(folder / "W9ROV-R.log", dialogs).departures.empty());
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text,
              "W9ROV-R.log is ready to submit: it follows Cabrillo 3.0, and a current reader takes every line of it.");
    EXPECT_EQ(dialogs.shown[0].icon, platform::Icon::Information);

    const reports::EntryCheck gone = reports::checkEntryFile(folder / "gone.log");
    EXPECT_FALSE(gone.readable);
    EXPECT_EQ(entryCheckMessage(folder / "gone.log", gone).rfind("gone.log could not be read back for the check: ", 0),
              0u);
}
