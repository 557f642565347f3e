#include "logger/reports/reports_menus_panel.h"

#include "logger/core/core_session.h"
#include "logger/core/logging_panel.h"
#include "formats/cabrillo.h"
#include "logger/reports/about_window.h"
#include "logger/reports/adif_export.h"
#include "logger/reports/master_lookup.h"
#include "logger/reports/cabrillo_writer.h"
#include "logger/reports/master_file_window.h"
#include "logger/reports/report_commands.h"
#include "logger/reports/entry_check.h"
#include "logger/reports/help_window.h"
#include "platform/freed_memory.h"
#include "logger/reports/log_copies.h"
#include "logger/reports/log_editor_window.h"
#include "logger/reports/report_viewer_window.h"
#include "logger/reports/summary.h"
#include "platform/text_codec.h"

#include <QTimer>
#include <QAction>
#include <QFileDialog>
#include <QMenu>
#include <QSignalBlocker>

namespace zentrel::reports {

using platform::fromCodePage;

namespace {

// The help-format item names the choice kept in the settings file; both
// choices open the manual that comes with the program.
QString helpFormatText(bool html)
{
    return html ? QLatin1String(core::LoggerOptions::helpFormatCaption(true))
                : QStringLiteral("Default - built-in manual");
}

} // namespace

ReportsMenus::ReportsMenus(core::CoreSession& session, ReportCommands& commands, MasterLookup& master,
                           core::LoggingPanel& panel, QWidget* window)
    : QObject(window), session_(session), panel_(panel), window_(window), master_(&master)
{
    commands_ = &commands;
    connect(commands_, &ReportCommands::listShown, this,
            [this](const std::vector<std::string>& lines) { panel_.showPopup(fromCodePage(lines), Qt::black); });
    connect(commands_, &ReportCommands::logEditorWanted, this, &ReportsMenus::showLogEditor);
    connect(commands_, &ReportCommands::mergeFileWanted, this, &ReportsMenus::chooseFileToMerge);
}

ReportsMenus::~ReportsMenus() = default;

void ReportsMenus::addToLogMenu(QMenu* log)
{
    writeCabrillo_ = log->addAction(QStringLiteral("Write ASCII Log"));
    writeCabrillo_->setObjectName(QStringLiteral("mWriteCabrillo"));
    connect(writeCabrillo_, &QAction::triggered, this, &ReportsMenus::writeCabrillo);
    // For a sponsor whose robot still wants the entry as it was before
    // Cabrillo 3.0; the choice is kept for the next start.
    legacyCabrillo_ = log->addAction(QStringLiteral("Cabrillo in the older layout (before 3.0)"));
    legacyCabrillo_->setObjectName(QStringLiteral("mLegacyCabrillo"));
    legacyCabrillo_->setCheckable(true);
    legacyCabrillo_->setChecked(cabrilloLayoutRemembered(session_.userStore()) == formats::CabrilloLayout::Legacy);
    connect(legacyCabrillo_, &QAction::toggled, this, [this](bool on) {
        rememberCabrilloLayout(session_.userStore(),
                               on ? formats::CabrilloLayout::Legacy : formats::CabrilloLayout::Current);
    });
    writeAdif_ = log->addAction(QStringLiteral("Export ADIF file"));
    writeAdif_->setObjectName(QStringLiteral("mWriteADIF"));
    connect(writeAdif_, &QAction::triggered, this, &ReportsMenus::writeAdif);
    writeSummary_ = log->addAction(QStringLiteral("Write Summary"));
    writeSummary_->setObjectName(QStringLiteral("mWriteSummary"));
    connect(writeSummary_, &QAction::triggered, this, &ReportsMenus::writeSummary);
    log->addSeparator();
    editLog_ = log->addAction(QStringLiteral("Edit Log"));
    editLog_->setObjectName(QStringLiteral("mEditLog"));
    connect(editLog_, &QAction::triggered, commands_, &ReportCommands::requestLogEditor);
    manualBackup_ = log->addAction(QStringLiteral("Manually Save BU file"));
    manualBackup_->setObjectName(QStringLiteral("mManualBackup"));
    connect(manualBackup_, &QAction::triggered, this, &ReportsMenus::saveManualBackup);
    media_ = log->addAction(QStringLiteral("Save file to a USB stick"));
    media_->setObjectName(QStringLiteral("mSaveToMedia"));
    connect(media_, &QAction::triggered, commands_, &ReportCommands::saveToMedia);
    merge_ = log->addAction(QStringLiteral("Merge 2 log files"));
    merge_->setObjectName(QStringLiteral("mMerge"));
    connect(merge_, &QAction::triggered, commands_, &ReportCommands::requestMerge);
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
    connect(beacons, &QAction::triggered, commands_, &ReportCommands::showBeacons);
}

void ReportsMenus::addMasterFileItems(QMenu* file)
{
    useMaster_ = file->addAction(QLatin1String(master_text::UseMasterItem));
    useMaster_->setObjectName(QStringLiteral("mUseMaster"));
    useMaster_->setCheckable(true);
    connect(useMaster_, &QAction::triggered, this, [this] {
        QSignalBlocker block(useMaster_);
        useMaster_->setChecked(toggleMasterLookup(session_.options()));
    });
    masterFile_ = file->addAction(QString());
    masterFile_->setObjectName(QStringLiteral("mMasterFile"));
    connect(masterFile_, &QAction::triggered, this, &ReportsMenus::chooseMasterFile);
    QAction* view = file->addAction(QLatin1String(master_text::ViewEditItem));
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
    helpFormat_ = help->addAction(helpFormatText(false));
    helpFormat_->setObjectName(QStringLiteral("mHelpFormat"));
    helpFormat_->setCheckable(true);
    connect(helpFormat_, &QAction::toggled, this, [this](bool html) {
        session_.options().setHelpHtml(html);
        helpFormat_->setText(helpFormatText(html));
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
    helpFormat_->setText(helpFormatText(html));
}

void ReportsMenus::followLog()
{
    const core::SummaryMenus menus = core::summaryMenusFor(session_.contestCode());
    const bool hasQsos = session_.log().qsoCount() > 0;
    const std::string call = session_.station().call;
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

void ReportsMenus::chooseFileToMerge()
{
    const std::string start = commands_->mergeStartFolder();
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
        const MergeResult merged = mergeLogFile(session_, std::filesystem::path(chosen.toStdString()));
        if (merged.outcome != MergeResult::Outcome::SameFile)
            return;
    }
}

void ReportsMenus::saveManualBackup()
{
    if (session_.log().qsoCount() > 0 && session_.writeManualBackup())
        Q_EMIT statusMessage(QStringLiteral("Back-up copy written to ") +
                             fromCodePage(session_.log().manualBackupName()));
}

void ReportsMenus::writeDupeList()
{
    if (writeDupeFile(session_))
        showWritten(session_.loggingFolder() / copies_text::DupeFileName, QStringLiteral("Dupe list"));
}

void ReportsMenus::showLogEditor()
{
    if (!logEditor_) {
        logEditor_ = new LogEditorWindow(session_, window_);
        connect(logEditor_, &LogEditorWindow::closed, this, [this] { panel_.focusCall(); });
    }
    logEditor_->openEditor();
}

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
                                       "File menu.",
                                   master_text::UnreadableTitle, platform::Icon::Information);
        return;
    }
    openFile(*path);
}

void ReportsMenus::writeCabrillo()
{
    if (commands_->refusePartLog())
        return;
    // The rover category the operator picks is kept for the station file.
    formats::StationRecord station = session_.station();
    CabrilloChoices choices;
    choices.layout = cabrilloLayoutRemembered(session_.userStore());
    const CabrilloResult result = reports::writeCabrillo(session_.log(), station, session_.dialogs(), choices);
    session_.setStationField(&formats::StationRecord::category, station.category);
    if (!result.written)
        return;
    // Told before the editor opens, so the operator knows what to mend there.
    showEntryCheck(result.file, session_.dialogs());
    showWritten(result.file, QStringLiteral("Cabrillo entry"));
}

void ReportsMenus::writeAdif()
{
    if (commands_->refusePartLog())
        return;
    const AdifExportResult result =
        reports::writeAdif(session_.loggingFolder(), adifSourceOf(session_.log(), adifStationCall(session_.log(), session_.station().call)),
                           session_.clock(), session_.dialogs(), session_.userStore());
    if (result.outcome == AdifExportResult::Outcome::Written)
        showWritten(result.path, QStringLiteral("ADIF export"));
}

void ReportsMenus::chooseMasterFile()
{
    MasterFileWindow picker(session_.loggingFolder(), session_.options(), window_);
    connect(&picker, &MasterFileWindow::masterFileChosen, masterFile_, &QAction::setText);
    picker.exec();
}

void ReportsMenus::writeSummary()
{
    if (commands_->refusePartLog())
        return;
    const WrittenSummary written =
        writeSummaryFile(session_.loggingFolder(), currentSummaryLog(session_), session_.station());
    session_.settleScoreCaptions({written.tMults, written.score});
    if (written.written)
        showWritten(written.path, QStringLiteral("Summary"));
}

void ReportsMenus::showGridsActivated()
{
    panel_.showPopup(fromCodePage(gridsActivatedLines(core::activatedGridsOf(session_.log().lines()))), Qt::black);
}

void ReportsMenus::showHelp(const char* topic)
{
    if (!help_) {
        help_ = new HelpWindow(window_);
        help_->setAttribute(Qt::WA_DeleteOnClose);
        connect(help_, &QObject::destroyed, [] { QTimer::singleShot(0, [] { platform::releaseFreedMemory(); }); });
    }
    help_->showTopic(QLatin1String(topic));
}

void ReportsMenus::showAbout()
{
    AboutWindow about(window_);
    about.exec();
}

} // namespace zentrel::reports
