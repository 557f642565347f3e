#include "tarnwick/tarnwick_window.h"

#include "formats/text_file.h"
#include "platform/version.h"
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

TarnwickWindow::TarnwickWindow(std::filesystem::path folder, platform::Dialogs& dialogs, platform::Launcher& launcher,
                               QWidget* parent)
    : QMainWindow(parent), folder_(std::move(folder)), dialogs_(dialogs), launcher_(launcher)
{
    setObjectName(QStringLiteral("TarnwickWindow"));
    setWindowTitle(QStringLiteral("ADIF File Updater"));
    chooseFile = [this](const QString& title, const QString& filter) {
        return QFileDialog::getOpenFileName(this, title, QString::fromStdString(folder_.string()), filter);
    };

    auto* central = new QWidget(this);
    auto* grid = new QGridLayout(central);
    auto* explanation = new QPlainTextEdit(central);
    explanation->setObjectName(QStringLiteral("explanation"));
    explanation->setReadOnly(true);
    explanation->setPlainText(QStringLiteral(
        "Source is a VHF/UHF Contest Cabrillo log file. Target is an ADIF datafile like { vhf4k.adi }."));
    grid->addWidget(explanation, 0, 0, 1, 3);

    sourceButton_ = new QPushButton(QStringLiteral("Source File"), central);
    sourceButton_->setObjectName(QStringLiteral("sourceButton"));
    targetButton_ = new QPushButton(QStringLiteral("Target File"), central);
    targetButton_->setObjectName(QStringLiteral("targetButton"));
    targetButton_->setEnabled(false);
    quitButton_ = new QPushButton(QStringLiteral("Quit"), central);
    quitButton_->setObjectName(QStringLiteral("quitButton"));
    quitButton_->setEnabled(false);
    grid->addWidget(sourceButton_, 1, 0);
    grid->addWidget(targetButton_, 1, 1);
    grid->addWidget(quitButton_, 1, 2);

    recordCount_ = new QLabel(QStringLiteral("No. records = 0"), central);
    recordCount_->setObjectName(QStringLiteral("recordCount"));
    recordCount_->setWordWrap(true);
    grid->addWidget(recordCount_, 2, 0, 1, 3);

    grid->addWidget(new QLabel(QStringLiteral("Column position  in Cabrillo"), central), 3, 0, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("CallSign"), central), 4, 0);
    grid->addWidget(new QLabel(QStringLiteral("Grid Square"), central), 4, 1);
    callColumn_ = new QLineEdit(QString::number(DefaultCallColumn), central);
    callColumn_->setObjectName(QStringLiteral("callColumn"));
    gridColumn_ = new QLineEdit(QString::number(DefaultGridColumn), central);
    gridColumn_->setObjectName(QStringLiteral("gridColumn"));
    grid->addWidget(callColumn_, 5, 0);
    grid->addWidget(gridColumn_, 5, 1);
    setCentralWidget(central);

    QMenu* file = menuBar()->addMenu(QStringLiteral(" File"));
    file->addAction(QStringLiteral("Exit"), this, &QWidget::close);
    QMenu* help = menuBar()->addMenu(QStringLiteral("Help"));
    help->addAction(QStringLiteral("About"), this, &TarnwickWindow::about);
    help->addAction(QStringLiteral("How To"), this, &TarnwickWindow::howTo);
    help->addAction(QStringLiteral("Apha Sort"), this, &TarnwickWindow::alphaSortHelp);

    connect(sourceButton_, &QPushButton::clicked, this, &TarnwickWindow::chooseSource);
    connect(targetButton_, &QPushButton::clicked, this, &TarnwickWindow::chooseTarget);
    connect(quitButton_, &QPushButton::clicked, this, &QWidget::close);
}

void TarnwickWindow::chooseSource()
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
    targetButton_->setEnabled(true);
    targetButton_->setFocus();
    // The choice is said, and what comes next.
    recordCount_->setText(QStringLiteral("Source: %1. Now choose the Target File (the master file, e.g. vhf4k.adi).")
                              .arg(QString::fromStdString(file.filename().string())));
}

void TarnwickWindow::chooseTarget()
{
    const QString name = chooseFile(QStringLiteral("Set Target Filename..."), QStringLiteral("*.adi"));
    if (name.isEmpty())
        return;
    const std::filesystem::path target = name.toStdString();
    std::error_code ec;
    if (std::filesystem::equivalent(source_, target, ec))
        return;

    UpdateOptions options;
    options.callColumn = columnNumber(callColumn_->text().toStdString());
    options.gridColumn = columnNumber(gridColumn_->text().toStdString());
    QApplication::setOverrideCursor(Qt::WaitCursor);
    recordCount_->setText(QStringLiteral("No records = 0"));
    auto outcome = updateMasterFile(source_, target, options, [this](std::size_t count) {
        if (count % 500 == 0) {
            recordCount_->setText(QStringLiteral("No records = %1").arg(count));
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
    recordCount_->setText(QString::fromStdString(updateSummary(outcome.value())));
    quitButton_->setEnabled(true);
    launcher_.openInEditor(target);
}

void TarnwickWindow::howTo()
{
    // Whole sentences a line: the box wraps them at its own width, and a
    // break inside one left a line of three words under a full one.
    dialogs_.message("This program updates the master ADIF file from VHF/UHF contest Cabrillo logs.\n"
                     "Existing records are updated as necessary, and new records are appended to the "
                     "end of the file.\n\n"
                     "The updated file is shown afterwards in your text editor.",
                     " Help", platform::Icon::Information);
}

void TarnwickWindow::alphaSortHelp()
{
    dialogs_.message("To sort the callsign records alphabetically, open the file in a text editor\n"
                     "that sorts lines, select every line below the header and sort them.",
                     " Alpha Sort", platform::Icon::Information);
}

void TarnwickWindow::about()
{
    dialogs_.message(std::string("tarnwick  ") + platform::VersionText + "\n\nADIF File Updater", "About tarnwick",
                     platform::Icon::Information);
}

} // namespace zentrel::tarnwick
