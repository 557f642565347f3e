#include "horalix/utc_window.h"

#include "formats/text_file.h"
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

frmUTC::frmUTC(std::filesystem::path folder, platform::Dialogs& dialogs, platform::UserStore& store, QWidget* parent)
    : QMainWindow(parent), folder_(std::move(folder)), dialogs_(dialogs), store_(store)
{
    setObjectName(QStringLiteral("frmUTC"));
    setWindowTitle(QStringLiteral("horalix"));

    auto* central = new QWidget(this);
    auto* grid = new QGridLayout(central);

    grid->addWidget(new QLabel(QStringLiteral("Select LOG file"), central), 0, 0);
    file1_ = new QListWidget(central);
    file1_->setObjectName(QStringLiteral("File1"));
    grid->addWidget(file1_, 1, 0, 4, 1);

    label5_ = new QLabel(QStringLiteral("Log file type"), central);
    label5_->setObjectName(QStringLiteral("Label5"));
    grid->addWidget(label5_, 0, 1);
    label2_ = new QLabel(QStringLiteral("Log Filename"), central);
    label2_->setObjectName(QStringLiteral("Label2"));
    grid->addWidget(label2_, 1, 1);

    grid->addWidget(new QLabel(QStringLiteral("Offset (Hrs.)"), central), 2, 1);
    text1_ = new QLineEdit(QStringLiteral("0"), central);
    text1_->setObjectName(QStringLiteral("Text1"));
    grid->addWidget(text1_, 3, 1);

    label7_ = new platform::ClickableLabel(QStringLiteral("Change"), central);
    label7_->setObjectName(QStringLiteral("Label7"));
    label7_->setFrameShape(QFrame::Panel);
    label7_->setFrameShadow(QFrame::Raised);
    label7_->setEnabled(false);
    grid->addWidget(label7_, 4, 1);

    auto* image1 = new platform::ClickableLabel(central);
    image1->setObjectName(QStringLiteral("Image1"));
    image1->setPixmap(style()->standardIcon(QStyle::SP_DialogCloseButton).pixmap(32, 32));
    image1->onClick = [this] { exitProgram(); };
    grid->addWidget(image1, 0, 2);

    notice_ = new QLabel(central);
    notice_->setObjectName(QStringLiteral("lblNotice"));
    grid->addWidget(notice_, 5, 0, 1, 3);

    logWindow_ = new QListWidget(central);
    logWindow_->setObjectName(QStringLiteral("LogWindow"));
    logWindow_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    grid->addWidget(logWindow_, 6, 0, 1, 3);
    grid->setRowStretch(6, 1);
    setCentralWidget(central);

    QMenu* file = menuBar()->addMenu(QStringLiteral("File"));
    file->addAction(QStringLiteral("About..."), this, &frmUTC::about);
    file->addAction(QStringLiteral("Exit"), this, &frmUTC::exitProgram);

    connect(file1_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { loadFile(item->text()); });
    connect(file1_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) { loadFile(item->text()); });
    // Enter and leaving the box both take the offset.
    connect(text1_, &QLineEdit::editingFinished, this, &frmUTC::takeOffset);
    label7_->onClick = [this] {
        if (label7_->isEnabled())
            change();
    };

    resize(640, 480);
    restoreWindowPlacement(this, store_, Program);
    fillFileList();
}

void frmUTC::fillFileList()
{
    file1_->clear();
    const QDir dir(QString::fromStdString(folder_.string()));
    const QStringList names =
        dir.entryList({QStringLiteral("*.lgg"), QStringLiteral("*.rlg")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    file1_->addItems(names);
}

void frmUTC::loadFile(const QString& name)
{
    logWindow_->clear();
    const std::filesystem::path file = folder_ / name.toStdString();
    label5_->setText(QString::fromStdString(logFileTypeText(file)));
    label2_->setText(QStringLiteral("LOG filename: ") + name.toLower());
    notice_->clear();
    if (auto loaded = editor_.load(file); !loaded) {
        dialogs_.message(loaded.error(), " horalix", platform::Icon::Warning);
        return;
    }
    showRecords();
}

void frmUTC::showRecords()
{
    logWindow_->clear();
    const auto& records = editor_.records();
    for (std::size_t i = 0; i < records.size(); ++i)
        logWindow_->addItem(i == 1 ? QString() : QString::fromLatin1(records[i]));
}

void frmUTC::takeOffset()
{
    const auto offset = parseHourOffset(text1_->text().toStdString());
    if (!offset) {
        // editingFinished fires again when the box loses the focus to the
        // message box; one message per entry is enough.
        if (text1_->property("refused").toString() != text1_->text()) {
            text1_->setProperty("refused", text1_->text());
            dialogs_.message(BadOffsetText, " horalix", platform::Icon::Information);
        }
        offset_ = 0;
        label7_->setEnabled(false);
        return;
    }
    text1_->setProperty("refused", QVariant());
    offset_ = *offset;
    label7_->setEnabled(offset_ != 0);
}

void frmUTC::change()
{
    if (!editor_.loaded() || offset_ == 0)
        return;
    const std::string name = editor_.file().filename().string();
    notice_->setText(QStringLiteral("    ") + QString::fromStdString(changeNotice(offset_, name)));
    if (auto changed = editor_.change(offset_); !changed)
        dialogs_.message(changed.error(), " horalix", platform::Icon::Warning);
    showRecords();
    label7_->setEnabled(false);
}

void frmUTC::about()
{
    dialogs_.message("horalix\n\nForgot to set your UTC Clock? Change the QSO\n"
                     "times by x hours. Sorry, UTC hour change only !",
                     "About horalix", platform::Icon::Information);
}

void frmUTC::exitProgram()
{
    close();
}

void frmUTC::closeEvent(QCloseEvent* event)
{
    saveWindowPlacement(this, store_, Program);
    event->accept();
}

} // namespace zentrel::horalix
