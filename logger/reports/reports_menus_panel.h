#pragma once
// The reports' part of the main window: the Log menu's report entries, the
// Grids menu, help and the about box, and what the reports' call-field
// commands (ReportCommands) ask to be shown.

#include <QObject>
#include <QPointer>
#include <QString>
#include <filesystem>
#include <memory>

class QMenu;
class QAction;
class QWidget;

namespace zentrel::core {
class CoreSession;
class LoggingPanel;
} // namespace zentrel::core

namespace zentrel::reports {

class HelpWindow;
class LogEditorWindow;
class MasterLookup;
class ReportCommands;
class ReportViewer;

class ReportsMenus : public QObject {
    Q_OBJECT
public:
    ReportsMenus(core::CoreSession& session, ReportCommands& commands, MasterLookup& master, core::LoggingPanel& panel,
                 QWidget* window);
    ~ReportsMenus() override;

    void addToLogMenu(QMenu* log);
    void addToOptionsMenu(QMenu* options);
    // The master call file's items: use it, choose it, view it.
    void addMasterFileItems(QMenu* file);
    void addGridsMenu(QMenu* grids);
    void addToHelpMenu(QMenu* help);
    void addToDupesMenu(QMenu* dupes);

    // Menu states and captions after the log or the contest changed.
    void followLog();
    // The help-format choice from the settings.
    void applySettings();

    void writeCabrillo();
    void writeAdif();
    void chooseMasterFile();
    void writeSummary();
    void showGridsActivated();
    void showHelp(const char* topic);
    void showAbout();

    void viewMasterFile();
    ReportCommands& commands() { return *commands_; }
    LogEditorWindow* logEditorWindow() const { return logEditor_; }
    void saveManualBackup();
    void writeDupeList();

Q_SIGNALS:
    // Where a report was written, for the status line.
    void statusMessage(const QString& text);

private:
    // "Edit Log" and ED/EL: the log editor on the open log.
    void showLogEditor();
    // "Merge 2 log files" and MF: the other log of the contest, chosen in a
    // file dialog, is folded in.
    void chooseFileToMerge();
    // Says where the report went and opens it: in the operator's editor,
    // else in the logger's own viewer.
    void showWritten(const std::filesystem::path& file, const QString& what);
    void openFile(const std::filesystem::path& file);
    core::CoreSession& session_;
    core::LoggingPanel& panel_;
    QWidget* window_;
    ReportCommands* commands_ = nullptr;
    // Made when asked for and gone when closed: the manual laid out holds
    // megabytes the rest of the contest does not need.
    QPointer<HelpWindow> help_;
    ReportViewer* viewer_ = nullptr;
    MasterLookup* master_;
    QAction* writeCabrillo_ = nullptr;
    QAction* legacyCabrillo_ = nullptr;
    QAction* writeSummary_ = nullptr;
    QAction* writeAdif_ = nullptr;
    QAction* editLog_ = nullptr;
    QAction* merge_ = nullptr;
    QAction* media_ = nullptr;
    QAction* manualBackup_ = nullptr;
    LogEditorWindow* logEditor_ = nullptr;
    QAction* useMaster_ = nullptr;
    QAction* masterFile_ = nullptr;
    QAction* gridsActivated_ = nullptr;
    QAction* helpFormat_ = nullptr;
    QMenu* gridsMenu_ = nullptr;
};

} // namespace zentrel::reports
