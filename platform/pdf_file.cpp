#include "platform/pdf_file.h"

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
            std::filesystem::remove(temporary, ec);
            return "cannot write " + pdf.string();
        }
    }
    std::filesystem::rename(temporary, pdf, ec);
    if (ec) {
        std::filesystem::remove(temporary, ec);
        return "cannot write " + pdf.string() + ": " + ec.message();
    }
    return std::string();
}

} // namespace zentrel::platform
