#pragma once
// The route plan typed by the operator: the file's text as it stands, the
// lines that are wrong named under it, and Save (Ctrl+S) that writes the
// text whole, wrong lines included, so nothing typed is lost.

#include "logger/road/road_session.h"

#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace zentrel::road {

class RoutePlanWindow : public QWidget {
    Q_OBJECT
public:
    explicit RoutePlanWindow(RoadSession& road, QWidget* parent = nullptr);
    // The file read again into the editor.
    void reload();
    void save();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showFaults();

    RoadSession& road_;
    QPlainTextEdit* text_ = nullptr;
    QLabel* faults_ = nullptr;
    QLabel* schedule_ = nullptr;
};

} // namespace zentrel::road
