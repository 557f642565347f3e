#include "logger/reports/master_file_window.h"

#include "logger/reports/master_lookup.h"
#include "platform/text_codec.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace zentrel::reports {

using platform::fromCodePage;

MasterFileWindow::MasterFileWindow(const std::filesystem::path& loggingFolder, core::LoggerOptions& options,
                                   QWidget* parent)
    : QDialog(parent), options_(options)
{
    setObjectName(QStringLiteral("MasterFileWindow"));
    setWindowTitle(QLatin1String(master_text::PickerCaption));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QLatin1String(master_text::PickerFolderLabel), this));
    layout->addWidget(new QLabel(fromCodePage(loggingFolder.string()), this));
    auto* list = new QListWidget(this);
    list->setObjectName(QStringLiteral("lstMasterFiles"));
    for (const auto& name : masterFileChoices(loggingFolder))
        list->addItem(fromCodePage(name));
    layout->addWidget(list);
    layout->addWidget(new QLabel(QLatin1String(master_text::PickerFileLabel), this));
    auto* done = new QPushButton(QLatin1String(master_text::PickerDone), this);
    layout->addWidget(done);

    auto choose = [this](QListWidgetItem* item) {
        if (!item)
            return;
        if (const auto caption = chooseMasterFile(options_, platform::toCodePage(item->text())))
            Q_EMIT masterFileChosen(fromCodePage(*caption));
    };
    connect(list, &QListWidget::itemClicked, this, choose);
    connect(list, &QListWidget::itemActivated, this, [this, choose](QListWidgetItem* item) {
        choose(item);
        accept();
    });
    connect(done, &QPushButton::clicked, this, &QDialog::accept);
}

} // namespace zentrel::reports
