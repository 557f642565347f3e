/*
 * Two tool windows show outgoing text and turn keys, closing and loss of focus into calls on the
 * keying session or, for a voice message, into signals. The shared frame watches activation and
 * calls focusLost, which each window answers in its own way. The transmit window serves CW, voice
 * and calibration, and its voice_ flag decides where a stop goes. The keyboard window takes the
 * focus on opening and passes typed characters on to the session.
 */
#include "logger/keying/transmit_window.h"

#include "logger/keying/keying_session.h"
#include "platform/widget_style.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace zentrel::keying {

namespace {

// How far below the centre of the screen a message window stands, in pixels.
constexpr int BelowCentre = 80;

} // namespace

TransmitFrame::TransmitFrame(KeyingSession& keying, const char* name, const QString& title, const QString& frame,
                             QWidget* parent)
    : QWidget(parent, Qt::Tool), keying_(keying)
{
    setObjectName(QLatin1String(name));
    setWindowTitle(title);
    // Up without taking the focus from the logging line.
    setAttribute(Qt::WA_ShowWithoutActivating);
    auto* layout = new QVBoxLayout(this);
    frame_ = new QGroupBox(frame, this);
    frame_->setObjectName(QStringLiteral("transmitFrame"));
    auto* inFrame = new QVBoxLayout(frame_);
    auto* caption = new QLabel(QStringLiteral("TX message"), frame_);
    caption->setObjectName(QStringLiteral("messageCaption"));
    queue_ = new QLabel(frame_);
    queue_->setObjectName(QStringLiteral("textLeft"));
    queue_->setFont(platform::scaledFont(queue_, 12, true));
    queue_->setMinimumWidth(420);
    // Plain text stops the label from reading characters such as < in a message as markup.
    queue_->setTextFormat(Qt::PlainText);
    what_ = new QLabel(frame_);
    what_->setObjectName(QStringLiteral("sendingCaption"));
    what_->setTextFormat(Qt::PlainText);
    inFrame->addWidget(caption);
    inFrame->addWidget(queue_);
    inFrame->addWidget(what_);
    layout->addWidget(frame_);
    setFocusPolicy(Qt::StrongFocus);
}

void TransmitFrame::setQueue(const QString& text)
{
    queue_->setText(text);
}

void TransmitFrame::setWhat(const QString& text)
{
    what_->setText(text);
}

void TransmitFrame::setFrameCaption(const QString& text)
{
    frame_->setTitle(text);
}

// Leaving counts only after the window was active once. A window that came up without the focus
// and was never clicked therefore cancels nothing while the operator works elsewhere.
void TransmitFrame::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || !isVisible())
        return;
    if (isActiveWindow()) {
        hadFocus_ = true;
    } else if (hadFocus_) {
        // Cleared before the call because focusLost may hide the window, and a further activation
        // change must not cancel a second time.
        hadFocus_ = false;
        focusLost();
    }
}

TransmitWindow::TransmitWindow(KeyingSession& keying, QWidget* parent)
    : TransmitFrame(keying, "transmitWindow", QStringLiteral("Zentrel   CW Transmit"), QStringLiteral("CW Transmit"),
                    parent)
{
}

void TransmitWindow::showForMessage()
{
    // From here on keys, closing and focus loss go to the CW session, and a late endVoice leaves
    // the window up.
    voice_ = false;
    setWindowTitle(QStringLiteral("Zentrel   CW Transmit"));
    setFrameCaption(
        QStringLiteral("CW Transmit @ %1 wpm      <Space bar> <Enter> or <Esc> to cancel").arg(keying_.values().cwSpeed));
    showBelowCentre();
}

void TransmitWindow::showSpeed(int wpm)
{
    // The arrows of the logging line change the speed too: the caption
    // says what is being keyed now.
    if (!voice_ && isVisible())
        setFrameCaption(QStringLiteral("CW Transmit @ %1 wpm    <Space bar> <Enter> or <Esc> to cancel").arg(wpm));
}

void TransmitWindow::showForVoice(const QString& title, const QString& frame, const QString& file,
                                  const QString& what)
{
    // Set before the window is shown, so that keys, closing and loss of focus reach the voice
    // signals from the start, and showSpeed leaves the caption alone.
    voice_ = true;
    setWindowTitle(title);
    if (!frame.isEmpty())
        setFrameCaption(frame);
    if (!file.isEmpty())
        setQueue(file);
    setWhat(what);
    // The pause's countdown updates the texts ten times a second; only the
    // message's start brings the window up.
    if (!isVisible())
        showBelowCentre();
}

void TransmitWindow::endVoice()
{
    // When a CW message has taken over, the flag is already false and the window must stay
    // visible.
    if (!voice_)
        return;
    voice_ = false;
    hide();
}

void TransmitWindow::showBelowCentre()
{
    // Sized and placed only when coming up from hidden, so a window the operator has moved stays
    // put for the next message. The size is settled first because centring depends on it.
    if (!isVisible()) {
        adjustSize();
        platform::centreOnScreen(this, BelowCentre);
    }
    show();
    raise();
}

void TransmitWindow::showForCalibration()
{
    setFrameCaption(QStringLiteral("CW Transmit Calibration Routine @ 30 wpm"));
    if (!isVisible()) {
        adjustSize();
        platform::centreOnScreen(this);
        // Higher than a message window: the calibration passes are read while they run.
        move(x(), 325);
    }
    show();
    raise();
}

void TransmitWindow::keyPressEvent(QKeyEvent* event)
{
    // Each voice case returns, so the arrow keys go to the base class here and never reach the CW
    // speed step below.
    if (voice_) {
        switch (event->key()) {
        case Qt::Key_Escape:
            Q_EMIT voiceStopRequested();
            return;
        case Qt::Key_Space:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            Q_EMIT voiceCancelRequested();
            return;
        default:
            QWidget::keyPressEvent(event);
            return;
        }
    }
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        keying_.cancel();
        return;
    case Qt::Key_Up:
    case Qt::Key_Down:
        // Inside parentheses of a message the burst speed holds.
        if (!keying_.burstActive()) {
            // Up passes 1 and Down -1; the caption takes the speed the session returns, which may
            // differ from the step asked for because the session has a lower limit.
            showSpeed(keying_.stepSpeed(event->key() == Qt::Key_Up ? 1 : -1));
        }
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

// The stop goes out before the base class handles the close, so the window cannot vanish and leave
// its message running.
void TransmitWindow::closeEvent(QCloseEvent* event)
{
    if (voice_)
        Q_EMIT voiceStopRequested();
    else
        keying_.cancel();
    QWidget::closeEvent(event);
}

void TransmitWindow::focusLost()
{
    // A voice message stops with its push-to-talk: the sound must not go on
    // into a transmitter that is no longer keyed.
    if (voice_)
        Q_EMIT voiceStopRequested();
    else
        keying_.cancel();
    hide();
}

KeyboardCwWindow::KeyboardCwWindow(KeyingSession& keying, QWidget* parent)
    : TransmitFrame(keying, "keyboardCwWindow", QStringLiteral("Zentrel   CW Transmit"),
                    QStringLiteral("Keyboard CW Transmit"), parent)
{
    // Keyboard CW is typed here: it takes the focus when it opens.
    setAttribute(Qt::WA_ShowWithoutActivating, false);
}

void KeyboardCwWindow::open(const QString& queue, const QString& what)
{
    setQueue(queue);
    setWhat(what);
    setFrameCaption(QStringLiteral("Keyboard CW Transmit @ %1 wpm     <Enter> <Ctrl> or <F8> when done")
                        .arg(keying_.values().cwSpeed));
    if (!isVisible()) {
        adjustSize();
        platform::centreOnScreen(this);
    }
    show();
    raise();
    // Raising alone does not give keyboard input: the window is activated and then takes the focus
    // itself, so the first typed character arrives here.
    activateWindow();
    setFocus();
}

// Keys are tried in order: those that end the run, the speed arrows, then characters to queue.
// Ctrl ends the run as soon as it is pressed.
void KeyboardCwWindow::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (key == Qt::Key_Escape || key == Qt::Key_F8 || key == Qt::Key_Control) {
        keying_.closeKeyboard();
        return;
    }
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
        // Passing false lets the speed change even inside parentheses, unlike in the transmit
        // window.
        const int wpm = keying_.stepSpeed(key == Qt::Key_Up ? 1 : -1, false);
        setFrameCaption(QStringLiteral("Keyboard CW Transmit @ %1 wpm     { Enter when done }").arg(wpm));
        return;
    }
    // Zero means nothing to send. Only single characters from 32 to 126 pass, so 'a' (97) is
    // handed on in lower case as typed, while an accented letter such as 'é' (233) or a function
    // key goes to the base class.
    char c = 0;
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        c = '\r';
    else if (key == Qt::Key_Backspace)
        c = '\b';
    else if (const QString text = event->text(); text.size() == 1 && text[0].unicode() >= 32 && text[0].unicode() < 127)
        c = static_cast<char>(text[0].unicode());
    if (c == 0) {
        QWidget::keyPressEvent(event);
        return;
    }
    keying_.typeKeyboard(c);
}

void KeyboardCwWindow::closeEvent(QCloseEvent* event)
{
    keying_.closeKeyboard();
    QWidget::closeEvent(event);
}

// Only the run is ended; unlike the transmit window, this handler does not hide the window itself.
void KeyboardCwWindow::focusLost()
{
    keying_.closeKeyboard();
}

} // namespace zentrel::keying
