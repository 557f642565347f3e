#include "logger/road/work_again_window.h"

#include "platform/text_codec.h"
#include "platform/widget_style.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace zentrel::road {

WorkAgainWindow::WorkAgainWindow(RoadSession& road, bool kilometres, QWidget* parent)
    : QWidget(parent, Qt::Tool), road_(road), kilometres_(kilometres)
{
    setObjectName(QStringLiteral("WorkAgainWindow"));
    setWindowTitle(QStringLiteral(" Work again from this grid"));
    auto* layout = new QVBoxLayout(this);
    caption_ = new QLabel(this);
    caption_->setObjectName(QStringLiteral("workAgainCaption"));
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("workAgainList"));
    list_->setFont(QFont(QStringLiteral("DejaVu Sans Mono"), 10));
    layout->addWidget(caption_);
    layout->addWidget(list_);
    layout->addWidget(new QLabel(QStringLiteral("Enter: call into the entry line    Esc: close"), this));
    connect(list_, &QListWidget::itemActivated, this, [this] { pick(); });
    connect(&road_, &RoadSession::workAgainChanged, this, &WorkAgainWindow::refresh);
    platform::openInsideScreen(this, QSize(560, 360));
    refresh();
}

void WorkAgainWindow::setKilometres(bool on)
{
    kilometres_ = on;
    refresh();
}

void WorkAgainWindow::refresh()
{
    const int row = list_->currentRow();
    list_->clear();
    for (const auto& station : road_.workAgain()) {
        auto* item = new QListWidgetItem(platform::fromCodePage(workAgainLine(station, kilometres_)), list_);
        item->setData(Qt::UserRole, platform::fromCodePage(station.call));
        item->setData(Qt::UserRole + 1, platform::fromCodePage(station.grid));
    }
    caption_->setText(road_.workAgain().empty()
                          ? QStringLiteral("Nobody to work again from here.")
                          : road_.workAgain().size() == 1
                          ? QStringLiteral("1 station to work from here:")
                          : QStringLiteral("%1 stations to work from here, nearest first:").arg(road_.workAgain().size()));
    if (list_->count() > 0)
        list_->setCurrentRow(std::clamp(row, 0, list_->count() - 1));
}

void WorkAgainWindow::pick()
{
    const QListWidgetItem* item = list_->currentItem();
    if (!item)
        return;
    Q_EMIT picked(item->data(Qt::UserRole).toString(), item->data(Qt::UserRole + 1).toString());
    hide();
}

void WorkAgainWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        pick();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        hide();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace zentrel::road
