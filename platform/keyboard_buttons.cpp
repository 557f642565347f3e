#include "platform/keyboard_buttons.h"

#include "platform/hidden_windows.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QShortcut>

namespace zentrel::platform {

namespace {

class EnterPressesButtons final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) || key->modifiers() & ~Qt::KeypadModifier)
            return false;
        // Push buttons only: Enter on a focused check box would toggle it
        // (and lose what the operator meant to accept); left alone, the key
        // goes on to the dialog's default button or does nothing.
        auto* button = qobject_cast<QPushButton*>(watched);
        // Keys reach the widget with the focus, so the button is the focused one.
        if (!button || !button->isEnabled())
            return false;
        button->click();
        return true;
    }
};

} // namespace

void enterPressesFocusedButtons(QApplication& app) { app.installEventFilter(new EnterPressesButtons(&app)); }

void escapePresses(QWidget& window, QAbstractButton& closeButton)
{
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), &window);
    escape->setContext(Qt::WindowShortcut);
    QObject::connect(escape, &QShortcut::activated, &closeButton, [button = &closeButton] {
        if (button->isEnabled())
            button->click();
    });
}

void setUpWindowProgram(QApplication& app, const char* name)
{
    QApplication::setApplicationName(QLatin1String(name));
    QApplication::setOrganizationName(QStringLiteral("Zentrel"));
    enterPressesFocusedButtons(app);
    releaseHiddenWindows(app);
}

} // namespace zentrel::platform
