#pragma once
// Labels that show text from files (a log's title and last QSO, the station
// call, the transverter table). A damaged file must not widen the window or
// make it lay out megabytes: such a label takes the width the window gives
// it, and only the first OutsideTextCap characters are shown.
//
// Widgets only: for the window libraries.

#include "platform/text_codec.h"

#include <QLabel>
#include <cstddef>
#include <string_view>

namespace zentrel::platform {

inline constexpr std::size_t OutsideTextCap = 160;

// The label keeps at least `minimumCharacters` of width; outside text never
// makes it, or the window, wider.
inline void holdWidthAgainstText(QLabel* label, int minimumCharacters)
{
    label->setSizePolicy(QSizePolicy::Ignored, label->sizePolicy().verticalPolicy());
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QLatin1Char('W')) * minimumCharacters);
}

inline QString fromCodePageShown(std::string_view bytes) { return fromCodePage(bytes.substr(0, OutsideTextCap)); }

} // namespace zentrel::platform
