// The log editor's logic on a real session and log file.
#include "logger/reports/log_editor.h"

#include "formats/log_line.h"
#include "formats/text_file.h"
#include "logger/core/core_session.h"
#include "tests/support/memory_user_store.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/settable_clock.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

using namespace zentrel;
using namespace zentrel::reports;
using formats::LogLine;
using platform::Answer;

namespace {

struct Q {
    const char* band;
    const char* time;
    const char* call;
    const char* grid;
    const char* marker;
    const char* points;
    const char* own = "FN20jk";
};

std::string qsoLine(const Q& q, const char* code)
{
    return formats::buildQsoLine({q.band, "PH", "06/09/24", q.time, q.call, q.own, "", q.grid, q.marker, q.points},
                                 code)
        .text;
}

class Editor : public ::testing::Test {
protected:
    test::TempFolder folder;
    test::ScriptedDialogs dialogs;
    test::SettableClock clock;
    test::MemoryUserStore store;
    core::CoreSession session{folder.path(), dialogs, clock, store};
    LogEditor editor{session};

    // A log of `code` written to june.rlg, loaded and opened in the editor.
    void open(const std::vector<Q>& qsos, const char* code = "02")
    {
        std::vector<std::string> lines{"2024 ARRL June VHF QSO Party", std::string("06/08/24       K1ABC-R        ") + code};
        for (const Q& q : qsos)
            lines.push_back(qsoLine(q, code));
        folder.write("june.rlg", formats::joinCrLf(lines));
        ASSERT_EQ(session.loadLog("june.rlg").outcome, core::LogBook::LoadResult::Outcome::Loaded);
        ASSERT_TRUE(editor.open());
        dialogs.clear();
    }
    const std::string& line(int n) const { return editor.lines()[static_cast<std::size_t>(n - 1)]; }
    std::string marker(int n) const { return std::string(LogLine::columns(line(n), 65, 71)); }
};

const std::vector<Q> FourQsos = {
    {"144", "1405", "K2XYZ", "FN31pr", "1-144", "1"},
    {"432", "1410", "W1AW", "FN31", "1-432", "2"},
    {"144", "1420", "W2AAA", "FN32", "2-144", "1"},
    {"144", "1430", "W3BBB", "FN33", "3-144", "1"},
};

struct Refusal {
    EditField field;
    const char* typed;
    const char* message;
    bool beep;
};

class EditorRefusal : public Editor, public ::testing::WithParamInterface<Refusal> {};

// Each refusal leaves the log exactly as it was.
INSTANTIATE_TEST_SUITE_P(
    Cases, EditorRefusal,
    ::testing::Values(Refusal{EditField::Band, "144", editor_text::NoBandChange, false},
                      Refusal{EditField::Band, "", editor_text::NoBandChange, false},
                      Refusal{EditField::Band, "145", editor_text::InvalidBand, true},
                      Refusal{EditField::Call, "K2", editor_text::NoCallChange, false},
                      Refusal{EditField::Call, "K2XYZABCDEFGH", editor_text::NoCallChange, false},
                      Refusal{EditField::Call, "k2xyz", editor_text::NoCallChange, false},
                      Refusal{EditField::Grid, "fn31pr", editor_text::NoMultChange, false},
                      Refusal{EditField::Grid, "", editor_text::NoMultChange, false},
                      Refusal{EditField::Grid, "FN31PRX", editor_text::TooLong, true},
                      Refusal{EditField::Mode, "PHONE", editor_text::TooLong, true},
                      Refusal{EditField::Points, "x", editor_text::PointsDigits, true},
                      Refusal{EditField::Points, "12", editor_text::PointsDigits, true},
                      // W2AAA was worked on 144 from the same grid already.
                      Refusal{EditField::Call, "W2AAA", "W2AAA would be a dupe for 144 MHz at 1420", true}));

TEST_P(EditorRefusal, LeavesTheLogAsItWas)
{
    open(FourQsos);
    const std::vector<std::string> before = editor.lines();
    editor.select(3);
    const auto reply = editor.enter(GetParam().field, GetParam().typed);
    EXPECT_FALSE(reply.accepted);
    EXPECT_EQ(reply.message, GetParam().message);
    EXPECT_EQ(reply.beep, GetParam().beep);
    EXPECT_EQ(editor.lines(), before);
    EXPECT_FALSE(editor.changed());
    if (GetParam().field == EditField::Call) {
        EXPECT_EQ(reply.box, std::optional<std::string>("K2XYZ"));
    }
}

TEST_F(Editor, OpeningKeepsTheLogInTheUndoCopy)
{
    open(FourQsos);
    EXPECT_EQ(folder.read("june.rl1"), folder.read("june.rlg"));
    EXPECT_EQ(editor.listEntries().size(), 4u);
    EXPECT_NE(editor.aboutText().find("[june.RL1]  was saved to the logging directory."), std::string::npos);
}

TEST_F(Editor, BandChangeRecomputesPointsAndRenumbersBothBands)
{
    // August UHF: 222, 432, then 2304 at twelve points.
    open({{"432", "1405", "K2XYZ", "FN31", "1-432", "3 "},
          {"432", "1410", "W1AW", "FN32", "2-432", "3 "},
          {"2304", "1420", "W2AAA", "FN32", "1-2304", "12"}},
         "03");
    editor.select(3);
    ASSERT_TRUE(editor.enter(EditField::Band, "2304").accepted);
    EXPECT_EQ(LogLine(line(3)).band(), "2304");
    EXPECT_EQ(LogLine(line(3)).pointsText(), "12");
    EXPECT_EQ(marker(3), "1-2304 ");
    EXPECT_EQ(marker(5), "2-2304 ");
    EXPECT_EQ(marker(4), "1-432  "); // 432 lost its first multiplier
    EXPECT_TRUE(editor.changed());
}

TEST_F(Editor, LaserInAnyCaseAndSixCharacterGridsAreStoredInTheirForms)
{
    open(FourQsos);
    editor.select(4);
    ASSERT_TRUE(editor.enter(EditField::Band, "laser").accepted);
    EXPECT_EQ(LogLine(line(4)).band(), "Laser");
    ASSERT_TRUE(editor.enter(EditField::Grid, "fn20JK").accepted);
    EXPECT_EQ(LogLine(line(4)).grid(), "FN20jk");
    ASSERT_TRUE(editor.enter(EditField::OwnGrid, "fn21ab").accepted);
    EXPECT_EQ(LogLine(line(4)).ownGrid(), "FN21ab");
}

TEST_F(Editor, AGridAlreadyWorkedOnTheBandBlanksTheMarkerAndRenumbersLaterOnes)
{
    open(FourQsos);
    editor.select(5); // W2AAA FN32 2-144
    ASSERT_TRUE(editor.enter(EditField::Grid, "FN31").accepted);
    EXPECT_EQ(marker(3), "1-144  ");
    EXPECT_EQ(marker(5), "       ");
    EXPECT_EQ(marker(6), "2-144  ");
    EXPECT_EQ(marker(4), "1-432  ");
}

TEST_F(Editor, AddInsertsBeforeTheSelectedQso)
{
    open(FourQsos);
    editor.select(5);
    ASSERT_TRUE(editor.startAdd());
    EXPECT_EQ(editor.addHint(), "QSO with W2AAA will follow the added QSO.");
    EXPECT_EQ(editor.acceptAdd().message, editor_text::AllEntries);
    EXPECT_TRUE(editor.enter(EditField::Band, "144").accepted); // fills date, time, mode, own grid, points
    EXPECT_FALSE(editor.enter(EditField::Time, "930").accepted);
    EXPECT_TRUE(editor.enter(EditField::Time, "1415").accepted);
    const auto shortCall = editor.enter(EditField::Call, "K9");
    EXPECT_FALSE(shortCall.accepted);
    EXPECT_EQ(shortCall.box, std::optional<std::string>(""));
    EXPECT_EQ(shortCall.message, "");
    EXPECT_EQ(editor.acceptAdd().message, editor_text::AllEntries);
    EXPECT_TRUE(editor.enter(EditField::Call, "k9new").accepted);
    EXPECT_TRUE(editor.enter(EditField::Grid, "EN50").accepted);
    ASSERT_TRUE(editor.addReady());
    EXPECT_EQ(editor.acceptAdd().message, editor_text::ChangesMade);

    ASSERT_EQ(editor.lines().size(), 7u);
    const LogLine added(line(5));
    EXPECT_EQ(added.call(), "K9NEW");
    EXPECT_EQ(added.time(), "1415");
    EXPECT_EQ(added.grid(), "EN50");
    EXPECT_EQ(added.pointsText(), "1");
    EXPECT_EQ(marker(5), "2-144  ");
    EXPECT_EQ(LogLine(line(6)).call(), "W2AAA");
    EXPECT_EQ(marker(6), "3-144  ");
    EXPECT_EQ(marker(7), "4-144  ");
}

TEST_F(Editor, DeleteNeedsOkAndRenumbersTheBand)
{
    open(FourQsos);
    editor.select(3);
    EXPECT_FALSE(editor.deleteSelected()); // Cancel is the default
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].title, editor_text::DeleteTitle);
    EXPECT_EQ(dialogs.shown[0].text, "Are you sure you want to delete QSO:\n\n   K2XYZ  on  144 MHz.  @ 1405 UTC");
    EXPECT_EQ(editor.lines().size(), 6u);
    dialogs.answers.push_back(Answer::Ok);
    ASSERT_TRUE(editor.deleteSelected());
    ASSERT_EQ(editor.lines().size(), 5u);
    EXPECT_EQ(marker(4), "1-144  ");
    EXPECT_EQ(marker(5), "2-144  ");
    // The last line too.
    editor.select(5);
    dialogs.answers.push_back(Answer::Ok);
    ASSERT_TRUE(editor.deleteSelected());
    EXPECT_EQ(editor.lines().size(), 4u);
}

TEST_F(Editor, SearchMatchesWholeCallsOnly)
{
    open({{"144", "1405", "W1AW", "FN31", "1-144", "1"},
          {"432", "1410", "W1AWX", "FN31", "1-432", "2"},
          {"432", "1420", "W1AW", "FN31", "", "0"}});
    dialogs.inputs.push_back(std::string("w1a"));
    EXPECT_EQ(editor.search(), std::optional<std::string>("w1a not found"));
    EXPECT_FALSE(editor.canSearchNext());
    dialogs.inputs.push_back(std::string("w1aw"));
    EXPECT_EQ(editor.search(), std::nullopt);
    EXPECT_EQ(editor.selected(), 3);
    EXPECT_EQ(editor.nextCall(), std::nullopt);
    EXPECT_EQ(editor.selected(), 5);
    EXPECT_EQ(editor.nextCall(), std::optional<std::string>(editor_text::CallNotFound));
    EXPECT_FALSE(editor.canSearchNext());
}

TEST_F(Editor, SaveRewritesTheFileAndTheTotalsFollow)
{
    open(FourQsos);
    EXPECT_EQ(session.totals().bandMultCount[2], 3);
    editor.select(6);
    ASSERT_TRUE(editor.enter(EditField::Grid, "FN32").accepted);
    ASSERT_TRUE(editor.save());
    EXPECT_FALSE(editor.changed());
    EXPECT_EQ(folder.read("june.rlg"), formats::joinCrLf(editor.lines()));
    EXPECT_EQ(session.log().lines(), editor.lines());
    EXPECT_EQ(session.totals().bandMultCount[2], 2);
    EXPECT_EQ(session.totals().totalMults, 3);
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(Editor, ALogAnotherProgramChangedIsNotWrittenOver)
{
    open(FourQsos);
    editor.select(3);
    ASSERT_TRUE(editor.enter(EditField::Call, "K2XYY").accepted);
    const std::string other = folder.read("june.rlg") + qsoLine({"144", "1500", "N1NEW", "FN42", "4-144", "1"}, "02");
    folder.write("june.rlg", other);

    EXPECT_FALSE(editor.save());
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_NE(dialogs.shown[0].text.find("changed by another program"), std::string::npos);
    EXPECT_EQ(folder.read("june.rlg"), other);
    EXPECT_TRUE(editor.changed()); // the edit is still there to make again
    EXPECT_NE(LogLine(session.log().line(3)).call(), "K2XYY"); // the log in memory is as it was
}

} // namespace
