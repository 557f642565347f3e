#pragma once
// The band keys window, "Band Change Setup": which keys change band.
// Created on first use and hidden, never destroyed, while the program runs.

#include "logger/keying/band_keys.h"

#include <QWidget>

#include <functional>

class QCheckBox;
class QRadioButton;

namespace zentrel::keying {

class BandKeysWindow : public QWidget {
    Q_OBJECT
public:
    BandKeysWindow(BandKeys& keys, QWidget* parent = nullptr);
    void refresh();

Q_SIGNALS:
    // The indicator of the menu bar (`mCtrl`) changes.
    void ctrlCaptionChanged(const QString& caption);
    // "HELP" was clicked.
    void helpWanted();

private:
    void paint();

    BandKeys& keys_;
    QRadioButton* keyboard_ = nullptr; // mKey
    QRadioButton* fKeys_ = nullptr;    // mFKey
    QRadioButton* special_ = nullptr;  // mSKey
    QCheckBox* alt_ = nullptr;
    QCheckBox* ctrl2_ = nullptr;
    QCheckBox* ctrl_ = nullptr;
    QCheckBox* recall_ = nullptr; // mLastQ
};

} // namespace zentrel::keying
