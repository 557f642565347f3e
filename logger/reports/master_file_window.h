#pragma once
// The master-file picker: the master files of the logging folder; a click chooses one,
// a double click chooses it and closes the window.

#include <QDialog>

#include <filesystem>

#include "logger/core/logger_options.h"

class QListWidget;

namespace zentrel::reports {

class MasterFileWindow : public QDialog {
    Q_OBJECT
public:
    MasterFileWindow(const std::filesystem::path& loggingFolder, core::LoggerOptions& options,
                     QWidget* parent = nullptr);

Q_SIGNALS:
    // A file was chosen; `caption` is the options menu item's new text.
    void masterFileChosen(const QString& caption);

private:
    core::LoggerOptions& options_;
};

} // namespace zentrel::reports
