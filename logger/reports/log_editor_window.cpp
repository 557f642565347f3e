#include "logger/reports/log_editor_window.h"

#include "logger/core/core_session.h"
#include "platform/text_codec.h"
#include "platform/widget_style.h"
#include "platform/keyboard_buttons.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace zentrel::reports {

using platform::fromCodePage;
using platform::toCodePage;

namespace {

struct BoxSpec {
    const char* name;
    const char* caption;
};

constexpr std::array<BoxSpec, EditFieldCount> Boxes = {{
    {"bandBox", "Band"},
    {"modeBox", "Mode"},
    {"dateBox", "UTC Date"},
    {"timeBox", "UTC Time"},
    {"callBox", "Call Sign"},
    {"sentGridBox", "TX Grid"},
    {"receivedGridBox", "RX Grid"},
    {"pointsBox", "Points"},
}};

QPushButton* button(QWidget* parent, const char* name, const char* caption)
{
    auto* b = new QPushButton(QLatin1String(caption), parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

// Keys the call box refuses: they are delimiters of the call field or
// cannot be part of a call.
bool refusedInCall(int key)
{
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Apostrophe:
    case Qt::Key_Comma:
    case Qt::Key_Minus:
    case Qt::Key_Period:
    case Qt::Key_Semicolon:
    case Qt::Key_Equal:
    case Qt::Key_BracketLeft:
    case Qt::Key_BracketRight:
    case Qt::Key_Backslash:
    case Qt::Key_QuoteLeft:
        return true;
    default:
        return false;
    }
}

} // namespace

LogEditorWindow::LogEditorWindow(core::CoreSession& session, QWidget* parent)
    : QWidget(parent, Qt::Window), session_(session), editor_(session)
{
    setObjectName(QStringLiteral("LogEditorWindow"));
    setWindowTitle(QLatin1String(editor_text::Caption));
    // The main window waits: nothing else changes the log while it is edited.
    setWindowModality(Qt::ApplicationModal);

    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("qsoList"));
    list_->setFont(fixed);
    connect(list_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { qsoClicked(list_->row(item)); });
    // Enter on a row picks it as a click does: the editor works from the keys too.
    connect(list_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) { qsoClicked(list_->row(item)); });
    neighbours_ = new QListWidget(this);
    neighbours_->setObjectName(QStringLiteral("neighbours"));
    neighbours_->setFont(fixed);
    neighbours_->setMaximumHeight(neighbours_->fontMetrics().height() * 4);
    neighbours_->hide();
    connect(neighbours_, &QListWidget::itemClicked, this, [this] { boxes_[0]->setFocus(); });

    auto* boxGrid = new QGridLayout;
    for (int i = 0; i < EditFieldCount; ++i) {
        labels_[i] = new QLabel(QLatin1String(Boxes[i].caption), this);
        boxes_[i] = new QLineEdit(this);
        boxes_[i]->setObjectName(QLatin1String(Boxes[i].name));
        boxes_[i]->installEventFilter(this);
        boxGrid->addWidget(labels_[i], 0, i);
        boxGrid->addWidget(boxes_[i], 1, i);
    }

    dupe_ = new QLabel(this);
    dupe_->setObjectName(QStringLiteral("dupeNotice"));
    dupe_->setStyleSheet(QStringLiteral("background: yellow; color: black;"));
    dupe_->hide();
    clickHint_ = new QLabel(QStringLiteral("Click on a QSO to make changes"), this);
    clickHint_->setObjectName(QStringLiteral("clickHint"));
    followAddedHint_ = new QLabel(QStringLiteral("or - Click on QSO to follow added QSO"), this);
    followAddedHint_->setObjectName(QStringLiteral("followAddedHint"));
    followAddedHint_->hide();
    // The hints over the list and the notice under it keep their room when
    // hidden: the list must not move between the operator's aim and click.
    for (QLabel* line : {clickHint_, followAddedHint_, dupe_}) {
        QSizePolicy keep = line->sizePolicy();
        keep.setRetainSizeWhenHidden(true);
        line->setSizePolicy(keep);
    }

    auto* refreshButton = button(this, "refreshButton", "Refresh");
    auto* searchButton = button(this, "searchButton", "Search");
    next_ = button(this, "nextCallButton", "Next Call");
    auto* about = button(this, "aboutButton", "About editing the Log");
    add_ = button(this, "addButton", "Add QSO");
    accept_ = button(this, "acceptAddButton", "Accept Add");
    delete_ = button(this, "deleteButton", "Delete QSO");
    save_ = button(this, "saveButton", "Save Changes");
    exit_ = button(this, "exitButton", "Exit, no changes");
    renum_ = button(this, "renumberButton", "Re-number # new Mults");
    accept_->hide();
    renum_->hide();
    for (QPushButton* b : {next_, add_, delete_, save_})
        b->setEnabled(false);

    connect(refreshButton, &QPushButton::clicked, this, &LogEditorWindow::refresh);
    connect(searchButton, &QPushButton::clicked, this, &LogEditorWindow::search);
    connect(next_, &QPushButton::clicked, this, &LogEditorWindow::nextCall);
    connect(about, &QPushButton::clicked, this, [this] {
        session_.dialogs().message(editor_.aboutText(), editor_text::AboutTitle, platform::Icon::Information);
    });
    connect(add_, &QPushButton::clicked, this, &LogEditorWindow::startAdd);
    connect(accept_, &QPushButton::clicked, this, &LogEditorWindow::acceptAdd);
    connect(delete_, &QPushButton::clicked, this, &LogEditorWindow::deleteQso);
    connect(save_, &QPushButton::clicked, this, &LogEditorWindow::save);
    connect(exit_, &QPushButton::clicked, this, &LogEditorWindow::exitEditor);
    platform::escapePresses(*this, *exit_);
    connect(renum_, &QPushButton::clicked, this, &LogEditorWindow::renumber);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {refreshButton, searchButton, next_, about, add_, accept_, delete_, save_, exit_})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(clickHint_);
    layout->addWidget(followAddedHint_);
    layout->addWidget(list_, 1);
    layout->addWidget(neighbours_);
    layout->addLayout(boxGrid);
    layout->addWidget(renum_);
    layout->addWidget(dupe_);
    layout->addLayout(buttons);
    showBoxes(false);
    platform::openInsideScreen(this, QSize(900, 560));
}

bool LogEditorWindow::openEditor()
{
    if (!editor_.open())
        return false;
    exit_->setText(QStringLiteral("Exit, no changes"));
    exit_->setEnabled(true);
    save_->setEnabled(false);
    followAddedHint_->hide();
    refresh();
    show();
    raise();
    activateWindow();
    list_->setFocus();
    return true;
}

void LogEditorWindow::reloadList()
{
    list_->clear();
    list_->addItems(fromCodePage(editor_.listEntries()));
    neighbours_->hide();
}

void LogEditorWindow::showBoxes(bool shown)
{
    for (int i = 0; i < EditFieldCount; ++i) {
        boxes_[i]->setVisible(shown);
        labels_[i]->setVisible(shown);
    }
}

void LogEditorWindow::fillBoxes()
{
    for (int i = 0; i < EditFieldCount; ++i)
        boxes_[i]->setText(fromCodePage(editor_.fields()[static_cast<std::size_t>(i)]));
}

void LogEditorWindow::qsoClicked(int row)
{
    if (editor_.adding()) {
        // The insertion point stays; the operator starts the QSO again.
        neighbours_->clear();
        neighbours_->addItems(fromCodePage(editor_.neighbours()));
        neighbours_->show();
        for (EditField f : {EditField::Time, EditField::Call, EditField::Band, EditField::Grid})
            boxes_[static_cast<int>(f)]->clear();
        boxes_[0]->setFocus();
        return;
    }
    editor_.select(row + 3);
    fillBoxes();
    showBoxes(true);
    clickHint_->hide();
    followAddedHint_->hide();
    renum_->hide();
    dupe_->hide();
    boxes_[static_cast<int>(EditField::Call)]->setFocus();
    delete_->setEnabled(true);
    add_->setEnabled(true);
}

void LogEditorWindow::showHint(const std::string& text)
{
    dupe_->setText(fromCodePage(text));
    dupe_->setVisible(!text.empty());
}

void LogEditorWindow::paintLabels(int focused)
{
    for (int i = 0; i < EditFieldCount; ++i)
        platform::setTextColour(labels_[i], i == focused ? platform::CaptionFocused : QColor(Qt::darkGreen));
}

bool LogEditorWindow::eventFilter(QObject* watched, QEvent* event)
{
    const auto it = std::find(boxes_.begin(), boxes_.end(), watched);
    if (it == boxes_.end())
        return QWidget::eventFilter(watched, event);
    const int i = static_cast<int>(it - boxes_.begin());
    const auto field = static_cast<EditField>(i);
    if (event->type() == QEvent::FocusIn) {
        paintLabels(i);
        if (field == EditField::Grid && !editor_.adding())
            renum_->show();
    } else if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
            boxEntered(field);
            return true;
        }
        if (field == EditField::Call && refusedInCall(key)) {
            session_.dialogs().beep();
            return true;
        }
        showHint(field == EditField::Time ? editor_text::HitEnter : editor_text::HitEnterOrSpace);
    }
    return QWidget::eventFilter(watched, event);
}

void LogEditorWindow::boxEntered(EditField field)
{
    const int i = static_cast<int>(field);
    const auto reply = editor_.enter(field, toCodePage(boxes_[i]->text()));
    if (reply.beep)
        session_.dialogs().beep();
    if (reply.box)
        boxes_[i]->setText(fromCodePage(*reply.box));
    if (!reply.accepted) {
        if (!reply.message.empty())
            showHint(reply.message);
        return;
    }
    if (editor_.adding()) {
        // The band brings the fields the band's first QSO shares.
        if (field == EditField::Band)
            for (int b = 1; b < EditFieldCount; ++b)
                boxes_[b]->setText(fromCodePage(editor_.addBuffer()[static_cast<std::size_t>(b)]));
        accept_->setVisible(editor_.addReady());
        if (reply.next)
            boxes_[static_cast<int>(*reply.next)]->setFocus();
        return;
    }
    showHint(reply.message);
    changesMade();
    const int line = editor_.selected();
    reloadList();
    list_->setCurrentRow(line - 3);
    fillBoxes();
    boxes_[i]->setFocus();
}

void LogEditorWindow::changesMade()
{
    save_->setEnabled(editor_.changed());
    exit_->setEnabled(!editor_.changed());
}

void LogEditorWindow::refresh()
{
    next_->setEnabled(false);
    dupe_->hide();
    for (EditField f : {EditField::Band, EditField::Call, EditField::Grid, EditField::Time})
        boxes_[static_cast<int>(f)]->clear();
    showBoxes(false);
    accept_->hide();
    neighbours_->hide();
    add_->setEnabled(false);
    delete_->setEnabled(false);
    editor_.endAdd();
    reloadList();
}

void LogEditorWindow::startAdd()
{
    if (!editor_.startAdd())
        return;
    next_->setEnabled(false);
    delete_->setEnabled(false);
    renum_->hide();
    neighbours_->clear();
    neighbours_->addItems(fromCodePage(editor_.neighbours()));
    neighbours_->show();
    for (QLineEdit* box : boxes_)
        box->clear();
    showHint(editor_.addHint());
    boxes_[0]->setFocus();
}

void LogEditorWindow::acceptAdd()
{
    renum_->hide();
    const auto reply = editor_.acceptAdd();
    showHint(reply.message);
    if (!reply.accepted)
        return;
    changesMade();
    add_->setEnabled(false);
    accept_->hide();
    reloadList();
    list_->setCurrentRow(editor_.selected() - 3);
    fillBoxes();
    exit_->setText(QStringLiteral("Done"));
}

void LogEditorWindow::deleteQso()
{
    if (!editor_.deleteSelected())
        return;
    changesMade();
    showBoxes(false);
    neighbours_->hide();
    delete_->setEnabled(false);
    add_->setEnabled(false);
    reloadList();
}

void LogEditorWindow::save()
{
    if (!editor_.save())
        return;
    reloadList();
    exit_->setEnabled(true);
    exit_->setText(QStringLiteral("Done"));
    dupe_->hide();
    neighbours_->hide();
    showBoxes(false);
    accept_->hide();
    save_->setEnabled(false);
}

void LogEditorWindow::search()
{
    const auto notFound = editor_.search();
    next_->setEnabled(editor_.canSearchNext());
    if (notFound) {
        if (!notFound->empty())
            showHint(*notFound);
        return;
    }
    if (editor_.selected() >= 3) {
        qsoClicked(editor_.selected() - 3);
        list_->setCurrentRow(editor_.selected() - 3);
        next_->setEnabled(true);
    }
}

void LogEditorWindow::nextCall()
{
    const auto notFound = editor_.nextCall();
    next_->setEnabled(editor_.canSearchNext());
    if (notFound) {
        showHint(*notFound);
        return;
    }
    qsoClicked(editor_.selected() - 3);
    list_->setCurrentRow(editor_.selected() - 3);
    next_->setEnabled(true);
}

void LogEditorWindow::renumber()
{
    editor_.renumber(toCodePage(boxes_[static_cast<int>(EditField::Band)]->text()));
    changesMade();
    reloadList();
    renum_->hide();
    exit_->setText(QStringLiteral("Exit"));
}

void LogEditorWindow::exitEditor()
{
    if (editor_.changed())
        return;
    refresh();
    followAddedHint_->show();
    exit_->setText(QStringLiteral("Exit, no changes"));
    hide();
    Q_EMIT closed();
}

void LogEditorWindow::closeEvent(QCloseEvent* event)
{
    // Closing the window is the one way to drop changes: asked, No the default.
    if (editor_.changed() &&
        session_.dialogs().ask(editor_text::DropChanges, editor_text::Caption, platform::Icon::Warning,
                               platform::Buttons::YesNo, platform::Answer::No) != platform::Answer::Yes) {
        event->ignore();
        return;
    }
    editor_.endAdd();
    QWidget::closeEvent(event);
    Q_EMIT closed();
}

} // namespace zentrel::reports
