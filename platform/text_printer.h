#pragma once
// Printing of fixed-pitch text pages, our layer over the system printer:
// each page is a list of lines in the printer's fixed-pitch font, one
// character a column. The pages go to a PDF file or to a printer of the
// system (CUPS) through Qt Print Support. Needs a QGuiApplication.

#include <filesystem>
#include <string>
#include <vector>

class QPrinter;

namespace zentrel::platform {

using TextPage = std::vector<std::string>;

// "Courier New" (or the system's fixed-pitch font where it is missing) at
// `points`, never bold, underlined or italic.
struct TextPrintSettings {
    int points = 12;
};

// Prints the pages on a printer that has been set up (a system printer or
// a PDF file); false when the printer could not be started.
bool printPages(QPrinter& printer, const std::vector<TextPage>& pages, const TextPrintSettings& settings);

// The page the PDF file and the preview lay the lines out on: Letter, with
// the margins a printer's own paper path leaves.
void setTextPageLayout(QPrinter& printer);

// True when the system has a printer to print on.
bool systemHasPrinter();

// Writes the pages to `pdf`: the file appears whole or not at all. Empty on
// success, else why not.
std::string printPagesToPdf(const std::vector<TextPage>& pages, const TextPrintSettings& settings,
                            const std::filesystem::path& pdf);

} // namespace zentrel::platform
