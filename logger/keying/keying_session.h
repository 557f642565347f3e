#pragma once
// The keyer of the logger: the CW switch, the configuration, the CW port and
// the keying thread, and the operations the main window and the call field
// use (send a function key's message, cancel, change speed). Reports from
// the keying thread come back to the window thread as signals.

#include "logger/keying/band_encoder.h"
#include "logger/keying/cw_config.h"
#include "logger/keying/keyer.h"
#include "platform/key_lines.h"

#include <QObject>
#include <QString>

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
    // S## in the call field, the arrow keys while sending.
    void setSpeed(int wpm);
    bool busy() const { return keyer_ && keyer_->busy(); }
    // The CW port's lines, for the voice keyer's push-to-talk and stop
    // line; null while no port is open.
    platform::KeyLines* keyLines() { return lines_.get(); }

    CwConfigStore& config() { return config_; }
    // The configuration was edited: the next message uses it.
    void configChanged() { applyConfig(); }
    const KeyingValues& values() const { return values_; }
    // The device in use, or why there is none.
    QString portCaption() const;

    // The band decoder: the band in use changed. Empty status: working
    // (or switched off); else why no code reaches the decoder.
    void bandInUse(const std::string& band);
    QString encoderStatus() const;

Q_SIGNALS:
    void cwSwitched(bool on);
    void sendingChanged(bool sending);
    void label2Changed(const QString& label2);
    void label3Changed(const QString& label3);
    // A listening pause or beacon carrier: its caption with the seconds left.
    void pauseCaption(const QString& caption);
    // A band key changed band without recalling a call: the call field
    // gets back what the operator had typed.
    void callFieldKept(const QString& call);

private:
    // KeyingObserver, on the keying thread.
    void textLeft(const std::string& label2) override;
    void sending(const std::string& label3) override;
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
    std::unique_ptr<platform::ParallelPort> printerPort_;
    std::unique_ptr<BandEncoder> encoder_;
};

} // namespace zentrel::keying
