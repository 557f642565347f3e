#pragma once
// The GPS window, " GPS Data": the raw text of the last read, the decoded values,
// the port choice, the sample data and the clock synchronisation.

#include <QWidget>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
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

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void showLocalTime();
    void fillPortList();
    // The source list moved: the serial line is taken at once; gpsd waits
    // for its address (Enter in the address field or "Use gpsd").
    void sourceKindChosen();
    void chooseSource();

    GpsReceiver& gps_;
    GpsSourceChoice& sourceChoice_;
    QComboBox* sourceKind_ = nullptr;
    QLineEdit* gpsdAddress_ = nullptr;
    QCheckBox* read_ = nullptr;
    QComboBox* port_ = nullptr;
    QLabel* localTime_ = nullptr;
    QLabel* interface_ = nullptr;
    QPlainTextEdit* raw_ = nullptr;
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
    QPushButton* useGpsd_ = nullptr;
    QPushButton* onOff_ = nullptr;
    bool gpsdPending_ = false; // gpsd picked in the list, its address not yet accepted
    std::unique_ptr<platform::Timer> clockTimer_; // the local time, every second
};

} // namespace zentrel::gps
