// The printing module (zentrel-print.so, print_module.h): printPagesToPdf
// for a program that links QtCore only.
#include "platform/print_module.h"

#include <QGuiApplication>

#include <memory>

extern "C" __attribute__((visibility("default"))) void zentrelPrintPagesToPdf(zentrel::platform::PdfPrintJob& job)
{
    // Fonts need a GUI application; without a display it runs offscreen.
    std::unique_ptr<QGuiApplication> app;
    if (!QGuiApplication::instance()) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
            qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "zentrel";
        static char* argv[] = {name, nullptr};
        app = std::make_unique<QGuiApplication>(argc, argv);
    }
    job.error = zentrel::platform::printPagesToPdf(*job.pages, job.settings, job.pdf);
}
