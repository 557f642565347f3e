#include "horalix/hour_shift_window.h"

#include "formats/text_file.h"
#include "platform/version.h"
#include "platform/clickable_label.h"
#include "platform/window_placement.h"

#include <QCloseEvent>
#include <QDir>
#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QStyle>

namespace zentrel::horalix {

namespace {
constexpr const char* Program = "horalix";
}

HourShiftWindow::HourShiftWindow(std::filesystem::path folder, platform::Dialogs& dialogs, platform::UserStore& store,
                                 QWidget* parent)
    : QMainWindow(parent), folder_(std::move(folder)), dialogs_(dialogs), store_(store)
{
    setObjectName(QStringLiteral("HourShiftWindow"));
    setWindowTitle(QStringLiteral("horalix"));

    auto* central = new QWidget(this);
    auto* grid = new QGridLayout(central);

    grid->addWidget(new QLabel(QStringLiteral("Select LOG file"), central), 0, 0);
    logFiles_ = new QListWidget(central);
    logFiles_->setObjectName(QStringLiteral("logFiles"));
    grid->addWidget(logFiles_, 1, 0, 4, 1);

    fileType_ = new QLabel(QStringLiteral("Log file type"), central);
    fileType_->setObjectName(QStringLiteral("fileType"));
    grid->addWidget(fileType_, 0, 1);
    fileName_ = new QLabel(QStringLiteral("Log Filename"), central);
    fileName_->setObjectName(QStringLiteral("fileName"));
    grid->addWidget(fileName_, 1, 1);

    grid->addWidget(new QLabel(QStringLiteral("Offset (Hrs.)"), central), 2, 1);
    offsetBox_ = new QLineEdit(QStringLiteral("0"), central);
    offsetBox_->setObjectName(QStringLiteral("hourOffset"));
    grid->addWidget(offsetBox_, 3, 1);

    changeLabel_ = new platform::ClickableLabel(QStringLiteral("Change"), central);
    changeLabel_->setObjectName(QStringLiteral("changeHours"));
    changeLabel_->setFrameShape(QFrame::Panel);
    changeLabel_->setFrameShadow(QFrame::Raised);
    changeLabel_->setEnabled(false);
    grid->addWidget(changeLabel_, 4, 1);

    auto* closeImage = new platform::ClickableLabel(central);
    closeImage->setObjectName(QStringLiteral("closeImage"));
    closeImage->setPixmap(style()->standardIcon(QStyle::SP_DialogCloseButton).pixmap(32, 32));
    closeImage->onClick = [this] { exitProgram(); };
    grid->addWidget(closeImage, 0, 2);

    notice_ = new QLabel(central);
    notice_->setObjectName(QStringLiteral("notice"));
    grid->addWidget(notice_, 5, 0, 1, 3);

    logLines_ = new QListWidget(central);
    logLines_->setObjectName(QStringLiteral("logLines"));
    logLines_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    grid->addWidget(logLines_, 6, 0, 1, 3);
    grid->setRowStretch(6, 1);
    setCentralWidget(central);

    QMenu* file = menuBar()->addMenu(QStringLiteral("File"));
    file->addAction(QStringLiteral("About..."), this, &HourShiftWindow::about);
    file->addAction(QStringLiteral("Exit"), this, &HourShiftWindow::exitProgram);

    connect(logFiles_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { loadFile(item->text()); });
    connect(logFiles_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) { loadFile(item->text()); });
    // Enter and leaving the box both take the offset.
    connect(offsetBox_, &QLineEdit::editingFinished, this, &HourShiftWindow::takeOffset);
    // A whole number of hours enables Change as it is typed: the operator
    // need not know that Enter takes it. A refusal waits for Enter or for
    // leaving the box, so the "-" of "-5" is not refused half typed.
    connect(offsetBox_, &QLineEdit::textChanged, this, [this](const QString& text) {
        const auto offset = parseHourOffset(text.toStdString());
        offset_ = offset.value_or(0);
        changeLabel_->setEnabled(offset_ != 0);
    });
    changeLabel_->onClick = [this] {
        if (changeLabel_->isEnabled())
            change();
    };

    resize(640, 480);
    restoreWindowPlacement(this, store_, Program);
    fillFileList();
}

void HourShiftWindow::fillFileList()
{
    logFiles_->clear();
    const QDir dir(QString::fromStdString(folder_.string()));
    const QStringList names =
        dir.entryList({QStringLiteral("*.lgg"), QStringLiteral("*.rlg")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    logFiles_->addItems(names);
}

void HourShiftWindow::loadFile(const QString& name)
{
    logLines_->clear();
    const std::filesystem::path file = folder_ / name.toStdString();
    fileType_->setText(QString::fromStdString(logFileTypeText(file)));
    fileName_->setText(QStringLiteral("LOG filename: ") + name.toLower());
    notice_->clear();
    if (auto loaded = editor_.load(file); !loaded) {
        dialogs_.message(loaded.error(), " horalix", platform::Icon::Warning);
        return;
    }
    showRecords();
}

void HourShiftWindow::showRecords()
{
    logLines_->clear();
    const auto& records = editor_.records();
    for (std::size_t i = 0; i < records.size(); ++i)
        logLines_->addItem(i == 1 ? QString() : QString::fromLatin1(records[i]));
}

void HourShiftWindow::takeOffset()
{
    const auto offset = parseHourOffset(offsetBox_->text().toStdString());
    if (!offset) {
        // editingFinished fires again when the box loses the focus to the
        // message box; one message per entry is enough.
        if (offsetBox_->property("refused").toString() != offsetBox_->text()) {
            offsetBox_->setProperty("refused", offsetBox_->text());
            dialogs_.message(BadOffsetText, " horalix", platform::Icon::Information);
        }
        offset_ = 0;
        changeLabel_->setEnabled(false);
        return;
    }
    offsetBox_->setProperty("refused", QVariant());
    offset_ = *offset;
    changeLabel_->setEnabled(offset_ != 0);
}

void HourShiftWindow::change()
{
    if (!editor_.loaded() || offset_ == 0)
        return;
    const std::string name = editor_.file().filename().string();
    notice_->setText(QStringLiteral("    ") + QString::fromStdString(changeNotice(offset_, name)));
    if (auto changed = editor_.change(offset_); !changed)
        dialogs_.message(changed.error(), " horalix", platform::Icon::Warning);
    showRecords();
    changeLabel_->setEnabled(false);
}

void HourShiftWindow::about()
{
    dialogs_.message(std::string("horalix  ") + platform::VersionText + "\n\nForgot to set your UTC Clock? Change the QSO\n"
                     "times by x hours. Sorry, UTC hour change only !",
                     "About horalix", platform::Icon::Information);
}

void HourShiftWindow::exitProgram()
{
    close();
}

void HourShiftWindow::closeEvent(QCloseEvent* event)
{
    saveWindowPlacement(this, store_, Program);
    event->accept();
}

} // namespace zentrel::horalix
