// Window tests run real Qt windows; they need an application object.
#include "platform/hidden_windows.h"
#include "platform/keyboard_buttons.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                   : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    // The windows under test get the keyboard the program gives them, and
    // let go of their native windows when hidden, as in the programs.
    zentrel::platform::enterPressesFocusedButtons(app);
    zentrel::platform::releaseHiddenWindows(app);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
