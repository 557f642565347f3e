#pragma once
// A label that reacts to a click (and a double click), as the logger's
// captions and status labels do.
//
// Widgets only: compiled into zentrel_platform_widgets, so logic that
// includes this fails to build.

#include <QLabel>
#include <functional>

namespace zentrel::platform {

class ClickableLabel : public QLabel {
public:
    using QLabel::QLabel;
    std::function<void()> onClick;
    std::function<void()> onDoubleClick;

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
};

} // namespace zentrel::platform
