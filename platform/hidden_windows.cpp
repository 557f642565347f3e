#include "platform/hidden_windows.h"

#include "platform/freed_memory.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace zentrel::platform {

namespace {

// QWidget::destroy() is protected; a pointer to it taken through a class of
// our own reaches it on any widget.
struct WindowAccess : QWidget {
    static constexpr auto destroyWindow = &WindowAccess::destroy;
};

bool keepsItsWindow(const QWidget& w)
{
    switch (w.windowType()) {
    case Qt::Popup:
    case Qt::ToolTip:
    case Qt::SplashScreen:
    case Qt::Desktop:
    case Qt::SubWindow:
    case Qt::ForeignWindow:
    case Qt::CoverWindow:
        return true;
    default:
        // About to be deleted anyway.
        return w.testAttribute(Qt::WA_DeleteOnClose);
    }
}

class HiddenWindowReleaser : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Hide || event->spontaneous() || !watched->isWidgetType())
            return false;
        auto* w = static_cast<QWidget*>(watched);
        if (!w->isWindow() || keepsItsWindow(*w))
            return false;
        // Later, not while Qt is still hiding it, and only if it stays hidden.
        QTimer::singleShot(0, this, [window = QPointer<QWidget>(w)] {
            // Shown again, or made part of another window since.
            if (!window || window->isVisible() || !window->isWindow())
                return;
            (window.data()->*WindowAccess::destroyWindow)(true, true);
            releaseFreedMemory();
        });
        return false;
    }
};

} // namespace

void releaseHiddenWindows(QApplication& app) { app.installEventFilter(new HiddenWindowReleaser(&app)); }

} // namespace zentrel::platform
