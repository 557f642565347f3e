// Must not compile: logic links QtCore only, so the widget helpers are out
// of its reach (see the LayerCheck tests in tests/CMakeLists.txt).
#include "platform/widget_style.h"
