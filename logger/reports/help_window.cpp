#include "logger/reports/help_window.h"

#include "platform/widget_style.h"

#include <QFile>
#include <QKeyEvent>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace zentrel::reports {

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("Zentrel Help"));
    browser_ = new QTextBrowser(this);
    browser_->setObjectName(QStringLiteral("HelpText"));
    browser_->setFont(platform::scaledFont(this, 12));
    browser_->setOpenExternalLinks(false);
    QFile manual(QStringLiteral(":/help/manual.html"));
    if (manual.open(QIODevice::ReadOnly))
        browser_->setHtml(QString::fromUtf8(manual.readAll()));
    else
        browser_->setPlainText(QStringLiteral("The manual is missing from this build."));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
    platform::openInsideScreen(this, QSize(760, 640));
}

void HelpWindow::keyPressEvent(QKeyEvent* event)
{
    // Read, then back to logging with the key at hand.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void HelpWindow::showTopic(const QString& anchor)
{
    show();
    raise();
    activateWindow();
    browser_->scrollToAnchor(anchor);
}

} // namespace zentrel::reports
