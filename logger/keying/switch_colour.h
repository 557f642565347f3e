#pragma once
// A switched option shows red when on and black when off, in every keying
// window.

#include "platform/widget_style.h"

#include <QColor>

namespace zentrel::keying {

inline void paintSwitch(QWidget* w, bool on)
{
    platform::setTextColour(w, on ? QColor(Qt::red) : QColor(Qt::black));
}

} // namespace zentrel::keying
