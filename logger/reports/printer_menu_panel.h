#pragma once
// The "Printer" menu: the log in entry order, by band and the summary
// sheet, printed on the system's printer or saved as a PDF file, and the
// page settings kept in the settings file.

#include "logger/reports/print_pages.h"

#include <QObject>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace zentrel::core {
class CoreSession;
}

namespace zentrel::reports {

inline constexpr const char* NoPrinterText =
    "No printer is set up on this computer.\n\nThe printout is saved as a PDF file instead.";
inline constexpr const char* PdfTitle = " Print to PDF file";
inline constexpr const char* PdfPrompt = "Save the printout as the PDF file:";

class PrinterMenu : public QObject {
    Q_OBJECT
public:
    enum class Printout { EntryOrder, ByBand, Summary };

    PrinterMenu(core::CoreSession& session, QWidget* window);
    QMenu* addMenu(QMenuBar* bar);
    // The menu follows the log: nothing to print without a QSO.
    void followLog();
    void print(Printout printout);

Q_SIGNALS:
    void statusMessage(const QString& text);

private:
    std::vector<PrintPage> pagesOf(Printout printout) const;
    void storeSettings();

    core::CoreSession& session_;
    QWidget* window_;
    QMenu* menu_ = nullptr;
    QAction* font10_ = nullptr;
    QAction* blank1_ = nullptr;
    QAction* blank2_ = nullptr;
    QAction* toPdf_ = nullptr;
};

} // namespace zentrel::reports
