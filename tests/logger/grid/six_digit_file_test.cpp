/*
 * Checks the file that remembers six-character grids by call, and the caption that reports a save.
 * The file holds two quoted lines for a pair, the call and then its grid, and a save appends a
 * pair while a lookup searches the calls. Each test works in its own temporary folder, and
 * sixdigit.dat must exist there first, since a save does not create it. The result of a save is
 * what GridCaption turns into its text.
 */
#include "logger/grid/six_digit_file.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

namespace zentrel::grid {
namespace {

TEST(SixDigitFile, SavesACallOnceAndFindsItAgain)
{
    test::TempFolder folder;
    folder.write("sixdigit.dat", "");

    EXPECT_EQ(saveSixDigitGrid(folder.path(), " k1abc ", "fn20jk"), SixDigitSave::Saved);
    // The first grid stays: a known call is reported as stored even when the new grid differs, and
    // FN21AA never reaches the file.
    EXPECT_EQ(saveSixDigitGrid(folder.path(), "K1ABC", "FN21AA"), SixDigitSave::AlreadyStored);
    EXPECT_EQ(saveSixDigitGrid(folder.path(), "W2XYZ", "EM69xa"), SixDigitSave::Saved);
    EXPECT_EQ(folder.read("sixdigit.dat"), "\"K1ABC\"\r\n\"FN20JK\"\r\n\"W2XYZ\"\r\n\"EM69XA\"\r\n");

    // The file holds capitals, but a lookup returns the subsquare letters in lower case.
    EXPECT_EQ(storedSixDigitGrid(folder.path(), "W2XYZ"), "EM69xa");
    EXPECT_EQ(storedSixDigitGrid(folder.path(), "K1ABC"), "FN20jk");
    // The whole call must match, so the beginning of a stored call finds nothing.
    EXPECT_EQ(storedSixDigitGrid(folder.path(), "K1AB"), std::nullopt);
    EXPECT_EQ(storedSixDigitGrid(folder.path(), "FN20JK"), std::nullopt); // a grid is not a call
}

TEST(SixDigitFile, NothingHappensWithoutCallOrSixCharacterGrid)
{
    test::TempFolder folder;
    folder.write("sixdigit.dat", "");
    EXPECT_EQ(saveSixDigitGrid(folder.path(), "  ", "FN20JK"), SixDigitSave::Ignored);
    EXPECT_EQ(saveSixDigitGrid(folder.path(), "K1ABC", "FN20"), SixDigitSave::Ignored);
    EXPECT_EQ(saveSixDigitGrid(folder.path(), "K1ABC", " FN20j "), SixDigitSave::Ignored);
    EXPECT_EQ(folder.read("sixdigit.dat"), "");
}

TEST(SixDigitFile, MissingFileIsAnErrorAndStaysMissing)
{
    test::TempFolder folder;
    EXPECT_EQ(saveSixDigitGrid(folder.path(), "K1ABC", "FN20JK"), SixDigitSave::Failed);
    EXPECT_FALSE(folder.exists("sixdigit.dat"));
    EXPECT_EQ(storedSixDigitGrid(folder.path(), "K1ABC"), std::nullopt);
}

TEST(SixDigitFile, FileNameIgnoresCaseAndOldLastLineKeepsItsPair)
{
    test::TempFolder folder;
    // The last line has no CRLF. Saving must end it before appending, or the new call would run
    // into "FN20JK" and spoil both pairs.
    folder.write("SIXDigit.dat", "\"K1ABC\"\r\n\"FN20JK\"");
    EXPECT_EQ(storedSixDigitGrid(folder.path(), "K1ABC"), "FN20jk");
    EXPECT_EQ(saveSixDigitGrid(folder.path(), "W2XYZ", "EM69XA"), SixDigitSave::Saved);
    EXPECT_FALSE(folder.exists("sixdigit.dat")); // no second file beside it
    EXPECT_EQ(folder.read("SIXDigit.dat"), "\"K1ABC\"\r\n\"FN20JK\"\r\n\"W2XYZ\"\r\n\"EM69XA\"\r\n");
    EXPECT_EQ(storedSixDigitGrid(folder.path(), "K1ABC"), "FN20jk");
}

TEST(SixDigitFile, ACallLeftWithoutItsGridDoesNotPutTheNextPairOutOfStep)
{
    test::TempFolder folder;
    // W9XX has no grid line. If the lines were simply taken two by two after an append, W2XYZ
    // would be read as the grid of W9XX and EM69XA as a call.
    folder.write("sixdigit.dat", "\"K1ABC\"\r\n\"FN20JK\"\r\n\"W9XX\"\r\n");
    EXPECT_EQ(saveSixDigitGrid(folder.path(), "W2XYZ", "EM69XA"), SixDigitSave::Saved);
    EXPECT_EQ(storedSixDigitGrid(folder.path(), "W2XYZ"), "EM69xa");
    EXPECT_EQ(storedSixDigitGrid(folder.path(), "K1ABC"), "FN20jk");
    EXPECT_EQ(saveSixDigitGrid(folder.path(), "N3AA", "FM19AB"), SixDigitSave::Saved);
    EXPECT_EQ(storedSixDigitGrid(folder.path(), "N3AA"), "FM19ab");
}

TEST(GridCaption, ReportsTheSaveForTwoSeconds)
{
    GridCaption caption;
    caption.setRed(true);
    EXPECT_FALSE(caption.showSaveResult(SixDigitSave::Ignored));
    EXPECT_EQ(caption.text(), "Grid");

    EXPECT_TRUE(caption.showSaveResult(SixDigitSave::Saved));
    EXPECT_EQ(caption.text(), "Saved...");
    EXPECT_FALSE(caption.red());
    // The test plays the timer itself, so it does not wait. The argument tells whether the call
    // field has the focus: the red set earlier comes back on false and is dropped on true.
    caption.timerFired(false);
    EXPECT_EQ(caption.text(), "Grid");
    EXPECT_TRUE(caption.red());

    EXPECT_TRUE(caption.showSaveResult(SixDigitSave::Failed));
    EXPECT_EQ(caption.text(), "Error...");
    caption.timerFired(true); // the call field has the focus now
    EXPECT_EQ(caption.text(), "Grid");
    EXPECT_FALSE(caption.red());
}

} // namespace
} // namespace zentrel::grid
