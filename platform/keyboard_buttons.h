#pragma once
// Keyboard first: Enter on a focused button presses it, in every window of
// the program, as Space does. Qt leaves Enter to a dialog's default button
// only, which left the set-up window's "Continue" (and every button of a
// plain window) deaf to the key the operator is told to use.

class QApplication;

namespace zentrel::platform {

void enterPressesFocusedButtons(QApplication& app);

// What every window program of the suite sets up first: its name under the
// suite's per-user settings, and the keyboard above.
void setUpWindowProgram(QApplication& app, const char* name);

} // namespace zentrel::platform
