#pragma once
// A written report shown inside the logger, read-only, when no text editor
// could be started for it: the operator always gets to see what was written.

#include <QWidget>

#include <filesystem>

class QPlainTextEdit;
class QKeyEvent;

namespace zentrel::reports {

class ReportViewer : public QWidget {
    Q_OBJECT
public:
    explicit ReportViewer(QWidget* parent = nullptr);

    // Shows the file as it is on disk now.
    void showFile(const std::filesystem::path& file);
    QString text() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPlainTextEdit* text_ = nullptr;
};

} // namespace zentrel::reports
