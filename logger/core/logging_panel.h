#pragma once
// The logging part of the main window: contest and clock labels, the entry
// line (Band, Mode, QSO date, Time, Call, Report, Grid, own grid), the log
// list with its files, the totals and the pop-up list.

#include "logger/core/entry_line.h"
#include "logger/core/log_book.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <string>

class QComboBox;
class QLineEdit;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QCheckBox;
class QVBoxLayout;
class QColor;

namespace zentrel::platform {
class ClickableLabel;
}

namespace zentrel::core {

class CoreSession;
class ContestChoiceWindow;
class SprintChoiceWindow;

class LoggingPanel : public QWidget {
    Q_OBJECT
public:
    LoggingPanel(CoreSession& session, EntryLine& entry, QWidget* parent = nullptr);

    EntryLine& entry() { return entry_; }

    // Puts the settings and station values into the panel (main window loading).
    void applySettings();
    // Places another subsystem's panel under the entry line.
    void addUnderEntryLine(QWidget* panel);
    // The log file list's height in points (1/72 inch), at this screen's
    // resolution: short while the GPS labels need the room.
    void setFileListHeightPoints(double points);

    // Contest choice: opens ContestChoiceWindow; its "Continue" sets the contest up.
    void openContestWindow();
    ContestChoiceWindow* contestWindow() const;
    SprintChoiceWindow* sprintWindow() const;

    // A new log file (the "Enter new file" label and the "New filename" menu).
    void newLogFile();
    // Loads a log file of the logging folder.
    void loadLogFile(const std::string& name);
    // Fills the log list from the log (the "Show Log" label, the "SL" command).
    void showLog();

    // The pop-up list over the upper part of the window; a click on it or
    // Escape hides it. The call field is emptied and takes the focus.
    void showPopup(const QStringList& lines, const QColor& colour);
    // The labels that pick what the panel shows ("Grid Map", "144 Grids",
    // "Show Log") back to light green and "Last QSO" to yellow, then the one
    // in use red (none when null).
    void markShownLabel(QLabel* inUse);

    // The log list gives way to a list shown in its place (the band's grid
    // multipliers); "Show Log" brings it back.
    void hideLogList();

    // The call field takes the focus (a window over the logger closed).
    void focusCall();
    // The call field is the window's focus again, without raising the
    // window over one a switch may just have opened.
    void returnFocusToCall();

    // Keeps the worked station's six-character grid (a double-click on the
    // Grid caption, Alt+A); the caption says how it went.
    void saveSixDigitGrid();

    void setRealTime();
    void setAfterContest();
    void setLogFont(int points);
    void setLogEnd(bool on);

Q_SIGNALS:
    void contestSetUp(); // a contest was chosen and set up
    void logOpened();    // a log file was created or loaded
    void logChanged();   // QSOs saved or deleted: totals and menus follow
    void exitRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildWindow();
    void connectEntryLine();
    void setUpContest(const std::string& title);
    void openSprintWindow();
    void paintContest();
    void paintBandList();
    void paintLogFileName();
    void paintCreatedLog();
    void paintLoadedLog(const LogBook::LoadResult& result);
    void blinkLastQso();
    void stopBlinking();
    void paintBand(const QString& name);
    void paintTotals();
    void paintLogList(bool lastQsoForm);
    // The QSO just saved, as one more row of the list.
    void appendLogRow(int qsoNumber);
    void paintLastQsoLine(); // the last QSO, or nothing while there is none
    void refreshFileList();
    void showLastQso(const QString& text, bool alarm);
    void resetCaptionColours();
    QWidget* widgetFor(EntryField field) const;
    QLabel* captionFor(const QObject* field) const;
    int logFont() const;

    CoreSession& session_;
    // QSO rows the log list holds in the "Last QSO" form, -1 when it
    // shows something else; the QSO a save appended, until logChanged.
    int qsoRowsShown_ = -1;
    int appendedQso_ = 0;
    EntryLine& entry_;
    QVBoxLayout* underEntry_ = nullptr;
    platform::ClickableLabel* contestLabel_ = nullptr;
    platform::ClickableLabel* selectContest_ = nullptr;
    platform::ClickableLabel* contestCaption_ = nullptr;
    QLabel* clock_ = nullptr;
    QLabel* myCall_ = nullptr;
    QLabel* bigBand_ = nullptr;
    QLabel* totalsBand_ = nullptr;
    QLabel* bandQsos_ = nullptr;
    QLabel* bandMults_ = nullptr;
    QLabel* qsoTotal_ = nullptr;
    QLabel* rate_ = nullptr;
    QLabel* gridsWorked_ = nullptr;
    QLabel* gridsActivated_ = nullptr;
    platform::ClickableLabel* newFile_ = nullptr;
    platform::ClickableLabel* lastQso_ = nullptr;
    platform::ClickableLabel* showLog_ = nullptr;
    QLabel* score_ = nullptr;
    QLabel* totalMults_ = nullptr;
    QComboBox* band_ = nullptr;
    QComboBox* mode_ = nullptr;
    QLineEdit* date_ = nullptr;
    QLineEdit* time_ = nullptr;
    QLineEdit* call_ = nullptr;
    QLineEdit* report_ = nullptr;
    QLineEdit* grid_ = nullptr;
    platform::ClickableLabel* ownGrid_ = nullptr;
    QLabel* bandCaption_ = nullptr;
    QLabel* modeCaption_ = nullptr;
    QLabel* timeCaption_ = nullptr;
    QLabel* callCaption_ = nullptr;
    QLabel* reportCaption_ = nullptr;
    platform::ClickableLabel* gridCaption_ = nullptr;
    QRadioButton* realTime_ = nullptr;
    QRadioButton* afterContest_ = nullptr;
    QPushButton* save_ = nullptr;
    QPushButton* exit_ = nullptr;
    QListWidget* log_ = nullptr;
    QListWidget* worked_ = nullptr;
    QListWidget* files_ = nullptr;
    QListWidget* popup_ = nullptr;
    QListWidget* needBands_ = nullptr;
    QCheckBox* end_ = nullptr;
    QCheckBox* bandsBox_ = nullptr;
    QComboBox* fontSize_ = nullptr;
    QTimer blink_;
    bool warningOnLastQso_ = false; // the "Last QSO" line shows a warning
    // Both windows are children of the panel: the panel's own teardown
    // deletes them after this class's members are gone, so they are
    // tracked by guarded pointers rather than a handler that writes here.
    QPointer<ContestChoiceWindow> contestWindow_;
    QPointer<SprintChoiceWindow> sprintWindow_;
};

inline constexpr const char* ContestPrompt = "Click to select Contest or click a Log File";
inline constexpr const char* StartPrompt = "To Start: Click a Log File or Select a contest, then enter a new filename.";
inline constexpr const char* KeysPrompt = " Please use <Enter> and <Space> to enter data. <Tab> only moves fields.";

} // namespace zentrel::core
