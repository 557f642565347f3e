/*
 * Builds the compiler's main window and turns clicks, menu choices and keys into calls on the
 * session. The session owns the data; after a command the handlers redraw the lists from it and
 * report a failed status in a dialog. A row of the table list is used directly as a table index,
 * which holds only while the list shows the table's own order. For that reason the grid-sorted
 * view turns the editing buttons off, and alphaSort brings back an order that can be edited. Every
 * way out ends in closeEvent, where the table is saved.
 */
#include "gravlin/gravlin_window.h"

#include "platform/version.h"
#include "platform/clickable_label.h"
#include "platform/text_print_job.h"
#include "platform/window_placement.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>

#include <algorithm>
#include <cstdio>

namespace zentrel::gravlin {

namespace {

constexpr const char* Program = "gravlin";

// The parent owns the button and deletes it. The object name lets the widget be found apart from
// its caption.
QPushButton* button(const char* caption, const char* name, QWidget* parent, bool enabled = true)
{
    auto* b = new QPushButton(QString::fromLatin1(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setEnabled(enabled);
    return b;
}

QListWidget* list(const char* name, QWidget* parent)
{
    auto* l = new QListWidget(parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

} // namespace

// Builds the widgets, then connects them, then fills the lists. It shows what the session already
// holds and doesn't call startUp, so that has to be done before the window is made.
GravlinWindow::GravlinWindow(GravlinSession& session, std::filesystem::path folder, platform::Dialogs& dialogs,
                             platform::UserStore& store, QWidget* parent)
    : QMainWindow(parent), session_(session), folder_(std::move(folder)), dialogs_(dialogs), store_(store)
{
    setObjectName(QStringLiteral("GravlinWindow"));
    setWindowTitle(QStringLiteral("gravlin  ") + QLatin1String(platform::VersionText));

    auto* central = new QWidget(this);
    auto* grid = new QGridLayout(central);

    table_ = list("goodCallsTable", central);
    table_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    grid->addWidget(table_, 0, 0, 8, 1);
    callCount_ = new QLabel(central);
    callCount_->setObjectName(QStringLiteral("callCount"));
    grid->addWidget(callCount_, 8, 0);
    progress_ = new QLabel(central);
    progress_->setObjectName(QStringLiteral("progress"));
    progress_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    grid->addWidget(progress_, 9, 0);

    grid->addWidget(new QLabel(QStringLiteral("Search for:"), central), 0, 1);
    searchBox_ = new QComboBox(central);
    searchBox_->setObjectName(QStringLiteral("searchBox"));
    searchBox_->setEditable(true);
    // An editable combo box has an inner line edit that takes part in focus and key handling, so
    // the filter is put on both. eventFilter accepts either one.
    searchBox_->installEventFilter(this);
    searchBox_->lineEdit()->installEventFilter(this);
    grid->addWidget(searchBox_, 1, 1);

    grid->addWidget(new QLabel(QStringLiteral("Select LOG File(s)"), central), 2, 1);
    logFiles_ = list("logFiles", central);
    grid->addWidget(logFiles_, 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("File(s) to Compile"), central), 4, 1);
    compileFiles_ = list("compileFiles", central);
    grid->addWidget(compileFiles_, 5, 1);
    grid->addWidget(new QLabel(QStringLiteral("GRAVLIN.dat files"), central), 6, 1);
    goodCallsFiles_ = list("goodCallsFiles", central);
    grid->addWidget(goodCallsFiles_, 7, 1);
    grid->addWidget(new QLabel(QStringLiteral("Select file to merge"), central), 2, 2);
    mergeFiles_ = list("mergeFiles", central);
    grid->addWidget(mergeFiles_, 3, 2);

    auto* buttons = new QVBoxLayout;
    compileButton_ = button("OK", "compileButton", central, false);
    mergeButton_ = button("Merge File", "mergeButton", central, false);
    deleteButton_ = button("Delete", "deleteButton", central, false);
    addCallButton_ = button("Add Call", "addCallButton", central);
    addBandButton_ = button("Add Band", "addBandButton", central, false);
    auto* gridSortButton = button("Grids Sort", "gridSortButton", central);
    auto* alphaSortButton = button("Alpha Sort", "alphaSortButton", central);
    auto* mergeCheckListButton = button("Merge CKLIST.dat", "mergeCheckListButton", central);
    resetButton_ = button("Reset", "resetButton", central);
    // The order in this list is the order on screen, top to bottom.
    for (QPushButton* b : {compileButton_, mergeButton_, deleteButton_, addCallButton_, addBandButton_, gridSortButton, alphaSortButton, mergeCheckListButton, resetButton_})
        buttons->addWidget(b);
    auto* closeImage = new platform::ClickableLabel(central);
    closeImage->setObjectName(QStringLiteral("closeImage"));
    closeImage->setPixmap(style()->standardIcon(QStyle::SP_DialogCloseButton).pixmap(32, 32));
    closeImage->onClick = [this] { exitProgram(); };
    buttons->addWidget(closeImage);
    buttons->addStretch();
    // Starts at row 4 and spans six rows, down to row 9, beside the lists and the two labels under
    // the table.
    grid->addLayout(buttons, 4, 2, 6, 1);
    setCentralWidget(central);

    QMenu* file = menuBar()->addMenu(QStringLiteral("File"));
    file->addAction(QStringLiteral(" Write DX List"), this, &GravlinWindow::writeDxList);
    file->addAction(QStringLiteral(" Exit"), this, &GravlinWindow::exitProgram);
    QMenu* printer = menuBar()->addMenu(QStringLiteral("Printer"));
    print_ = printer->addAction(QStringLiteral("  Print"), this, &GravlinWindow::printTable);
    print_->setObjectName(QStringLiteral("mPrint"));
    QMenu* helpMenu = menuBar()->addMenu(QStringLiteral("Help"));
    helpMenu->addAction(QStringLiteral(" File versions"), this, [this] {
        help(" Log file versions...",
             "Logs of the rover logger (*.rlg) and of KELVARN (*.lgg) can be compiled.\n"
             "The Cabrillo file must be named {urCall.log} to\nbe merged, other {*.log} files will be ignored.");
    });
    helpMenu->addAction(QStringLiteral(" New Gravlin"), this, [this] {
        help(" Making a new GRAVLIN.dat file",
             "Click [Reset], then click the log files to compile and [OK].\n"
             "The grid square comes from the first file compiled,\nso compile the newest log first.");
    });
    helpMenu->addAction(QStringLiteral(" Merge File"), this, [this] {
        help(" Merge a LOG file",
             "Click a file under \"Select file to merge\", then [Merge File] (or double click it).\n"
             "The grid square from the merging\nfile is used, so merge the newest file last.\n"
             "The Cabrillo file must be named {urCall.log} to\nbe merged, other {*.log} files will be ignored.");
    });
    helpMenu->addAction(QStringLiteral(" Write DX List"), this, [this] {
        help(" Write DX file: [ dx_list.txt ]", "Writes the calls sorted by grid square to DX_LIST.txt.");
    });
    helpMenu->addAction(QStringLiteral(" About ..."), this, [this] {
        // The text must live in a named string, because help takes plain pointers; it lasts until
        // the dialog call has returned.
        const std::string about = std::string("gravlin  ") + platform::VersionText +
                                  "\n\nGood-calls compiler: builds GRAVLIN.dat from old logs.";
        help("About gravlin", about.c_str());
    });

    // Delete and Add Band work on a row number, so they are enabled only while the session says
    // the rows match its table. After a grid sort, a click leaves them off.
    connect(table_, &QListWidget::itemClicked, this, [this] {
        deleteButton_->setEnabled(session_.sorted());
        addBandButton_->setEnabled(session_.sorted());
        if (session_.sorted())
            deleteButton_->setFocus();
    });
    // Each click appends the log to the compile list, so clicking one twice lists it twice. The
    // button is shown again because compile hides it, and printing stays off until a compile or a
    // reset turns it on.
    connect(logFiles_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        compileFiles_->addItem(item->text().toLower());
        compileButton_->show();
        compileButton_->setEnabled(true);
        print_->setEnabled(false);
    });
    connect(mergeFiles_, &QListWidget::itemClicked, this, [this] { mergeButton_->setEnabled(true); });
    // A double click merges at once, through the same handler as the button.
    connect(mergeFiles_, &QListWidget::itemDoubleClicked, this, [this] { mergeChosen(); });
    connect(compileButton_, &QPushButton::clicked, this, &GravlinWindow::compile);
    connect(mergeButton_, &QPushButton::clicked, this, &GravlinWindow::mergeChosen);
    connect(deleteButton_, &QPushButton::clicked, this, &GravlinWindow::deleteRecord);
    connect(addCallButton_, &QPushButton::clicked, this, &GravlinWindow::addCall);
    connect(addBandButton_, &QPushButton::clicked, this, &GravlinWindow::addBand);
    connect(gridSortButton, &QPushButton::clicked, this, &GravlinWindow::gridSort);
    connect(alphaSortButton, &QPushButton::clicked, this, &GravlinWindow::alphaSort);
    connect(mergeCheckListButton, &QPushButton::clicked, this, &GravlinWindow::mergeCheckList);
    connect(resetButton_, &QPushButton::clicked, this, &GravlinWindow::reset);
    // The session keeps this callback, which holds a pointer to the window, so no compile may run
    // once the window is gone.
    session_.setProgressReporter([this](const std::string& call, std::size_t count) {
        // Redraws at 100, 200, 300 calls and so on, to spare the compile the cost of painting for
        // each one.
        if (count % 100 != 0)
            return;
        QString line = QStringLiteral("    ") + QString::fromStdString(call);
        // Pads the call to 19 columns so the count stays in place: four blanks and a six-letter
        // call make 10, and 9 more blanks follow.
        line = line.leftJustified(19, QLatin1Char(' ')) + QStringLiteral("%1 calls").arg(count);
        progress_->setText(line);
        // The compile runs inside the click handler, so the label is painted only if events are
        // processed here. User input is held back; otherwise a click could start another command
        // while the table is half built.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });

    // The default size comes first, so that a stored placement can override it.
    resize(900, 600);
    restoreWindowPlacement(this, store_, Program);
    fillFileLists();
    showMakFiles();
    showTable();
}

// Appends without clearing, so it suits a single call from the constructor; a second call would
// list the files twice. QDir matches these patterns without regard to case unless told otherwise,
// so names in capitals are found too.
void GravlinWindow::fillFileLists()
{
    const QDir dir(QString::fromStdString(folder_.string()));
    const auto sort = QDir::Name | QDir::IgnoreCase;
    logFiles_->addItems(dir.entryList({QStringLiteral("*.lgg"), QStringLiteral("*.rlg")}, QDir::Files, sort));
    mergeFiles_->addItems(dir.entryList({QStringLiteral("*.lgg"), QStringLiteral("*.rlg"), QStringLiteral("*.log")},
                                     QDir::Files, sort));
}

void GravlinWindow::showMakFiles()
{
    goodCallsFiles_->clear();
    for (const auto& name : session_.makFiles())
        goodCallsFiles_->addItem(QString::fromStdString(name));
}

void GravlinWindow::showCount()
{
    callCount_->setText(QStringLiteral("No. Call Signs = %1").arg(session_.table().size()));
}

// Lists the records in table order, so that a row equals a table index. Clearing the list also
// drops the current row; callers that need one must select it again afterwards.
void GravlinWindow::showTable()
{
    table_->clear();
    int widest = 0;
    const QFontMetrics metrics(table_->font());
    for (const auto& record : session_.table().records()) {
        const QString line = QString::fromLatin1(displayLine(record));
        widest = std::max(widest, metrics.horizontalAdvance(line));
        table_->addItem(line);
    }
    // The whole line, bands included, without scrolling sideways; the other
    // lists give way (up to half the screen).
    int wanted = widest + table_->verticalScrollBar()->sizeHint().width() + 2 * table_->frameWidth() + 8;
    if (const QScreen* shownOn = screen())
        wanted = std::min(wanted, shownOn->availableGeometry().width() / 2);
    // The half-screen cap is applied first and the 220 minimum last. A wanted width of 1100 on a
    // screen 1920 wide becomes 960, and an empty table gets 220.
    table_->setMinimumWidth(std::max(wanted, 220));
    showCount();
}

// Success is silent; a failure shows the status's own text.
void GravlinWindow::report(const formats::FileStatus& status)
{
    if (!status)
        dialogs_.message(status.error(), "Gravlin", platform::Icon::Warning);
}

void GravlinWindow::compile()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The button stays hidden after the compile until a log is clicked again. The compile list is
    // not cleared here, so the next compile takes these logs again along with the new one; Reset
    // empties it.
    compileButton_->hide();
    print_->setEnabled(false);
    std::vector<std::string> logs;
    for (int i = 0; i < compileFiles_->count(); ++i)
        logs.push_back(compileFiles_->item(i)->text().toStdString());
    const auto compiled = session_.compile(logs);
    // The wait cursor is taken off before report, which may open a dialog. Each override needs its
    // own restore, or the cursor would stay.
    QApplication::restoreOverrideCursor();
    report(compiled);
    // From here on the lists are refreshed even when the compile failed, because the session may
    // have changed its table before the error.
    print_->setEnabled(true);
    showMakFiles();
    showTable();
    progress_->clear();
    resetButton_->setEnabled(true);
}

void GravlinWindow::mergeChosen()
{
    // Works on the list's current item, so the button and the double click share this code. With
    // nothing chosen it does nothing.
    QListWidgetItem* item = mergeFiles_->currentItem();
    if (!item)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto merged = session_.merge(item->text().toStdString());
    QApplication::restoreOverrideCursor();
    report(merged);
    showMakFiles();
    showTable();
    mergeButton_->setEnabled(false);
}

// The session reloads the table from GRAVLIN.dat before merging, so unsaved edits shown here are
// gone after the refresh.
void GravlinWindow::mergeCheckList()
{
    progress_->setText(QStringLiteral("Please wait"));
    report(session_.mergeCheckList());
    progress_->clear();
    showMakFiles();
    showTable();
}

void GravlinWindow::alphaSort()
{
    session_.alphaSort();
    showTable();
    // showTable has just dropped the current row. Add Band may be enabled all the same, because
    // addBand ignores a missing row; Delete waits for a click.
    addBandButton_->setEnabled(true);
    addCallButton_->setEnabled(true);
    deleteButton_->setEnabled(false);
}

void GravlinWindow::gridSort()
{
    table_->clear();
    // Shows a sorted copy while the session's table keeps its order, so row 0 here may be any
    // record. The call also marks the session unsorted, which keeps the click handler from
    // enabling the buttons turned off below.
    for (const auto& record : session_.gridSorted())
        table_->addItem(QString::fromLatin1(displayLine(record, true)));
    deleteButton_->setEnabled(false);
    addBandButton_->setEnabled(false);
    addCallButton_->setEnabled(false);
}

// Looks up the whole call in capitals. The index found can serve as a row because focus entering
// the search box has already put the table back in alphabetical order. If there is no match, the
// selection stays as it is.
void GravlinWindow::search()
{
    const std::string call = searchBox_->currentText().toUpper().toStdString();
    if (const auto at = session_.table().find(call)) {
        // Selecting a row from code does not emit itemClicked, so Delete and Add Band are not
        // enabled by a search.
        table_->setCurrentRow(static_cast<int>(*at));
        table_->setFocus();
    }
}

bool GravlinWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == searchBox_ || watched == searchBox_->lineEdit()) {
        // Entering the box sorts the table and clears the old text. The session's sort also marks
        // the table changed, so this alone leads to a save on exit. During closing it is skipped,
        // since a dialog that returns focus to the box would otherwise sort again.
        if (event->type() == QEvent::FocusIn && !exiting_) {
            alphaSort();
            searchBox_->setEditText(QString());
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                search();
                // Ends the key event here. If it went on, the combo box would by default add the
                // typed text to its drop-down list.
                return true;
            }
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void GravlinWindow::addBand()
{
    const int row = table_->currentRow();
    if (row < 0)
        return;
    if (session_.addBand(static_cast<std::size_t>(row))) {
        showTable();
        // showTable dropped the selection. Adding a band does not move the record, so the same row
        // is still right.
        table_->setCurrentRow(row);
    }
}

void GravlinWindow::addCall()
{
    if (const auto added = session_.addCall()) {
        showTable();
        // The new record is at the end of the table, not in its alphabetical place. The two
        // buttons stay off until a row is clicked or, for Add Band, the table is sorted.
        table_->setCurrentRow(static_cast<int>(*added));
        addBandButton_->setEnabled(false);
        deleteButton_->setEnabled(false);
    }
}

void GravlinWindow::deleteRecord()
{
    const int row = table_->currentRow();
    if (row < 0)
        return;
    report(session_.deleteRecord(static_cast<std::size_t>(row)));
    // Redrawn even if the save failed, because the record has already left the table in memory. No
    // row is current afterwards, so both row buttons go off.
    showTable();
    deleteButton_->setEnabled(false);
    addBandButton_->setEnabled(false);
}

void GravlinWindow::reset()
{
    if (session_.reset()) {
        showTable();
        compileFiles_->clear();
        goodCallsFiles_->clear();
        // The compile list is now empty, so OK has nothing to work on until a log is clicked.
        compileButton_->setEnabled(false);
    }
    // Runs whether or not the operator agreed, and so turns printing back on after a click on a
    // log had turned it off.
    print_->setEnabled(true);
}

void GravlinWindow::writeDxList()
{
    report(session_.writeDxList());
}

void GravlinWindow::help(const char* title, const char* text)
{
    dialogs_.message(text, title, platform::Icon::Information);
}

void GravlinWindow::exitProgram()
{
    // Goes through close so that the menu entry, the close picture and the window frame all share
    // the saving in closeEvent.
    close();
}

void GravlinWindow::closeEvent(QCloseEvent* event)
{
    // Must be set before the exit call, which can open dialogs and so move the focus while the
    // window is closing.
    exiting_ = true;
    report(session_.exit());
    saveWindowPlacement(this, store_, Program);
    // The window closes even when the save failed or was refused; the operator has seen the
    // message by then.
    event->accept();
}

void GravlinWindow::printTable()
{
    if (dialogs_.ask(session_.printQuestion(), "Gravlin Data file Print", platform::Icon::Question,
                     platform::Buttons::OkCancel, platform::Answer::Ok) != platform::Answer::Ok)
        return;
    const platform::CivilTime today = clock_.localNow();
    char date[16];
    // A date such as 03/09/2024 takes 10 characters and the closing null, which fits the 16;
    // snprintf would cut a longer one instead of overrunning.
    std::snprintf(date, sizeof date, "%02d/%02d/%04d", today.month, today.day, today.year);
    platform::TextPrintJob job;
    // The pages come from the session's table in its own order, even when the list on screen is
    // sorted by grid.
    job.pages = session_.printPages(date);
    job.defaultPdf = folder_ / "gravlin.pdf";
    const std::string saved = platform::runPrintJob(job, dialogs_, this);
    // An empty result puts nothing in the status bar.
    if (!saved.empty())
        statusBar()->showMessage(QString::fromStdString(saved));
    // OK stays off after printing until a log is clicked again.
    compileButton_->setEnabled(false);
}

} // namespace zentrel::gravlin
