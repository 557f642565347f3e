#pragma once
// The transmit windows. The transmit window shows what a CW or voice
// message, test or calibration is sending; it comes up without taking the focus, so the operator can keep
// typing the next call in the logging line while the message goes out, and
// takes the cancel and speed keys when clicked. The keyboard CW window:
// every character typed into it is queued and keyed behind the typing.

#include <QWidget>

class QGroupBox;
class QLabel;

namespace zentrel::keying {

class KeyingSession;

// The frame, text and key labels both windows share.
class TransmitFrame : public QWidget {
    Q_OBJECT
public:
    TransmitFrame(KeyingSession& keying, const char* name, const QString& title, const QString& frame,
                  QWidget* parent);

    void setQueue(const QString& text);
    void setWhat(const QString& text);
    void setFrameCaption(const QString& text);

protected:
    void changeEvent(QEvent* event) override;
    // Leaving the window after it had the focus cancels (as the operator
    // expects of a window that holds the key).
    virtual void focusLost() = 0;

    KeyingSession& keying_;

private:
    QGroupBox* frame_ = nullptr;
    QLabel* queue_ = nullptr; // the text still to send
    QLabel* what_ = nullptr;  // what is being sent, and how
    bool hadFocus_ = false;
};

class TransmitWindow : public TransmitFrame {
    Q_OBJECT
public:
    explicit TransmitWindow(KeyingSession& keying, QWidget* parent = nullptr);
    // Shows the window for a message, below the centre of the screen.
    void showForMessage();
    // The speed changed while a message goes out: the caption shows it.
    void showSpeed(int wpm);
    // Calibration: higher on the screen, with its own caption.
    void showForCalibration();
    // A voice message, with the voice keyer's texts (an empty frame caption
    // or file keeps the one shown). Esc then stops the message at once,
    // Space and Enter end a repeat, and the CW speed keys do nothing.
    void showForVoice(const QString& title, const QString& frame, const QString& file, const QString& what);
    // The voice message is over: hidden, unless CW has taken the window.
    void endVoice();

Q_SIGNALS:
    void voiceStopRequested();
    void voiceCancelRequested();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void focusLost() override;

private:
    void showBelowCentre();

    bool voice_ = false;
};

class KeyboardCwWindow : public TransmitFrame {
    Q_OBJECT
public:
    explicit KeyboardCwWindow(KeyingSession& keying, QWidget* parent = nullptr);
    void open(const QString& queue, const QString& what);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void focusLost() override;
};

} // namespace zentrel::keying
