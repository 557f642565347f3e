#pragma once
// The "Printer" menu: the log in entry order, by band and the summary
// sheet, printed on the system's printer or saved as a PDF file, and the
// page settings kept in the settings file.

#include "logger/reports/print_pages.h"

#include <QObject>

class QAction;
class QCheckBox;
class QMenu;
class QMenuBar;
class QWidget;

namespace zentrel::core {
class CoreSession;
}

namespace zentrel::reports {

inline constexpr const char* NoPrinterForFeedText = "No printer is set up on this computer: there is no paper to feed.";

class PrinterMenu : public QObject {
    Q_OBJECT
public:
    enum class Printout { EntryOrder, ByBand, Summary };

    PrinterMenu(core::CoreSession& session, QWidget* window);
    QMenu* addMenu(QMenuBar* bar);
    // PrinterSw, "Printer off": printing switched on and off.
    QCheckBox* createSwitch(QWidget* parent);
    // The print commands follow the log: nothing to print without a QSO.
    void followLog();
    void print(Printout printout);
    // pFormFeed: an empty page to the printer, ejecting the paper.
    void formFeed();

Q_SIGNALS:
    void statusMessage(const QString& text);

private:
    std::vector<PrintPage> pagesOf(Printout printout) const;
    void storeSettings();
    void applySwitch();

    core::CoreSession& session_;
    QWidget* window_;
    QMenu* menu_ = nullptr;
    QAction* font10_ = nullptr;
    QAction* blank1_ = nullptr;
    QAction* blank2_ = nullptr;
    QAction* toPdf_ = nullptr;
    QAction* preview_ = nullptr;
    QCheckBox* switch_ = nullptr;
    std::vector<QAction*> printItems_;
};

} // namespace zentrel::reports
