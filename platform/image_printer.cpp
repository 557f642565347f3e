#include "platform/image_printer.h"

#include "platform/pdf_file.h"

#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>

namespace zentrel::platform {

bool printImage(QPrinter& printer, const QImage& image)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const QRect page = painter.viewport();
    QSize size = image.size();
    size.scale(page.size(), Qt::KeepAspectRatio);
    painter.drawImage(QRect(page.topLeft(), size), image);
    return painter.end();
}

std::string printImageToPdf(const QImage& image, const std::filesystem::path& pdf)
{
    const QPageLayout letter(QPageSize(QPageSize::Letter), QPageLayout::Landscape, QMarginsF(0.3, 0.3, 0.3, 0.3),
                             QPageLayout::Inch);
    return writePdf(pdf, letter, [&](QPrinter& printer) { return printImage(printer, image); });
}

} // namespace zentrel::platform
