#include "logger/keying/keying_session.h"

#include "logger/core/core_session.h"
#include "logger/core/entry_line.h"
#include "logger/core/settings_keys.h"
#include "logger/keying/key_map.h"
#include "platform/serial_key_lines.h"
#include "platform/text_codec.h"

#include <QMetaObject>

#include <charconv>
#include <cstdio>

namespace zentrel::keying {

namespace {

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
      config_(session.loggingFolder(), session.dialogs())
{
    // S and two digits: the operator's speed for the following messages.
    entry_.commands().registerHandler(core::CallCommand::CwSpeed,
                                      [this](core::CommandInvocation& c) { setSpeed(numberOf(c.argument, 0)); });
    entry_.commands().registerHandler(core::CallCommand::CwWindow,
                                      [this](core::CommandInvocation&) { setCwOn(!cwOn()); });
    if (cwOn())
        setCwOn(true);
    if (session_.options().word(core::key::BandEncoder) == "1") {
        const int address = lptAddressOf(session_.options().word(core::key::LptAddress));
        printerPort_ = std::make_unique<platform::PpdevParallelPort>(platform::parallelDevice(address));
        encoder_ = std::make_unique<BandEncoder>(*printerPort_);
        encoder_->setEnabled(true);
        encoder_->setStart144(session_.options().word(core::key::EncoderStartBand) == "1");
        encoder_->start(session_.bands().currentBandName());
    }
}

KeyingSession::~KeyingSession()
{
    if (encoder_)
        encoder_->clear();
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
    return session_.options().word(core::key::UseCw) == "CW";
}

void KeyingSession::setCwOn(bool on)
{
    session_.options().setWord(core::key::UseCw, on ? "CW" : "no CW");
    if (on) {
        // Old *.cnf files become *.kyr once per run, before they are used.
        if (!renamed_) {
            renamed_ = true;
            config_.renameOldFiles();
        }
        config_.load(session_.station().field(formats::StationCall));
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
    values_.burstSpeed = static_cast<std::int16_t>(numberOf(session_.options().word(core::key::BurstSpeed), 5));
    values_.speedConstant = numberOf(session_.options().word(core::key::SpeedConstant), 1000);
    if (values_.speedConstant <= 0)
        values_.speedConstant = 1000;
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
        const int port = config_.config().cwPort;
        const int number = port == 5 ? numberOf(usbPortNumber(), 6) : port;
        device_ = platform::comDevice(number);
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
    return platform::fromCodePage(lines_ ? device_ : portError_);
}

void KeyingSession::bandInUse(const std::string& band)
{
    if (encoder_)
        encoder_->bandChanged(band);
}

QString KeyingSession::encoderStatus() const
{
    return printerPort_ ? platform::fromCodePage(printerPort_->status()) : QString();
}

bool KeyingSession::sendFunctionKey(int key)
{
    if (key < 1 || key > 7 || !readyToSend())
        return false;
    const CwConfig& c = config_.config();
    const std::string tag = "<F" + std::to_string(key) + ">";
    std::string prepared;
    if (key == 1 && c.f1CallKb && c.messages.message(1).rfind("<CALL>", 0) == 0 && entry_.fields().call.empty())
        return false; // the worked call is missing: nothing to send
    if (key == 1) {
        const auto& station = session_.station();
        prepared = PrepareF1Text(c.messages.message(1), entry_.fields().call, station.field(formats::StationGrid),
                                 station.field(formats::StationSpare));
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
    messages.stationCall = session_.station().field(formats::StationCall);
    if (!keyer_->start(values_, messages, tag, prepared))
        return false;
    Q_EMIT sendingChanged(true);
    return true;
}

void KeyingSession::choosePort(int port, const std::string& usbNumber, bool swap)
{
    core::LoggerOptions& options = session_.options();
    port = port < 1 || port > 5 ? 1 : port;
    options.setWord(core::key::CwComPort, std::to_string(port));
    options.setWord(core::key::CwUsbId, port == 5 ? "USB" : "standard COM");
    options.setWord(core::key::CwUsbPort, usbNumber);
    options.setWord(core::key::SwapDtrRts, swap ? "Swap" : "Don`t swap");
    config_.config().cwPort = static_cast<std::int16_t>(port);
    if (!busy())
        openPort();
}

std::string KeyingSession::usbPortNumber() const
{
    const std::string& word = session_.options().word(core::key::CwUsbPort);
    return word.empty() || word == "-" ? "6" : word;
}

bool KeyingSession::linesSwapped() const
{
    return session_.options().word(core::key::SwapDtrRts) == "Swap";
}

bool KeyingSession::keyPressed(int key, bool alt, bool ctrl)
{
    const core::LoggerOptions& options = session_.options();
    KeyMapState state;
    state.mode = bandKeyModeOf(options.word(core::key::BandChangeOptions));
    state.scheme = specialSchemeOf(options.word(core::key::AltCtrlKeys));
    state.cwOn = cwOn();
    state.dvkOn = options.word(core::key::UseDvk) == "DVK";
    state.contestCode = session_.contestCode();
    const KeyAction action = mapKey(key, alt, ctrl, state);
    switch (action.kind) {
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
    default:
        // Band steps, the grid action, keyboard CW and the voice keys are
        // left to the fields and the subsystems that own them.
        return false;
    }
}

void KeyingSession::cancel()
{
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
    if (keyer_ && keyer_->busy())
        keyer_->changeSpeed(values_.cwSpeed);
}

void KeyingSession::textLeft(const std::string& label2)
{
    const QString text = platform::fromCodePage(label2);
    QMetaObject::invokeMethod(this, [this, text] { Q_EMIT label2Changed(text); }, Qt::QueuedConnection);
}

void KeyingSession::sending(const std::string& label3)
{
    const QString text = platform::fromCodePage(label3);
    QMetaObject::invokeMethod(this, [this, text] { Q_EMIT label3Changed(text); }, Qt::QueuedConnection);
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
            Q_EMIT sendingChanged(false);
            if (end == End::Failed)
                session_.dialogs().message(error, " CW Transmit", platform::Icon::Critical);
        },
        Qt::QueuedConnection);
}

} // namespace zentrel::keying
