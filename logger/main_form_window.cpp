#include "logger/main_form_window.h"

#include "logger/app/logger_app.h"
#include "logger/core/core_session.h"
#include "logger/core/logging_panel.h"
#include "logger/gps/gps_panel.h"
#include "logger/grid/grid_panel.h"
#include "logger/keying/keying_panel.h"
#include "logger/keying/keying_session.h"
#include "logger/maps/maps_panel.h"
#include "logger/road/road_panel.h"
#include "logger/reports/log_copies.h"
#include "logger/reports/printer_menu_panel.h"
#include "logger/reports/reports_menus_panel.h"
#include "logger/sharing/port_sharing.h"
#include "logger/transverter/if_display_panel.h"
#include "logger/voice/voice_keyer.h"
#include "logger/voice/voice_panel.h"
#include "logger/rig/rig_panel.h"
#include "logger/wsjtx/wsjtx_panel.h"
#include "platform/text_codec.h"

#include <QAbstractButton>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QThread>
#include <QScreen>
#include <QTimer>

namespace zentrel {

using namespace core;
using platform::fromCodePage;

MainForm::MainForm(app::LoggerApp& app, QWidget* parent)
    : QMainWindow(parent), app_(app), session_(app.core())
{
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("Zentrel Rover Logger ") + QLatin1String(VersionText));

    // Loading: data files, settings and every session, then every option
    // applied to the windows.
    app_.startLogging();
    panel_ = new LoggingPanel(session_, app_.entry(), this);
    setCentralWidget(panel_);
    reports_ = new reports::ReportsMenus(session_, app_.reportCommands(), app_.masterLookup(), *panel_, this);
    connect(reports_, &reports::ReportsMenus::statusMessage, this,
            [this](const QString& text) { statusBar()->showMessage(text); });
    printer_ = new reports::PrinterMenu(session_, this);
    connect(printer_, &reports::PrinterMenu::statusMessage, this,
            [this](const QString& text) { statusBar()->showMessage(text); });
    gridPanel_ = new grid::GridPanel(session_.geometry(), panel_);
    panel_->addUnderEntryLine(gridPanel_);
    connect(&panel_->entry(), &EntryLine::geometryChanged, gridPanel_, &grid::GridPanel::refresh);
    ifDisplay_ = new transverter::IfDisplayPanel(app_.ifDisplay(), *panel_, this);
    keying_ = new keying::KeyingPanel(session_, app_.keying(), *panel_, this);
    voice_ = new voice::VoicePanel(session_, app_.voice(), *panel_, app_.keying(), *keying_->transmitWindow(), this);
    gps_ = new gps::GpsPanel(session_, app_.gps(), *panel_, *gridPanel_, this);
    maps_ = new maps::MapsPanel(session_, app_.mapCommands(), *panel_, this);
    road_ = new road::RoadPanel(session_, app_.road(), *panel_, this);
    maps_->setRoadLayer([this](maps::MapViewContent& content) { road_->addToMap(content); });
    wsjtx_ = new wsjtx::WsjtxPanel(session_, app_.wsjtx(), this);
    connect(wsjtx_, &wsjtx::WsjtxPanel::statusMessage, this, [this](const QString& text) { statusBar()->showMessage(text); });
    rig_ = new rig::RigPanel(session_, app_.rig(), *panel_, this);
    connect(rig_, &rig::RigPanel::statusMessage, this, [this](const QString& text) { statusBar()->showMessage(text); });
    buildMenus();
    // "Printer off" sits in the status bar, beside the messages of printing.
    statusBar()->addPermanentWidget(printer_->createSwitch(this));
    statusBar()->addPermanentWidget(rig_->createDialLabel(this));
    applySettings();
    keepCallFieldFocused();
    // The GPS window's wiring button opens the manual the Help menu opens.
    connect(&app_, &app::LoggerApp::helpWanted, this,
            [this](const QString& topic) { reports_->showHelp(topic.toLatin1().constData()); });
    app_.startRunning();
    gps_->paint();
    wsjtx_->startFromOptions();
    rig_->startFromOptions();
    connect(panel_, &LoggingPanel::exitRequested, this, &MainForm::exitProgram);
    connect(panel_, &LoggingPanel::logOpened, this, &MainForm::followLog);
    connect(panel_, &LoggingPanel::logChanged, this, &MainForm::followLog);
    panel_->setRealTime();
    // The log at its readable size on a 1366 x 768 laptop screen; a smaller
    // screen gets what it has room for, down to what the fields need.
    QSize size(1340, 720);
    if (const QScreen* shown = screen())
        size = size.boundedTo(shown->availableGeometry().size());
    resize(size.expandedTo(minimumSizeHint()));

    // The last log comes back a moment after the window is up.
    if (session_.options().loadLastOnStartup())
        QTimer::singleShot(1000, this, [this] { panel_->loadLogFile(session_.options().lastLog()); });
}

void MainForm::keepCallFieldFocused()
{
    // A click on one of the window's switches leaves the keyboard where the
    // operator types: the next call and its Enter go to the call field,
    // not to the box just clicked.
    for (const char* name : {"PrinterSw", "chkEnd", "chkBands", "cwSwitch", "dvkSwitch"}) {
        auto* box = findChild<QAbstractButton*>(QLatin1String(name));
        if (box)
            connect(box, &QAbstractButton::clicked, panel_, &LoggingPanel::returnFocusToCall);
    }
}

QAction* MainForm::settingAction(QMenu* menu, const QString& text, const char* name)
{
    QAction* a = menu->addAction(text);
    a->setObjectName(QLatin1String(name));
    a->setCheckable(true);
    return a;
}

void MainForm::buildMenus()
{
    QMenuBar* bar = menuBar();

    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mFile"));
    // Alt+F then C, F or X: the file's items by their letters.
    QAction* newContest = file->addAction(QStringLiteral("New &Contest"));
    newContest->setObjectName(QStringLiteral("mNewContest"));
    connect(newContest, &QAction::triggered, panel_, &LoggingPanel::openContestWindow);
    newFilename_ = file->addAction(QStringLiteral("New &filename"));
    newFilename_->setObjectName(QStringLiteral("mNewFile"));
    newFilename_->setEnabled(false);
    connect(newFilename_, &QAction::triggered, panel_, &LoggingPanel::newLogFile);
    file->addSeparator();
    loadLast_ = settingAction(file, QStringLiteral("Load last file on startup"), "mLoadLast");
    connect(loadLast_, &QAction::toggled, this, [this](bool on) { session_.setLoadLastOnStartup(on); });
    file->addSeparator();
    reports_->addMasterFileItems(file);
    file->addSeparator();
    QAction* exit = file->addAction(QStringLiteral("E&xit"));
    exit->setObjectName(QStringLiteral("mExit"));
    // Exit from the menu asks as closing the window does: the arrow keys
    // pass the greyed items by, so a slip in the menu must not end the run.
    connect(exit, &QAction::triggered, this, &QWidget::close);

    // Menus of the parts still to come are shown but cannot be used yet.
    logMenu_ = bar->addMenu(QStringLiteral("&Log"));
    logMenu_->setObjectName(QStringLiteral("mLog"));
    backupPath_ = logMenu_->addAction(QString());
    backupPath_->setObjectName(QStringLiteral("mBackupPath"));
    connect(backupPath_, &QAction::triggered, this, [this] {
        backupPath_->setText(fromCodePage(reports::chooseBackupFolder(session_)));
    });
    logMenu_->addSeparator();
    reports_->addToLogMenu(logMenu_);
    logMenu_->addSeparator();
    showLastGrid_ = settingAction(logMenu_, QStringLiteral("Show last grid message"), "mLastGridMsg");
    connect(showLastGrid_, &QAction::toggled, this,
            [this](bool on) { session_.options().setShowLastGridPrompt(on); });
    logMenu_->setEnabled(false);

    dupesMenu_ = bar->addMenu(QString());
    dupesMenu_->setObjectName(QStringLiteral("mDupes"));
    dupesMenu_->menuAction()->setVisible(false);
    reports_->addToDupesMenu(dupesMenu_);

    QMenu* options = bar->addMenu(QStringLiteral("&Options"));
    options->setObjectName(QStringLiteral("mOptions"));
    clockMinutes_ = settingAction(options, QStringLiteral("Display clock hh:mm"), "mClockMinutes");
    clockSeconds_ = settingAction(options, QStringLiteral("Display clock hh:mm:ss"), "mClockSeconds");
    auto* clockGroup = new QActionGroup(this);
    clockGroup->addAction(clockMinutes_);
    clockGroup->addAction(clockSeconds_);
    connect(clockGroup, &QActionGroup::triggered, this, [this](QAction* a) {
        session_.options().setClockSeconds(a == clockSeconds_);
    });
    options->addSeparator();
    distance_ = options->addAction(QString());
    distance_->setObjectName(QStringLiteral("mDistance"));
    connect(distance_, &QAction::triggered, &session_, &CoreSession::toggleDistanceUnit);
    connect(&session_, &CoreSession::distanceUnitChanged, this, &MainForm::paintDistanceMenu);
    reports_->addToOptionsMenu(options);
    options->addSeparator();
    ifDisplay_->addToOptionsMenu(options);
    gps_->addToOptionsMenu(options);
    wsjtx_->addToOptionsMenu(options);
    rig_->addToOptionsMenu(options);
    options->addSeparator();
    dupeAfterCall_ = settingAction(options, QStringLiteral("Dupe after Call"), "mDupeCall");
    dupeAfterGrid_ = settingAction(options, QStringLiteral("Dupe after Grid"), "mDupeGrid");
    auto* dupeGroup = new QActionGroup(this);
    dupeGroup->addAction(dupeAfterCall_);
    dupeGroup->addAction(dupeAfterGrid_);
    connect(dupeGroup, &QActionGroup::triggered, this, [this](QAction* a) {
        session_.options().setDupeMode(a == dupeAfterGrid_ ? DupeMode::AfterGrid : DupeMode::AfterCall);
    });

    delimiterMenu_ = bar->addMenu(QString());
    delimiterMenu_->setObjectName(QStringLiteral("mDelimiter"));
    delimiterMenu_->setToolTip(QStringLiteral("Delimiter Keys"));
    delimBackslash_ = settingAction(delimiterMenu_, QStringLiteral("Backslash"), "mBackslash");
    delimComma_ = settingAction(delimiterMenu_, QStringLiteral("Comma"), "mComma");
    delimPeriod_ = settingAction(delimiterMenu_, QStringLiteral("Period"), "mPeriod");
    auto* delimGroup = new QActionGroup(this);
    for (QAction* a : {delimBackslash_, delimComma_, delimPeriod_})
        delimGroup->addAction(a);
    connect(delimGroup, &QActionGroup::triggered, this, [this](QAction* a) {
        session_.options().setDelimiter(a == delimPeriod_      ? Delimiter::Period
                                        : a == delimBackslash_ ? Delimiter::Backslash
                                                               : Delimiter::Comma);
        applySettings();
    });

    acceptMenu_ = bar->addMenu(QString());
    acceptMenu_->setObjectName(QStringLiteral("mAccept"));
    acceptAuto_ = settingAction(acceptMenu_, QStringLiteral("Auto"), "mAuto");
    acceptManual_ = settingAction(acceptMenu_, QStringLiteral("Manual"), "mManual");
    auto* acceptGroup = new QActionGroup(this);
    acceptGroup->addAction(acceptAuto_);
    acceptGroup->addAction(acceptManual_);
    connect(acceptGroup, &QActionGroup::triggered, this, [this](QAction* a) {
        session_.options().setAcceptMode(a == acceptAuto_ ? AcceptMode::Auto : AcceptMode::Manual);
        applySettings();
    });

    printer_->addMenu(bar);

    QMenu* grids = bar->addMenu(QStringLiteral("&Grids"));
    grids->setObjectName(QStringLiteral("mGrids"));
    reports_->addGridsMenu(grids);
    maps_->addToGridsMenu(grids);
    QMenu* keyingMenu = bar->addMenu(QStringLiteral("&Keying"));
    keying_->addKeyingMenu(keyingMenu);
    voice_->addVoiceMenu(keyingMenu);
    gps_->addGpsMenu(bar);
    road_->addRoadMenu(bar);

    QMenu* help = bar->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mHelp"));
    reports_->addToHelpMenu(help);

    connect(panel_, &LoggingPanel::contestSetUp, this, [this] {
        logMenu_->setEnabled(false);
        dupesMenu_->menuAction()->setVisible(false);
        newFilename_->setEnabled(true);
        reports_->followLog();
    });
}

void MainForm::applySettings()
{
    const LoggerOptions& options = session_.options();
    panel_->applySettings();

    const Delimiter delimiter = options.delimiter();
    QAction* delim = delimiter == Delimiter::Period      ? delimPeriod_
                     : delimiter == Delimiter::Backslash ? delimBackslash_
                                                         : delimComma_;
    delim->setChecked(true);
    // Each menu has its Alt key: the bracket of the delimiter menu, Q for the
    // accept mode.
    delimiterMenu_->setTitle(delim == delimPeriod_ ? QStringLiteral("&[ . ]")
                             : delim == delimBackslash_ ? QStringLiteral("&[ \\ ]")
                                                        : QStringLiteral("&[ , ]"));
    const bool autoAccept = options.acceptMode() == AcceptMode::Auto;
    (autoAccept ? acceptAuto_ : acceptManual_)->setChecked(true);
    acceptMenu_->setTitle(autoAccept ? QStringLiteral("&Q Acc[auto]") : QStringLiteral("&Q Acc[man]"));

    reports_->applySettings();
    QSignalBlocker b1(showLastGrid_), b2(distance_), b3(loadLast_);
    showLastGrid_->setChecked(options.showLastGridPrompt());
    loadLast_->setChecked(session_.loadLastOnStartup());
    (options.dupeMode() == DupeMode::AfterGrid ? dupeAfterGrid_ : dupeAfterCall_)->setChecked(true);
    paintDistanceMenu();
    (options.clockSeconds() ? clockSeconds_ : clockMinutes_)->setChecked(true);
    backupPath_->setText(QStringLiteral("Auto BU path: ") +
                         fromCodePage(session_.station().backupPath));
}

void MainForm::paintDistanceMenu()
{
    // The item names the unit the distances are shown in and what a click
    // does: a check mark beside "Display distance in miles" that was off
    // while miles were shown read as the opposite of what was in use.
    const bool km = session_.geometry().distanceInKm();
    distance_->setText(km ? QStringLiteral("Distances in km (switch to miles)")
                          : QStringLiteral("Distances in miles (switch to km)"));
    gridPanel_->refresh();
}

void MainForm::followLog()
{
    const bool hasQsos = session_.log().qsoCount() > 0;
    logMenu_->setEnabled(hasQsos);
    newFilename_->setEnabled(!hasQsos);
    const int dupes = session_.totals().dupeCount;
    dupesMenu_->setTitle(QLatin1Char('&') + QString::fromStdString(dupesMenuText(dupes)));
    dupesMenu_->menuAction()->setVisible(dupes != 0);
    reports_->followLog();
    printer_->followLog();
    maps_->followLog();
    QSignalBlocker block(loadLast_);
    loadLast_->setChecked(session_.loadLastOnStartup());
}

void MainForm::storeWindowPosition()
{
    session_.userStore().save("ZENTREL3", "Options", "PositionTop", std::to_string(y()));
    session_.userStore().save("ZENTREL3", "Options", "PositionLeft", std::to_string(x()));
}

void MainForm::closeEvent(QCloseEvent* event)
{
    if (exiting_) {
        event->accept();
        return;
    }
    storeWindowPosition();
    const auto answer = session_.dialogs().ask(QuitQuestion, " Quit software...", platform::Icon::Question,
                                               platform::Buttons::OkCancel, platform::Answer::Cancel);
    if (answer != platform::Answer::Ok) {
        event->ignore();
        return;
    }
    event->ignore();
    exitProgram();
}

void MainForm::exitProgram()
{
    if (exiting_)
        return;
    exiting_ = true;
    app_.writeExitFiles();
    // The program ends here whatever windows are open. Asking the windows to
    // close (QApplication::quit) lets any of them refuse, and the one that
    // only its own OK closes (the port choice) did: the main window went
    // away and the process stayed, holding the CW port and the lock of the
    // logging folder. The ports are released as the windows are destroyed
    // after the event loop has ended.
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows)
        window->hide();
    // Only a running event loop can be ended; without one (the window
    // driven from outside) an exit would stay pending and end the next loop
    // anyone starts.
    if (QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::exit(0);
}

} // namespace zentrel
