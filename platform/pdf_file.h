#pragma once
// A PDF file written whole or not at all: drawn under a temporary name in
// the same folder, then renamed over the name asked for.

#include <QPageLayout>

#include <filesystem>
#include <functional>
#include <string>

class QPrinter;

namespace zentrel::platform {

// Empty on success, else why not (the folder missing, the drawing failed,
// the rename failed).
std::string writePdf(const std::filesystem::path& pdf, const QPageLayout& layout,
                     const std::function<bool(QPrinter&)>& draw);

} // namespace zentrel::platform
