#pragma once
// frmUTC: pick a log file, type an hour offset, "Change".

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

class frmUTC : public QMainWindow {
    Q_OBJECT
public:
    frmUTC(std::filesystem::path folder, platform::Dialogs& dialogs, platform::UserStore& store,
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

    QListWidget* file1_;
    QLabel* label5_;
    QLabel* label2_;
    QLabel* notice_;
    QListWidget* logWindow_;
    QLineEdit* text1_;
    platform::ClickableLabel* label7_;
};

} // namespace zentrel::horalix
