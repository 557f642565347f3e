#pragma once
// Keyboard first: Enter on a focused push button presses it, in every window of
// the program, as Space does. Qt leaves Enter to a dialog's default button
// only, which left the set-up window's "Continue" (and every button of a
// plain window) deaf to the key the operator is told to use. Check boxes and
// option buttons take Space only: Enter on them goes to the dialog's default
// button.

class QAbstractButton;
class QApplication;
class QWidget;

namespace zentrel::platform {

void enterPressesFocusedButtons(QApplication& app);

// Escape in `window` presses its Close, Cancel or Done button, so the key
// closes every window the way its button does (and not at all while the
// button is greyed, e.g. over unsaved changes).
void escapePresses(QWidget& window, QAbstractButton& closeButton);

// What every window program of the suite sets up first: its name under the
// suite's per-user settings, the keyboard above, and closed windows letting
// go of their pictures (hidden_windows.h).
void setUpWindowProgram(QApplication& app, const char* name);

} // namespace zentrel::platform
