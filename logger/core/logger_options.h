#pragma once
// The logger's options, typed. The settings file stores words ("After
// Grid", "END", "period"...); they are read once when the file is loaded and
// written back by the setters below, so no window ever spells a stored
// word. A value no setter touched is written back exactly as it was read.

#include "formats/settings_file.h"
#include "logger/core/dupe_check.h"
#include "logger/core/settings_keys.h"

#include <QObject>
#include <string>

namespace zentrel::core {

enum class AcceptMode { Auto, Manual };
enum class Delimiter { Comma, Period, Backslash };

class LoggerOptions : public QObject {
    Q_OBJECT
public:
    explicit LoggerOptions(QObject* parent = nullptr);

    // The values as read from the settings file; every typed option follows.
    void load(formats::Settings stored);
    // The values to write back to the settings file.
    const formats::Settings& stored() const { return stored_; }
    // A value of a part that has no typed option yet, as stored.
    const std::string& word(int key) const { return stored_[key]; }
    // Sets a stored value the typed options do not cover; the logic of a
    // subsystem (not a window) spells its own words.
    void setWord(int key, std::string value);

    DupeMode dupeMode() const { return dupeMode_; }
    void setDupeMode(DupeMode mode);

    AcceptMode acceptMode() const { return acceptMode_; }
    void setAcceptMode(AcceptMode mode);

    Delimiter delimiter() const { return delimiter_; }
    char delimiterChar() const;
    void setDelimiter(Delimiter delimiter);

    bool clockSeconds() const { return clockSeconds_; }
    void setClockSeconds(bool on);

    // Font size of the log list, 6 to 20; anything else is 9.
    int logFont() const { return logFont_; }
    void setLogFont(int points);

    bool showLogEnd() const { return showLogEnd_; }
    void setShowLogEnd(bool on);

    // The good-calls lookup and its needed-bands list.
    bool showBands() const { return showBands_; }
    void setShowBands(bool on);

    bool showLastGridPrompt() const { return showLastGridPrompt_; }
    void setShowLastGridPrompt(bool on);

    // A band change recalls the last QSO's call.
    bool recallLastQsoOnBandChange() const { return word(key::RecallLastQso) == "Last QSO"; }

    // "Load last file on startup" is on while a log file is named.
    const std::string& lastLog() const { return stored_[key::LastLog]; }
    bool loadLastOnStartup() const;
    void setLastLog(std::string fileName);

    // The master call file is looked up while the value begins with "use"
    // in any case.
    bool masterLookupOn() const;

    bool helpHtml() const { return helpHtml_; }
    void setHelpHtml(bool html);
    static const char* helpFormatCaption(bool html);

Q_SIGNALS:
    // A value changed (key is its index), or all of them (key -1, a load).
    void changed(int key);

private:
    void store(int key, std::string value);

    formats::Settings stored_;
    DupeMode dupeMode_ = DupeMode::AfterCall;
    AcceptMode acceptMode_ = AcceptMode::Manual;
    Delimiter delimiter_ = Delimiter::Comma;
    bool clockSeconds_ = false;
    int logFont_ = 9;
    bool showLogEnd_ = false;
    bool showBands_ = false;
    bool showLastGridPrompt_ = true;
    bool helpHtml_ = false;
};

// The delimiter character of a "[Type of delimited key]" value.
char delimiterFor(const std::string& setting);

} // namespace zentrel::core
