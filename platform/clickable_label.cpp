#include "platform/clickable_label.h"

#include <QMouseEvent>

namespace zentrel::platform {

void ClickableLabel::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton && onClick && isEnabled())
        onClick();
    QLabel::mouseReleaseEvent(e);
}

void ClickableLabel::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton && onDoubleClick && isEnabled())
        onDoubleClick();
    QLabel::mouseDoubleClickEvent(e);
}

} // namespace zentrel::platform
