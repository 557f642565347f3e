#pragma once
// One print command of any program of the suite, from the pages to paper:
// the preview when asked for, the system printer through its print dialog,
// or a PDF file when no printer is set up (or the operator wants one).

#include "platform/dialogs.h"
#include "platform/text_printer.h"

#include <filesystem>
#include <string>

class QWidget;

namespace zentrel::platform {

inline constexpr const char* NoPrinterText =
    "No printer is set up on this computer.\n\nThe printout is saved as a PDF file instead.";
inline constexpr const char* PdfTitle = " Print to PDF file";
inline constexpr const char* PdfPrompt = "Save the printout as the PDF file:";

struct TextPrintJob {
    std::vector<TextPage> pages;
    TextPrintSettings settings;
    std::filesystem::path defaultPdf; // offered when the printout goes to a PDF file
    bool toPdf = false;               // a PDF file even with a printer set up
    bool preview = false;             // the preview first; Close there prints nothing
};

// Runs the job; the text for the status line ("Printout saved as ..."), or
// empty when it went to the printer or nowhere. Failures are told through
// `dialogs`.
std::string runPrintJob(const TextPrintJob& job, Dialogs& dialogs, QWidget* parent);

} // namespace zentrel::platform
