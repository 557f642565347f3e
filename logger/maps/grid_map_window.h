#pragma once
// The text grid maps, regional (East, Mid and West US) and of the United
// States: the map painted in Courier on dark grey, the worked locators in
// white. Any key or a click hides the window, <F5> asks for a print, the right
// mouse button offers the font sizes. The owner builds the map and hands it over.

#include "logger/maps/grid_map.h"

#include <QImage>
#include <QWidget>
#include <functional>

class QLabel;

namespace zentrel::maps {

class GridMapWindow : public QWidget {
    Q_OBJECT
public:
    explicit GridMapWindow(bool unitedStates, QWidget* parent = nullptr);

    void setMap(const TextMap& map, const std::vector<std::string>& problems);
    void setFontSize(const std::string& size);
    const TextMap& map() const { return map_; }
    // The map as painted, without the hint label (what <F5> prints).
    QImage mapImage();

    // Called each time the window is activated, before it paints.
    std::function<void()> onActivated;

Q_SIGNALS:
    void printRequested();
    void fontChosen(const QString& size);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    // The window's least size: every column and line of the map at the
    // font, and the hint below it, within the screen.
    void fitToMap();
    void showFontMenu(const QPoint& at);

    bool unitedStates_;
    TextMap map_;
    QFont font_;
    std::string fontSize_;
    QLabel* hint_ = nullptr;
    QLabel* problems_ = nullptr;
};

// The United States map: the same window with its own sizes and caption.
class UsGridMapWindow : public GridMapWindow {
    Q_OBJECT
public:
    explicit UsGridMapWindow(QWidget* parent = nullptr) : GridMapWindow(true, parent) {}
};

inline constexpr const char* MapHintText = "Drag screen to size, then right click screen to select Font Sizes.";

} // namespace zentrel::maps
