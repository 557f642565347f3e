#pragma once
// The tracking window, " Tracking data": tracking on or off, the write interval, the
// tracking file's name and the last record built.

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;

namespace zentrel::gps {

class TrackRecorder;

class TrackWindow : public QWidget {
    Q_OBJECT
public:
    explicit TrackWindow(TrackRecorder& track, QWidget* parent = nullptr);
    void refresh();

protected:
    void showEvent(QShowEvent* event) override;

private:
    TrackRecorder& track_;
    QComboBox* interval_ = nullptr;
    QCheckBox* enabled_ = nullptr;
    QLabel* fileName_ = nullptr;
    QLabel* record_ = nullptr;
    QLabel* problem_ = nullptr;
};

} // namespace zentrel::gps
