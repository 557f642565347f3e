#include "platform/text_preview.h"

#include "platform/widget_style.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QKeyEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace zentrel::platform {

TextPreviewDialog::TextPreviewDialog(std::vector<TextPage> pages, TextPrintSettings settings, QWidget* parent)
    : QDialog(parent), pages_(std::move(pages)), settings_(settings)
{
    setObjectName(QStringLiteral("PrintPreview"));
    setWindowTitle(QStringLiteral(" Print preview"));
    // The preview draws on a printer of its own, laid out as the printout.
    printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    setTextPageLayout(*printer_);
    view_ = new QPrintPreviewWidget(printer_.get(), this);
    view_->setObjectName(QStringLiteral("PreviewPages"));
    connect(view_, &QPrintPreviewWidget::paintRequested, this,
            [this](QPrinter* target) { printPages(*target, pages_, settings_); });
    connect(view_, &QPrintPreviewWidget::previewChanged, this, &TextPreviewDialog::showPageNumber);
    view_->setZoomMode(QPrintPreviewWidget::FitInView);
    view_->setViewMode(QPrintPreviewWidget::SinglePageView);

    pageNumber_ = new QLabel(this);
    pageNumber_->setObjectName(QStringLiteral("PreviewPageNumber"));
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* print = buttons->addButton(QStringLiteral("&Print"), QDialogButtonBox::AcceptRole);
    print->setObjectName(QStringLiteral("PreviewPrint"));
    print->setDefault(true);
    QPushButton* close = buttons->addButton(QStringLiteral("Close"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("PreviewClose"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(view_, 1);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Page Down / Page Up turn the pages"), this));
    row->addStretch(1);
    row->addWidget(pageNumber_);
    row->addSpacing(20);
    row->addWidget(buttons);
    layout->addLayout(row);
    // A page's height, or the screen's: the buttons stay on the screen.
    openInsideScreen(this, QSize(720, 860));
    print->setFocus();
    showPageNumber();
}

TextPreviewDialog::~TextPreviewDialog()
{
    // The view draws on the printer to its end: it goes first.
    delete view_;
}

void TextPreviewDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_PageDown || event->key() == Qt::Key_PageUp) {
        turn(event->key() == Qt::Key_PageDown ? 1 : -1);
        return;
    }
    QDialog::keyPressEvent(event);
}

void TextPreviewDialog::turn(int by)
{
    const int page = std::clamp(view_->currentPage() + by, 1, std::max(1, view_->pageCount()));
    view_->setCurrentPage(page);
    showPageNumber();
}

void TextPreviewDialog::showPageNumber()
{
    pageNumber_->setText(QStringLiteral("Page %1 of %2").arg(view_->currentPage()).arg(view_->pageCount()));
}

} // namespace zentrel::platform
