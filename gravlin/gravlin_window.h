#pragma once
// frmGravlin: compile, merge, sort, search and correct the good-calls table.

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

class frmGravlin : public QMainWindow {
    Q_OBJECT
public:
    frmGravlin(GravlinSession& session, std::filesystem::path folder, platform::Dialogs& dialogs,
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

    QListWidget* scrOutput_;
    QLabel* label4_;
    QLabel* progress_;
    QComboBox* combo1_;
    QListWidget* logFile_;
    QListWidget* files_;
    QListWidget* makFiles_;
    QListWidget* merFile_;
    QPushButton* cmdDoIt_;
    QPushButton* mergeFile_;
    QPushButton* cmdDelete_;
    QPushButton* cmdAddCall_;
    QPushButton* cmdAdd_;
    QPushButton* cmdReset_;
    QAction* print_;
};

} // namespace zentrel::gravlin
