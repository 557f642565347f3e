#pragma once
// A window the operator closes is usually hidden, not deleted: it keeps its
// settings and opens again where it was. What it need not keep is its
// picture: every shown window holds a backing store of width x height x 4
// bytes (a megabyte for a 600 x 400 window), and Qt keeps it for as long as
// the window exists. Over a weekend the logger opens a dozen such windows
// once or twice.

class QApplication;

namespace zentrel::platform {

// From now on, a window of `app` that is closed or hidden by the program
// (not minimised) lets go of its native window and its backing store once
// the event loop is back; showing it again makes new ones. Menus, pop-ups
// and tooltips, shown and hidden all the time, are left alone.
void releaseHiddenWindows(QApplication& app);

} // namespace zentrel::platform
