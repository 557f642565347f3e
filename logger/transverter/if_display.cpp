#include "logger/transverter/if_display.h"

#include "logger/core/core_session.h"
#include "logger/core/entry_line.h"
#include "logger/transverter/companion_search.h"

namespace zentrel::transverter {

IfDisplay::IfDisplay(core::CoreSession& session, core::EntryLine& entry, QObject* parent)
    : QObject(parent), session_(session)
{
    auto& commands = entry.commands();
    commands.registerHandler(core::CallCommand::Frequency,
                             [this](core::CommandInvocation& call) { showFrequency(call.argument); });
    // RS and RL in the call field start the companions as the Options
    // menu entries do, without the hand leaving the keyboard.
    commands.registerHandler(core::CallCommand::ReceiveSet,
                             [this](core::CommandInvocation&) { runCompanion("TOLMERE"); });
    commands.registerHandler(core::CallCommand::ReceiveLast,
                             [this](core::CommandInvocation&) { runCompanion("IFDIAL"); });
    connect(&session_.bands(), &core::BandState::bandSelected, this, [this] { showBand(); });
    loadTable();
}

void IfDisplay::show(std::string text)
{
    text_ = std::move(text);
    Q_EMIT textChanged(QString::fromStdString(text_));
}

void IfDisplay::loadTable()
{
    if (const std::string note = table_.load(session_.loggingFolder()); !note.empty())
        session_.dialogs().message(note, " Zentrel", platform::Icon::Warning);
    showBand();
}

void IfDisplay::showBand()
{
    const auto& bands = session_.bands();
    show(table_.ifDialText(bands.currentBand(), bands.currentBandName()));
}

bool IfDisplay::enterPll()
{
    const auto& bands = session_.bands();
    const auto pll = table_.pllOf(bands.currentBand());
    if (!pll)
        return false;
    const auto answer =
        session_.dialogs().input("Enter new PLL freq read on the frequency counter", " Zentrel", *pll);
    if (answer && !answer->empty())
        show(table_.enterPllReading(bands.currentBand(), *answer));
    return true;
}

void IfDisplay::showFrequency(const std::string& digits)
{
    const auto& bands = session_.bands();
    if (const auto text = table_.dialForFrequency("F" + digits, bands.currentBand(), bands.currentBandName()))
        show(*text);
}

void IfDisplay::runCompanion(const std::string& program)
{
    const ProgramSearch search = findCompanion(program, session_.loggingFolder());
    // The companion works in the logging folder, as the logger does.
    const bool started = !search.found.empty() && starter_->startDetached(search.found, {}, session_.loggingFolder());
    if (!started) {
        std::string places;
        for (const auto& place : search.places)
            places += "\r\n" + place;
        session_.dialogs().message("The file [ " + program + " ] does not\r\nexist in the logging folder.\r\nLooked for:" +
                                       places,
                                   " File not found.", platform::Icon::Information);
    }
    // IFDIAL has not changed the file yet; the table is read again all the
    // same, so a file edited since the start comes in now.
    if (program == "IFDIAL")
        loadTable();
}

void IfDisplay::saveTable()
{
    if (!table_.hasReadings())
        return;
    if (table_.partlyRead() &&
        session_.dialogs().ask("Xtalx.dat was read only in part.\nWrite it back with the PLL readings you entered?",
                               " Zentrel",
                               platform::Icon::Question, platform::Buttons::YesNo,
                               platform::Answer::No) != platform::Answer::Yes)
        return;
    if (auto saved = table_.saveReadings(session_.loggingFolder()); !saved)
        session_.dialogs().message(saved.error(), " Zentrel", platform::Icon::Warning);
}

} // namespace zentrel::transverter
