#pragma once
// DvkSetupWindow, "DVK Setup": which wave file each voice key plays, the playing
// mode, repeat, push-to-talk, the repeat pause, "Send Call +", and the
// tests. Created on first use and hidden, never destroyed, while the
// program runs.

#include <QWidget>

#include <array>

class QCheckBox;
class QComboBox;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace zentrel::core {
class CoreSession;
}
namespace zentrel::keying {
class KeyingSession;
}
namespace zentrel::platform {
class ClickableLabel;
}

namespace zentrel::voice {

class VoiceKeyer;

class DvkSetupWindow : public QWidget {
    Q_OBJECT
public:
    DvkSetupWindow(VoiceKeyer& keyer, core::CoreSession& session, keying::KeyingSession& keying,
                   QWidget* parent = nullptr);

    // Every control from the settings in use, and the wave files present.
    void refresh();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void selectKey(int key);
    void fileClicked(const QString& file);
    void runTest();
    void paintSwitches();
    void unmarkAll();

    VoiceKeyer& keyer_;
    core::CoreSession& session_;
    keying::KeyingSession& keying_;
    QListWidget* files_ = nullptr;
    std::array<platform::ClickableLabel*, 4> fileLabels_{}; // F9 .. F12
    int selected_ = 0;                                       // 9 .. 12, 0 none
    QRadioButton* normal_ = nullptr;
    QRadioButton* callSign_ = nullptr;
    QCheckBox* rigblaster_ = nullptr;
    QCheckBox* repeat_ = nullptr;
    QCheckBox* ptt_ = nullptr;
    QComboBox* delay_ = nullptr;
    QComboBox* stopLine_ = nullptr;
    QPushButton* test_ = nullptr;
    QPushButton* alpha_ = nullptr;
    QPushButton* ok_ = nullptr;
};

} // namespace zentrel::voice
