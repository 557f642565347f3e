#pragma once
// CwSetupWindow: the CW messages and keyer settings. Created on first use and
// hidden, never destroyed, while the program runs.

#include "logger/keying/cw_setup.h"

#include <QWidget>

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QRadioButton;

namespace zentrel::keying {

class KeyingSession;
class CwPortWindow;

class CwSetupWindow : public QWidget {
    Q_OBJECT
public:
    CwSetupWindow(KeyingSession& keying, platform::Dialogs& dialogs, QWidget* parent = nullptr);

    // Fills every control from the configuration in use.
    void refresh();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    KeyingSession& keying_;
    CwSetup setup_;
    std::array<QLabel*, 7> messages_{};
    QLabel* speed_ = nullptr;
    QLabel* weight_ = nullptr;
    QLabel* burst_ = nullptr;
    QLabel* port_ = nullptr;
    QLabel* file_ = nullptr;
    QCheckBox* repeat_ = nullptr;
    QComboBox* delay_ = nullptr;
    QCheckBox* beacon_ = nullptr;
    QComboBox* keyDown_ = nullptr;
    QCheckBox* ptt_ = nullptr;
    QRadioButton* f1Kb_ = nullptr;
    QRadioButton* f1Norm_ = nullptr;
    CwPortWindow* ports_ = nullptr;
    QListWidget* files_ = nullptr;        // File1
    QComboBox* speedConstant_ = nullptr; // SpConstant
};

} // namespace zentrel::keying
