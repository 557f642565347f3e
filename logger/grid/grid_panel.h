#pragma once
// The grid labels of the main window: beam heading, reciprocal heading and
// distance to the worked station, the rotor direction with its manual
// offset, and the next grid with its distance and driving time.

#include "logger/grid/grid_geometry.h"

#include <QList>
#include <QWidget>

class QLabel;
class QCheckBox;

namespace zentrel::platform {
class ClickableLabel;
}

namespace zentrel::grid {

class GridGeometry;

class GridPanel : public QWidget {
    Q_OBJECT
public:
    GridPanel(GridGeometry& geometry, QWidget* parent = nullptr);

    // Paints the labels from the geometry.
    void refresh();
    // The offset and direction boxes behave differently while GPS is on.
    void setGpsOn(bool on) { gpsOn_ = on; }
    // enableGauge/disableGauge as painted: the drive labels shown or hidden, the
    // direction pair enabled or greyed.
    void setGauge(bool shown, bool enabled);

Q_SIGNALS:
    void changed(); // the operator changed a grid value here
    // The offset box asks the GPS display to switch its labels.
    void gaugeRequested(zentrel::grid::GaugeRequest request);
    void refreshed();

private:
    void paintDirection();
    GridGeometry& geometry_;
    bool gpsOn_ = false;
    QLabel* heading_ = nullptr;
    QLabel* recip_ = nullptr;
    QLabel* dist_ = nullptr;
    QLabel* distCaption_ = nullptr;
    QLabel* direction_ = nullptr;
    QLabel* directionCaption_ = nullptr;
    platform::ClickableLabel* driveNext_ = nullptr;
    platform::ClickableLabel* driveDist_ = nullptr;
    QLabel* driveTime_ = nullptr;
    QCheckBox* offset_ = nullptr;
    QCheckBox* dirInd_ = nullptr;
    QList<QWidget*> driveLabels_;
    bool gaugeEnabled_ = true;
};

} // namespace zentrel::grid
