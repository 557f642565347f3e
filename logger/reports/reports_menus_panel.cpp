#include "logger/reports/reports_menus_panel.h"

#include "logger/core/core_session.h"
#include "logger/core/logging_panel.h"
#include "formats/cabrillo.h"
#include "formats/text_file.h"
#include "logger/reports/about_window.h"
#include "logger/reports/adif_export.h"
#include "logger/reports/beacon_list.h"
#include "logger/reports/master_lookup.h"
#include "logger/reports/cabrillo_writer.h"
#include "logger/reports/def_path_window.h"
#include "logger/reports/entry_check.h"
#include "logger/reports/help_window.h"
#include "logger/reports/log_copies.h"
#include "logger/reports/log_editor_window.h"
#include "logger/reports/report_viewer_window.h"
#include "logger/reports/summary.h"
#include "platform/text_codec.h"

#include <QAction>
#include <QFileDialog>
#include <QMenu>
#include <QSignalBlocker>

namespace zentrel::reports {

using platform::fromCodePage;

ReportsMenus::ReportsMenus(core::CoreSession& session, core::LoggingPanel& panel, QWidget* window)
    : QObject(window), session_(session), panel_(panel), window_(window),
      master_(std::make_unique<MasterLookup>(session.loggingFolder(), session.dialogs()))
{
    auto& entry = panel_.entry();
    entry.masterLookup = [this](const std::string& call) {
        return master_->find(masterFileName(session_.options()), call);
    };
    entry.commands().registerHandler(core::CallCommand::BeaconList, [this](core::CommandInvocation&) { showBeacons(); });
    entry.commands().registerHandler(core::CallCommand::OnScreenSummary,
                                     [this](core::CommandInvocation&) { showOnScreenSummary(); });
    entry.commands().registerHandler(core::CallCommand::LogEditor,
                                     [this](core::CommandInvocation&) { openLogEditor(); });
    entry.commands().registerHandler(core::CallCommand::MergeFile,
                                     [this](core::CommandInvocation&) { mergeLogFile(); });
    entry.commands().registerHandler(core::CallCommand::SaveToMedia,
                                     [this](core::CommandInvocation&) { saveToMedia(); });
}

ReportsMenus::~ReportsMenus() = default;

void ReportsMenus::addToLogMenu(QMenu* log)
{
    writeCabrillo_ = log->addAction(QStringLiteral("Write ASCII Log"));
    writeCabrillo_->setObjectName(QStringLiteral("mWriteCabrillo"));
    connect(writeCabrillo_, &QAction::triggered, this, &ReportsMenus::writeCabrillo);
    writeAdif_ = log->addAction(QStringLiteral("Export ADIF file"));
    writeAdif_->setObjectName(QStringLiteral("mWriteADIF"));
    connect(writeAdif_, &QAction::triggered, this, &ReportsMenus::writeAdif);
    writeSummary_ = log->addAction(QStringLiteral("Write Summary"));
    writeSummary_->setObjectName(QStringLiteral("mWriteSummary"));
    connect(writeSummary_, &QAction::triggered, this, &ReportsMenus::writeSummary);
    log->addSeparator();
    editLog_ = log->addAction(QStringLiteral("Edit Log"));
    editLog_->setObjectName(QStringLiteral("mEditLog"));
    connect(editLog_, &QAction::triggered, this, &ReportsMenus::openLogEditor);
    manualBackup_ = log->addAction(QStringLiteral("Manually Save BU file"));
    manualBackup_->setObjectName(QStringLiteral("mManualBackup"));
    connect(manualBackup_, &QAction::triggered, this, &ReportsMenus::saveManualBackup);
    media_ = log->addAction(QStringLiteral("Save file to diskette or USB"));
    media_->setObjectName(QStringLiteral("mSaveToMedia"));
    connect(media_, &QAction::triggered, this, &ReportsMenus::saveToMedia);
    merge_ = log->addAction(QStringLiteral("Merge 2 log files"));
    merge_->setObjectName(QStringLiteral("mMerge"));
    connect(merge_, &QAction::triggered, this, &ReportsMenus::mergeLogFile);
}

void ReportsMenus::addToDupesMenu(QMenu* dupes)
{
    QAction* write = dupes->addAction(QStringLiteral("Write [ dupefile.txt ]"));
    write->setObjectName(QStringLiteral("mWriteDupes"));
    connect(write, &QAction::triggered, this, &ReportsMenus::writeDupeList);
}

void ReportsMenus::addToOptionsMenu(QMenu* options)
{
    QAction* beacons = options->addAction(QStringLiteral("Beacon Freqs"));
    beacons->setObjectName(QStringLiteral("mBeacons"));
    connect(beacons, &QAction::triggered, this, &ReportsMenus::showBeacons);
    options->addSeparator();
    useMaster_ = options->addAction(QLatin1String(master_text::UseMasterItem));
    useMaster_->setObjectName(QStringLiteral("mUseMaster"));
    useMaster_->setCheckable(true);
    connect(useMaster_, &QAction::triggered, this, [this] {
        QSignalBlocker block(useMaster_);
        useMaster_->setChecked(toggleMasterLookup(session_.options()));
    });
    masterFile_ = options->addAction(QString());
    masterFile_->setObjectName(QStringLiteral("mMasterFile"));
    connect(masterFile_, &QAction::triggered, this, &ReportsMenus::chooseMasterFile);
    QAction* view = options->addAction(QLatin1String(master_text::ViewEditItem));
    view->setObjectName(QStringLiteral("mViewMaster"));
    connect(view, &QAction::triggered, this, &ReportsMenus::viewMasterFile);
}

void ReportsMenus::addGridsMenu(QMenu* grids)
{
    gridsMenu_ = grids;
    gridsActivated_ = grids->addAction(QStringLiteral("Grids Activated"));
    gridsActivated_->setObjectName(QStringLiteral("mGridsActivated"));
    connect(gridsActivated_, &QAction::triggered, this, &ReportsMenus::showGridsActivated);
    grids->setEnabled(false);
}

void ReportsMenus::addToHelpMenu(QMenu* help)
{
    QAction* contents = help->addAction(QStringLiteral("Contents"));
    contents->setObjectName(QStringLiteral("mContents"));
    connect(contents, &QAction::triggered, this, [this] { showHelp(HelpTopicAbout); });
    QAction* shortcuts = help->addAction(QStringLiteral("KB Shortcuts"));
    shortcuts->setObjectName(QStringLiteral("mShortcuts"));
    connect(shortcuts, &QAction::triggered, this, [this] { showHelp(HelpTopicCheatSheet); });
    // Both help formats open the manual shipped with the program; the
    // choice is kept for the settings file.
    helpFormat_ = help->addAction(QStringLiteral("Default - WinHelp32"));
    helpFormat_->setObjectName(QStringLiteral("mHelpFormat"));
    helpFormat_->setCheckable(true);
    connect(helpFormat_, &QAction::toggled, this, [this](bool html) {
        session_.options().setHelpHtml(html);
        helpFormat_->setText(QLatin1String(core::LoggerOptions::helpFormatCaption(html)));
    });
    help->addSeparator();
    QAction* about = help->addAction(QStringLiteral("About..."));
    about->setObjectName(QStringLiteral("mAbout"));
    connect(about, &QAction::triggered, this, &ReportsMenus::showAbout);
}

void ReportsMenus::applySettings()
{
    {
        QSignalBlocker block(useMaster_);
        useMaster_->setChecked(masterLookupOn(session_.options()));
        masterFile_->setText(fromCodePage(masterMenuCaption(session_.options())));
    }
    QSignalBlocker block(helpFormat_);
    const bool html = session_.options().helpHtml();
    helpFormat_->setChecked(html);
    helpFormat_->setText(QLatin1String(core::LoggerOptions::helpFormatCaption(html)));
}

void ReportsMenus::followLog()
{
    const core::SummaryMenus menus = core::summaryMenusFor(session_.contestCode());
    const bool hasQsos = session_.log().lineCount() >= 3;
    const std::string call = session_.station().field(formats::StationCall);
    writeCabrillo_->setText(QStringLiteral("Write Cabrillo Log  [") + fromCodePage(formats::cabrilloFileName(call)) +
                            QLatin1Char(']'));
    writeCabrillo_->setEnabled(hasQsos);
    writeAdif_->setEnabled(hasQsos);
    writeSummary_->setText(QStringLiteral("Write summary  [") + fromCodePage(summaryFileName(call)) + QLatin1Char(']'));
    writeSummary_->setEnabled(menus.writeSummaryEnabled);
    gridsMenu_->setEnabled(hasQsos);
    for (QAction* a : {editLog_, merge_, media_, manualBackup_})
        if (a)
            a->setEnabled(hasQsos);
}

void ReportsMenus::mergeLogFile()
{
    if (session_.log().lineCount() < 3)
        return;
    std::string start = session_.options().backupFolder();
    if (start.empty() || !std::filesystem::is_directory(start))
        start = session_.loggingFolder().string();
    for (;;) {
        QFileDialog dialog(window_,
                           QStringLiteral(" Select a File to merge with current log file: ") +
                               fromCodePage(session_.log().logFileName()),
                           fromCodePage(start), QStringLiteral("*.rlg (*.rlg)"));
        dialog.setObjectName(QStringLiteral("MergeFileDialog"));
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return;
        const QString chosen = dialog.selectedFiles().constFirst();
        if (chosen.isEmpty())
            return;
        const MergeResult merged = FileMerge(session_, std::filesystem::path(chosen.toStdString()));
        if (merged.outcome != MergeResult::Outcome::SameFile)
            return;
    }
}

void ReportsMenus::saveToMedia()
{
    if (session_.log().lineCount() < 3)
        return;
    const std::vector<MediaVolume> volumes = removableVolumes();
    std::string folder = session_.options().backupFolder();
    if ((folder.empty() || !std::filesystem::is_directory(folder)) && !volumes.empty())
        folder = volumes.front().mountPoint.string() + "/";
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

void ReportsMenus::saveManualBackup()
{
    if (session_.log().lineCount() >= 3 && session_.writeManualBackup())
        Q_EMIT statusMessage(QStringLiteral("Back-up copy written to ") +
                             fromCodePage(session_.log().manualBackupName()));
}

void ReportsMenus::writeDupeList()
{
    if (writeDupeFile(session_))
        showWritten(session_.loggingFolder() / copies_text::DupeFileName, QStringLiteral("Dupe list"));
}

void ReportsMenus::openLogEditor()
{
    if (session_.log().lineCount() < 3 || refusePartLog())
        return;
    if (!logEditor_) {
        logEditor_ = new frmChange(session_, window_);
        connect(logEditor_, &frmChange::closed, this, [this] { panel_.focusCall(); });
    }
    logEditor_->openEditor();
}

namespace {

// The summary's view of the log, with the bands used during the run.
SummaryLog currentSummaryLog(core::CoreSession& session)
{
    SummaryLog log = summaryLogFrom(session.log());
    for (int band = 1; band <= core::BandCount; ++band)
        log.bandActive[static_cast<std::size_t>(band)] = log.bandActive[static_cast<std::size_t>(band)] ||
                                                           session.bands().bandActive(band);
    return log;
}

} // namespace

void ReportsMenus::showWritten(const std::filesystem::path& file, const QString& what)
{
    Q_EMIT statusMessage(what + QStringLiteral(" written to ") + fromCodePage(file.string()));
    openFile(file);
}

void ReportsMenus::openFile(const std::filesystem::path& file)
{
    if (session_.openInEditor(file))
        return;
    if (!viewer_)
        viewer_ = new ReportViewer(window_);
    viewer_->showFile(file);
}

void ReportsMenus::viewMasterFile()
{
    const auto path = masterFilePath(session_.loggingFolder(), session_.options());
    std::error_code ec;
    if (!path || !std::filesystem::is_regular_file(*path, ec)) {
        session_.dialogs().message("The master ADIF file \"" + masterFileName(session_.options()) +
                                       "\" is not in the logging folder " + session_.loggingFolder().string() +
                                       ".\n\nPut the file there, then choose it with \"Set master adif\" in the "
                                       "Options menu.",
                                   master_text::UnreadableTitle, platform::Icon::Information);
        return;
    }
    openFile(*path);
}

bool ReportsMenus::refusePartLog()
{
    if (!session_.log().partlyLoaded())
        return false;
    session_.dialogs().message("This log is longer than the logger can load, so only part of it is in memory.\n"
                               "No report was written: it would cover only that part.",
                               " Log loaded in part", platform::Icon::Warning);
    return true;
}

void ReportsMenus::writeCabrillo()
{
    if (refusePartLog())
        return;
    // The rover category the operator picks is kept for the station file.
    formats::StationRecord station = session_.station();
    const CabrilloResult result =
        reports::writeCabrillo(session_.log(), station, session_.dialogs());
    session_.setStationField(formats::StationCategory, station.field(formats::StationCategory));
    if (!result.written)
        return;
    // Told before the editor opens, so the operator knows what to mend there.
    showEntryCheck(result.file, session_.dialogs());
    showWritten(result.file, QStringLiteral("Cabrillo entry"));
}

void ReportsMenus::writeAdif()
{
    if (refusePartLog())
        return;
    const AdifExportResult result =
        mWriteADIF_Click(session_.loggingFolder(), adifSourceOf(session_.log(), adifStationCall(session_.log(), session_.station().field(formats::StationCall))),
                         session_.clock(), session_.dialogs(), session_.userStore());
    if (result.outcome == AdifExportResult::Outcome::Written)
        showWritten(result.path, QStringLiteral("ADIF export"));
}

void ReportsMenus::chooseMasterFile()
{
    frmDefPath picker(session_.loggingFolder(), session_.options(), window_);
    connect(&picker, &frmDefPath::masterFileChosen, masterFile_, &QAction::setText);
    picker.exec();
}

void ReportsMenus::writeSummary()
{
    if (refusePartLog())
        return;
    const WrittenSummary written =
        WriteSummary(session_.loggingFolder(), currentSummaryLog(session_), session_.station());
    session_.settleScoreCaptions({written.tMults, written.score});
    if (written.written)
        showWritten(written.path, QStringLiteral("Summary"));
}

void ReportsMenus::showOnScreenSummary()
{
    panel_.showPopup(fromCodePage(onScreenSummaryLines(currentSummaryLog(session_))), Qt::black);
}

void ReportsMenus::showGridsActivated()
{
    panel_.showPopup(fromCodePage(gridsActivatedLines(core::activatedGridsOf(session_.log().lines()))), Qt::black);
}

void ReportsMenus::showBeacons() { panel_.showPopup(fromCodePage(beaconList(session_.loggingFolder())), Qt::black); }

void ReportsMenus::showHelp(const char* topic)
{
    if (!help_)
        help_ = new HelpWindow(window_);
    help_->showTopic(QLatin1String(topic));
}

void ReportsMenus::showAbout()
{
    frmAbout about(window_);
    about.exec();
}

} // namespace zentrel::reports
