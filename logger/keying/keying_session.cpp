#include "logger/keying/keying_session.h"

#include "logger/core/core_session.h"
#include "logger/core/entry_line.h"
#include "logger/core/serial_port_users.h"
#include "logger/keying/key_map.h"
#include "platform/serial_key_lines.h"
#include "platform/text_codec.h"

#include <QMetaObject>

#include <algorithm>
#include <charconv>
#include <utility>
#include <cstdio>

namespace zentrel::keying {

namespace {

constexpr const char* PortConflictText = "CW and GPS must be on different COM ports.";

int numberOf(const std::string& text, int fallback)
{
    int value = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && ptr == text.data() + text.size() ? value : fallback;
}

} // namespace

KeyingSession::KeyingSession(core::CoreSession& session, core::EntryLine& entry, LinesOpener openLines,
                             QObject* parent)
    : QObject(parent), session_(session), entry_(entry), openLines_(std::move(openLines)),
      config_(session.loggingFolder(), session.dialogs()), bandSwitch_(session)
{
    // S and two digits: the operator's speed for the following messages.
    entry_.commands().registerHandler(core::CallCommand::CwSpeed,
                                      [this](core::CommandInvocation& c) { setSpeed(numberOf(c.argument, 0)); });
    connect(&calibration_, &CalibrationRun::pass, this, &KeyingSession::calibrationPass);
    connect(&calibration_, &CalibrationRun::finished, this, [this](int loopCount, const QString& error) {
        config_.config().loopCount = loopCount;
        applyConfig();
        session_.utc().start();
        Q_EMIT calibrationEnded();
        if (!error.isEmpty())
            session_.dialogs().message(platform::toCodePage(error), " CW Transmit", platform::Icon::Critical);
    });
    cwOffAfterVoiceTimer_.setSingleShot(true);
    cwOffAfterVoiceTimer_.setInterval(400);
    connect(&cwOffAfterVoiceTimer_, &QTimer::timeout, this, [this] { setCwOn(false); });
    entry_.commands().registerHandler(core::CallCommand::CwWindow,
                                      [this](core::CommandInvocation&) { setCwOn(!cwOn()); });
    // The keyer's configuration is read at every start, CW on or off: the
    // pointer file is made and old *.cnf files renamed then. The port is
    // opened only for CW on and a configuration that was read (not on the
    // first start, which writes the defaults).
    renamed_ = true;
    config_.renameOldFiles();
    const bool loaded = config_.load(session_.station().call);
    applyConfig();
    if (cwOn() && gpsOnCwPort()) {
        session_.dialogs().message(PortConflictText, "Same COM port !", platform::Icon::Critical);
        Q_EMIT gpsPortTaken();
    }
    if (cwOn() && loaded)
        openPort();
    bandSwitch_.start(session_.bands().currentBandName());
}

KeyingSession::~KeyingSession()
{
    bandSwitch_.clear();
    // The keyer stops and releases the lines before the port closes.
    keyer_.reset();
    lines_.reset();
}

void KeyingSession::setLinesOpener(LinesOpener openLines)
{
    openLines_ = std::move(openLines);
    if (cwOn())
        openPort();
}

bool KeyingSession::cwOn() const
{
    return session_.options().cwOn();
}

void KeyingSession::setCwOn(bool on)
{
    // The rig polls its port all the time: the keyer cannot share it.
    if (on) {
        if (const std::string taken = core::rigHoldsPort(session_.options(), keyerComNumber(), "CW");
            !taken.empty()) {
            session_.dialogs().message(taken, " CW port", platform::Icon::Warning);
            Q_EMIT cwSwitched(false);
            return;
        }
    }
    if (on && gpsOnCwPort()) {
        session_.dialogs().message(PortConflictText, "Same COM port !", platform::Icon::Critical);
        Q_EMIT gpsPortTaken();
    }
    session_.options().setCwOn(on);
    if (on) {
        // Old *.cnf files become *.kyr once per run, before they are used.
        if (!renamed_) {
            renamed_ = true;
            config_.renameOldFiles();
        }
        config_.load(session_.station().call);
        applyConfig();
        // Switching CW off leaves the port as it is.
        if (!lines_)
            openPort();
    }
    Q_EMIT cwSwitched(on);
}

void KeyingSession::applyConfig()
{
    const CwConfig& c = config_.config();
    values_.cwSpeed = values_.normalSpeed = c.cwSpeed;
    values_.cwWeight = c.cwWeight;
    values_.loopCount = c.loopCount;
    values_.cwPtt = c.cwPtt;
    values_.burstSpeed = static_cast<std::int16_t>(session_.options().burstSpeed());
    values_.speedConstant = session_.options().speedConstant();
}

void KeyingSession::reloadConfig()
{
    config_.load(session_.station().call);
    applyConfig();
}

std::string KeyingSession::burstSpeedWord() const
{
    return session_.options().burstSpeedText();
}

void KeyingSession::setBurstSpeed(int wpm)
{
    session_.options().setBurstSpeed(wpm);
    values_.burstSpeed = static_cast<std::int16_t>(wpm);
}

void KeyingSession::setSpeedConstant(const std::string& text)
{
    session_.options().setSpeedConstantText(text);
    values_.speedConstant = session_.options().speedConstant();
}

void KeyingSession::openPort()
{
    keyer_.reset();
    lines_.reset();
    portError_.clear();
    if (openLines_) {
        lines_ = openLines_(portError_);
        device_ = "test";
    } else {
        const int number = keyerComNumber();
        device_ = platform::comPortDevice(number);
        if (device_.empty()) {
            portError_ = "COM" + std::to_string(number) + " has no serial device on this machine";
        } else {
            lines_ = platform::SerialKeyLines::open(device_, linesSwapped(), portError_);
        }
    }
    if (lines_) {
        keyer_ = std::make_unique<Keyer>(*lines_);
        keyer_->setObserver(this);
    }
}

QString KeyingSession::portCaption() const
{
    const int port = config_.config().cwPort;
    return port == 5 ? QStringLiteral("COM%1 USB").arg(QString::fromStdString(usbPortNumber()))
                     : QStringLiteral("COM%1").arg(port);
}

QString KeyingSession::portDevice() const
{
    return platform::fromCodePage(lines_ ? device_ : portError_);
}

void KeyingSession::bandInUse(const std::string& band)
{
    bandSwitch_.bandChanged(band);
}

QString KeyingSession::encoderStatus() const
{
    return platform::fromCodePage(bandSwitch_.status());
}

bool KeyingSession::sendFunctionKey(int key)
{
    if (key < 1 || key > 7 || !readyToSend())
        return false;
    const CwConfig& c = config_.config();
    const std::string tag = "<F" + std::to_string(key) + ">";
    std::string prepared;
    if (key == 1 && f1OpensKeyboard()) {
        // The worked station is called and the operator goes on in
        // keyboard CW; without a call there is nothing to send.
        if (entry_.fields().call.empty())
            return false;
        return openKeyboard(entry_.fields().call);
    }
    if (key == 1) {
        const auto& station = session_.station();
        prepared = fillInCallAndGrids(c.messages.message(1), entry_.fields().call, station.grid, station.spare);
    }
    return start(tag, prepared);
}

bool KeyingSession::sendTest()
{
    return readyToSend() && start("Test", {});
}

bool KeyingSession::readyToSend()
{
    if (!cwOn() || busy())
        return false;
    if (!keyer_) {
        // The port could not be opened: the send ends in the failure path,
        // naming the device.
        session_.dialogs().message(portError_.empty() ? "The CW port is not open." : portError_, " CW Transmit",
                                   platform::Icon::Critical);
        return false;
    }
    return true;
}

bool KeyingSession::start(const std::string& tag, const std::string& prepared)
{
    CwMessages messages = config_.config().messages;
    messages.stationCall = session_.station().call;
    if (!keyer_->start(values_, messages, tag, prepared))
        return false;
    sendTag_ = tag;
    Q_EMIT sendingChanged(true);
    return true;
}

void KeyingSession::choosePort(int port, const std::string& usbNumber, bool swap)
{
    core::LoggerOptions& options = session_.options();
    port = port < 1 || port > 5 ? 1 : port;
    options.setCwPort(port, usbNumber);
    options.setSwapDtrRts(swap);
    config_.config().cwPort = static_cast<std::int16_t>(port);
    if (!busy()) {
        openPort();
        // Said now, while the operator is choosing, not at the first F-key
        // of the contest.
        if (!lines_ && !portError_.empty())
            session_.dialogs().message(portError_, " Communication Settings", platform::Icon::Warning);
    }
}

std::string KeyingSession::usbPortNumber() const
{
    return session_.options().cwUsbPort();
}

bool KeyingSession::linesSwapped() const
{
    return session_.options().swapDtrRts();
}

KeyAction KeyingSession::actionOf(int key, bool alt, bool ctrl) const
{
    const core::LoggerOptions& options = session_.options();
    KeyMapState state;
    state.mode = options.bandKeyMode();
    state.scheme = options.specialScheme();
    state.cwOn = cwOn();
    state.dvkOn = dvkOn();
    state.contestCode = session_.contestCode();
    return mapKey(key, alt, ctrl, state);
}

bool KeyingSession::keyPressed(int key, bool alt, bool ctrl)
{
    const core::LoggerOptions& options = session_.options();
    // The speed keys while a message goes out: the field with the focus
    // keeps the typing, so the arrows serve the keyer meanwhile.
    if ((key == Qt::Key_Up || key == Qt::Key_Down) && busy() && !keyboardOpen_ && !alt && !ctrl) {
        stepSpeed(key == Qt::Key_Up ? 1 : -1);
        return true;
    }
    const KeyAction action = actionOf(key, alt, ctrl);
    switch (action.kind) {
    case KeyAction::Kind::KeyboardCw:
        openKeyboard();
        return true;
    case KeyAction::Kind::SendCw:
        sendFunctionKey(action.number);
        return true;
    case KeyAction::Kind::Swallow:
        return true;
    case KeyAction::Kind::ResetQso:
        // While a message goes out Esc stops it and leaves the entry alone.
        if (busy()) {
            cancel();
            return true;
        }
        return false;
    case KeyAction::Kind::BandCode: {
        // The band-key codes are the call field's band commands, which also
        // recall the last QSO's call when the operator wants that.
        const std::string typed = entry_.fields().call;
        entry_.setField(core::EntryField::Call, action.code);
        entry_.callKey();
        if (!options.recallLastQsoOnBandChange())
            Q_EMIT callFieldKept(platform::fromCodePage(typed));
        return true;
    }
    case KeyAction::Kind::NextBand:
    case KeyAction::Kind::DownBand: {
        // A step recalls the last QSO's call when the operator wants that,
        // but not right after that QSO was deleted.
        const bool recall = options.recallLastQsoOnBandChange();
        if (action.kind == KeyAction::Kind::NextBand)
            session_.bands().stepUp(recall, entry_.qsoJustDeleted());
        else
            session_.bands().stepDown(recall, entry_.qsoJustDeleted());
        return true;
    }
    case KeyAction::Kind::GridAction:
        Q_EMIT sixDigitGridWanted();
        return true;
    default:
        // Keyboard CW and the voice keys are left to the subsystems that
        // own them.
        return false;
    }
}

bool KeyingSession::calibrate()
{
    if (busy() || calibration_.running())
        return false;
    session_.utc().stop();
    return calibration_.start(values_.loopCount, values_.speedConstant, values_.cwWeight);
}

void KeyingSession::cancel()
{
    calibration_.cancel();
    if (keyer_)
        keyer_->cancel();
}

void KeyingSession::setSpeed(int wpm)
{
    if (wpm <= 0 || wpm > 99)
        return;
    // The operator's speed: every message starts from it, so the one being
    // sent changes at its next character too.
    values_.cwSpeed = values_.normalSpeed = static_cast<std::int16_t>(wpm);
    // CW Setup shows it, and its next save keeps it rather than the old one.
    config_.config().cwSpeed = values_.cwSpeed;
    if (keyer_ && keyer_->busy())
        keyer_->changeSpeed(values_.cwSpeed);
    Q_EMIT speedChanged(wpm);
}

int KeyingSession::stepSpeed(int delta, bool honourBurst)
{
    if (honourBurst && keyer_ && keyer_->burstActive())
        return values_.cwSpeed;
    const int wpm = std::max(5, values_.cwSpeed + delta);
    values_.cwSpeed = values_.normalSpeed = static_cast<std::int16_t>(wpm);
    config_.config().cwSpeed = values_.cwSpeed;
    if (keyer_ && keyer_->busy())
        keyer_->changeSpeed(values_.cwSpeed);
    Q_EMIT speedChanged(wpm);
    return wpm;
}

bool KeyingSession::f1OpensKeyboard() const
{
    const CwConfig& c = config_.config();
    return c.f1CallKb && c.messages.message(1).rfind("<CALL>", 0) == 0;
}

bool KeyingSession::openKeyboard(const std::string& call)
{
    if (keyboardOpen_)
        return true;
    if (!readyToSend())
        return false;
    session_.utc().stop();
    std::string queued = call;
    for (char& ch : queued)
        if (ch >= 'a' && ch <= 'z')
            ch = static_cast<char>(ch - 'a' + 'A');
    typeAhead_.reset(queued.empty() ? std::string() : queued + " ");
    keyboardOpen_ = true;
    if (values_.cwPtt)
        lines_->setPtt(true);
    Q_EMIT keyboardOpened(platform::fromCodePage(typeAhead_.text()),
                          QString::fromLatin1(values_.cwPtt ? "w/PTT" : "w/VOX"));
    return true;
}

bool KeyingSession::typeKeyboard(char c)
{
    if (!keyboardOpen_)
        return false;
    if ((c == '\r' && typeAhead_.empty()) || c == 27) {
        closeKeyboard();
        return false;
    }
    if (c == ';' || c == '\'' || c == '`' || c == '[' || c == ']')
        return true;
    if (c == '\r')
        c = EndMarker;
    else if (c >= 'a' && c <= 'z')
        c = static_cast<char>(c - 'a' + 'A');
    if (typeAhead_.type(c)) {
        // The first key of this opening: the run starts at the speed the
        // operator has now.
        CwMessages none;
        if (keyer_ && keyer_->start(values_, none, "<F8>", {}, &typeAhead_)) {
            keyboardRun_ = true;
            Q_EMIT sendingChanged(true);
        } else {
            typeAhead_.stopped();
        }
    } else if (keyer_) {
        keyer_->typed();
    }
    Q_EMIT textLeftChanged(platform::fromCodePage(typeAhead_.text()));
    return true;
}

void KeyingSession::closeKeyboard()
{
    if (!keyboardOpen_)
        return;
    keyboardOpen_ = false;
    cancel();
    session_.utc().start();
    // A run going releases the lines when it stops at its character.
    if (lines_ && !busy())
        lines_->releaseAll();
    Q_EMIT keyboardClosed();
}

bool KeyingSession::gpsOnCwPort() const
{
    // The COM numbers in use are compared, so a USB adaptor's number counts
    // as the CW port too.
    const int gps = session_.options().gpsComPort();
    return gps > 0 && gps == keyerComNumber();
}

int KeyingSession::keyerComNumber() const
{
    const int port = config_.config().cwPort;
    return port == 5 ? numberOf(usbPortNumber(), 6) : port;
}

bool KeyingSession::dvkOn() const
{
    return session_.options().dvkOn();
}

void KeyingSession::setDvkOn(bool on)
{
    session_.options().setDvkOn(on);
    Q_EMIT dvkSwitched(on);
    if (on && session_.options().rigblasterMode() && !cwOn()) {
        setCwOn(true);
        config_.config().cwPtt = true;
        applyConfig();
        cwOffAfterVoiceTimer_.start();
    }
}

void KeyingSession::setTransmitActive(bool active)
{
    if (active == transmitActive_)
        return;
    transmitActive_ = active;
    Q_EMIT transmitActiveChanged(active);
}

void KeyingSession::textLeft(const std::string& left)
{
    const QString text = platform::fromCodePage(left);
    QMetaObject::invokeMethod(this, [this, text] { Q_EMIT textLeftChanged(text); }, Qt::QueuedConnection);
}

void KeyingSession::sending(const std::string& caption)
{
    const QString text = platform::fromCodePage(caption);
    QMetaObject::invokeMethod(this, [this, text] { Q_EMIT sendingCaptionChanged(text); }, Qt::QueuedConnection);
}

void KeyingSession::pauseLeft(PauseKind kind, int seconds)
{
    // The seconds with at least three digits ("0##").
    char left[16];
    std::snprintf(left, sizeof left, "%03d", seconds);
    const QString caption =
        QString::fromLatin1(kind == PauseKind::Repeat ? "Pause in Repeating Transmit      restart in "
                                                      : "Beacon Key-Down Transmit      Send ID in ") +
        QLatin1String(left) + QStringLiteral(" sec.");
    QMetaObject::invokeMethod(this, [this, caption] { Q_EMIT pauseCaption(caption); }, Qt::QueuedConnection);
}

void KeyingSession::clockRunning(bool running)
{
    QMetaObject::invokeMethod(
        this,
        [this, running] {
            if (running)
                session_.utc().start();
            else
                session_.utc().stop();
        },
        Qt::QueuedConnection);
}

void KeyingSession::finished(End end, const std::string& error)
{
    QMetaObject::invokeMethod(
        this,
        [this, end, error] {
            session_.utc().start();
            const bool keyboard = std::exchange(keyboardRun_, false);
            Q_EMIT sendingChanged(false);
            if (end == End::Failed)
                session_.dialogs().message(error, " CW Transmit", platform::Icon::Critical);
            // The end marker or a failure ends the keyboard window too.
            if (keyboard && keyboardOpen_) {
                keyboardOpen_ = false;
                if (lines_)
                    lines_->releaseAll();
                Q_EMIT keyboardClosed();
            }
        },
        Qt::QueuedConnection);
}

} // namespace zentrel::keying
