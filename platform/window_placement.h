#pragma once
// A companion program's window size and position, kept in the per-user
// store between runs under the program's name.
//
// Widgets only: compiled into zentrel_platform_widgets.

#include "platform/user_store.h"

#include <string_view>

class QWidget;

namespace zentrel::platform {

void restoreWindowPlacement(QWidget* window, UserStore& store, std::string_view program);
void saveWindowPlacement(const QWidget* window, UserStore& store, std::string_view program);

} // namespace zentrel::platform
