#pragma once
// The tarnwick window: choose a Cabrillo log, then the master ADIF call file it
// updates.

#include "platform/dialogs.h"
#include "platform/launcher.h"

#include <QMainWindow>
#include <filesystem>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace zentrel::tarnwick {

class TarnwickWindow : public QMainWindow {
    Q_OBJECT
public:
    TarnwickWindow(std::filesystem::path folder, platform::Dialogs& dialogs, platform::Launcher& launcher,
                   QWidget* parent = nullptr);

    // The file-open dialog (title, filter); empty for Cancel. Tests answer it.
    std::function<QString(const QString& title, const QString& filter)> chooseFile;

private:
    void chooseSource();
    void chooseTarget();
    void howTo();
    void alphaSortHelp();
    void about();

    std::filesystem::path folder_;
    platform::Dialogs& dialogs_;
    platform::Launcher& launcher_;
    std::filesystem::path source_;

    QPushButton* sourceButton_;
    QPushButton* targetButton_;
    QPushButton* quitButton_;
    QLabel* recordCount_;
    QLineEdit* callColumn_;
    QLineEdit* gridColumn_;
};

} // namespace zentrel::tarnwick
