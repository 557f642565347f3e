#include "logger/core/contest_window.h"

#include "logger/core/contests.h"
#include "platform/clickable_label.h"
#include "platform/dialogs.h"
#include "platform/widget_style.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace zentrel::core {

ContestChoiceWindow::ContestChoiceWindow(platform::Dialogs& dialogs, int year, QWidget* parent)
    : QWidget(parent, Qt::Window), dialogs_(dialogs), year_(year)
{
    setObjectName(QStringLiteral("ContestChoiceWindow"));
    setWindowTitle(QStringLiteral(" Zentrel   Contests"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(platform::scaledFont(this, 12));

    auto* about = new platform::ClickableLabel(QStringLiteral("About selecting a Contest, click here."), this);
    about->setObjectName(QStringLiteral("lblAbout"));
    platform::setTextColour(about, Qt::blue);
    about->setCursor(Qt::PointingHandCursor);
    about->onClick = [this] { dialogs_.message(ContestHelpText, " Selecting a new contest", platform::Icon::Information); };

    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("lstContests"));
    for (const auto& c : Contests)
        list_->addItem(QString::fromLatin1(c.name.data(), static_cast<qsizetype>(c.name.size())));
    list_->setMinimumWidth(360);
    list_->setMinimumHeight(list_->sizeHintForRow(0) * 8);

    chosen_ = new QLabel(QStringLiteral("Contest"), this);
    chosen_->setObjectName(QStringLiteral("lblContest"));
    chosen_->setFont(platform::scaledFont(this, 12, true));

    continue_ = new QPushButton(QStringLiteral("Continue"), this);
    continue_->setObjectName(QStringLiteral("continueButton"));
    continue_->setEnabled(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(about);
    layout->addWidget(list_);
    layout->addWidget(chosen_);
    layout->addWidget(continue_);

    connect(list_, &QListWidget::itemClicked, this, &ContestChoiceWindow::entryClicked);
    connect(list_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        // Enter on an entry (after the arrow keys) or a double click: choose it and go on.
        entryClicked(item);
        if (continue_->isEnabled())
            continue_->click();
    });
    connect(continue_, &QPushButton::clicked, this, [this] {
        if (onContinue)
            onContinue(title_);
        close();
    });
    list_->setFocus();
    platform::centreOnScreen(this, 13);
}

void ContestChoiceWindow::entryClicked(QListWidgetItem* item)
{
    if (!item)
        return;
    const QString text = item->text();
    if (text.isEmpty() || text == QLatin1String(" "))
        return;
    continue_->setEnabled(true);
    chosen_->setText(text);
    title_ = core::contestTitle(year_, text.toStdString());
}

SprintChoiceWindow::SprintChoiceWindow(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("SprintChoiceWindow"));
    setWindowTitle(QStringLiteral(" Sprint type Contests"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(platform::scaledFont(this, 12));

    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("lstSprints"));
    for (auto kind : SprintKinds)
        list_->addItem(QString::fromLatin1(kind.data(), static_cast<qsizetype>(kind.size())));
    list_->setMinimumWidth(280);
    list_->setMinimumHeight(list_->sizeHintForRow(0) * 8);
    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setObjectName(QStringLiteral("okButton"));
    ok_->setEnabled(false);
    auto* hint = new QLabel(QStringLiteral("Double-clicking works."), this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addWidget(hint);
    layout->addWidget(ok_);

    // OK waits for a sprint the operator picked: the list makes its first
    // row current as soon as it has the focus, without anyone choosing it.
    connect(list_, &QListWidget::itemSelectionChanged, this,
            [this] { ok_->setEnabled(!list_->selectedItems().isEmpty()); });
    connect(list_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        item->setSelected(true);
        ok_->click();
    });
    connect(ok_, &QPushButton::clicked, this, [this] {
        const auto chosen = list_->selectedItems();
        if (chosen.isEmpty())
            return;
        const QListWidgetItem* item = chosen.front();
        const std::string kind = item->text().toStdString();
        hide();
        if (onOk)
            onOk(kind);
        close();
    });
    list_->setFocus();
    platform::centreOnScreen(this);
}

void SprintChoiceWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace zentrel::core
