#pragma once
// The entry line: the call-field commands (processCall), the keys of the
// call, report, grid and time fields, the save sequence (saveEntry), the
// reset (clearEntry) and the deletion of the last QSO. The entry line owns
// the fields' texts: the window forwards the operator's edits, the clock's
// stamps arrive here directly, and the window paints what the signals say.

#include "logger/core/call_commands.h"
#include "logger/core/dupe_check.h"
#include "logger/grid/grid_geometry.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zentrel::core {

class CoreSession;

enum class EntryField { Band, Mode, Date, Time, Call, Report, Grid, Save };

struct EntryTexts {
    std::string mode = "PH";
    std::string date;
    std::string time;
    std::string call;
    std::string report;
    std::string grid;
};

namespace entry_text {
inline constexpr const char* NoNumeral = "No numeral in that call...";
inline constexpr const char* NoNumeralTitle = " Invalid callsign";
inline constexpr const char* ShortGrid = "?   is not a whole grid: type 4 or 6 characters (FN20 or FN20jk).";
inline constexpr const char* InvalidEntry =
    "Only <Enter> and <Space> are valid data entry keys.\nDo not use <TAB> to `Enter` data. <TAB> moves fields.";
inline constexpr const char* InvalidEntryTitle = " Invalid data Entry !!!";
inline constexpr const char* NeedFilename =
    "! Filename required !\n\nSelect a contest name, then\nEnter a new filename...\n\nClick the [ Enter new file ]\n"
    "     label to the left.";
inline constexpr const char* NeedFilenameTitle = " Need filename!";
inline constexpr const char* NotAllFields = "Not all fields have data entered !!";
inline constexpr const char* NotABandTitle = " No such band...";
inline constexpr const char* NotABand =
    "?   is not a band of this contest.\n\nNothing was saved. Choose the band from the Band list,\n"
    "or type its band command in the Call field (2 for 144).";
inline constexpr const char* NotAGridTitle = " Invalid grid...";
inline constexpr const char* NotAGrid =
    "?   is not a grid locator.\n\nNothing was saved. A grid is 2 letters A-R and 2 digits,\n"
    "with 2 letters A-X after them when known: FN20 or FN20jk.";
} // namespace entry_text

// Why the save refuses the band or the grid of an entry: the band must be
// one of the contest's bands, the grid a 4- or 6-character Maidenhead
// locator. Empty when both are fine.
enum class EntryFault { None, Band, UhfBand, Grid };
EntryFault entryFault(std::string_view band, std::string_view grid, std::string_view contestCode);

// Keys the call field refuses with a beep (the chosen delimiter is let
// through so the delimited commands can be typed).
bool callFieldRefuses(char key, char delimiter);
// What the call field keeps of a text typed or pasted into it: a call and
// the field's commands are printable ASCII, so anything else (a "€" that
// the code page would store as "?", a control character) is dropped.
QString callFieldText(const QString& text);

class EntryLine : public QObject {
    Q_OBJECT
public:
    explicit EntryLine(CoreSession& session, QObject* parent = nullptr);

    // The fields' texts; the window forwards the operator's edits.
    const EntryTexts& fields() const { return fields_; }
    void setField(EntryField field, const std::string& text);

    // The call-field commands: each subsystem registers its handlers here.
    CallCommands& commands() { return commands_; }

    bool readyToSave() const { return readyToSave_; }
    bool dupeFlag() const { return dupeFlag_; }
    const std::string& lastCall() const { return lastCall_; }
    const std::string& lastGrid() const { return lastGrid_; }
    bool qsoJustDeleted() const { return qsoJustDeleted_; }

    // Enter or Space in the fields.
    void callKey();
    void reportKey();
    void gridKey();
    // Enter (or Space with four characters) in the time field; returns
    // false when the key is left to the field.
    bool timeKey(bool space);
    // The time field is left; false keeps the focus there.
    bool timeLeft();

    // The call field's text: a command, a band or a call to check.
    void processCall();
    // The save button: checks the entry and saves it through the session.
    void saveEntry();
    // Escape: the entry is emptied (or a playing voice message stopped).
    void clearEntry();

    // The master call file's grid for a call; set by the reports subsystem,
    // asked when the master lookup is switched on.
    std::function<std::optional<std::string>(const std::string& call)> masterLookup;
    // The voice keyer stops the message it is playing; true when one was
    // playing, and the reset then leaves the fields as they are.
    std::function<bool()> stopVoice;


Q_SIGNALS:
    void fieldPainted(zentrel::core::EntryField field, const QString& text);
    void focusRequested(zentrel::core::EntryField field);
    void saveEnabled(bool on);
    // "MO" asks for the GPS position labels to be greyed or shown again, as
    // the rotor-offset box does.
    void gaugeRequested(zentrel::grid::GaugeRequest request);
    // The "Last QSO" label for a refused save, and the empty fields' captions.
    void fieldsMissing(const QString& message, const std::vector<zentrel::core::EntryField>& empty);
    void earlierContactsShown(const QStringList& lines); // empty: hide the list
    void dupeLineSelected(int listRow);
    void geometryChanged(); // heading, distance and direction labels
    // A recognised command no subsystem has taken yet (grid maps, keyers,
    // GPS...): the field was emptied, nothing else happened.
    void commandRequested(zentrel::core::CallCommand command, const QString& argument);
    void showLogRequested();
    // What the good-calls file knows of the call: the note for the contest
    // label, the bands still needed; the lookup switched itself off.
    void notesShown(const QString& notes);
    // `call` names whose bands they are; both empty: the list is emptied.
    void neededBandsShown(const QString& call, const QStringList& bands);
    // A warning that needs no answer, shown in the window (a box would
    // stop the typing in the middle of a QSO).
    void warningShown(const QString& text);
    void goodCallsSwitchedOff();

private:
    void registerOwnCommands();
    bool isCommandOrBand(const std::string& field) const;
    // Runs a recognised command; returns the call to go on with, if any.
    std::optional<std::string> runCommand(ParsedCommand parsed);
    void paint(EntryField field, const std::string& text);
    void applyDupeResult(const DupeCheckResult& result);
    std::function<void(const DupeCheckResult&)> showDupeFirst();
    void setGridField(const std::string& grid);
    void computeHeading();
    // Heading, distance and the needed bands belong to one call: a new
    // call, a save or a reset empties them.
    void clearCallsFigures();
    EntryFields dupeEntry() const;
    std::string recallCall(int fromEnd) const;

    CoreSession& session_;
    EntryTexts fields_;
    CallCommands commands_;
    bool readyToSave_ = false;
    bool dupeFlag_ = false;
    bool qsoJustDeleted_ = false;
    bool focusTimeAfterCheck_ = false;
    std::string lastCall_;
    std::string lastGrid_;
};

} // namespace zentrel::core

Q_DECLARE_METATYPE(zentrel::core::EntryField)
Q_DECLARE_METATYPE(zentrel::core::CallCommand)
