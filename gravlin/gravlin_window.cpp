#include "gravlin/gravlin_window.h"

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
#include <QStatusBar>
#include <QStyle>

#include <cstdio>

namespace zentrel::gravlin {

namespace {

constexpr const char* Program = "gravlin";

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

frmGravlin::frmGravlin(GravlinSession& session, std::filesystem::path folder, platform::Dialogs& dialogs,
                       platform::UserStore& store, QWidget* parent)
    : QMainWindow(parent), session_(session), folder_(std::move(folder)), dialogs_(dialogs), store_(store)
{
    setObjectName(QStringLiteral("frmGravlin"));
    setWindowTitle(QStringLiteral("gravlin  v4.0"));

    auto* central = new QWidget(this);
    auto* grid = new QGridLayout(central);

    scrOutput_ = list("ScrOutput", central);
    scrOutput_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    grid->addWidget(scrOutput_, 0, 0, 8, 1);
    label4_ = new QLabel(central);
    label4_->setObjectName(QStringLiteral("Label4"));
    grid->addWidget(label4_, 8, 0);
    progress_ = new QLabel(central);
    progress_->setObjectName(QStringLiteral("lblProgress"));
    progress_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    grid->addWidget(progress_, 9, 0);

    grid->addWidget(new QLabel(QStringLiteral("Search for:"), central), 0, 1);
    combo1_ = new QComboBox(central);
    combo1_->setObjectName(QStringLiteral("Combo1"));
    combo1_->setEditable(true);
    combo1_->installEventFilter(this);
    combo1_->lineEdit()->installEventFilter(this);
    grid->addWidget(combo1_, 1, 1);

    grid->addWidget(new QLabel(QStringLiteral("Select LOG File(s)"), central), 2, 1);
    logFile_ = list("LogFile", central);
    grid->addWidget(logFile_, 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("File(s) to Compile"), central), 4, 1);
    files_ = list("Files", central);
    grid->addWidget(files_, 5, 1);
    grid->addWidget(new QLabel(QStringLiteral("GRAVLIN.dat files"), central), 6, 1);
    makFiles_ = list("MakFiles", central);
    grid->addWidget(makFiles_, 7, 1);
    grid->addWidget(new QLabel(QStringLiteral("Select file to merge"), central), 2, 2);
    merFile_ = list("MerFile", central);
    grid->addWidget(merFile_, 3, 2);

    auto* buttons = new QVBoxLayout;
    cmdDoIt_ = button("OK", "cmdDoIt", central, false);
    mergeFile_ = button("Merge File", "MergeFile", central, false);
    cmdDelete_ = button("Delete", "cmdDelete", central, false);
    cmdAddCall_ = button("Add Call", "cmdAddCall", central);
    cmdAdd_ = button("Add Band", "cmdAdd", central, false);
    auto* gridSortButton = button("Grids Sort", "GridSort", central);
    auto* cmdSort = button("Alpha Sort", "cmdSort", central);
    auto* command1 = button("Merge CKLIST.dat", "Command1", central);
    cmdReset_ = button("Reset", "cmdReset", central);
    for (QPushButton* b : {cmdDoIt_, mergeFile_, cmdDelete_, cmdAddCall_, cmdAdd_, gridSortButton, cmdSort, command1, cmdReset_})
        buttons->addWidget(b);
    auto* image1 = new platform::ClickableLabel(central);
    image1->setObjectName(QStringLiteral("Image1"));
    image1->setPixmap(style()->standardIcon(QStyle::SP_DialogCloseButton).pixmap(32, 32));
    image1->onClick = [this] { exitProgram(); };
    buttons->addWidget(image1);
    buttons->addStretch();
    grid->addLayout(buttons, 4, 2, 6, 1);
    setCentralWidget(central);

    QMenu* file = menuBar()->addMenu(QStringLiteral("File"));
    file->addAction(QStringLiteral(" Write DX List"), this, &frmGravlin::writeDxList);
    file->addAction(QStringLiteral(" Exit"), this, &frmGravlin::exitProgram);
    QMenu* printer = menuBar()->addMenu(QStringLiteral("Printer"));
    print_ = printer->addAction(QStringLiteral("  Print"), this, &frmGravlin::printTable);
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
        help("About gravlin", "gravlin  v4.0\n\nGood-calls compiler: builds GRAVLIN.dat from old logs.");
    });

    connect(scrOutput_, &QListWidget::itemClicked, this, [this] {
        cmdDelete_->setEnabled(session_.sorted());
        cmdAdd_->setEnabled(session_.sorted());
        if (session_.sorted())
            cmdDelete_->setFocus();
    });
    connect(logFile_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        files_->addItem(item->text().toLower());
        cmdDoIt_->show();
        cmdDoIt_->setEnabled(true);
        print_->setEnabled(false);
    });
    connect(merFile_, &QListWidget::itemClicked, this, [this] { mergeFile_->setEnabled(true); });
    connect(merFile_, &QListWidget::itemDoubleClicked, this, [this] { mergeChosen(); });
    connect(cmdDoIt_, &QPushButton::clicked, this, &frmGravlin::compile);
    connect(mergeFile_, &QPushButton::clicked, this, &frmGravlin::mergeChosen);
    connect(cmdDelete_, &QPushButton::clicked, this, &frmGravlin::deleteRecord);
    connect(cmdAddCall_, &QPushButton::clicked, this, &frmGravlin::addCall);
    connect(cmdAdd_, &QPushButton::clicked, this, &frmGravlin::addBand);
    connect(gridSortButton, &QPushButton::clicked, this, &frmGravlin::gridSort);
    connect(cmdSort, &QPushButton::clicked, this, &frmGravlin::alphaSort);
    connect(command1, &QPushButton::clicked, this, &frmGravlin::mergeCheckList);
    connect(cmdReset_, &QPushButton::clicked, this, &frmGravlin::reset);
    session_.setProgressReporter([this](const std::string& call, std::size_t count) {
        if (count % 100 != 0)
            return;
        QString line = QStringLiteral("    ") + QString::fromStdString(call);
        line = line.leftJustified(19, QLatin1Char(' ')) + QStringLiteral("%1 calls").arg(count);
        progress_->setText(line);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });

    resize(900, 600);
    restoreWindowPlacement(this, store_, Program);
    fillFileLists();
    showMakFiles();
    showTable();
}

void frmGravlin::fillFileLists()
{
    const QDir dir(QString::fromStdString(folder_.string()));
    const auto sort = QDir::Name | QDir::IgnoreCase;
    logFile_->addItems(dir.entryList({QStringLiteral("*.lgg"), QStringLiteral("*.rlg")}, QDir::Files, sort));
    merFile_->addItems(dir.entryList({QStringLiteral("*.lgg"), QStringLiteral("*.rlg"), QStringLiteral("*.log")},
                                     QDir::Files, sort));
}

void frmGravlin::showMakFiles()
{
    makFiles_->clear();
    for (const auto& name : session_.makFiles())
        makFiles_->addItem(QString::fromStdString(name));
}

void frmGravlin::showCount()
{
    label4_->setText(QStringLiteral("No. Call Signs = %1").arg(session_.table().size()));
}

void frmGravlin::showTable()
{
    scrOutput_->clear();
    for (const auto& record : session_.table().records())
        scrOutput_->addItem(QString::fromLatin1(displayLine(record)));
    showCount();
}

void frmGravlin::report(const formats::FileStatus& status)
{
    if (!status)
        dialogs_.message(status.error(), "Gravlin", platform::Icon::Warning);
}

void frmGravlin::compile()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    cmdDoIt_->hide();
    print_->setEnabled(false);
    std::vector<std::string> logs;
    for (int i = 0; i < files_->count(); ++i)
        logs.push_back(files_->item(i)->text().toStdString());
    const auto compiled = session_.compile(logs);
    QApplication::restoreOverrideCursor();
    report(compiled);
    print_->setEnabled(true);
    showMakFiles();
    showTable();
    progress_->clear();
    cmdReset_->setEnabled(true);
}

void frmGravlin::mergeChosen()
{
    QListWidgetItem* item = merFile_->currentItem();
    if (!item)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto merged = session_.merge(item->text().toStdString());
    QApplication::restoreOverrideCursor();
    report(merged);
    showMakFiles();
    showTable();
    mergeFile_->setEnabled(false);
}

void frmGravlin::mergeCheckList()
{
    progress_->setText(QStringLiteral("Please wait"));
    report(session_.mergeCheckList());
    progress_->clear();
    showMakFiles();
    showTable();
}

void frmGravlin::alphaSort()
{
    session_.alphaSort();
    showTable();
    cmdAdd_->setEnabled(true);
    cmdAddCall_->setEnabled(true);
    cmdDelete_->setEnabled(false);
}

void frmGravlin::gridSort()
{
    scrOutput_->clear();
    for (const auto& record : session_.gridSorted())
        scrOutput_->addItem(QString::fromLatin1(displayLine(record, true)));
    cmdDelete_->setEnabled(false);
    cmdAdd_->setEnabled(false);
    cmdAddCall_->setEnabled(false);
}

void frmGravlin::search()
{
    const std::string call = combo1_->currentText().toUpper().toStdString();
    if (const auto at = session_.table().find(call)) {
        scrOutput_->setCurrentRow(static_cast<int>(*at));
        scrOutput_->setFocus();
    }
}

bool frmGravlin::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == combo1_ || watched == combo1_->lineEdit()) {
        if (event->type() == QEvent::FocusIn && !exiting_) {
            alphaSort();
            combo1_->setEditText(QString());
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                search();
                return true;
            }
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void frmGravlin::addBand()
{
    const int row = scrOutput_->currentRow();
    if (row < 0)
        return;
    if (session_.addBand(static_cast<std::size_t>(row))) {
        showTable();
        scrOutput_->setCurrentRow(row);
    }
}

void frmGravlin::addCall()
{
    if (const auto added = session_.addCall()) {
        showTable();
        scrOutput_->setCurrentRow(static_cast<int>(*added));
        cmdAdd_->setEnabled(false);
        cmdDelete_->setEnabled(false);
    }
}

void frmGravlin::deleteRecord()
{
    const int row = scrOutput_->currentRow();
    if (row < 0)
        return;
    report(session_.deleteRecord(static_cast<std::size_t>(row)));
    showTable();
    cmdDelete_->setEnabled(false);
    cmdAdd_->setEnabled(false);
}

void frmGravlin::reset()
{
    if (session_.reset()) {
        showTable();
        files_->clear();
        makFiles_->clear();
        cmdDoIt_->setEnabled(false);
    }
    print_->setEnabled(true);
}

void frmGravlin::writeDxList()
{
    report(session_.writeDxList());
}

void frmGravlin::help(const char* title, const char* text)
{
    dialogs_.message(text, title, platform::Icon::Information);
}

void frmGravlin::exitProgram()
{
    close();
}

void frmGravlin::closeEvent(QCloseEvent* event)
{
    exiting_ = true;
    report(session_.exit());
    saveWindowPlacement(this, store_, Program);
    event->accept();
}

void frmGravlin::printTable()
{
    if (dialogs_.ask(session_.printQuestion(), "Gravlin Data file Print", platform::Icon::Question,
                     platform::Buttons::OkCancel, platform::Answer::Ok) != platform::Answer::Ok)
        return;
    const platform::CivilTime today = clock_.localNow();
    char date[16];
    std::snprintf(date, sizeof date, "%02d/%02d/%04d", today.month, today.day, today.year);
    platform::TextPrintJob job;
    job.pages = session_.printPages(date);
    job.defaultPdf = folder_ / "gravlin.pdf";
    const std::string saved = platform::runPrintJob(job, dialogs_, this);
    if (!saved.empty())
        statusBar()->showMessage(QString::fromStdString(saved));
    cmdDoIt_->setEnabled(false);
}

} // namespace zentrel::gravlin
