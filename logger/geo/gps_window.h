#pragma once
// frmGPS, " GPS Data": the raw text of the last read, the decoded values,
// the port choice, the sample data and the clock synchronisation.

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace zentrel::geo {

class GpsReceiver;
class GpsSourceChoice;

class GpsWindow : public QWidget {
    Q_OBJECT
public:
    GpsWindow(GpsReceiver& gps, GpsSourceChoice& sourceChoice, QWidget* parent = nullptr);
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
    QTimer* clockTimer_ = nullptr;
};

} // namespace zentrel::geo
