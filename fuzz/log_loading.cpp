// Loading a log file: damaged lines are set aside, the rest is the log.
#include "fuzz/fuzz_input.h"
#include "logger/core/log_book.h"
#include "tests/support/scripted_dialogs.h"

using namespace zentrel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::clearScratch();
    fuzz::writeScratch("june.rlg", fuzz::textOf(data, size));
    test::ScriptedDialogs dialogs;
    using Outcome = core::LogBook::LoadResult::Outcome;

    // A report's read changes nothing on disk and sees what a load sees.
    core::LogBook report(fuzz::scratchFolder(), dialogs);
    const auto viewed = report.readWithoutRepair("june.rlg");

    core::LogBook book(fuzz::scratchFolder(), dialogs);
    const auto loaded = book.loadFile("june.rlg", true);
    FUZZ_CHECK(loaded.outcome == viewed.outcome);
    FUZZ_CHECK(loaded.tornLines == viewed.tornLines);
    FUZZ_CHECK(book.lines() == report.lines());
    FUZZ_CHECK(book.lineCount() <= core::LogLineLimit);
    // A line with a NUL in the middle of the log keeps its place (only the
    // end of a file can be torn), so NULs are not checked here.

    // Once the damage is set aside, the file loads clean and the same.
    core::LogBook reloaded(fuzz::scratchFolder(), dialogs);
    const auto second = reloaded.loadFile("june.rlg", true);
    FUZZ_CHECK(second.tornLines == 0);
    FUZZ_CHECK(reloaded.lines() == book.lines());
    if (loaded.outcome == Outcome::Loaded) {
        FUZZ_CHECK(second.outcome == Outcome::Loaded);
        static_cast<void>(book.showLogEntries(8));
        static_cast<void>(book.lastQsoEntries(10));
        static_cast<void>(book.lastQsoLabel(8));
        static_cast<void>(book.callOfEntry(0));
        static_cast<void>(book.deleteQuestion());
    }
    return 0;
}
