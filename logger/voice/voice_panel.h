#pragma once
// The voice keyer's part of the main window: F9 to F12 while the voice
// keyer is on, the keys that stop a message, the transmit window while a
// DVK Normal message or a test plays, the countdown in place of the IF
// offset, and the "DVK" entries of the Keying menu.

#include <QWidget>

#include <memory>

class QAction;
class QLabel;
class QListWidget;
class QMenu;

namespace zentrel::core {
class CoreSession;
class LoggingPanel;
} // namespace zentrel::core
namespace zentrel::keying {
class KeyingSession;
class TransmitWindow;
} // namespace zentrel::keying
namespace zentrel::platform {
class SoundOutput;
class QtSoundOutput;
} // namespace zentrel::platform

namespace zentrel::voice {

class VoiceKeyer;
class DvkSetupWindow;

class VoicePanel : public QWidget {
    Q_OBJECT
public:
    // The transmit window is the CW keyer's; a voice message borrows it.
    VoicePanel(core::CoreSession& session, VoiceKeyer& keyer, core::LoggingPanel& panel,
               keying::KeyingSession& keying, keying::TransmitWindow& transmit, QWidget* window);
    ~VoicePanel() override;

    void addVoiceMenu(QMenu* menu);
    VoiceKeyer& keyer() { return *keyer_; }
    // Another sound output (tests: one that records the plays).
    void setSoundOutput(platform::SoundOutput& sound);
    // "DVK Setup", created on first use.
    void showSetup();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool keyPressed(int key, Qt::KeyboardModifiers modifiers);

    core::CoreSession& session_;
    core::LoggingPanel& panel_;
    keying::KeyingSession& keying_;
    QWidget* window_;
    keying::TransmitWindow& transmit_;
    VoiceKeyer* keyer_;
    DvkSetupWindow* setup_ = nullptr;
    QLabel* message_ = nullptr;
    QAction* dvkAction_ = nullptr;
    QAction* setupAction_ = nullptr;
};

} // namespace zentrel::voice
