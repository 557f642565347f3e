#pragma once
// A label that reacts to a click (and a double click), as the logger's
// captions and status labels do.

#include <QLabel>
#include <QMouseEvent>
#include <functional>

namespace zentrel::platform {

class ClickableLabel : public QLabel {
public:
    using QLabel::QLabel;
    std::function<void()> onClick;
    std::function<void()> onDoubleClick;

protected:
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        if (e->button() == Qt::LeftButton && onClick && isEnabled())
            onClick();
        QLabel::mouseReleaseEvent(e);
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override
    {
        if (e->button() == Qt::LeftButton && onDoubleClick && isEnabled())
            onDoubleClick();
        QLabel::mouseDoubleClickEvent(e);
    }
};

} // namespace zentrel::platform
