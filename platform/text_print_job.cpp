#include "platform/text_print_job.h"

#include "platform/text_preview.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace zentrel::platform {

std::string runPrintJob(const TextPrintJob& job, Dialogs& dialogs, QWidget* parent)
{
    if (job.preview) {
        TextPreviewDialog preview(job.pages, job.settings, parent);
        if (preview.exec() != QDialog::Accepted)
            return {};
    }
    if (!job.toPdf && systemHasPrinter()) {
        QPrinter printer(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
        QPrintDialog dialog(&printer, parent);
        if (dialog.exec() != QDialog::Accepted)
            return {};
        if (!printPages(printer, job.pages, job.settings))
            dialogs.message("The printer could not be started.", " Printer", Icon::Warning);
        return {};
    }
    if (!job.toPdf)
        dialogs.message(NoPrinterText, " Printer", Icon::Information);
    const auto answer = dialogs.input(PdfPrompt, PdfTitle, job.defaultPdf.string());
    if (!answer || answer->empty())
        return {};
    const std::string error = printPagesToPdf(job.pages, job.settings, *answer);
    if (!error.empty()) {
        dialogs.message("The PDF file was not written: " + error, PdfTitle, Icon::Warning);
        return {};
    }
    return "Printout saved as " + *answer;
}

} // namespace zentrel::platform
