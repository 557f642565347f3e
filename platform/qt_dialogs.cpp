#include "platform/qt_dialogs.h"

#include "platform/text_codec.h"
#include "platform/widget_style.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

namespace zentrel::platform {

namespace {

// An input box wide enough for its answer and its title (a file path,
// "host:port"), up to most of the screen: a path cut at the box's edge
// cannot be checked before it is accepted.
void fitWidth(QDialog& box, const QString& answer, const QString& title)
{
    const QFontMetrics metrics(box.font());
    int width = std::max(metrics.horizontalAdvance(answer) + 60, metrics.horizontalAdvance(title) + 120);
    if (const QScreen* screen = box.screen())
        width = std::min(width, screen->availableGeometry().width() * 4 / 5);
    width = std::max(width, 320);
    // The input box's layout sets the box's own minimum from its fields
    // (a minimum set on the box was dropped, and the path shown cut): the
    // width goes on the answer's field.
    if (auto* field = box.findChild<QLineEdit*>())
        field->setMinimumWidth(width - 40);
    box.setMinimumWidth(width);
}

// A message box as wide as its title needs: a short message left the title
// cut by the window manager ("Gravlin ... file Print"). The box's own layout
// sets its size, so the width goes in as an empty row under the text.
void fitTitle(QMessageBox& box)
{
    const int needed = titleBarWidth(box.windowTitle());
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (grid && needed > box.sizeHint().width())
        grid->addItem(new QSpacerItem(needed, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                      grid->columnCount());
}

QMessageBox::Icon qtIcon(Icon icon)
{
    switch (icon) {
    case Icon::Information: return QMessageBox::Information;
    case Icon::Warning: return QMessageBox::Warning;
    case Icon::Critical: return QMessageBox::Critical;
    case Icon::Question: return QMessageBox::Question;
    case Icon::None: break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButton qtButton(Answer a)
{
    switch (a) {
    case Answer::Ok: return QMessageBox::Ok;
    case Answer::Cancel: return QMessageBox::Cancel;
    case Answer::Yes: return QMessageBox::Yes;
    case Answer::No: return QMessageBox::No;
    }
    return QMessageBox::Ok;
}

QMessageBox::StandardButtons qtButtons(Buttons b)
{
    switch (b) {
    case Buttons::Ok: return QMessageBox::Ok;
    case Buttons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case Buttons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case Buttons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

} // namespace

QWidget* QtDialogs::owner() const
{
    // A box belongs to the window the operator is working in: owned by the
    // main window, a box asked from the log editor brought the main window
    // up over the editor.
    // A window that deletes itself when closed could take a box still open
    // down with it: such boxes stay with the given parent.
    QWidget* active = QApplication::activeWindow();
    if (active && active->isVisible() && !active->testAttribute(Qt::WA_DeleteOnClose))
        return active;
    return parent_;
}

void QtDialogs::message(std::string_view text, std::string_view title, Icon icon)
{
    QMessageBox box(qtIcon(icon), fromCodePage(title), fromCodePage(text), QMessageBox::Ok, owner());
    fitTitle(box);
    box.exec();
}

Answer QtDialogs::ask(std::string_view text, std::string_view title, Icon icon, Buttons buttons,
                      Answer defaultButton)
{
    QMessageBox box(qtIcon(icon), fromCodePage(title), fromCodePage(text), qtButtons(buttons), owner());
    box.setDefaultButton(qtButton(defaultButton));
    fitTitle(box);
    switch (box.exec()) {
    case QMessageBox::Ok: return Answer::Ok;
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    default: return Answer::Cancel;
    }
}

std::optional<std::string> QtDialogs::input(std::string_view prompt, std::string_view title,
                                            std::string_view defaultAnswer)
{
    QInputDialog box(owner());
    box.setWindowTitle(fromCodePage(title));
    box.setLabelText(fromCodePage(prompt));
    box.setTextValue(fromCodePage(defaultAnswer));
    fitWidth(box, fromCodePage(defaultAnswer), fromCodePage(title));
    if (box.exec() != QDialog::Accepted)
        return std::nullopt;
    return toCodePage(box.textValue());
}

std::optional<std::string> QtDialogs::inputWithCheck(std::string_view prompt, std::string_view title,
                                                     std::string_view defaultAnswer, std::string_view checkText,
                                                     bool& checked)
{
    QDialog box(owner());
    box.setWindowTitle(fromCodePage(title));
    auto* layout = new QVBoxLayout(&box);
    layout->addWidget(new QLabel(fromCodePage(prompt), &box));
    auto* answer = new QLineEdit(fromCodePage(defaultAnswer), &box);
    answer->setObjectName(QStringLiteral("answer"));
    answer->selectAll();
    layout->addWidget(answer);
    auto* option = new QCheckBox(fromCodePage(checkText), &box);
    option->setObjectName(QStringLiteral("option"));
    option->setChecked(checked);
    layout->addWidget(option);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &box);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &box, &QDialog::reject);
    layout->addWidget(buttons);
    // Enter anywhere in the box accepts it, as in every input box.
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    fitWidth(box, answer->text(), box.windowTitle());
    answer->setFocus();
    if (box.exec() != QDialog::Accepted)
        return std::nullopt;
    checked = option->isChecked();
    return toCodePage(answer->text());
}

void QtDialogs::beep() { QApplication::beep(); }

} // namespace zentrel::platform
