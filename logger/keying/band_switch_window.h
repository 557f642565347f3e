#pragma once
// BandSwitchWindow: the band encoder's start band, printer port and
// address. Created on first use and hidden, never destroyed, while the
// program runs.

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;

namespace zentrel::keying {

class BandSwitch;

class BandSwitchWindow : public QWidget {
    Q_OBJECT
public:
    BandSwitchWindow(BandSwitch& bandSwitch, QWidget* parent = nullptr);
    // Loading: every control from the settings.
    void refresh();

private:
    void paint();

    BandSwitch& switch_;
    QRadioButton* start50_ = nullptr;
    QRadioButton* start144_ = nullptr;
    QCheckBox* lpt_ = nullptr;
    QComboBox* address_ = nullptr;
    QLabel* status_ = nullptr;
};

} // namespace zentrel::keying
