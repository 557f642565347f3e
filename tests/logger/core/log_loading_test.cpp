// Loading a log whose line ends or bytes are not what the logger writes:
// the log keeps its shape, and only a line cut off at the end is set aside.
#include "formats/file_system.h"
#include "formats/text_file.h"
#include "logger/core/log_book.h"
#include "tests/logger/core/qso_fixture.h"
#include "tests/support/refusing_disk.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

using namespace zentrel;
using namespace std::string_literals;
using core::LogBook;

namespace {

const std::vector<std::string> Log = test::logOf({{.call = "W1AW"}, {.call = "K2XYZ"}, {.call = "N3NEW"}});
const std::string Title = Log[0], Header = Log[1], Q1 = Log[2], Q2 = Log[3], Q3 = Log[4];

struct LoadCase {
    const char* what;
    std::string bytes;
    std::vector<std::string> lines; // the log as loaded
    std::vector<std::string> torn;  // the lines set aside
};

TEST(LogLoading, LineEndsAndDamagedLines)
{
    const std::vector<LoadCase> cases{
        {"bare CR line ends", Title + "\r" + Header + "\r" + Q1 + "\r" + Q2 + "\r", {Title, Header, Q1, Q2}, {}},
        {"bare CR, last line without one", Title + "\r" + Header + "\r" + Q1 + "\r" + Q2, {Title, Header, Q1, Q2}, {}},
        {"mixed line ends", Title + "\r\n" + Header + "\n" + Q1 + "\r" + Q2 + "\r\n", {Title, Header, Q1, Q2}, {}},
        {"whole last QSO without CR LF", formats::joinCrLf({Title, Header, Q1}) + Q2, {Title, Header, Q1, Q2}, {}},
        {"cut by a write between CR and LF", formats::joinCrLf({Title, Header, Q1}) + Q2 + "\r", {Title, Header, Q1, Q2}, {}},
        {"last QSO cut short", formats::joinCrLf({Title, Header, Q1}) + Q2.substr(0, 40), {Title, Header, Q1},
         {Q2.substr(0, 40)}},
        {"last QSO cut in its points", formats::joinCrLf({Title, Header, Q1}) + Q2.substr(0, 72), {Title, Header, Q1},
         {Q2.substr(0, 72)}},
        {"NUL in a middle line", formats::joinCrLf({Title, Header, Q1 + "\0"s, Q2, Q3}),
         {Title, Header, Q1 + "\0"s, Q2, Q3}, {}},
        {"a line of NULs before a sound QSO", formats::joinCrLf({Title, Header, Q1, "\0\0\0"s, Q2}),
         {Title, Header, Q1, "\0\0\0"s, Q2}, {}},
        {"NULs where the last write never arrived", formats::joinCrLf({Title, Header, Q1}) + std::string(30, '\0'),
         {Title, Header, Q1}, {std::string(30, '\0')}},
        {"a terminated last line of NULs", formats::joinCrLf({Title, Header, Q1, std::string(30, '\0')}), {Title, Header, Q1},
         {std::string(30, '\0')}},
        {"header alone without its end", Title, {}, {Title}},
    };
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempFolder folder;
        folder.write("june.rlg", c.bytes);
        test::ScriptedDialogs dialogs;
        LogBook book(folder.path(), dialogs);
        const auto result = book.loadFile("june.rlg", false);
        EXPECT_EQ(book.lines(), c.lines);
        EXPECT_EQ(result.tornLines, static_cast<int>(c.torn.size()));
        if (c.torn.empty()) {
            EXPECT_FALSE(folder.exists("june.rlg.torn"));
            EXPECT_TRUE(dialogs.shown.empty());
        } else {
            EXPECT_EQ(folder.read("june.rlg.torn"), formats::joinCrLf(c.torn));
        }
        // The file has the logger's line ends again, so the next QSO goes
        // on a line of its own.
        if (!c.lines.empty()) {
            EXPECT_EQ(folder.read("june.rlg"), formats::joinCrLf(c.lines));
            ASSERT_TRUE(book.appendQso({"432", "CW", "06/10/24", "1300", "W4ZZ", "FN20", "", "EM79", "", "1"},
                                       "K1ROV", "OFF")
                            .saved);
            EXPECT_EQ(formats::readTextLines(folder / "june.rlg").value().lines.size(), c.lines.size() + 1);
        }
    }
}

// The damaged line cannot be set aside on a full disk: no empty ".torn"
// file stays behind to be taken for the saved line, and the log is left
// as it was.
TEST(LogLoading, AFullDiskLeavesNoEmptyTornFile)
{
    test::TempFolder folder;
    const std::string bytes = formats::joinCrLf({Title, Header, Q1}) + Q2.substr(0, 40);
    folder.write("june.rlg", bytes);
    test::ScriptedDialogs dialogs;
    LogBook book(folder.path(), dialogs);
    test::RefusingDisk full(ENOSPC);
    {
        formats::InstalledFileSystem installed(&full);
        book.loadFile("june.rlg", false);
    }
    EXPECT_FALSE(folder.exists("june.rlg.torn"));
    EXPECT_EQ(folder.read("june.rlg"), bytes);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_NE(dialogs.shown[0].text.find("could not be saved beside it"), std::string::npos);
}

} // namespace
