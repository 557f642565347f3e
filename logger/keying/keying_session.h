#pragma once
// The keyer of the logger: the CW switch, the configuration, the CW port and
// the keying thread, and the operations the main window and the call field
// use (send a function key's message, cancel, change speed). Reports from
// the keying thread come back to the window thread as signals.

#include "logger/keying/band_switch.h"
#include "logger/keying/calibration_run.h"
#include "logger/keying/cw_config.h"
#include "logger/keying/key_map.h"
#include "logger/keying/keyer.h"
#include "platform/key_lines.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>
#include <string>

namespace zentrel::core {
class CoreSession;
class EntryLine;
} // namespace zentrel::core

namespace zentrel::keying {

class KeyingSession : public QObject, private KeyingObserver {
    Q_OBJECT
public:
    // Opens the CW port from the settings each time CW is switched on;
    // `openLines` (tests) replaces the serial port.
    using LinesOpener = std::function<std::unique_ptr<platform::KeyLines>(std::string& error)>;
    KeyingSession(core::CoreSession& session, core::EntryLine& entry, LinesOpener openLines = {},
                  QObject* parent = nullptr);
    ~KeyingSession() override;

    // Another way to open the key lines (tests: a recording line); reopens
    // them now when CW is on.
    void setLinesOpener(LinesOpener openLines);

    bool cwOn() const;
    // The CW switch: on loads the configuration and opens the port.
    void setCwOn(bool on);

    // <F1> .. <F7>: false when nothing was started (CW off, a message
    // already going, an empty message).
    bool sendFunctionKey(int key);
    // "Test CW": TEST DE and the station call.
    bool sendTest();
    // Communication Settings, OK: COM1-COM4 or 5 for the USB virtual port
    // numbered `usbNumber`, the DTR/RTS swap; the port is opened anew.
    void choosePort(int port, const std::string& usbNumber, bool swap);
    int cwPort() const { return config_.config().cwPort; }
    std::string usbPortNumber() const;
    bool linesSwapped() const;
    void cancel();
    // A key pressed anywhere in the main window; true when the keyer took it.
    bool keyPressed(int key, bool alt, bool ctrl);
    // What a key means with the switches and key settings as they are now
    // (the voice keyer asks this for F9 to F12).
    KeyAction actionOf(int key, bool alt, bool ctrl) const;
    // S## in the call field, the arrow keys while sending.
    void setSpeed(int wpm);
    bool busy() const { return keyer_ && keyer_->busy(); }
    // The CW port's lines, for the voice keyer's push-to-talk and stop
    // line; null while no port is open.
    platform::KeyLines* keyLines() { return lines_.get(); }
    // What the message going out (or the last one) was sent by: "<F1>"..,
    // "Test", "<F8>".
    const std::string& sendTag() const { return sendTag_; }
    // Up (+1) or Down (-1) while sending: the operator's speed, never below
    // 5 wpm; the message changes at its next character. Nothing happens
    // inside parentheses of a message (`honourBurst`). The new speed.
    int stepSpeed(int delta, bool honourBurst = true);
    bool burstActive() const { return keyer_ && keyer_->burstActive(); }

    // Keyboard CW. Opens the run with the worked call queued (or nothing);
    // false when CW is off or a message is going.
    bool openKeyboard(const std::string& call = {});
    bool keyboardOpen() const { return keyboardOpen_; }
    // One character typed into the keyboard window (Enter as '\r',
    // Backspace as '\b'); false when it ended the run.
    bool typeKeyboard(char c);
    // Esc, F8, Ctrl or leaving the window: stops at the next character.
    void closeKeyboard();
    // The F1 mode that calls the worked station and goes on in keyboard CW.
    bool f1OpensKeyboard() const;

    // A transmit window came up or went away: GPS reading on the CW port's
    // number pauses meanwhile.
    void setTransmitActive(bool active);
    // The GPS is set to the COM number the CW port uses.
    bool gpsOnCwPort() const;
    // The COM number the keyer opens: the USB adaptor's own number for a
    // port set to USB.
    int keyerComNumber() const;

    // Calibrate: the loop count from timing the test word (the
    // transmitter stays off); false while a message or calibration runs.
    bool calibrate();

    // The voice keyer switch. In RIGblaster mode the CW port is opened for
    // the voice keyer's lines: CW is switched on and, 400 ms later, off
    // again, leaving the port open.
    bool dvkOn() const;
    void setDvkOn(bool on);

    // The keying windows' Help buttons: the manual at `topic`.
    void showHelp(const char* topic) { Q_EMIT helpWanted(QString::fromLatin1(topic)); }

    CwConfigStore& config() { return config_; }
    // The configuration was edited: the next message uses it.
    void configChanged() { applyConfig(); }
    const KeyingValues& values() const { return values_; }
    // The configuration named in the pointer file, read again.
    void reloadConfig();
    // The burst speed and speed constant live in the settings file.
    std::string burstSpeedWord() const;
    void setBurstSpeed(int wpm);
    void setSpeedConstant(const std::string& text);
    // The port as the operator names it: "COM4", "COM6 USB".
    QString portCaption() const;
    // The device in use, or why there is none.
    QString portDevice() const;

    // The band decoder: the band in use changed. Empty status: working
    // (or switched off); else why no code reaches the decoder.
    void bandInUse(const std::string& band);
    QString encoderStatus() const;
    BandSwitch& bandSwitch() { return bandSwitch_; }

Q_SIGNALS:
    void cwSwitched(bool on);
    void sendingChanged(bool sending);
    void textLeftChanged(const QString& textLeft);
    void sendingCaptionChanged(const QString& sendingCaption);
    // A listening pause or beacon carrier: its caption with the seconds left.
    void pauseCaption(const QString& caption);
    // A band key changed band without recalling a call: the call field
    // gets back what the operator had typed.
    void callFieldKept(const QString& call);
    // Keyboard CW opened (its queue and "w/VOX" or "w/PTT") or ended.
    void keyboardOpened(const QString& queue, const QString& sendingCaption);
    void keyboardClosed();
    void speedChanged(int wpm);
    void transmitActiveChanged(bool active);
    void dvkSwitched(bool on);
    void calibrationPass(const QString& textLeft, const QString& sendingCaption);
    // The new loop count is in the configuration (saved with the next save).
    void calibrationEnded();
    // CW came on with the GPS set to the same COM number: the GPS goes off.
    void gpsPortTaken();
    // Alt+A: keep the six-character grid of the worked station, as a
    // double-click on the Grid caption does.
    void sixDigitGridWanted();
    // A window's Help: the manual at this section.
    void helpWanted(const QString& topic);

private:
    // KeyingObserver, on the keying thread.
    void textLeft(const std::string& left) override;
    void sending(const std::string& caption) override;
    void clockRunning(bool running) override;
    void pauseLeft(PauseKind kind, int seconds) override;
    void finished(End end, const std::string& error) override;

    void openPort();
    bool readyToSend();
    bool start(const std::string& tag, const std::string& prepared);
    void applyConfig();

    core::CoreSession& session_;
    core::EntryLine& entry_;
    LinesOpener openLines_;
    CwConfigStore config_;
    KeyingValues values_;
    std::unique_ptr<platform::KeyLines> lines_;
    std::unique_ptr<Keyer> keyer_;
    std::string device_;
    std::string portError_;
    bool renamed_ = false;
    BandSwitch bandSwitch_;
    TypeAhead typeAhead_;
    bool keyboardOpen_ = false;
    std::string sendTag_;
    bool keyboardRun_ = false; // the keyer's run is the keyboard's
    bool transmitActive_ = false;
    CalibrationRun calibration_;
    QTimer cwOffAfterVoiceTimer_; // CW off again after the voice keyer opened the port
};

} // namespace zentrel::keying
