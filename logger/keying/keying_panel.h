#pragma once
// The keyer's part of the main window: the CW switch, the line that shows
// what is being sent, the Keying menu, and the function keys. The window
// sees every key before the field that has the focus, as the operator
// expects: F1 to F7 send the CW messages and Esc stops a message, while
// everything else still reaches the call field during the send.

#include <QWidget>

#include <memory>

class QCheckBox;
class QLabel;
class QMenu;
class QAction;

namespace zentrel::core {
class CoreSession;
class LoggingPanel;
} // namespace zentrel::core

namespace zentrel::keying {

class KeyingSession;
class CwSetupWindow;
class TransmitWindow;
class BandSwitchWindow;
class BandKeys;
class BandKeysWindow;
class KeyboardCwWindow;

class KeyingPanel : public QWidget {
    Q_OBJECT
public:
    KeyingPanel(core::CoreSession& session, KeyingSession& keying, core::LoggingPanel& panel, QWidget* window);
    ~KeyingPanel() override;

    void addKeyingMenu(QMenu* menu);
    KeyingSession& keying() { return *keying_; }
    // The CW setup window, created on first use.
    void showCwSetup();
    void showBandEncoder();
    void showBandKeys();
    // The CW Setup sheet to the printer, or to a PDF file without one.
    void printCwSetup();
    TransmitWindow* transmitWindow() const { return tx_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void paintSwitch(bool on);
    void paintDvkSwitch(bool on);

    core::CoreSession& session_;
    core::LoggingPanel& panel_;
    QWidget* window_;
    CwSetupWindow* setup_ = nullptr;
    QAction* setupAction_ = nullptr;
    KeyingSession* keying_;
    QCheckBox* cw_ = nullptr;
    QCheckBox* dvk_ = nullptr;
    QLabel* sending_ = nullptr;
    QAction* cwAction_ = nullptr;
    QString what_;
    TransmitWindow* tx_ = nullptr;
    BandSwitchWindow* bandSwitchWindow_ = nullptr;
    std::unique_ptr<BandKeys> bandKeys_;
    BandKeysWindow* bandKeysWindow_ = nullptr;
    QAction* ctrlIndicator_ = nullptr; // mCtrl
    KeyboardCwWindow* kb_ = nullptr;
    bool pauseShown_ = false; // the transmit frame shows a countdown
};

} // namespace zentrel::keying
