// The whole logger without a window: built, started and fed a typed QSO
// and one from WSJT-X under QCoreApplication alone.
#include "formats/log_line.h"
#include "formats/text_file.h"
#include "logger/wsjtx/wsjtx_session.h"
#include "tests/support/started_logger.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace zentrel {
namespace {

TEST(LoggerApp, RunsWithoutWindowsAndSavesTypedAndWsjtxQsosAlike)
{
    test::StartedLogger logger;
    // Nothing but a core application: no window system at all.
    ASSERT_EQ(QCoreApplication::instance()->metaObject()->className(), std::string("QCoreApplication"));
    logger.startWithNewLog("K1ABC-R", "2024 ARRL June VHF QSO Party", "02");
    auto& session = logger.session;
    session.setOwnGrid("FN20", false);
    session.bands().setBandField("432");
    logger.app.startRunning();

    // Typed: call, Enter, grid, Enter (and the save button in manual mode).
    auto& entry = logger.app.entry();
    entry.setField(core::EntryField::Call, "W1AW");
    entry.callKey();
    entry.setField(core::EntryField::Grid, "FN31");
    entry.gridKey();
    if (session.log().qsoCount() == 0)
        entry.saveEntry();
    ASSERT_EQ(session.log().qsoCount(), 1) << (logger.dialogs.texts().empty() ? "" : logger.dialogs.texts().back());

    wsjtx::QsoLogged ft8;
    ft8.timeOn = ft8.timeOff = {true, 2024, 6, 10, 9, 2, 0};
    ft8.dxCall = "N3FT";
    ft8.dxGrid = "FN10";
    ft8.txHz = 144174000;
    ft8.mode = "FT8";
    ASSERT_EQ(logger.app.wsjtx().logQso(ft8).outcome, wsjtx::Outcome::Logged);

    // Both in the file, read back as the next start reads it.
    const auto lines = formats::readTextLines(session.log().logFilePath());
    ASSERT_TRUE(lines);
    ASSERT_EQ(lines.value().lines.size(), 4u);
    const formats::LogLine typed(lines.value().lines[2]);
    const formats::LogLine fromWsjtx(lines.value().lines[3]);
    EXPECT_EQ(typed.call(), "W1AW");
    EXPECT_EQ(typed.band(), "432");
    EXPECT_EQ(typed.grid(), "FN31");
    EXPECT_EQ(fromWsjtx.call(), "N3FT");
    EXPECT_EQ(fromWsjtx.band(), "144");
    EXPECT_EQ(fromWsjtx.mode(), "DG");
    EXPECT_EQ(fromWsjtx.ownGrid(), "FN20");
    EXPECT_EQ(logger.folder.read("june.modes").find("N3FT") != std::string::npos, true);
    EXPECT_EQ(session.totals().qsoTotal, 2);
    logger.app.writeExitFiles();
}

// Every refusal of the one save, as each caller gets it: nothing written,
// nothing shown, and a reason.
TEST(LoggerApp, TheSaveSaysWhyItRefuses)
{
    test::StartedLogger logger;
    logger.session.loadStation();
    logger.app.startLogging();
    auto& session = logger.session;
    const core::QsoEntry fine{"144", "PH", "06/10/24", "0900", "W1AW", "", "FN31"};
    EXPECT_EQ(session.saveQso(fine, false).refusal, core::SaveRefusal::NoLogOpen);

    session.chooseContest("2024 ARRL June VHF QSO Party", "02");
    logger.dialogs.inputs.push_back(std::string("june"));
    session.newLog();
    logger.dialogs.clear();
    struct Case {
        core::QsoEntry entry;
        core::SaveRefusal refusal;
    } cases[] = {
        {{"7", "PH", "06/10/24", "0900", "W1AW", "", "FN31"}, core::SaveRefusal::BandNotInContest},
        {{"144", "PH", "06/10/24", "0900", "W1AW", "", "FN3"}, core::SaveRefusal::GridNotALocator},
        {{"144", "PH", "06/10/24", "0900", "W1AW", "", "ZZ99"}, core::SaveRefusal::GridNotALocator},
        {{"144", "PH", "06/10/24", "0900", "WAW", "", "FN31"}, core::SaveRefusal::CallUnfit},
        {{"144", "PH", "06/10/24", "0900", "W1AW/R/PORTAB", "", "FN31"}, core::SaveRefusal::None},
        {{"144", "PH", "06/10/24", "0900", "W1AW/R/PORTABL", "", "FN31"}, core::SaveRefusal::CallUnfit},
        {{"144", "PH", "06/10/24", "0900", "W1AW", "1234567", "FN31"}, core::SaveRefusal::FieldUnfit},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry.call + " " + c.entry.band + " " + c.entry.grid);
        const int before = session.log().qsoCount();
        const auto saved = session.saveQso(c.entry, false);
        EXPECT_EQ(saved.refusal, c.refusal) << saved.why;
        EXPECT_EQ(saved.saved, c.refusal == core::SaveRefusal::None);
        if (!saved.saved) {
            EXPECT_FALSE(saved.why.empty());
            EXPECT_EQ(session.log().qsoCount(), before);
        }
    }
    EXPECT_TRUE(logger.dialogs.shown.empty());
}

} // namespace
} // namespace zentrel
