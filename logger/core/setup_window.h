#pragma once
// The station set-up window the logger opens in.

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <functional>

class QLineEdit;
class QComboBox;
class QPushButton;
class QLabel;

namespace zentrel::platform {
class ClickableLabel;
}

namespace zentrel::core {

class CoreSession;
class UtcWindow;

class SetupWindow : public QWidget {
    Q_OBJECT
public:
    explicit SetupWindow(CoreSession& session, QWidget* parent = nullptr);
    ~SetupWindow() override;

    // Called after "Continue" was accepted (the window is hidden then) and
    // for "Quit" (nothing is written).
    std::function<void()> onContinue;
    std::function<void()> onQuit;

    // The UTC window, while it is open (for tests).
    UtcWindow* utcWindow() const { return utcWindow_; }
    void openUtcWindow();

    // Refreshes the offset label from the station record.
    void showOffset();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildWindow();
    void fillFromStation();
    void takeIntoStation();
    void tickLocalTime();
    void callEdited(const QString& text);
    void sectionEdited(const QString& text);
    void normaliseGridField();
    void checkCategoryLeft();
    void continueClicked();

    CoreSession& session_;
    QLineEdit* call_ = nullptr;
    QLineEdit* name_ = nullptr;
    QLineEdit* address_ = nullptr;
    QLineEdit* city_ = nullptr;
    QComboBox* club_ = nullptr;
    QLineEdit* grid_ = nullptr;
    QComboBox* power_ = nullptr;
    QLineEdit* section_ = nullptr;
    QComboBox* backup_ = nullptr;
    QComboBox* category_ = nullptr;
    QLineEdit* operators_ = nullptr;
    QPushButton* continue_ = nullptr;
    QPushButton* quit_ = nullptr;
    QLabel* hint_ = nullptr;
    platform::ClickableLabel* localTime_ = nullptr;
    platform::ClickableLabel* localDate_ = nullptr;
    platform::ClickableLabel* offsetLabel_ = nullptr;
    platform::ClickableLabel* setOffset_ = nullptr;
    QTimer localTimer_;
    QTimer hintBlink_;
    QElapsedTimer opened_;
    UtcWindow* utcWindow_ = nullptr;
};

} // namespace zentrel::core
