#include "logger/core/logger_options.h"

#include "formats/text_file.h"
#include "logger/core/settings_keys.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <utility>

namespace zentrel::core {

namespace {

using Option = LoggerOptions::Option;

constexpr const char* HelpHtmlWord = "HTML (chm) Selected";
constexpr const char* HelpDefaultWord = "Default - WinHelp32";

// Where each option is kept in the settings file.
constexpr std::array<std::pair<Option, int>, 61> Positions{{
    {Option::Cw, key::UseCw},
    {Option::Dvk, key::UseDvk},
    {Option::DvkPtt, key::DvkPtt},
    {Option::DvkRepeat, key::DvkRepeat},
    {Option::DvkRepeatSeconds, key::DvkRepeatSeconds},
    {Option::DvkF9File, key::DvkF9File},
    {Option::DvkF10File, key::DvkF10File},
    {Option::DvkF11File, key::DvkF11File},
    {Option::DvkF12File, key::DvkF12File},
    {Option::Printer, key::PrinterOn},
    {Option::PrintBlankLine, key::PrintBlankLine1},
    {Option::PrintTwoBlankLines, key::PrintBlankLine2},
    {Option::LogFont, key::LogFont},
    {Option::ShowLogEnd, key::ShowLogEnd},
    {Option::SendCallOrEncoderStart, key::EncoderStartBand},
    {Option::CwUsbPort, key::CwUsbPort},
    {Option::BurstSpeed, key::BurstSpeed},
    {Option::CwComPort, key::CwComPort},
    {Option::CwUsbTag, key::CwUsbId},
    {Option::GridMapByLog, key::LastGridMap},
    {Option::ShowBands, key::ShowBands},
    {Option::BandKeys, key::BandChangeOptions},
    {Option::RecallLastQso, key::RecallLastQso},
    {Option::SpecialKeys, key::AltCtrlKeys},
    {Option::Gps, key::GpsOnOff},
    {Option::GridMapRegion, key::MapRegion},
    {Option::Delimiter, key::Delimiter},
    {Option::ShowLastGridPrompt, key::ShowLastGridPrompt},
    {Option::AcceptMode, key::AcceptMode},
    {Option::LastLog, key::LastLog},
    {Option::DupeMode, key::DupeMode},
    {Option::Tracking, key::TrackEnabled},
    {Option::TrackInterval, key::TrackInterval},
    {Option::SpeedConstant, key::SpeedConstant},
    {Option::BandEncoder, key::BandEncoder},
    {Option::PrinterPortCw, key::PrinterPortCw},
    {Option::LptAddress, key::LptAddress},
    {Option::SwapDtrRts, key::SwapDtrRts},
    {Option::RigblasterMode, key::RigblasterMode},
    {Option::GridMapFont, key::GridMapFont},
    {Option::PrinterFont, key::PrinterFont},
    {Option::BackupFolder, key::MediaPath},
    {Option::NaGridMapFont, key::NaGridMapFont},
    {Option::HelpFormat, key::HelpFormat},
    {Option::MasterLookup, key::UseMasterLookup},
    {Option::MasterFile, key::MasterFile},
    {Option::DistanceKm, key::DistanceKm},
    {Option::GpsComPort, key::GpsUsbPort},
    {Option::ClockSeconds, key::ClockFormat},
    {Option::Rig, key::RigOnOff},
    {Option::RigModel, key::RigModel},
    {Option::RigPort, key::RigPort},
    {Option::Wsjtx, key::WsjtxOnOff},
    {Option::WsjtxPort, key::WsjtxPort},
    {Option::WsjtxAddress, key::WsjtxAddress},
    {Option::WsjtxSenders, key::WsjtxSenders},
    {Option::GpsSource, key::GpsSource},
    {Option::GpsdAddress, key::GpsdAddress},
    {Option::GridLineAlertSeconds, key::GridLineAlertSeconds},
    {Option::GridLineAlertSound, key::GridLineAlertSound},
    {Option::GridLineAlertBanner, key::GridLineAlertBanner},
}};

constexpr int positionOf(Option option)
{
    for (const auto& [o, position] : Positions)
        if (o == option)
            return position;
    return -1;
}

int logFontFrom(const std::string& word)
{
    int value = 0;
    if (word.empty() || word.size() > 3)
        return 9;
    for (char c : word) {
        if (c < '0' || c > '9')
            return 9;
        value = value * 10 + (c - '0');
    }
    return value;
}

// The whole word as a number, else the fallback.
int wholeNumber(const std::string& word, int fallback)
{
    int value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    return error == std::errc() && end == word.data() + word.size() ? value : fallback;
}

// One to three digits between blanks, else 0.
int smallNumber(const std::string& word)
{
    const std::string trimmed = formats::trimBlanks(word);
    if (trimmed.empty() || trimmed.size() > 3)
        return 0;
    return wholeNumber(trimmed, 0);
}

// The key of an F9 .. F12 wave file.
std::optional<Option> waveFileOption(int functionKey)
{
    switch (functionKey) {
    case 9:
        return Option::DvkF9File;
    case 10:
        return Option::DvkF10File;
    case 11:
        return Option::DvkF11File;
    case 12:
        return Option::DvkF12File;
    default:
        return std::nullopt;
    }
}

} // namespace

char delimiterFor(const std::string& setting)
{
    if (setting == "period")
        return '.';
    if (setting == "backslash")
        return '\\';
    return ',';
}

LoggerOptions::LoggerOptions(QObject* parent) : QObject(parent) { load(formats::defaultSettings()); }

void LoggerOptions::load(formats::Settings stored)
{
    stored_ = std::move(stored);
    readTypedWords();
    Q_EMIT loaded();
}

void LoggerOptions::readTypedWords()
{
    dupeMode_ = dupeModeFromSetting(stored_[key::DupeMode]);
    acceptMode_ = stored_[key::AcceptMode] == "Auto" ? AcceptMode::Auto : AcceptMode::Manual;
    const char d = delimiterFor(stored_[key::Delimiter]);
    delimiter_ = d == '.' ? Delimiter::Period : d == '\\' ? Delimiter::Backslash : Delimiter::Comma;
    clockSeconds_ = stored_[key::ClockFormat] == "Seconds";
    logFont_ = logFontFrom(stored_[key::LogFont]);
    if (logFont_ < 6 || logFont_ > 20)
        logFont_ = 9;
    stored_[key::LogFont] = std::to_string(logFont_);
    showLogEnd_ = stored_[key::ShowLogEnd] == "END";
    // Anything but "1" is off, and is written back as "0".
    showBands_ = stored_[key::ShowBands] == "1";
    if (!showBands_)
        stored_[key::ShowBands].assign(1, '0');
    showLastGridPrompt_ = stored_[key::ShowLastGridPrompt] != "No";
    helpHtml_ = stored_[key::HelpFormat] == HelpHtmlWord;
}

const std::string& LoggerOptions::valueOf(Option option) const { return stored_[positionOf(option)]; }

void LoggerOptions::store(Option option, std::string value)
{
    std::string& stored = stored_[positionOf(option)];
    if (stored == value)
        return;
    stored = std::move(value);
    Q_EMIT changed(option);
}

// ---------------------------------------------------------------- the log and the entry line

void LoggerOptions::setDupeMode(DupeMode mode)
{
    dupeMode_ = mode;
    store(Option::DupeMode, std::string(dupeModeSetting(mode)));
}

void LoggerOptions::setAcceptMode(AcceptMode mode)
{
    acceptMode_ = mode;
    store(Option::AcceptMode, mode == AcceptMode::Auto ? "Auto" : "Manual");
}

char LoggerOptions::delimiterChar() const
{
    return delimiter_ == Delimiter::Period ? '.' : delimiter_ == Delimiter::Backslash ? '\\' : ',';
}

void LoggerOptions::setDelimiter(Delimiter delimiter)
{
    delimiter_ = delimiter;
    store(Option::Delimiter, delimiter == Delimiter::Period      ? "period"
                             : delimiter == Delimiter::Backslash ? "backslash"
                                                                 : "comma");
}

void LoggerOptions::setClockSeconds(bool on)
{
    clockSeconds_ = on;
    store(Option::ClockSeconds, on ? "Seconds" : "Minutes");
}

void LoggerOptions::setLogFont(int points)
{
    if (points < 6 || points > 20)
        points = 9;
    logFont_ = points;
    store(Option::LogFont, std::to_string(points));
}

void LoggerOptions::setShowLogEnd(bool on)
{
    showLogEnd_ = on;
    store(Option::ShowLogEnd, on ? "END" : "BEGIN");
}

void LoggerOptions::setShowBands(bool on)
{
    showBands_ = on;
    store(Option::ShowBands, on ? "1" : "0");
}

void LoggerOptions::setShowLastGridPrompt(bool on)
{
    showLastGridPrompt_ = on;
    store(Option::ShowLastGridPrompt, on ? "Yes" : "No");
}

const std::string& LoggerOptions::lastLog() const { return valueOf(Option::LastLog); }

bool LoggerOptions::loadLastOnStartup() const
{
    const std::string& last = lastLog();
    return last.size() > 4 && formats::equalsIgnoreCase(std::string_view(last).substr(last.size() - 4), ".rlg");
}

void LoggerOptions::setLastLog(std::string fileName) { store(Option::LastLog, std::move(fileName)); }

bool LoggerOptions::distanceKm() const { return valueOf(Option::DistanceKm) == "Yes"; }

void LoggerOptions::setDistanceKm(bool km) { store(Option::DistanceKm, km ? "Yes" : "No"); }

void LoggerOptions::setHelpHtml(bool html)
{
    helpHtml_ = html;
    store(Option::HelpFormat, helpFormatCaption(html));
}

const char* LoggerOptions::helpFormatCaption(bool html) { return html ? HelpHtmlWord : HelpDefaultWord; }

const std::string& LoggerOptions::backupFolder() const { return valueOf(Option::BackupFolder); }

void LoggerOptions::setBackupFolder(std::string folder) { store(Option::BackupFolder, std::move(folder)); }

// ---------------------------------------------------------------- band keys

BandKeyMode LoggerOptions::bandKeyMode() const
{
    const std::string& word = valueOf(Option::BandKeys);
    return word == "F-Keys" ? BandKeyMode::FKeys : word == "S-Keys" ? BandKeyMode::Special : BandKeyMode::Keyboard;
}

void LoggerOptions::setBandKeyMode(BandKeyMode mode)
{
    store(Option::BandKeys, mode == BandKeyMode::FKeys ? "F-Keys" : mode == BandKeyMode::Special ? "S-Keys" : "Keys");
}

SpecialScheme LoggerOptions::specialScheme() const
{
    const std::string& word = valueOf(Option::SpecialKeys);
    return word == "Alt" ? SpecialScheme::Alt : word == "Ctrl2" ? SpecialScheme::Ctrl2 : SpecialScheme::Ctrl;
}

void LoggerOptions::setSpecialScheme(SpecialScheme scheme)
{
    store(Option::SpecialKeys, scheme == SpecialScheme::Alt     ? "Alt"
                               : scheme == SpecialScheme::Ctrl2 ? "Ctrl2"
                                                                : "Ctrl");
}

bool LoggerOptions::recallLastQsoOnBandChange() const { return valueOf(Option::RecallLastQso) == "Last QSO"; }

void LoggerOptions::setRecallLastQsoOnBandChange(bool on) { store(Option::RecallLastQso, on ? "Last QSO" : "No QSO"); }

// ---------------------------------------------------------------- CW keyer and its port

bool LoggerOptions::cwOn() const { return valueOf(Option::Cw) == "CW"; }

void LoggerOptions::setCwOn(bool on) { store(Option::Cw, on ? "CW" : "no CW"); }

int LoggerOptions::cwComPort() const { return smallNumber(valueOf(Option::CwComPort)); }

void LoggerOptions::setCwPort(int comPort, std::string usbNumber)
{
    store(Option::CwComPort, std::to_string(comPort));
    store(Option::CwUsbTag, comPort == 5 ? "USB" : "standard COM");
    store(Option::CwUsbPort, std::move(usbNumber));
}

std::string LoggerOptions::cwUsbPort() const
{
    const std::string& word = valueOf(Option::CwUsbPort);
    return word.empty() || word == "-" ? "6" : word;
}

bool LoggerOptions::cwPortIsUsb() const { return valueOf(Option::CwUsbTag) == "USB"; }

bool LoggerOptions::swapDtrRts() const { return valueOf(Option::SwapDtrRts) == "Swap"; }

void LoggerOptions::setSwapDtrRts(bool swap) { store(Option::SwapDtrRts, swap ? "Swap" : "Don`t swap"); }

int LoggerOptions::burstSpeed() const { return wholeNumber(valueOf(Option::BurstSpeed), 5); }

const std::string& LoggerOptions::burstSpeedText() const { return valueOf(Option::BurstSpeed); }

void LoggerOptions::setBurstSpeed(int wpm) { store(Option::BurstSpeed, std::to_string(wpm)); }

int LoggerOptions::speedConstant() const
{
    const int constant = wholeNumber(valueOf(Option::SpeedConstant), 1000);
    return constant > 0 ? constant : 1000;
}

void LoggerOptions::setSpeedConstantText(std::string text) { store(Option::SpeedConstant, std::move(text)); }

bool LoggerOptions::printerPortCw() const { return valueOf(Option::PrinterPortCw) == "1"; }

void LoggerOptions::setPrinterPortCw(bool on) { store(Option::PrinterPortCw, on ? "1" : "0"); }

// ---------------------------------------------------------------- band encoder

bool LoggerOptions::bandEncoderOn() const { return valueOf(Option::BandEncoder) == "1"; }

void LoggerOptions::setBandEncoderOn(bool on) { store(Option::BandEncoder, on ? "1" : "0"); }

std::string LoggerOptions::lptAddress() const
{
    const std::string& word = valueOf(Option::LptAddress);
    return word.empty() ? "&H378" : word;
}

void LoggerOptions::setLptAddress(std::string address) { store(Option::LptAddress, std::move(address)); }

bool LoggerOptions::encoderStarts144() const
{
    const std::string& word = valueOf(Option::SendCallOrEncoderStart);
    return !word.empty() && word != "0";
}

void LoggerOptions::setEncoderStarts144(bool on) { store(Option::SendCallOrEncoderStart, on ? "1" : "0"); }

// ---------------------------------------------------------------- voice keyer

bool LoggerOptions::dvkOn() const { return valueOf(Option::Dvk) == "DVK"; }

void LoggerOptions::setDvkOn(bool on) { store(Option::Dvk, on ? "DVK" : "no DVK"); }

bool LoggerOptions::rigblasterMode() const
{
    return formats::equalsIgnoreCase(valueOf(Option::RigblasterMode), "RIGblaster");
}

void LoggerOptions::setRigblasterMode(bool on) { store(Option::RigblasterMode, on ? "RIGblaster" : "DVK Normal"); }

bool LoggerOptions::dvkPtt() const { return valueOf(Option::DvkPtt) == "PTT"; }

void LoggerOptions::setDvkPtt(bool on) { store(Option::DvkPtt, on ? "PTT" : "no PTT"); }

bool LoggerOptions::dvkRepeat() const { return valueOf(Option::DvkRepeat) == "Repeat"; }

void LoggerOptions::setDvkRepeat(bool on) { store(Option::DvkRepeat, on ? "Repeat" : "no Repeat"); }

std::string LoggerOptions::dvkRepeatSecondsText() const
{
    const std::string& word = valueOf(Option::DvkRepeatSeconds);
    return word.empty() ? "0" : word;
}

int LoggerOptions::dvkRepeatSeconds() const
{
    const std::string& word = valueOf(Option::DvkRepeatSeconds);
    long seconds = 0;
    std::from_chars(word.data(), word.data() + word.size(), seconds);
    return static_cast<int>(std::clamp(seconds, 0L, 24L * 3600));
}

void LoggerOptions::setDvkRepeatSecondsText(std::string seconds)
{
    store(Option::DvkRepeatSeconds, formats::trimBlanks(seconds));
}

bool LoggerOptions::voiceSendsCall() const { return valueOf(Option::SendCallOrEncoderStart) == "1"; }

void LoggerOptions::setVoiceSendsCall(bool on) { store(Option::SendCallOrEncoderStart, on ? "1" : "0"); }

std::string LoggerOptions::dvkWaveFile(int functionKey) const
{
    const auto option = waveFileOption(functionKey);
    if (!option)
        return "-";
    const std::string& word = valueOf(*option);
    return word.empty() ? "-" : word;
}

void LoggerOptions::setDvkWaveFile(int functionKey, std::string file)
{
    if (const auto option = waveFileOption(functionKey))
        store(*option, std::move(file));
}

// ---------------------------------------------------------------- printing

bool LoggerOptions::printerOn() const { return valueOf(Option::Printer) == "Printer On"; }

void LoggerOptions::setPrinterOn(bool on) { store(Option::Printer, on ? "Printer On" : "Printer Off"); }

bool LoggerOptions::printBlankLine() const { return valueOf(Option::PrintBlankLine) == "print1line"; }

void LoggerOptions::setPrintBlankLine(bool on) { store(Option::PrintBlankLine, on ? "print1line" : "no print1line"); }

bool LoggerOptions::printTwoBlankLines() const { return valueOf(Option::PrintTwoBlankLines) == "print2lines"; }

void LoggerOptions::setPrintTwoBlankLines(bool on)
{
    store(Option::PrintTwoBlankLines, on ? "print2lines" : "no print2lines");
}

bool LoggerOptions::printerFont10() const { return valueOf(Option::PrinterFont) == "Font10"; }

void LoggerOptions::setPrinterFont10(bool on) { store(Option::PrinterFont, on ? "Font10" : "Font12"); }

// ---------------------------------------------------------------- grid maps

int LoggerOptions::gridMapRegion() const
{
    const int region = smallNumber(valueOf(Option::GridMapRegion));
    return region >= 1 && region <= 3 ? region : 4;
}

void LoggerOptions::setGridMapRegion(int region) { store(Option::GridMapRegion, std::to_string(region)); }

bool LoggerOptions::gridMapByLog() const { return formats::trimBlanks(valueOf(Option::GridMapByLog)) == "Log"; }

void LoggerOptions::setGridMapByLog(bool byLog) { store(Option::GridMapByLog, byLog ? "Log" : "Band"); }

std::string LoggerOptions::gridMapFont() const { return formats::trimBlanks(valueOf(Option::GridMapFont)); }

void LoggerOptions::setGridMapFont(std::string size) { store(Option::GridMapFont, std::move(size)); }

std::string LoggerOptions::naGridMapFont() const { return formats::trimBlanks(valueOf(Option::NaGridMapFont)); }

void LoggerOptions::setNaGridMapFont(std::string size) { store(Option::NaGridMapFont, std::move(size)); }

// ---------------------------------------------------------------- master call file

bool LoggerOptions::masterLookupOn() const
{
    const std::string& value = valueOf(Option::MasterLookup);
    return value.size() >= 3 && formats::equalsIgnoreCase(std::string_view(value).substr(0, 3), "use");
}

void LoggerOptions::setMasterLookupOn(bool on)
{
    store(Option::MasterLookup, on ? "Use Master file" : "Don`t use Master file");
}

const std::string& LoggerOptions::masterFile() const { return valueOf(Option::MasterFile); }

void LoggerOptions::setMasterFile(std::string fileName) { store(Option::MasterFile, std::move(fileName)); }

// ---------------------------------------------------------------- GPS and tracking

bool LoggerOptions::gpsOn() const { return formats::equalsIgnoreCase(valueOf(Option::Gps), "GPS ON"); }

void LoggerOptions::setGpsOn(bool on) { store(Option::Gps, on ? "GPS ON" : "GPS off"); }

int LoggerOptions::gpsComPort() const { return smallNumber(valueOf(Option::GpsComPort)); }

void LoggerOptions::setGpsComPort(int port) { store(Option::GpsComPort, std::to_string(port)); }

bool LoggerOptions::gpsSourceStored() const { return !formats::trimBlanks(valueOf(Option::GpsSource)).empty(); }

bool LoggerOptions::gpsFromGpsd() const
{
    return formats::equalsIgnoreCase(formats::trimBlanks(valueOf(Option::GpsSource)), "gpsd");
}

void LoggerOptions::setGpsFromGpsd(bool gpsd) { store(Option::GpsSource, gpsd ? "gpsd" : "serial"); }

const std::string& LoggerOptions::gpsdAddress() const { return valueOf(Option::GpsdAddress); }

void LoggerOptions::setGpsdAddress(std::string address) { store(Option::GpsdAddress, std::move(address)); }

bool LoggerOptions::trackingEnabled() const { return valueOf(Option::Tracking) == "Track Enabled"; }

void LoggerOptions::setTrackingEnabled(bool on) { store(Option::Tracking, on ? "Track Enabled" : "Track Disabled"); }

int LoggerOptions::trackIntervalMinutes() const
{
    const std::string word = formats::trimBlanks(valueOf(Option::TrackInterval));
    return word.size() == 1 && word[0] >= '1' && word[0] <= '5' ? word[0] - '0' : 5;
}

void LoggerOptions::setTrackIntervalMinutes(int minutes)
{
    store(Option::TrackInterval, std::to_string(minutes >= 1 && minutes <= 5 ? minutes : 5));
}

// ---------------------------------------------------------------- the radio and the WSJT-X link

bool LoggerOptions::rigOn() const { return formats::equalsIgnoreCase(valueOf(Option::Rig), "Rig ON"); }

void LoggerOptions::setRigOn(bool on) { store(Option::Rig, on ? "Rig ON" : "Rig off"); }

int LoggerOptions::rigModel() const { return std::max(wholeNumber(formats::trimBlanks(valueOf(Option::RigModel)), 0), 0); }

void LoggerOptions::setRigModel(int model) { store(Option::RigModel, std::to_string(model)); }

const std::string& LoggerOptions::rigPort() const { return valueOf(Option::RigPort); }

void LoggerOptions::setRigPort(std::string port) { store(Option::RigPort, std::move(port)); }

bool LoggerOptions::wsjtxOn() const { return formats::equalsIgnoreCase(valueOf(Option::Wsjtx), "WSJT-X ON"); }

void LoggerOptions::setWsjtxOn(bool on) { store(Option::Wsjtx, on ? "WSJT-X ON" : "WSJT-X off"); }

int LoggerOptions::wsjtxPort() const
{
    const int port = wholeNumber(formats::trimBlanks(valueOf(Option::WsjtxPort)), 0);
    return port >= 1 && port <= 65535 ? port : 2237;
}

void LoggerOptions::setWsjtxPort(int port) { store(Option::WsjtxPort, std::to_string(port)); }

const std::string& LoggerOptions::wsjtxAddress() const { return valueOf(Option::WsjtxAddress); }

void LoggerOptions::setWsjtxAddress(std::string address) { store(Option::WsjtxAddress, std::move(address)); }

const std::string& LoggerOptions::wsjtxSenders() const { return valueOf(Option::WsjtxSenders); }

void LoggerOptions::setWsjtxSenders(std::string senders) { store(Option::WsjtxSenders, std::move(senders)); }

int LoggerOptions::gridLineAlertSeconds() const
{
    const int seconds = wholeNumber(formats::trimBlanks(valueOf(Option::GridLineAlertSeconds)), 0);
    return seconds >= 5 && seconds <= 600 ? seconds : 60;
}

void LoggerOptions::setGridLineAlertSeconds(int seconds) { store(Option::GridLineAlertSeconds, std::to_string(seconds)); }

bool LoggerOptions::gridLineAlertSound() const
{
    return !formats::equalsIgnoreCase(formats::trimBlanks(valueOf(Option::GridLineAlertSound)), "Sound off");
}

void LoggerOptions::setGridLineAlertSound(bool on) { store(Option::GridLineAlertSound, on ? "Sound ON" : "Sound off"); }

bool LoggerOptions::gridLineAlertBanner() const
{
    return !formats::equalsIgnoreCase(formats::trimBlanks(valueOf(Option::GridLineAlertBanner)), "Banner off");
}

void LoggerOptions::setGridLineAlertBanner(bool on) { store(Option::GridLineAlertBanner, on ? "Banner ON" : "Banner off"); }

} // namespace zentrel::core
