#pragma once
// The print preview: the text pages as the printer will have them, before
// anything is printed. Keyboard first: Page Down / Page Up turn the pages,
// Enter prints, Escape closes without printing.

#include "platform/text_printer.h"

#include <QDialog>

#include <memory>

class QLabel;
class QPrintPreviewWidget;
class QPrinter;

namespace zentrel::platform {

class TextPreviewDialog : public QDialog {
    Q_OBJECT
public:
    TextPreviewDialog(std::vector<TextPage> pages, TextPrintSettings settings, QWidget* parent = nullptr);
    ~TextPreviewDialog() override;
    QPrintPreviewWidget* view() const { return view_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void turn(int by);
    void showPageNumber();

    std::unique_ptr<QPrinter> printer_;
    std::vector<TextPage> pages_;
    TextPrintSettings settings_;
    QPrintPreviewWidget* view_ = nullptr;
    QLabel* pageNumber_ = nullptr;
};

} // namespace zentrel::platform
