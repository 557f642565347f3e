#include "logger/reports/printer_menu_panel.h"

#include "logger/core/core_session.h"
#include "platform/text_codec.h"
#include "platform/text_printer.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace zentrel::reports {

using platform::fromCodePage;

PrinterMenu::PrinterMenu(core::CoreSession& session, QWidget* window)
    : QObject(window), session_(session), window_(window)
{
}

QMenu* PrinterMenu::addMenu(QMenuBar* bar)
{
    menu_ = bar->addMenu(QStringLiteral("P&rinter"));
    menu_->setObjectName(QStringLiteral("mPrinter"));
    const auto item = [this](const char* text, const char* name, Printout printout) {
        QAction* a = menu_->addAction(QLatin1String(text));
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, [this, printout] { print(printout); });
    };
    item("Print Log, entry order", "pLogOrder", Printout::EntryOrder);
    item("Print Log, by Band", "PLogBand", Printout::ByBand);
    item("Print Summary", "pSummary", Printout::Summary);
    menu_->addSeparator();
    const auto setting = [this](const char* text, const char* name, bool on) {
        QAction* a = menu_->addAction(QLatin1String(text));
        a->setObjectName(QLatin1String(name));
        a->setCheckable(true);
        a->setChecked(on);
        connect(a, &QAction::toggled, this, &PrinterMenu::storeSettings);
        return a;
    };
    const PrintOptions options = printOptionsOf(session_.options());
    font10_ = setting(options.font10 ? "Printer Set Font10" : "Printer Set Font12", "mSetPrinterFont", options.font10);
    blank1_ = setting("1 blank line, top of page", "m1Blank", options.blankLine1);
    blank2_ = setting("2 blank lines, top of page", "m2Blank", options.blankLine2);
    toPdf_ = setting("Print to PDF file", "mPrintToPdf", false);
    menu_->setEnabled(false);
    return menu_;
}

void PrinterMenu::storeSettings()
{
    const PrintOptions options{blank1_->isChecked(), blank2_->isChecked(), font10_->isChecked()};
    font10_->setText(options.font10 ? QStringLiteral("Printer Set Font10") : QStringLiteral("Printer Set Font12"));
    storePrintOptions(session_.options(), options);
}

void PrinterMenu::followLog()
{
    if (menu_)
        menu_->setEnabled(session_.log().lineCount() >= 3);
}

std::vector<PrintPage> PrinterMenu::pagesOf(Printout printout) const
{
    SummaryLog log = summaryLogFrom(session_.log());
    for (int band = 1; band <= core::BandCount; ++band)
        log.bandActive[static_cast<std::size_t>(band)] =
            log.bandActive[static_cast<std::size_t>(band)] || session_.bands().bandActive(band);
    const PrintOptions options = printOptionsOf(session_.options());
    if (printout == Printout::EntryOrder)
        return logPagesInEntryOrder(log, session_.station(), options);
    if (printout == Printout::Summary)
        return summaryPages(log, session_.station(), options);
    std::vector<PrintPage> pages;
    for (PrintJob& job : logPagesByBand(log, session_.station(), options))
        for (PrintPage& page : job)
            pages.push_back(std::move(page));
    return pages;
}

void PrinterMenu::print(Printout printout)
{
    if (session_.log().lineCount() < 3)
        return;
    const std::vector<PrintPage> pages = pagesOf(printout);
    const platform::TextPrintSettings settings{printOptionsOf(session_.options()).font10 ? 10 : 12};
    if (!toPdf_->isChecked() && platform::systemHasPrinter()) {
        QPrinter printer(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
        QPrintDialog dialog(&printer, window_);
        if (dialog.exec() != QDialog::Accepted)
            return;
        if (!platform::printPages(printer, pages, settings))
            session_.dialogs().message("The printer could not be started.", " Printer", platform::Icon::Warning);
        return;
    }
    if (!toPdf_->isChecked())
        session_.dialogs().message(NoPrinterText, " Printer", platform::Icon::Information);
    const std::string& logName = session_.log().logFileName();
    const std::string stem = logName.size() > 4 ? logName.substr(0, logName.size() - 4) : logName;
    const char* suffix = printout == Printout::ByBand ? "-bands.pdf" : printout == Printout::Summary ? "-summary.pdf" : ".pdf";
    const auto answer =
        session_.dialogs().input(PdfPrompt, PdfTitle, (session_.loggingFolder() / (stem + suffix)).string());
    if (!answer || answer->empty())
        return;
    const std::string error = platform::printPagesToPdf(pages, settings, *answer);
    if (!error.empty()) {
        session_.dialogs().message("The PDF file was not written: " + error, PdfTitle, platform::Icon::Warning);
        return;
    }
    Q_EMIT statusMessage(QStringLiteral("Printout saved as ") + fromCodePage(*answer));
}

} // namespace zentrel::reports
