#pragma once
// Timers, sockets and the audio backend need an application object, also in
// test programs that start no window.

#include <QCoreApplication>

namespace zentrel::test {

inline void ensureCoreApplication()
{
    static int argc = 1;
    static char name[] = "zentrel_tests";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance())
        new QCoreApplication(argc, argv);
}

} // namespace zentrel::test
