#include "logger/core/good_calls.h"

#include "formats/settings_file.h"
#include "tests/support/settings_words.h"
#include "tests/logger/core/qso_fixture.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>

using namespace zentrel::core;
using zentrel::test::logOf;
using zentrel::test::Qso;
using zentrel::test::ScriptedDialogs;
using zentrel::test::TempFolder;

namespace {

using Bands = std::vector<std::string>;

// GRAVLIN.DAT as the compiler writes it: K1ABC worked on 50 and 144 in FN31.
const std::string GoodCallsFile = "\"W9XYZ\"\r\n\"EN52\"\r\n\"   144     432\"\r\n"
                                  "\"K1ABC\"\r\n\"FN31\"\r\n\"50-144\"\r\n";

struct Logger {
    TempFolder folder;
    zentrel::core::LoggerOptions options;
    GoodCalls goodCalls{folder.path(), options};

    explicit Logger(const std::string& gravlin = GoodCallsFile)
    {
        options.setShowBands(true);
        folder.write("GRAVLIN.DAT", gravlin);
    }
};

TEST(lookUp, NeededBandsDropOnceWorkedFromThisGridAndReturnAfterAMove)
{
    struct Case {
        const char* what;
        std::vector<Qso> log;
        std::string ownGrid;
        Bands needed;
    };
    const Case cases[] = {
        {"nothing worked yet", {}, "FN20", {"50", "144"}},
        {"144 worked from here", {Qso{.band = "144", .call = "K1ABC", .ownGrid = "FN20"}}, "FN20", {"50"}},
        {"a six-character own grid counts by its square",
         {Qso{.band = "144", .call = "K1ABC", .ownGrid = "FN20jk"}}, "FN20xa", {"50"}},
        {"moved on to a new grid", {Qso{.band = "144", .call = "K1ABC", .ownGrid = "FN20"}}, "FN21", {"50", "144"}},
        {"another call on 144", {Qso{.band = "144", .call = "K1ABD", .ownGrid = "FN20"}}, "FN20", {"50", "144"}},
        {"both worked", {Qso{.band = "50", .call = "K1ABC"}, Qso{.band = "144", .call = "K1ABC"}}, "FN20", {}},
    };
    for (const Case& c : cases) {
        Logger logger;
        const GoodCallsResult r = logger.goodCalls.lookUp("K1ABC", c.ownGrid, logOf(c.log));
        EXPECT_TRUE(r.ran) << c.what;
        EXPECT_FALSE(r.switchedOff) << c.what;
        EXPECT_EQ(r.neededBands, c.needed) << c.what;
    }
}

TEST(lookUp, RoverCallIsLookedUpWithoutItsSuffix)
{
    Logger logger;
    const GoodCallsResult r = logger.goodCalls.lookUp("K1ABC/R", "FN20", logOf({}));
    EXPECT_EQ(r.call, "K1ABC");
    EXPECT_EQ(r.grid, "FN31");
    EXPECT_EQ(r.neededBands, (Bands{"50", "144"}));
}

TEST(lookUp, BandsInTheLogsNamesAreListedForTheBandField)
{
    Logger logger("\"W1MW\",\"FN42\",\"                       1.3     3.4     10.3\"\r\n");
    const GoodCallsResult r = logger.goodCalls.lookUp("W1MW", "FN20", logOf({Qso{.band = "3456", .call = "W1MW"}}));
    EXPECT_EQ(r.neededBands, (Bands{"1296", "10368"}));
}

TEST(lookUp, UnknownCallLeavesGridAndLabelAlone)
{
    Logger logger;
    const GoodCallsResult r = logger.goodCalls.lookUp("N0ONE", "FN20", logOf({}));
    EXPECT_TRUE(r.ran);
    EXPECT_FALSE(r.grid);
    EXPECT_FALSE(r.notes);
    EXPECT_TRUE(r.neededBands.empty());
    EXPECT_FALSE(r.switchedOff);
}

TEST(lookUp, RemovedOrDamagedFileSwitchesTheLookupOff)
{
    struct Case {
        const char* what;
        std::function<void(TempFolder&)> harm;
        const char* call;
    };
    const Case cases[] = {
        {"removed", [](TempFolder& f) { std::filesystem::remove(f / "GRAVLIN.DAT"); }, "K1ABC"},
        {"cut short before the call", [](TempFolder& f) { f.write("GRAVLIN.DAT", "\"W9XYZ\"\r\n\"EN52\"\r\n"); },
         "K1ABC"},
        {"damaged after the records read", [](TempFolder& f) { f.write("GRAVLIN.DAT", GoodCallsFile + "\"N0X"); },
         "N0ONE"},
    };
    for (const Case& c : cases) {
        Logger logger;
        ASSERT_TRUE(logger.goodCalls.lookUp("K1ABC", "FN20", logOf({})).grid) << c.what;
        c.harm(logger.folder);
        const GoodCallsResult r = logger.goodCalls.lookUp(c.call, "FN20", logOf({}));
        EXPECT_TRUE(r.switchedOff) << c.what;
        EXPECT_FALSE(r.fault.empty()) << c.what;
        EXPECT_FALSE(logger.options.showBands()) << c.what;
        EXPECT_EQ(zentrel::test::storedUnder(logger.options.stored(), "[Show bands to be worked 1=Yes]"), "0") << c.what;
        // Switched off, the next entry looks nothing up.
        EXPECT_FALSE(logger.goodCalls.lookUp("K1ABC", "FN20", logOf({})).ran) << c.what;
    }
}

TEST(lookUp, RecordsBeforeTheDamageAreStillFound)
{
    Logger logger(GoodCallsFile + "\"N0X");
    const GoodCallsResult r = logger.goodCalls.lookUp("K1ABC", "FN20", logOf({}));
    EXPECT_FALSE(r.switchedOff);
    EXPECT_EQ(r.grid, "FN31");
}

TEST(lookUp, FileRewrittenByTheCompilerIsReadAgain)
{
    Logger logger;
    EXPECT_EQ(logger.goodCalls.lookUp("K1ABC", "FN20", logOf({})).grid, "FN31");
    // Same length, so only the time tells the files apart.
    logger.folder.write("GRAVLIN.DAT", "\"W9XYZ\"\r\n\"EN52\"\r\n\"   144     432\"\r\n"
                                       "\"K1ABC\"\r\n\"FN32\"\r\n\"50-144\"\r\n");
    const auto file = logger.folder / "GRAVLIN.DAT";
    std::filesystem::last_write_time(file, std::filesystem::last_write_time(file) + std::chrono::seconds(2));
    EXPECT_EQ(logger.goodCalls.lookUp("K1ABC", "FN20", logOf({})).grid, "FN32");
}

TEST(lookUp, NotesComeFromTheFirstCheckListBeforeTheSecond)
{
    Logger logger;
    logger.folder.write("CKLIST.DAT", "\"W9XYZ\",\"  beam north, 10 GHz  \",\"144\",\"EN52\"\r\n"
                                      "\"k1abc \",\"from the first list\",\"\",\"FN31\"\r\n");
    logger.folder.write("CK2LIST.DAT", "K1ABC  from the second list\r\nN0ONE  only in the second list \r\n");
    const CheckListsLoad load = logger.goodCalls.loadCheckLists();
    EXPECT_TRUE(load.checkList);
    EXPECT_TRUE(load.check2List);

    struct Case {
        const char* call;
        std::optional<std::string> notes;
    };
    const Case cases[] = {
        {"W9XYZ", "beam north, 10 GHz"},
        {"K1ABC/R", "from the first list"},
        {"N0ONE", "only in the second list"},
        {"KB1ZZZ", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(logger.goodCalls.lookUp(c.call, "FN20", logOf({})).notes, c.notes) << c.call;
}

TEST(lookUp, DamagedFirstCheckListKeepsItsEarlierNotesAndTheSecondList)
{
    Logger logger;
    logger.folder.write("CKLIST.DAT", "\"W9XYZ\",\"first\",\"144\",\"EN52\"\r\n\"K1ABC\",\"cut");
    logger.folder.write("CK2LIST.DAT", "K1ABC  second\r\n");
    const CheckListsLoad load = logger.goodCalls.loadCheckLists();
    EXPECT_FALSE(load.checkList);
    EXPECT_TRUE(load.check2List);
    EXPECT_EQ(logger.goodCalls.lookUp("W9XYZ", "FN20", logOf({})).notes, "first");
    EXPECT_EQ(logger.goodCalls.lookUp("K1ABC", "FN20", logOf({})).notes, "second");
}

TEST(lookUp, GridIsLeftToTheLogOnceTheDupeCheckListedThatCall)
{
    Logger logger;
    ScriptedDialogs dialogs;
    const auto log = logOf({Qso{.band = "50", .call = "K1ABC", .ownGrid = "FN19", .grid = "FN42"}});
    const auto check = [&](const std::string& call) {
        logger.goodCalls.dupeCheckRan(call, checkDupe(log, {call, "144", "FN20", ""}, DupeMode::AfterCall, dialogs));
    };

    check("K1ABC");
    EXPECT_FALSE(logger.goodCalls.lookUp("K1ABC", "FN20", log).grid);
    // A new station is not held back by the mark of the one before.
    check("W9XYZ");
    EXPECT_EQ(logger.goodCalls.lookUp("W9XYZ", "FN20", log).grid, "EN52");
    EXPECT_EQ(logger.goodCalls.lookUp("K1ABC", "FN20", log).grid, "FN31");
}

TEST(NeedBandsClick, ChosenEntryBecomesTheBand)
{
    ScriptedDialogs dialogs;
    EXPECT_EQ(neededBandChosen(" 432 ", dialogs), "432");
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_FALSE(neededBandChosen("NeedBands", dialogs));
    EXPECT_EQ(dialogs.shown.size(), 1U);
}

} // namespace
