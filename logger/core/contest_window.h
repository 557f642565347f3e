#pragma once
// The contest chooser, and the window that asks for the kind of sprint.

#include <QWidget>
#include <functional>
#include <string>

class QListWidget;
class QListWidgetItem;
class QPushButton;
class QLabel;

namespace zentrel::platform {
class Dialogs;
}

namespace zentrel::core {

class ContestChoiceWindow : public QWidget {
    Q_OBJECT
public:
    ContestChoiceWindow(platform::Dialogs& dialogs, int year, QWidget* parent = nullptr);

    // "Continue" with the chosen contest title.
    std::function<void(const std::string& title)> onContinue;

    const std::string& contestTitle() const { return title_; }

private:
    void entryClicked(QListWidgetItem* item);

    platform::Dialogs& dialogs_;
    int year_;
    std::string title_;
    QListWidget* list_ = nullptr;
    QPushButton* continue_ = nullptr;
    QLabel* chosen_ = nullptr;
};

class SprintChoiceWindow : public QWidget {
    Q_OBJECT
public:
    explicit SprintChoiceWindow(QWidget* parent = nullptr);

    // OK with the chosen sprint kind.
    std::function<void(const std::string& kind)> onOk;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QListWidget* list_ = nullptr;
    QPushButton* ok_ = nullptr;
};

inline constexpr const char* ContestHelpText =
    "Two ways to get here: Click the green or yellow\n"
    "Contest labels up top. Or use the standard\n"
    "pull-down menu [ File ] [ New Contest ].\n\n"
    "You can double-click a contest to select it.";

} // namespace zentrel::core
