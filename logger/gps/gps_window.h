#pragma once
// The GPS window, " GPS Data": the raw text of the last read, the decoded values,
// the port choice, the sample data and the clock synchronisation.

#include <QWidget>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zentrel::platform {
class Timer;
}

namespace zentrel::gps {

class GpsReceiver;
class GpsSourceChoice;

class GpsWindow : public QWidget {
    Q_OBJECT
public:
    GpsWindow(GpsReceiver& gps, GpsSourceChoice& sourceChoice, QWidget* parent = nullptr);
    ~GpsWindow() override;
    void refresh();

private:
    void showLocalTime();
    void chooseSource();

    GpsReceiver& gps_;
    GpsSourceChoice& sourceChoice_;
    QComboBox* sourceKind_ = nullptr;
    QLineEdit* gpsdAddress_ = nullptr;
    QCheckBox* read_ = nullptr;
    QComboBox* port_ = nullptr;
    QLabel* localTime_ = nullptr;
    QLabel* interface_ = nullptr;
    QLabel* raw_ = nullptr;
    QLabel* rmc_ = nullptr;
    QLabel* gga_ = nullptr;
    QLabel* time_ = nullptr;
    QLabel* date_ = nullptr;
    QLabel* course_ = nullptr;
    QLabel* grid_ = nullptr;
    QLabel* altitude_ = nullptr;
    QLabel* speed_ = nullptr;
    QLabel* satellites_ = nullptr;
    QLabel* active_ = nullptr;
    QLabel* problem_ = nullptr;
    QPushButton* sample_ = nullptr;
    QPushButton* sync_ = nullptr;
    QPushButton* wiring_ = nullptr;
    std::unique_ptr<platform::Timer> clockTimer_; // the local time, every second
};

} // namespace zentrel::gps
