#pragma once
// Printing a window's image, our layer over the system printer: the image
// scaled to fit the page, on a printer of the system or into a PDF file.
// Needs a QGuiApplication.

#include <filesystem>
#include <string>

class QImage;
class QPrinter;

namespace zentrel::platform {

// Prints the image on one page, as large as fits; false when the printer
// could not be started.
bool printImage(QPrinter& printer, const QImage& image);

// Writes the image to `pdf` in landscape: the file appears whole or not at
// all. Empty on success, else why not.
std::string printImageToPdf(const QImage& image, const std::filesystem::path& pdf);

} // namespace zentrel::platform
