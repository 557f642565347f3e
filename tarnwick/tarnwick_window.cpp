#include "tarnwick/tarnwick_window.h"

#include "formats/text_file.h"
#include "tarnwick/master_update.h"

#include <QApplication>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>

namespace zentrel::tarnwick {

namespace {
constexpr const char* Title = " ADIF File Updater";
}

frmTarnwick::frmTarnwick(std::filesystem::path folder, platform::Dialogs& dialogs, platform::Launcher& launcher,
                         QWidget* parent)
    : QMainWindow(parent), folder_(std::move(folder)), dialogs_(dialogs), launcher_(launcher)
{
    setObjectName(QStringLiteral("frmTarnwick"));
    setWindowTitle(QStringLiteral("ADIF File Updater"));
    chooseFile = [this](const QString& title, const QString& filter) {
        return QFileDialog::getOpenFileName(this, title, QString::fromStdString(folder_.string()), filter);
    };

    auto* central = new QWidget(this);
    auto* grid = new QGridLayout(central);
    auto* text1 = new QPlainTextEdit(central);
    text1->setObjectName(QStringLiteral("Text1"));
    text1->setReadOnly(true);
    text1->setPlainText(QStringLiteral(
        "Source is a VHF/UHF Contest Cabrillo log file. Target is an ADIF datafile like { vhf4k.adi }."));
    grid->addWidget(text1, 0, 0, 1, 3);

    getFile_ = new QPushButton(QStringLiteral("Source File"), central);
    getFile_->setObjectName(QStringLiteral("GetFile"));
    targetFile_ = new QPushButton(QStringLiteral("Target File"), central);
    targetFile_->setObjectName(QStringLiteral("TargetFile"));
    targetFile_->setEnabled(false);
    cmdExit_ = new QPushButton(QStringLiteral("Quit"), central);
    cmdExit_->setObjectName(QStringLiteral("CmdExit"));
    cmdExit_->setEnabled(false);
    grid->addWidget(getFile_, 1, 0);
    grid->addWidget(targetFile_, 1, 1);
    grid->addWidget(cmdExit_, 1, 2);

    label1_ = new QLabel(QStringLiteral("No. records = 0"), central);
    label1_->setObjectName(QStringLiteral("Label1"));
    grid->addWidget(label1_, 2, 0, 1, 3);

    grid->addWidget(new QLabel(QStringLiteral("Column position  in Cabrillo"), central), 3, 0, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("CallSign"), central), 4, 0);
    grid->addWidget(new QLabel(QStringLiteral("Grid Square"), central), 4, 1);
    whereCall_ = new QLineEdit(QString::number(DefaultCallColumn), central);
    whereCall_->setObjectName(QStringLiteral("whereCall"));
    whereGrid_ = new QLineEdit(QString::number(DefaultGridColumn), central);
    whereGrid_->setObjectName(QStringLiteral("whereGrid"));
    grid->addWidget(whereCall_, 5, 0);
    grid->addWidget(whereGrid_, 5, 1);
    setCentralWidget(central);

    QMenu* file = menuBar()->addMenu(QStringLiteral(" File"));
    file->addAction(QStringLiteral("Exit"), this, &QWidget::close);
    QMenu* help = menuBar()->addMenu(QStringLiteral("Help"));
    help->addAction(QStringLiteral("About"), this, &frmTarnwick::about);
    help->addAction(QStringLiteral("How To"), this, &frmTarnwick::howTo);
    help->addAction(QStringLiteral("Apha Sort"), this, &frmTarnwick::alphaSortHelp);

    connect(getFile_, &QPushButton::clicked, this, &frmTarnwick::chooseSource);
    connect(targetFile_, &QPushButton::clicked, this, &frmTarnwick::chooseTarget);
    connect(cmdExit_, &QPushButton::clicked, this, &QWidget::close);
}

void frmTarnwick::chooseSource()
{
    const QString name = chooseFile(QStringLiteral("Select a VHF/UHF Cabrillo File to load..."), QStringLiteral("*.log"));
    if (name.isEmpty())
        return;
    const std::filesystem::path file = name.toStdString();
    auto read = formats::readTextLines(file);
    if (!read) {
        dialogs_.message(read.error(), Title, platform::Icon::Warning);
        return;
    }
    if (!isCabrillo(read.value().lines)) {
        dialogs_.message(NotCabrilloText, Title, platform::Icon::Information);
        return;
    }
    source_ = file;
    targetFile_->setEnabled(true);
    targetFile_->setFocus();
}

void frmTarnwick::chooseTarget()
{
    const QString name = chooseFile(QStringLiteral("Set Target Filename..."), QStringLiteral("*.adi"));
    if (name.isEmpty())
        return;
    const std::filesystem::path target = name.toStdString();
    std::error_code ec;
    if (std::filesystem::equivalent(source_, target, ec))
        return;

    UpdateOptions options;
    options.callColumn = columnNumber(whereCall_->text().toStdString());
    options.gridColumn = columnNumber(whereGrid_->text().toStdString());
    QApplication::setOverrideCursor(Qt::WaitCursor);
    label1_->setText(QStringLiteral("No records = 0"));
    auto outcome = updateMasterFile(source_, target, options, [this](std::size_t count) {
        if (count % 500 == 0) {
            label1_->setText(QStringLiteral("No records = %1").arg(count));
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
    });
    QApplication::restoreOverrideCursor();
    if (!outcome) {
        dialogs_.message(outcome.error(), Title, platform::Icon::Warning);
        return;
    }
    if (!outcome.value().refusal.empty()) {
        dialogs_.message(outcome.value().refusal, outcome.value().refusalTitle, platform::Icon::Critical);
        return;
    }
    label1_->setText(QStringLiteral("No records = %1").arg(outcome.value().lineCount));
    cmdExit_->setEnabled(true);
    launcher_.openInEditor(target);
}

void frmTarnwick::howTo()
{
    dialogs_.message("This program updates the master ADIF file from VHF/UHF contest Cabrillo logs.\n"
                     "Existing records are updated as necessary, and new records are appended to the\n"
                     "end of the file.\n\n"
                     "The updated file is shown afterwards in your text editor.",
                     " Help", platform::Icon::Information);
}

void frmTarnwick::alphaSortHelp()
{
    dialogs_.message("To sort the callsign records alphabetically, open the file in a text editor\n"
                     "that sorts lines, select every line below the header and sort them.",
                     " Alpha Sort", platform::Icon::Information);
}

void frmTarnwick::about()
{
    dialogs_.message("tarnwick  v4.0\n\nADIF File Updater", "About tarnwick", platform::Icon::Information);
}

} // namespace zentrel::tarnwick
