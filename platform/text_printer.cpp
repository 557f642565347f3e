#include "platform/text_printer.h"

#include "formats/text_file.h"
#include "platform/pdf_file.h"
#include "platform/text_codec.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace zentrel::platform {

namespace {

QFont printerFont(int points)
{
    QFont font(QStringLiteral("Courier New"), points);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setBold(false);
    font.setItalic(false);
    font.setUnderline(false);
    return font;
}

} // namespace

void setTextPageLayout(QPrinter& printer)
{
    printer.setPageSize(QPageSize(QPageSize::Letter));
    printer.setPageMargins(QMarginsF(0.3, 0.25, 0.25, 0.25), QPageLayout::Inch);
}

bool systemHasPrinter() { return !QPrinterInfo::availablePrinterNames().isEmpty(); }

bool printPages(QPrinter& printer, const std::vector<TextPage>& pages, const TextPrintSettings& settings)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    painter.setFont(printerFont(settings.points));
    const QFontMetricsF metrics(painter.font(), &printer);
    // Six lines an inch at 12 points, as a line printer spaces them: a page
    // of the log (its heading, 50 QSOs and the top-of-page lines) fits.
    const double lineHeight = settings.points * printer.resolution() / 72.0;
    bool first = true;
    for (const TextPage& page : pages) {
        if (!first)
            printer.newPage();
        first = false;
        double y = metrics.ascent();
        for (const std::string& line : page) {
            painter.drawText(QPointF(0, y), fromCodePage(line));
            y += lineHeight;
        }
    }
    return painter.end();
}

std::string printPagesToPdf(const std::vector<TextPage>& pages, const TextPrintSettings& settings,
                            const std::filesystem::path& pdf)
{
    const QPageLayout letter(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(0.3, 0.25, 0.25, 0.25),
                             QPageLayout::Inch);
    return writePdf(pdf, letter, [&](QPrinter& printer) { return printPages(printer, pages, settings); });
}

} // namespace zentrel::platform
