#include "logger/reports/report_viewer_window.h"

#include "formats/text_file.h"
#include "platform/text_codec.h"
#include "platform/widget_style.h"

#include <QFontDatabase>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace zentrel::reports {

ReportViewer::ReportViewer(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("ReportViewer"));
    text_ = new QPlainTextEdit(this);
    text_->setObjectName(QStringLiteral("ReportText"));
    text_->setReadOnly(true);
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Reports are laid out in columns.
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setPointSize(platform::scaledFont(this, 11).pointSize());
    text_->setFont(fixed);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(text_);
    platform::openInsideScreen(this, QSize(820, 600));
}

void ReportViewer::showFile(const std::filesystem::path& file)
{
    setWindowTitle(QString::fromStdString(file.filename().string()) + QStringLiteral(" - ") +
                   QString::fromStdString(file.parent_path().string()));
    const auto bytes = formats::readWholeFile(file);
    text_->setPlainText(bytes ? platform::fromCodePage(bytes.value())
                              : QStringLiteral("The file could not be read: ") +
                                    QString::fromStdString(bytes.error()));
    show();
    raise();
    activateWindow();
}

QString ReportViewer::text() const { return text_->toPlainText(); }

void ReportViewer::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace zentrel::reports
