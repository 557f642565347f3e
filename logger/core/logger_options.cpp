#include "logger/core/logger_options.h"

#include "formats/delimited.h"
#include "formats/field_caps.h"
#include "formats/text_file.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <optional>
#include <utility>

namespace zentrel::core {

namespace {

using Option = LoggerOptions::Option;

// How a switch reads its word; flags to combine.
enum Reading : unsigned {
    Exactly = 0,
    AnyCase = 1,     // "gps on" is "GPS ON"
    Trimmed = 2,     // blanks around the word do not count
    OnUnlessOff = 4, // every word but the off word is on, so an older file has it on
};

// One line of the settings file. A tag line carries the stored word that
// follows it: where the older delimited file keeps it, the word a new file
// gets, the word an empty one is read as, and how the getters read it: a
// switch has an on and an off word, a number a range and the number read
// for any other word. A word written under a second tag has its details on
// its first line only.
struct Row {
    const char* line;
    std::optional<Option> word;
    int legacyIndex = -1;
    const char* initial = "";
    const char* whenEmpty = nullptr;
    const char* on = nullptr;
    const char* off = nullptr;
    unsigned reading = Exactly;
    int min = 0;
    int max = 0;
    int fallback = 0;
};

constexpr Row fixedLine(const char* line) { return {line, std::nullopt}; }

constexpr Row textWord(const char* tag, Option word, int legacyIndex, const char* initial,
                       const char* whenEmpty = nullptr)
{
    return {tag, word, legacyIndex, initial, whenEmpty};
}

constexpr Row switchWord(const char* tag, Option word, int legacyIndex, const char* initial, const char* on,
                         const char* off, unsigned reading = Exactly, const char* whenEmpty = nullptr)
{
    return {tag, word, legacyIndex, initial, whenEmpty, on, off, reading};
}

constexpr Row numberWord(const char* tag, Option word, int legacyIndex, const char* initial, int min, int max,
                         int fallback, const char* whenEmpty = nullptr)
{
    return {tag, word, legacyIndex, initial, whenEmpty, nullptr, nullptr, Exactly, min, max, fallback};
}

constexpr Row sameWordAgain(const char* tag, Option word) { return {tag, word}; }

// The file in the order it is written. Older versions of the logger read
// these tags; the odd spacing and spelling stay as they are so that files
// move between versions.
constexpr auto Rows = std::to_array<Row>({
    fixedLine("[ Zentrel32 Logger Ini file ]"),
    switchWord("[Use CW]", Option::Cw, 1, "no CW", "CW", "no CW"),
    switchWord("[Use CW and DVK PTT]", Option::DvkPtt, 4, "no PTT", "PTT", "no PTT"),
    switchWord("[CW Repeat]", Option::DvkRepeat, 5, "no Repeat", "Repeat", "no Repeat"),
    switchWord("[Use DVK]", Option::Dvk, 3, "no DVK", "DVK", "no DVK"),
    sameWordAgain("[Use DVK PTT]", Option::DvkPtt),
    sameWordAgain("[DVK Repeat]", Option::DvkRepeat),
    textWord("[DVK repeat time sec]", Option::DvkRepeatSeconds, 6, "0"),
    switchWord("[GPS use On or Off]", Option::Gps, 26, "GPS off", "GPS ON", "GPS off", AnyCase),
    textWord("[GPS is on COM]", Option::OldGpsPort, 2, "GPS COM0"),
    textWord("[F9 DVK wave file]", Option::DvkF9File, 7, "-"),
    textWord("[F10 DVK wave file]", Option::DvkF10File, 8, "-"),
    textWord("[F11 DVK wave file]", Option::DvkF11File, 9, "-"),
    textWord("[F12 DVK wave file]", Option::DvkF12File, 10, "-"),
    switchWord("[Use the printer]", Option::Printer, 11, "Printer Off", "Printer On", "Printer Off"),
    switchWord("[Print blank line top of page]", Option::PrintBlankLine, 12, "no print1line", "print1line",
               "no print1line"),
    switchWord("[Print second blank line top of page]", Option::PrintTwoBlankLines, 13, "no print2lines",
               "print2lines", "no print2lines"),
    numberWord("[Log window font]", Option::LogFont, 14, "9", 6, 20, 9),
    switchWord("[Show log @ Begin-End]", Option::ShowLogEnd, 15, "END", "END", "BEGIN"),
    switchWord("[Use DVK Callsigns 1=Yes]", Option::SendCallOrEncoderStart, 16, "0", "1", "0"),
    numberWord("[Burst CW speed ]", Option::BurstSpeed, 18, "5", INT_MIN, INT_MAX, 5),
    numberWord("[Com Port used]", Option::CwComPort, 19, "1", 0, 999, 0),
    switchWord("[Last Grid Map]", Option::GridMapByLog, 21, "Band", "Log", "Band", Trimmed),
    switchWord("[Show bands to be worked 1=Yes]", Option::ShowBands, 22, "1", "1", "0"),
    fixedLine("//Band changing options, modes, keys"),
    textWord("[Band change options]", Option::BandKeys, 23, "Keys"),
    switchWord("[Recall last QSO with band change]", Option::RecallLastQso, 24, "", "Last QSO", "No QSO"),
    textWord("[Use Alt or Ctrl + keys]", Option::SpecialKeys, 25, ""),
    sameWordAgain("[GPS On-Off]", Option::Gps),
    numberWord("[Which type grid map last displayed]", Option::GridMapRegion, 27, "4", 1, 3, 4),
    switchWord("[Using beam heading from GPS]", Option::BeamHeading, 28, "0", "Beam", "0"),
    textWord("[Type of delimited key]", Option::Delimiter, 29, "comma", "comma"),
    textWord("[Port address]", Option::PortAddress, 30, ""),
    switchWord("[Display last grid activated prompt]", Option::ShowLastGridPrompt, 31, "Yes", "Yes", "No",
               OnUnlessOff),
    switchWord("[QSO accept mode Manual or Auto]", Option::AcceptMode, 32, "Manual", "Auto", "Manual"),
    textWord("[Last .rlg log loaded]", Option::LastLog, 33, ""),
    switchWord("[Dupe after call or grid entry]", Option::DupeMode, 34, "", "After Grid", "After Call"),
    textWord("[Sound files type]", Option::SoundFileType, 35, "16bit"),
    switchWord("[Write GPS tracking]", Option::Tracking, 36, "Track Disabled", "Track Enabled", "Track Disabled"),
    numberWord("[GPS tracking write interval - min.]", Option::TrackInterval, 37, "5", 1, 5, 5, "5"),
    numberWord("[CW speed constant]", Option::SpeedConstant, 38, "1000", 1, INT_MAX, 1000, "1000"),
    switchWord("[Use band encoder output 0=band encoder off]", Option::BandEncoder, 39, "0", "1", "0"),
    switchWord("[Use LPT1 for CW 0=don`t use]", Option::PrinterPortCw, 40, "0", "1", "0"),
    textWord("[LPT1 address]", Option::LptAddress, 41, "&H378", "&H378"),
    switchWord("[Swap the DTR/RTS output pins 0=don`t swap]", Option::SwapDtrRts, 42, "", "Swap", "Don`t swap"),
    switchWord("[Use the RIGblaster mode for DVK cancel]", Option::RigblasterMode, 43, "DVK Normal", "RIGblaster",
               "DVK Normal", AnyCase),
    switchWord("[Use Master ADIF lookup]", Option::MasterLookup, 49, "", "Use Master file", "Don`t use Master file",
               Exactly, "Use Master file"),
    textWord("[Master ADIF lookup file]", Option::MasterFile, 50, "", "vhf4k.adi"),
    textWord("[Grid map font size]", Option::GridMapFont, 44, "8"),
    textWord("[NA Grid map font size]", Option::NaGridMapFont, 47, "7.5"),
    switchWord("[Set Printer Font]", Option::PrinterFont, 45, "Font12", "Font10", "Font12"),
    textWord("[Back-up to: drive and folder]", Option::BackupFolder, 46, "A:\\"),
    fixedLine("//WinHelp is the default, but may not open"),
    fixedLine("//in Vista or newer OS - use HTML help format"),
    switchWord("[Select WinHelp32 or HTML (.chm) Help]", Option::HelpFormat, 48, "", "HTML (chm) Selected",
               "Default - WinHelp32"),
    switchWord("[Display distance in km]", Option::DistanceKm, 51, "", "Yes", "No"),
    textWord("[CW other PortNumber for USB]", Option::CwUsbPort, 17, "-"),
    switchWord("[USB ID tag]", Option::CwUsbTag, 20, "-", "USB", "standard COM"),
    numberWord("[GPS USB Virtual COM port]", Option::GpsComPort, 52, "", 0, 999, 0),
    switchWord("[Display clock in minutes or seconds]", Option::ClockSeconds, 53, "", "Seconds", "Minutes"),
    // Nothing listens beyond this machine unless the operator names it.
    fixedLine("//The radio through Hamlib and the WSJT-X link"),
    switchWord("[Rig control On or Off]", Option::Rig, -1, "Rig off", "Rig ON", "Rig off", AnyCase),
    numberWord("[Hamlib rig model]", Option::RigModel, -1, "", 0, INT_MAX, 0),
    textWord("[Rig port or host:port]", Option::RigPort, -1, ""),
    switchWord("[WSJT-X link On or Off]", Option::Wsjtx, -1, "WSJT-X off", "WSJT-X ON", "WSJT-X off", AnyCase),
    numberWord("[WSJT-X UDP port]", Option::WsjtxPort, -1, "2237", 1, 65535, 2237, "2237"),
    textWord("[WSJT-X listen address]", Option::WsjtxAddress, -1, "127.0.0.1", "127.0.0.1"),
    textWord("[WSJT-X senders allowed]", Option::WsjtxSenders, -1, "127.0.0.1", "127.0.0.1"),
    fixedLine("//The GPS sentences from the serial port or from gpsd"),
    switchWord("[GPS source serial or gpsd]", Option::GpsSource, -1, "", "gpsd", "serial", AnyCase | Trimmed),
    textWord("[gpsd host:port]", Option::GpsdAddress, -1, ""),
    fixedLine("//The grid line ahead on the road"),
    numberWord("[Grid line alert seconds]", Option::GridLineAlertSeconds, -1, "60", 5, 600, 60, "60"),
    switchWord("[Grid line alert sound]", Option::GridLineAlertSound, -1, "Sound ON", "Sound ON", "Sound off",
               OnUnlessOff | AnyCase | Trimmed, "Sound ON"),
    switchWord("[Grid line alert banner]", Option::GridLineAlertBanner, -1, "Banner ON", "Banner ON", "Banner off",
               OnUnlessOff | AnyCase | Trimmed, "Banner ON"),
    fixedLine("--- End of file --"),
});

constexpr int OptionCount = static_cast<int>(Option::SoundFileType) + 1;

constexpr int key(Option option) { return static_cast<int>(option); }

// The row that describes each word: its first line.
constexpr auto RowOf = [] {
    std::array<int, OptionCount> rowOf{};
    rowOf.fill(-1);
    for (int i = static_cast<int>(Rows.size()) - 1; i >= 0; --i)
        if (Rows[static_cast<std::size_t>(i)].word)
            rowOf[static_cast<std::size_t>(key(*Rows[static_cast<std::size_t>(i)].word))] = i;
    return rowOf;
}();
static_assert(std::ranges::none_of(RowOf, [](int row) { return row < 0; }), "every option has a line in the file");

constexpr auto Layout = [] {
    std::array<formats::SettingsLine, Rows.size()> layout{};
    for (std::size_t i = 0; i < Rows.size(); ++i)
        layout[i] = {Rows[i].line, Rows[i].word ? key(*Rows[i].word) : -1};
    return layout;
}();

const Row& rowOf(Option option) { return Rows[static_cast<std::size_t>(RowOf[static_cast<std::size_t>(key(option))])]; }

// The whole word as a number, else nothing.
std::optional<int> wholeNumber(std::string_view word)
{
    int value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size())
        return std::nullopt;
    return value;
}

char delimiterFor(const std::string& word)
{
    if (word == "period")
        return '.';
    if (word == "backslash")
        return '\\';
    return ',';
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

// ---------------------------------------------------------------- the settings file

formats::Settings LoggerOptions::defaults()
{
    formats::Settings settings;
    settings.values.resize(OptionCount);
    for (int option = 0; option < OptionCount; ++option)
        settings[option] = rowOf(static_cast<Option>(option)).initial;
    return settings;
}

formats::SettingsLayout LoggerOptions::layout() { return Layout; }

void LoggerOptions::applyReadRules(formats::Settings& settings)
{
    settings.values.resize(OptionCount);
    for (int option = 0; option < OptionCount; ++option) {
        const Row& row = rowOf(static_cast<Option>(option));
        if (row.whenEmpty && settings[option].empty())
            settings[option] = row.whenEmpty;
    }
    // A tracking interval of 0 minutes would write at every fix.
    if (settings[key(Option::TrackInterval)] == "0")
        settings[key(Option::TrackInterval)] = rowOf(Option::TrackInterval).whenEmpty;
    // Older copies wrote the master lookup in several words; all that start
    // with "use" switch it on, and are kept in the one word written now.
    std::string& master = settings[key(Option::MasterLookup)];
    if (formats::toLowerAscii(master).starts_with("use"))
        master = rowOf(Option::MasterLookup).on;
}

int LoggerOptions::readLegacy(const std::string& fileText, formats::Settings& settings)
{
    settings.values.resize(OptionCount);
    const auto values = formats::readDelimited(fileText);
    const int count = static_cast<int>(std::min<std::size_t>(values.size(), LegacyWordCount));
    for (const Row& row : Rows)
        if (row.word && row.legacyIndex >= 0 && row.legacyIndex < count)
            settings[key(*row.word)] =
                values[static_cast<std::size_t>(row.legacyIndex)].substr(0, formats::SettingsValueCap);
    return count;
}

std::vector<std::string> LoggerOptions::fileLines(const formats::Settings& settings)
{
    return formats::settingsFileLines(Layout, settings);
}

void LoggerOptions::parse(const std::vector<std::string>& lines, formats::Settings& settings)
{
    settings.values.resize(OptionCount);
    formats::parseSettings(Layout, lines, settings);
}

formats::FileStatus LoggerOptions::readFile(const std::filesystem::path& file, formats::Settings& settings)
{
    settings.values.resize(OptionCount);
    const auto read = formats::loadSettingsFile(file, Layout, settings);
    if (read)
        applyReadRules(settings);
    return read;
}

formats::FileStatus LoggerOptions::writeFile(const std::filesystem::path& file, const formats::Settings& settings)
{
    return formats::saveSettingsFile(file, Layout, settings);
}

// ---------------------------------------------------------------- words and their types

LoggerOptions::LoggerOptions(QObject* parent) : QObject(parent) { load(defaults()); }

void LoggerOptions::load(formats::Settings stored)
{
    stored_ = std::move(stored);
    stored_.values.resize(OptionCount);
    // The log font and the bands box are written back as they are read.
    stored_[key(Option::LogFont)] = std::to_string(number(Option::LogFont));
    if (!isOn(Option::ShowBands))
        stored_[key(Option::ShowBands)] = rowOf(Option::ShowBands).off;
    Q_EMIT loaded();
}

const std::string& LoggerOptions::valueOf(Option option) const { return stored_[key(option)]; }

bool LoggerOptions::isOn(Option option) const
{
    const Row& row = rowOf(option);
    std::string_view word = valueOf(option);
    std::string trimmed;
    if (row.reading & Trimmed) {
        trimmed = formats::trimBlanks(word);
        word = trimmed;
    }
    const std::string_view expected = row.reading & OnUnlessOff ? row.off : row.on;
    const bool same = row.reading & AnyCase ? formats::equalsIgnoreCase(word, expected) : word == expected;
    return row.reading & OnUnlessOff ? !same : same;
}

int LoggerOptions::number(Option option) const
{
    const Row& row = rowOf(option);
    const auto value = wholeNumber(formats::trimBlanks(valueOf(option)));
    return value && *value >= row.min && *value <= row.max ? *value : row.fallback;
}

const std::string& LoggerOptions::text(Option option) const
{
    // The stand-ins as strings, so that a getter can hand out a reference.
    static const auto standIns = [] {
        std::array<std::string, OptionCount> words;
        for (int o = 0; o < OptionCount; ++o)
            if (const char* word = rowOf(static_cast<Option>(o)).whenEmpty)
                words[static_cast<std::size_t>(o)] = word;
        return words;
    }();
    const std::string& word = valueOf(option);
    return word.empty() ? standIns[static_cast<std::size_t>(key(option))] : word;
}

void LoggerOptions::store(Option option, std::string value)
{
    std::string& stored = stored_[key(option)];
    if (stored == value)
        return;
    stored = std::move(value);
    Q_EMIT changed(option);
}

void LoggerOptions::setSwitch(Option option, bool on) { store(option, on ? rowOf(option).on : rowOf(option).off); }

void LoggerOptions::setNumber(Option option, int value)
{
    const Row& row = rowOf(option);
    store(option, std::to_string(value >= row.min && value <= row.max ? value : row.fallback));
}

// ---------------------------------------------------------------- the log and the entry line

DupeMode LoggerOptions::dupeMode() const { return isOn(Option::DupeMode) ? DupeMode::AfterGrid : DupeMode::AfterCall; }

void LoggerOptions::setDupeMode(DupeMode mode) { setSwitch(Option::DupeMode, mode == DupeMode::AfterGrid); }

AcceptMode LoggerOptions::acceptMode() const { return isOn(Option::AcceptMode) ? AcceptMode::Auto : AcceptMode::Manual; }

void LoggerOptions::setAcceptMode(AcceptMode mode) { setSwitch(Option::AcceptMode, mode == AcceptMode::Auto); }

Delimiter LoggerOptions::delimiter() const
{
    const char d = delimiterChar();
    return d == '.' ? Delimiter::Period : d == '\\' ? Delimiter::Backslash : Delimiter::Comma;
}

char LoggerOptions::delimiterChar() const { return delimiterFor(valueOf(Option::Delimiter)); }

void LoggerOptions::setDelimiter(Delimiter delimiter)
{
    store(Option::Delimiter, delimiter == Delimiter::Period      ? "period"
                             : delimiter == Delimiter::Backslash ? "backslash"
                                                                 : "comma");
}

bool LoggerOptions::clockSeconds() const { return isOn(Option::ClockSeconds); }

void LoggerOptions::setClockSeconds(bool on) { setSwitch(Option::ClockSeconds, on); }

int LoggerOptions::logFont() const { return number(Option::LogFont); }

void LoggerOptions::setLogFont(int points) { setNumber(Option::LogFont, points); }

bool LoggerOptions::showLogEnd() const { return isOn(Option::ShowLogEnd); }

void LoggerOptions::setShowLogEnd(bool on) { setSwitch(Option::ShowLogEnd, on); }

bool LoggerOptions::showBands() const { return isOn(Option::ShowBands); }

void LoggerOptions::setShowBands(bool on) { setSwitch(Option::ShowBands, on); }

bool LoggerOptions::showLastGridPrompt() const { return isOn(Option::ShowLastGridPrompt); }

void LoggerOptions::setShowLastGridPrompt(bool on) { setSwitch(Option::ShowLastGridPrompt, on); }

const std::string& LoggerOptions::lastLog() const { return text(Option::LastLog); }

bool LoggerOptions::loadLastOnStartup() const
{
    const std::string& last = lastLog();
    return last.size() > 4 && formats::equalsIgnoreCase(std::string_view(last).substr(last.size() - 4), ".rlg");
}

void LoggerOptions::setLastLog(std::string fileName) { store(Option::LastLog, std::move(fileName)); }

bool LoggerOptions::distanceKm() const { return isOn(Option::DistanceKm); }

void LoggerOptions::setDistanceKm(bool km) { setSwitch(Option::DistanceKm, km); }

bool LoggerOptions::helpHtml() const { return isOn(Option::HelpFormat); }

void LoggerOptions::setHelpHtml(bool html) { setSwitch(Option::HelpFormat, html); }

const char* LoggerOptions::helpFormatCaption(bool html)
{
    return html ? rowOf(Option::HelpFormat).on : rowOf(Option::HelpFormat).off;
}

const std::string& LoggerOptions::backupFolder() const { return text(Option::BackupFolder); }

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

bool LoggerOptions::recallLastQsoOnBandChange() const { return isOn(Option::RecallLastQso); }

void LoggerOptions::setRecallLastQsoOnBandChange(bool on) { setSwitch(Option::RecallLastQso, on); }

// ---------------------------------------------------------------- CW keyer and its port

bool LoggerOptions::cwOn() const { return isOn(Option::Cw); }

void LoggerOptions::setCwOn(bool on) { setSwitch(Option::Cw, on); }

int LoggerOptions::cwComPort() const { return number(Option::CwComPort); }

void LoggerOptions::setCwPort(int comPort, std::string usbNumber)
{
    setNumber(Option::CwComPort, comPort);
    setSwitch(Option::CwUsbTag, comPort == 5);
    store(Option::CwUsbPort, std::move(usbNumber));
}

std::string LoggerOptions::cwUsbPort() const
{
    // "-" is what a new file holds: no adaptor named yet.
    const std::string& word = valueOf(Option::CwUsbPort);
    return word.empty() || word == rowOf(Option::CwUsbPort).initial ? "6" : word;
}

bool LoggerOptions::cwPortIsUsb() const { return isOn(Option::CwUsbTag); }

bool LoggerOptions::swapDtrRts() const { return isOn(Option::SwapDtrRts); }

void LoggerOptions::setSwapDtrRts(bool swap) { setSwitch(Option::SwapDtrRts, swap); }

int LoggerOptions::burstSpeed() const { return number(Option::BurstSpeed); }

const std::string& LoggerOptions::burstSpeedText() const { return text(Option::BurstSpeed); }

void LoggerOptions::setBurstSpeed(int wpm) { setNumber(Option::BurstSpeed, wpm); }

int LoggerOptions::speedConstant() const { return number(Option::SpeedConstant); }

void LoggerOptions::setSpeedConstantText(std::string text) { store(Option::SpeedConstant, std::move(text)); }

bool LoggerOptions::printerPortCw() const { return isOn(Option::PrinterPortCw); }

void LoggerOptions::setPrinterPortCw(bool on) { setSwitch(Option::PrinterPortCw, on); }

// ---------------------------------------------------------------- band encoder

bool LoggerOptions::bandEncoderOn() const { return isOn(Option::BandEncoder); }

void LoggerOptions::setBandEncoderOn(bool on) { setSwitch(Option::BandEncoder, on); }

std::string LoggerOptions::lptAddress() const { return text(Option::LptAddress); }

void LoggerOptions::setLptAddress(std::string address) { store(Option::LptAddress, std::move(address)); }

bool LoggerOptions::encoderStarts144() const
{
    const std::string& word = valueOf(Option::SendCallOrEncoderStart);
    return !word.empty() && word != rowOf(Option::SendCallOrEncoderStart).off;
}

void LoggerOptions::setEncoderStarts144(bool on) { setSwitch(Option::SendCallOrEncoderStart, on); }

// ---------------------------------------------------------------- voice keyer

bool LoggerOptions::dvkOn() const { return isOn(Option::Dvk); }

void LoggerOptions::setDvkOn(bool on) { setSwitch(Option::Dvk, on); }

bool LoggerOptions::rigblasterMode() const { return isOn(Option::RigblasterMode); }

void LoggerOptions::setRigblasterMode(bool on) { setSwitch(Option::RigblasterMode, on); }

bool LoggerOptions::dvkPtt() const { return isOn(Option::DvkPtt); }

void LoggerOptions::setDvkPtt(bool on) { setSwitch(Option::DvkPtt, on); }

bool LoggerOptions::dvkRepeat() const { return isOn(Option::DvkRepeat); }

void LoggerOptions::setDvkRepeat(bool on) { setSwitch(Option::DvkRepeat, on); }

std::string LoggerOptions::dvkRepeatSecondsText() const
{
    const std::string& word = valueOf(Option::DvkRepeatSeconds);
    return word.empty() ? rowOf(Option::DvkRepeatSeconds).initial : word;
}

int LoggerOptions::dvkRepeatSeconds() const
{
    // Read as far as it goes: "7 s" is 7 seconds.
    const std::string& word = valueOf(Option::DvkRepeatSeconds);
    long seconds = 0;
    std::from_chars(word.data(), word.data() + word.size(), seconds);
    return static_cast<int>(std::clamp(seconds, 0L, 24L * 3600));
}

void LoggerOptions::setDvkRepeatSecondsText(std::string seconds)
{
    store(Option::DvkRepeatSeconds, formats::trimBlanks(seconds));
}

bool LoggerOptions::voiceSendsCall() const { return isOn(Option::SendCallOrEncoderStart); }

void LoggerOptions::setVoiceSendsCall(bool on) { setSwitch(Option::SendCallOrEncoderStart, on); }

std::string LoggerOptions::dvkWaveFile(int functionKey) const
{
    // "-" is a key without a file.
    const auto option = waveFileOption(functionKey);
    if (!option)
        return rowOf(Option::DvkF9File).initial;
    const std::string& word = valueOf(*option);
    return word.empty() ? rowOf(*option).initial : word;
}

void LoggerOptions::setDvkWaveFile(int functionKey, std::string file)
{
    if (const auto option = waveFileOption(functionKey))
        store(*option, std::move(file));
}

// ---------------------------------------------------------------- printing

bool LoggerOptions::printerOn() const { return isOn(Option::Printer); }

void LoggerOptions::setPrinterOn(bool on) { setSwitch(Option::Printer, on); }

bool LoggerOptions::printBlankLine() const { return isOn(Option::PrintBlankLine); }

void LoggerOptions::setPrintBlankLine(bool on) { setSwitch(Option::PrintBlankLine, on); }

bool LoggerOptions::printTwoBlankLines() const { return isOn(Option::PrintTwoBlankLines); }

void LoggerOptions::setPrintTwoBlankLines(bool on) { setSwitch(Option::PrintTwoBlankLines, on); }

bool LoggerOptions::printerFont10() const { return isOn(Option::PrinterFont); }

void LoggerOptions::setPrinterFont10(bool on) { setSwitch(Option::PrinterFont, on); }

// ---------------------------------------------------------------- grid maps

int LoggerOptions::gridMapRegion() const { return number(Option::GridMapRegion); }

void LoggerOptions::setGridMapRegion(int region) { setNumber(Option::GridMapRegion, region); }

bool LoggerOptions::gridMapByLog() const { return isOn(Option::GridMapByLog); }

void LoggerOptions::setGridMapByLog(bool byLog) { setSwitch(Option::GridMapByLog, byLog); }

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

void LoggerOptions::setMasterLookupOn(bool on) { setSwitch(Option::MasterLookup, on); }

const std::string& LoggerOptions::masterFile() const { return text(Option::MasterFile); }

void LoggerOptions::setMasterFile(std::string fileName) { store(Option::MasterFile, std::move(fileName)); }

// ---------------------------------------------------------------- GPS and tracking

bool LoggerOptions::gpsOn() const { return isOn(Option::Gps); }

void LoggerOptions::setGpsOn(bool on) { setSwitch(Option::Gps, on); }

int LoggerOptions::gpsComPort() const { return number(Option::GpsComPort); }

void LoggerOptions::setGpsComPort(int port) { setNumber(Option::GpsComPort, port); }

bool LoggerOptions::gpsSourceStored() const { return !formats::trimBlanks(valueOf(Option::GpsSource)).empty(); }

bool LoggerOptions::gpsFromGpsd() const { return isOn(Option::GpsSource); }

void LoggerOptions::setGpsFromGpsd(bool gpsd) { setSwitch(Option::GpsSource, gpsd); }

const std::string& LoggerOptions::gpsdAddress() const { return text(Option::GpsdAddress); }

void LoggerOptions::setGpsdAddress(std::string address) { store(Option::GpsdAddress, std::move(address)); }

bool LoggerOptions::beamHeadingFromGps() const { return isOn(Option::BeamHeading); }

void LoggerOptions::setBeamHeadingFromGps(bool on) { setSwitch(Option::BeamHeading, on); }

bool LoggerOptions::trackingEnabled() const { return isOn(Option::Tracking); }

void LoggerOptions::setTrackingEnabled(bool on) { setSwitch(Option::Tracking, on); }

int LoggerOptions::trackIntervalMinutes() const { return number(Option::TrackInterval); }

void LoggerOptions::setTrackIntervalMinutes(int minutes) { setNumber(Option::TrackInterval, minutes); }

// ---------------------------------------------------------------- the radio and the WSJT-X link

bool LoggerOptions::rigOn() const { return isOn(Option::Rig); }

void LoggerOptions::setRigOn(bool on) { setSwitch(Option::Rig, on); }

int LoggerOptions::rigModel() const { return number(Option::RigModel); }

void LoggerOptions::setRigModel(int model) { setNumber(Option::RigModel, model); }

const std::string& LoggerOptions::rigPort() const { return text(Option::RigPort); }

void LoggerOptions::setRigPort(std::string port) { store(Option::RigPort, std::move(port)); }

bool LoggerOptions::wsjtxOn() const { return isOn(Option::Wsjtx); }

void LoggerOptions::setWsjtxOn(bool on) { setSwitch(Option::Wsjtx, on); }

int LoggerOptions::wsjtxPort() const { return number(Option::WsjtxPort); }

void LoggerOptions::setWsjtxPort(int port) { setNumber(Option::WsjtxPort, port); }

const std::string& LoggerOptions::wsjtxAddress() const { return text(Option::WsjtxAddress); }

void LoggerOptions::setWsjtxAddress(std::string address) { store(Option::WsjtxAddress, std::move(address)); }

const std::string& LoggerOptions::wsjtxSenders() const { return text(Option::WsjtxSenders); }

void LoggerOptions::setWsjtxSenders(std::string senders) { store(Option::WsjtxSenders, std::move(senders)); }

// ---------------------------------------------------------------- the road ahead

int LoggerOptions::gridLineAlertSeconds() const { return number(Option::GridLineAlertSeconds); }

void LoggerOptions::setGridLineAlertSeconds(int seconds) { setNumber(Option::GridLineAlertSeconds, seconds); }

bool LoggerOptions::gridLineAlertSound() const { return isOn(Option::GridLineAlertSound); }

void LoggerOptions::setGridLineAlertSound(bool on) { setSwitch(Option::GridLineAlertSound, on); }

bool LoggerOptions::gridLineAlertBanner() const { return isOn(Option::GridLineAlertBanner); }

void LoggerOptions::setGridLineAlertBanner(bool on) { setSwitch(Option::GridLineAlertBanner, on); }

} // namespace zentrel::core
