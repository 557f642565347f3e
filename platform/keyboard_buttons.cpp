#include "platform/keyboard_buttons.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>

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
        auto* button = qobject_cast<QAbstractButton*>(watched);
        // Keys reach the widget with the focus, so the button is the focused one.
        if (!button || !button->isEnabled())
            return false;
        button->click();
        return true;
    }
};

} // namespace

void enterPressesFocusedButtons(QApplication& app) { app.installEventFilter(new EnterPressesButtons(&app)); }

void setUpWindowProgram(QApplication& app, const char* name)
{
    QApplication::setApplicationName(QLatin1String(name));
    QApplication::setOrganizationName(QStringLiteral("Zentrel"));
    enterPressesFocusedButtons(app);
}

} // namespace zentrel::platform
