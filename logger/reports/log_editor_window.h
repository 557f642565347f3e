#pragma once
// "Edit LOG File": the log editor's window. It forwards clicks
// and keys to LogEditor and paints the list, the boxes and the buttons.

#include "logger/reports/log_editor.h"

#include <QWidget>

#include <array>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace zentrel::reports {

class LogEditorWindow : public QWidget {
    Q_OBJECT
public:
    explicit LogEditorWindow(core::CoreSession& session, QWidget* parent = nullptr);

    // Opens the editor on the session's log; false when it has no QSO.
    bool openEditor();
    LogEditor& editor() { return editor_; }

Q_SIGNALS:
    // The editor was left; the main window takes the focus back.
    void closed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void reloadList();
    void qsoClicked(int row);
    void showBoxes(bool shown);
    void fillBoxes();
    void boxEntered(EditField field);
    void refresh();
    void startAdd();
    void acceptAdd();
    void deleteQso();
    void save();
    void search();
    void nextCall();
    void exitEditor();
    void renumber();
    void showHint(const std::string& text);
    void changesMade();
    void paintLabels(int focused);

    core::CoreSession& session_;
    LogEditor editor_;
    QListWidget* list_ = nullptr;
    QListWidget* neighbours_ = nullptr;
    std::array<QLineEdit*, EditFieldCount> boxes_{};
    std::array<QLabel*, EditFieldCount> labels_{};
    QLabel* dupe_ = nullptr;
    QLabel* clickHint_ = nullptr;
    QLabel* followAddedHint_ = nullptr;
    QPushButton* next_ = nullptr;
    QPushButton* add_ = nullptr;
    QPushButton* accept_ = nullptr;
    QPushButton* delete_ = nullptr;
    QPushButton* save_ = nullptr;
    QPushButton* exit_ = nullptr;
    QPushButton* renum_ = nullptr;
};

} // namespace zentrel::reports
