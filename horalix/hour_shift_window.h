#pragma once
// The horalix window: pick a log file, type an hour offset, "Change".

#include "horalix/hour_shift.h"
#include "platform/dialogs.h"
#include "platform/user_store.h"

#include <QMainWindow>
#include <filesystem>

class QLabel;
class QLineEdit;
class QListWidget;

namespace zentrel::platform {
class ClickableLabel;
}

namespace zentrel::horalix {

class HourShiftWindow : public QMainWindow {
    Q_OBJECT
public:
    HourShiftWindow(std::filesystem::path folder, platform::Dialogs& dialogs, platform::UserStore& store,
                    QWidget* parent = nullptr);

    // The "Exit" path: remembers the window's place and closes.
    void exitProgram();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void fillFileList();
    void loadFile(const QString& name);
    void takeOffset();
    void change();
    void showRecords();
    void about();

    std::filesystem::path folder_;
    platform::Dialogs& dialogs_;
    platform::UserStore& store_;
    HourEditor editor_;
    int offset_ = 0;

    QListWidget* logFiles_;
    QLabel* fileType_;
    QLabel* fileName_;
    QLabel* notice_;
    QListWidget* logLines_;
    QLineEdit* offsetBox_;
    platform::ClickableLabel* changeLabel_;
};

} // namespace zentrel::horalix
