#pragma once
// Keyboard first: Enter on a focused button presses it, in every window of
// the program, as Space does. Qt leaves Enter to a dialog's default button
// only, which left the set-up window's "Continue" (and every button of a
// plain window) deaf to the key the operator is told to use.

class QApplication;

namespace zentrel::platform {

void enterPressesFocusedButtons(QApplication& app);

} // namespace zentrel::platform
