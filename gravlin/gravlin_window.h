#pragma once
// The gravlin window: compile, merge, sort, search and correct the good-calls table.

#include "gravlin/gravlin_session.h"
#include "platform/clock.h"
#include "platform/user_store.h"

#include <QMainWindow>

class QAction;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace zentrel::gravlin {

class GravlinWindow : public QMainWindow {
    Q_OBJECT
public:
    GravlinWindow(GravlinSession& session, std::filesystem::path folder, platform::Dialogs& dialogs,
                  platform::UserStore& store, QWidget* parent = nullptr);

    void exitProgram();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillFileLists();
    void showTable();
    void showCount();
    void showMakFiles();
    void report(const formats::FileStatus& status);
    void compile();
    void mergeChosen();
    void mergeCheckList();
    void alphaSort();
    void gridSort();
    void search();
    void addBand();
    void addCall();
    void deleteRecord();
    void reset();
    void writeDxList();
    void help(const char* title, const char* text);
    void printTable();

    GravlinSession& session_;
    std::filesystem::path folder_;
    platform::Dialogs& dialogs_;
    platform::UserStore& store_;
    bool exiting_ = false;
    platform::SystemClock clock_;

    QListWidget* table_;
    QLabel* callCount_;
    QLabel* progress_;
    QComboBox* searchBox_;
    QListWidget* logFiles_;
    QListWidget* compileFiles_;
    QListWidget* goodCallsFiles_;
    QListWidget* mergeFiles_;
    QPushButton* compileButton_;
    QPushButton* mergeButton_;
    QPushButton* deleteButton_;
    QPushButton* addCallButton_;
    QPushButton* addBandButton_;
    QPushButton* resetButton_;
    QAction* print_;
};

} // namespace zentrel::gravlin
