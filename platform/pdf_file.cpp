#include "platform/pdf_file.h"

#include "formats/file_system.h"
#include "formats/text_file.h"

#include <QPrinter>

namespace zentrel::platform {

std::string writePdf(const std::filesystem::path& pdf, const QPageLayout& layout,
                     const std::function<bool(QPrinter&)>& draw)
{
    std::error_code ec;
    const std::filesystem::path folder = pdf.parent_path().empty() ? std::filesystem::path(".") : pdf.parent_path();
    if (!std::filesystem::is_directory(folder, ec))
        return "the folder " + folder.string() + " does not exist";
    const std::filesystem::path temporary = formats::temporaryNameFor(pdf);
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(temporary.string()));
        printer.setPageLayout(layout);
        if (!draw(printer)) {
            static_cast<void>(formats::removeFile(temporary)); // a half-drawn file is no loss
            return "cannot write " + pdf.string();
        }
    }
    // The printer has closed the file: it reaches the disk before it takes
    // the real name, as every rewrite does.
    if (const auto done = formats::commitTemporary(temporary, pdf); !done)
        return "cannot write " + pdf.string() + ": " + done.error();
    return std::string();
}

} // namespace zentrel::platform
