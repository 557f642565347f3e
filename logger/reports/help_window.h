#pragma once
// The operator's manual, shipped inside the program, opened at a topic.

#include <QWidget>

class QTextBrowser;

namespace zentrel::reports {

inline constexpr const char* HelpTopicAbout = "about";
inline constexpr const char* HelpTopicCheatSheet = "cheat";

class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent = nullptr);

    // Shows the window scrolled to `anchor` ("about", "cheat", ...).
    void showTopic(const QString& anchor);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QTextBrowser* browser_ = nullptr;
};

} // namespace zentrel::reports
