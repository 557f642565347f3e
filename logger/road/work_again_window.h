#pragma once
// The work-again list: the stations to work again from the new own grid,
// nearest first. Up and Down choose, Enter puts the call (and its grid)
// into the entry line, Escape closes.

#include "logger/road/road_session.h"

#include <QWidget>

class QLabel;
class QListWidget;

namespace zentrel::road {

class WorkAgainWindow : public QWidget {
    Q_OBJECT
public:
    WorkAgainWindow(RoadSession& road, bool kilometres, QWidget* parent = nullptr);
    void setKilometres(bool on);
    void refresh();

Q_SIGNALS:
    void picked(const QString& call, const QString& grid);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void pick();

    RoadSession& road_;
    bool kilometres_;
    QLabel* caption_ = nullptr;
    QListWidget* list_ = nullptr;
};

} // namespace zentrel::road
