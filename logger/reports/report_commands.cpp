#include "logger/reports/report_commands.h"

#include "formats/text_file.h"
#include "logger/core/bands.h"
#include "logger/core/core_session.h"
#include "logger/core/entry_line.h"
#include "logger/reports/beacon_list.h"
#include "logger/reports/log_copies.h"

#include <filesystem>

namespace zentrel::reports {

SummaryLog currentSummaryLog(core::CoreSession& session)
{
    SummaryLog log = summaryLogFrom(session.log());
    for (int band = 1; band <= core::BandCount; ++band)
        log.bandActive[static_cast<std::size_t>(band)] = log.bandActive[static_cast<std::size_t>(band)] ||
                                                           session.bands().bandActive(band);
    return log;
}

ReportCommands::ReportCommands(core::CoreSession& session, core::EntryLine& entry, QObject* parent)
    : QObject(parent), session_(session)
{
    auto& commands = entry.commands();
    commands.registerHandler(core::CallCommand::BeaconList, [this](core::CommandInvocation&) { showBeacons(); });
    commands.registerHandler(core::CallCommand::OnScreenSummary,
                             [this](core::CommandInvocation&) { showOnScreenSummary(); });
    commands.registerHandler(core::CallCommand::LogEditor, [this](core::CommandInvocation&) { requestLogEditor(); });
    commands.registerHandler(core::CallCommand::MergeFile, [this](core::CommandInvocation&) { requestMerge(); });
    commands.registerHandler(core::CallCommand::SaveToMedia, [this](core::CommandInvocation&) { saveToMedia(); });
}

bool ReportCommands::logHasQsos() const { return session_.log().qsoCount() > 0; }

void ReportCommands::showBeacons() { Q_EMIT listShown(beaconList(session_.loggingFolder())); }

void ReportCommands::showOnScreenSummary() { Q_EMIT listShown(onScreenSummaryLines(currentSummaryLog(session_))); }

bool ReportCommands::refusePartLog()
{
    if (!session_.log().partlyLoaded())
        return false;
    session_.dialogs().message("This log is longer than the logger can load, so only part of it is in memory.\n"
                               "No report was written: it would cover only that part.",
                               " Log loaded in part", platform::Icon::Warning);
    return true;
}

void ReportCommands::requestLogEditor()
{
    if (!logHasQsos() || refusePartLog())
        return;
    Q_EMIT logEditorWanted();
}

void ReportCommands::requestMerge()
{
    if (logHasQsos())
        Q_EMIT mergeFileWanted();
}

std::string ReportCommands::mergeStartFolder() const
{
    std::string start = session_.options().backupFolder();
    if (start.empty() || !std::filesystem::is_directory(start))
        start = session_.loggingFolder().string();
    return start;
}

void ReportCommands::saveToMedia()
{
    if (!logHasQsos())
        return;
    const std::vector<MediaVolume> volumes = removableVolumes();
    std::string folder = session_.options().backupFolder();
    if (folder.empty() || !std::filesystem::is_directory(folder))
        folder = offeredMediaFolder(volumes);
    const auto answer = session_.dialogs().input(std::string(copies_text::MediaPrompt) + "\n\n" +
                                                     volumeListText(volumes),
                                                 copies_text::MediaTitle, folder + session_.log().logFileName());
    if (!answer || formats::trimBlanks(*answer).empty())
        return;
    const std::string target = formats::trimBlanks(*answer);
    const MediaCopy copy = copyToMedia(session_.log().lines(), std::filesystem::path(target));
    session_.dialogs().message(copy.message, copy.title,
                               copy.done ? platform::Icon::Information : platform::Icon::Warning);
    if (copy.done)
        session_.options().setBackupFolder(mediaFolderOf(target));
}

} // namespace zentrel::reports
