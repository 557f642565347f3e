#pragma once
// Printing for a program that links QtCore only (the zentrel command line).
// Qt Gui and Print Support bring the widgets, the window system's
// libraries and D-Bus with them: linked into the program, the loader maps
// and relocates all of them at every start, for the one command that
// prints. They live instead in a module of their own (zentrel-print.so,
// print_module_entry.cpp), opened when the first PDF is written.

#include "platform/text_printer.h"

#include <filesystem>
#include <string>
#include <vector>

namespace zentrel::platform {

// The module's file, looked for as lib/zentrel/zentrel-print.so at or
// above the running program's folder (an install prefix, or the build
// folder), and the one function it exports.
inline constexpr const char* PrintModuleFile = "zentrel-print.so";
inline constexpr const char* PrintModuleEntry = "zentrelPrintPagesToPdf";

// What the module is asked to do, and its answer.
struct PdfPrintJob {
    const std::vector<TextPage>* pages = nullptr;
    TextPrintSettings settings;
    std::filesystem::path pdf;
    std::string error; // set by the module: empty when the file was written
};
using PrintModuleFunction = void (*)(PdfPrintJob& job);

// printPagesToPdf (text_printer.h) through the module: empty on success,
// else why not, including why the module could not be loaded.
std::string printPagesToPdfByModule(const std::vector<TextPage>& pages, const TextPrintSettings& settings,
                                    const std::filesystem::path& pdf);

} // namespace zentrel::platform
