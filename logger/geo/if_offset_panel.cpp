#include "logger/geo/if_offset_panel.h"

#include "logger/core/core_session.h"
#include "logger/core/logging_panel.h"
#include "logger/geo/companion_search.h"
#include "platform/outside_text.h"
#include "platform/clickable_label.h"
#include "platform/widget_style.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QMenu>
#include <cstdlib>

namespace zentrel::geo {

IfOffsetPanel::IfOffsetPanel(core::CoreSession& session, core::LoggingPanel& panel, QObject* parent)
    : QObject(parent), session_(session), panel_(panel)
{
    label_ = new platform::ClickableLabel(&panel);
    label_->setObjectName(QStringLiteral("IFOffset"));
    platform::setTextColour(label_, Qt::blue);
    platform::holdWidthAgainstText(label_, 0);
    label_->onClick = [this] { enterPll(); };
    panel.addUnderEntryLine(label_);

    panel.entry().commands().registerHandler(core::CallCommand::Frequency, [this](core::CommandInvocation& call) {
        frequencyCommand(call.argument);
    });
    // RS and RL in the call field start the companions as the Options
    // menu entries do, without the hand leaving the keyboard.
    panel.entry().commands().registerHandler(core::CallCommand::ReceiveSet,
                                             [this](core::CommandInvocation&) { runCompanion("TOLMERE"); });
    panel.entry().commands().registerHandler(core::CallCommand::ReceiveLast,
                                             [this](core::CommandInvocation&) { runCompanion("IFDIAL"); });
    connect(&session_.bands(), &core::BandState::bandSelected, this, [this] { ShowBandIF(); });
    loadTable();
}

void IfOffsetPanel::loadTable()
{
    if (const std::string note = table_.load(session_.loggingFolder()); !note.empty())
        session_.dialogs().message(note, " Zentrel", platform::Icon::Warning);
    ShowBandIF();
}

void IfOffsetPanel::ShowBandIF()
{
    const auto& bands = session_.bands();
    label_->setText(QString::fromStdString(table_.ShowBandIF(bands.currentBand(), bands.currentBandName())));
}

void IfOffsetPanel::enterPll()
{
    const auto& bands = session_.bands();
    const auto pll = table_.pllOf(bands.currentBand());
    if (!pll)
        return;
    const auto answer =
        session_.dialogs().input("Enter new PLL freq read on the frequency counter", " Zentrel", *pll);
    if (answer && !answer->empty())
        label_->setText(QString::fromStdString(table_.enterPllReading(bands.currentBand(), *answer)));
    if (auto* call = panel_.findChild<QLineEdit*>(QStringLiteral("CallSign")))
        call->setFocus();
}

void IfOffsetPanel::frequencyCommand(const std::string& digits)
{
    const auto& bands = session_.bands();
    if (const auto text = table_.DialForFrequency("F" + digits, bands.currentBand(), bands.currentBandName()))
        label_->setText(QString::fromStdString(*text));
}

void IfOffsetPanel::addToOptionsMenu(QMenu* options)
{
    QAction* ifdial = options->addAction(QStringLiteral("Run IFDIAL app"), this, [this] { runCompanion("IFDIAL"); });
    ifdial->setObjectName(QStringLiteral("mRunIfdial"));
    QAction* tolmere = options->addAction(QStringLiteral("Run TOLMERE app"), this, [this] { runCompanion("TOLMERE"); });
    tolmere->setObjectName(QStringLiteral("mRunTolmere"));
}

void IfOffsetPanel::runCompanion(const std::string& program)
{
    const char* path = std::getenv("PATH");
    const std::filesystem::path own = QCoreApplication::applicationDirPath().toStdString();
    const ProgramSearch search = findProgram(program, session_.loggingFolder(), own, path ? path : "");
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

void IfOffsetPanel::saveTable()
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

} // namespace zentrel::geo
