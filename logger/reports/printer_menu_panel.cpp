#include "logger/reports/printer_menu_panel.h"

#include "logger/core/core_session.h"
#include "platform/text_codec.h"
#include "platform/text_print_job.h"
#include "platform/text_printer.h"
#include "platform/widget_style.h"

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QMenuBar>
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
        printItems_.push_back(a);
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
    font10_ = setting(options.fontCaption(), "mSetPrinterFont", options.font10);
    blank1_ = setting("1 blank line, top of page", "m1Blank", options.blankLine1);
    blank2_ = setting("2 blank lines, top of page", "m2Blank", options.blankLine2);
    toPdf_ = setting("Print to PDF file", "mPrintToPdf", false);
    preview_ = setting("Preview before printing", "mPrintPreview", false);
    menu_->addSeparator();
    QAction* feed = menu_->addAction(QStringLiteral("Form Feed"));
    feed->setObjectName(QStringLiteral("pFormFeed"));
    connect(feed, &QAction::triggered, this, &PrinterMenu::formFeed);
    applySwitch();
    followLog();
    return menu_;
}

QCheckBox* PrinterMenu::createSwitch(QWidget* parent)
{
    switch_ = new QCheckBox(parent);
    switch_->setObjectName(QStringLiteral("PrinterSw"));
    switch_->setChecked(session_.options().printerOn());
    connect(switch_, &QCheckBox::toggled, this, [this](bool on) {
        session_.options().setPrinterOn(on);
        applySwitch();
    });
    applySwitch();
    return switch_;
}

void PrinterMenu::applySwitch()
{
    const bool on = session_.options().printerOn();
    if (switch_) {
        QSignalBlocker block(switch_);
        switch_->setChecked(on);
        switch_->setText(on ? QStringLiteral("Printer On") : QStringLiteral("Printer off"));
        platform::setTextColour(switch_, on ? Qt::red : Qt::black);
    }
    if (menu_)
        menu_->setEnabled(on);
    // "Print Grids" of the Grids menu prints through the same switch.
    if (auto* grids = window_->findChild<QAction*>(QStringLiteral("mPrintGrids")))
        grids->setEnabled(on);
}

void PrinterMenu::storeSettings()
{
    const PrintOptions options{blank1_->isChecked(), blank2_->isChecked(), font10_->isChecked()};
    font10_->setText(QLatin1String(options.fontCaption()));
    storePrintOptions(session_.options(), options);
}

void PrinterMenu::followLog()
{
    const bool hasQsos = session_.log().qsoCount() > 0;
    for (QAction* item : printItems_)
        item->setEnabled(hasQsos);
}

void PrinterMenu::formFeed()
{
    if (!platform::systemHasPrinter()) {
        session_.dialogs().message(NoPrinterForFeedText, " Printer", platform::Icon::Information);
        return;
    }
    // A page printer ejects the sheet it holds when a job of one empty
    // page ends.
    QPrinter printer(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
    if (!platform::printPages(printer, {platform::TextPage{}}, {}))
        session_.dialogs().message("The printer could not be started.", " Printer", platform::Icon::Warning);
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
    if (session_.log().qsoCount() == 0)
        return;
    platform::TextPrintJob job;
    job.pages = pagesOf(printout);
    job.settings = {printOptionsOf(session_.options()).fontPoints()};
    const std::string& logName = session_.log().logFileName();
    const std::string stem = logName.size() > 4 ? logName.substr(0, logName.size() - 4) : logName;
    const char* suffix = printout == Printout::ByBand ? "-bands.pdf" : printout == Printout::Summary ? "-summary.pdf" : ".pdf";
    job.defaultPdf = session_.loggingFolder() / (stem + suffix);
    job.toPdf = toPdf_->isChecked();
    job.preview = preview_->isChecked();
    if (const std::string saved = platform::runPrintJob(job, session_.dialogs(), window_); !saved.empty())
        Q_EMIT statusMessage(fromCodePage(saved));
}

} // namespace zentrel::reports
