#include "logger/core/logger_options.h"

#include "formats/text_file.h"

namespace zentrel::core {

namespace {

constexpr const char* HelpHtmlWord = "HTML (chm) Selected";
constexpr const char* HelpDefaultWord = "Default - WinHelp32";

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
        stored_[key::ShowBands] = "0";
    showLastGridPrompt_ = stored_[key::ShowLastGridPrompt] != "No";
    helpHtml_ = stored_[key::HelpFormat] == HelpHtmlWord;
    Q_EMIT changed(-1);
}

void LoggerOptions::store(int key, std::string value)
{
    if (stored_[key] == value)
        return;
    stored_[key] = std::move(value);
    Q_EMIT changed(key);
}

void LoggerOptions::setWord(int key, std::string value)
{
    // A typed option's word goes through its setter, so the two agree.
    formats::Settings next = stored_;
    next[key] = std::move(value);
    if (key == key::DupeMode || key == key::AcceptMode || key == key::Delimiter || key == key::ClockFormat ||
        key == key::LogFont || key == key::ShowLogEnd || key == key::ShowBands || key == key::ShowLastGridPrompt ||
        key == key::HelpFormat) {
        load(std::move(next));
        return;
    }
    store(key, std::move(next[key]));
}

void LoggerOptions::setDupeMode(DupeMode mode)
{
    dupeMode_ = mode;
    store(key::DupeMode, std::string(dupeModeSetting(mode)));
}

void LoggerOptions::setAcceptMode(AcceptMode mode)
{
    acceptMode_ = mode;
    store(key::AcceptMode, mode == AcceptMode::Auto ? "Auto" : "Manual");
}

char LoggerOptions::delimiterChar() const
{
    return delimiter_ == Delimiter::Period ? '.' : delimiter_ == Delimiter::Backslash ? '\\' : ',';
}

void LoggerOptions::setDelimiter(Delimiter delimiter)
{
    delimiter_ = delimiter;
    store(key::Delimiter, delimiter == Delimiter::Period      ? "period"
                          : delimiter == Delimiter::Backslash ? "backslash"
                                                              : "comma");
}

void LoggerOptions::setClockSeconds(bool on)
{
    clockSeconds_ = on;
    store(key::ClockFormat, on ? "Seconds" : "Minutes");
}

void LoggerOptions::setLogFont(int points)
{
    if (points < 6 || points > 20)
        points = 9;
    logFont_ = points;
    store(key::LogFont, std::to_string(points));
}

void LoggerOptions::setShowLogEnd(bool on)
{
    showLogEnd_ = on;
    store(key::ShowLogEnd, on ? "END" : "BEGIN");
}

void LoggerOptions::setShowBands(bool on)
{
    showBands_ = on;
    store(key::ShowBands, on ? "1" : "0");
}

void LoggerOptions::setShowLastGridPrompt(bool on)
{
    showLastGridPrompt_ = on;
    store(key::ShowLastGridPrompt, on ? "Yes" : "No");
}

bool LoggerOptions::loadLastOnStartup() const
{
    const std::string& last = lastLog();
    return last.size() > 4 && formats::equalsIgnoreCase(std::string_view(last).substr(last.size() - 4), ".rlg");
}

void LoggerOptions::setLastLog(std::string fileName) { store(key::LastLog, std::move(fileName)); }

bool LoggerOptions::masterLookupOn() const
{
    const std::string& value = word(key::UseMasterLookup);
    return value.size() >= 3 && formats::equalsIgnoreCase(std::string_view(value).substr(0, 3), "use");
}

void LoggerOptions::setHelpHtml(bool html)
{
    helpHtml_ = html;
    store(key::HelpFormat, helpFormatCaption(html));
}

const char* LoggerOptions::helpFormatCaption(bool html) { return html ? HelpHtmlWord : HelpDefaultWord; }

} // namespace zentrel::core
