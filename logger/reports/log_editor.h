#pragma once
// The log editor: corrects QSO lines of the open log after the contest.
// It works on its own copy of the log's lines and hands the whole log to
// the session only on "Save Changes", so the file and the totals change
// together or not at all. Opening it keeps the log as it was in the ".rl1"
// copy. A log rewritten on disk by another program while the editor is open
// is noticed before the save overwrites it.

#include "platform/dialogs.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zentrel::core {
class CoreSession;
}

namespace zentrel::reports {

namespace editor_text {
inline constexpr const char* Caption = "Edit LOG File";
inline constexpr const char* HitEnterOrSpace = "Hit <Enter> or <Space> after each change";
inline constexpr const char* HitEnter = "Hit <Enter> after each change";
inline constexpr const char* NoBandChange = "No band change made...";
inline constexpr const char* InvalidBand = "Invalid band entered !";
inline constexpr const char* NoCallChange = "No call change made...\nor call <3 characters!";
inline constexpr const char* NoMultChange = "No multiplier change made...";
inline constexpr const char* AllEntries = "All entries must be <Entered> !\n     Use <Enter> or <Space> key...";
inline constexpr const char* ChangesMade = "Changes were made to the LOG file !";
inline constexpr const char* DeleteTitle = " Delete QSO !    Zentrel";
inline constexpr const char* SearchPrompt = "Enter Call to search for";
inline constexpr const char* SearchTitle = " Search the log";
inline constexpr const char* CallNotFound = "Call not found";
inline constexpr const char* AboutTitle = " About editing the Log file";
inline constexpr const char* TooLong = "Too long for its column: not changed.";
inline constexpr const char* PointsDigits = "Points are digits only: not changed.";
inline constexpr const char* DropChanges =
    "The changes are not saved.\n\nClose the editor and leave the log file as it is?";
} // namespace editor_text

// The eight boxes, in the order an added QSO is typed.
enum class EditField { Band, Mode, Date, Time, Call, OwnGrid, Grid, Points };
inline constexpr int EditFieldCount = 8;

// The boxes' texts for a QSO line, as the editor shows them.
using EditFields = std::array<std::string, EditFieldCount>;
EditFields editFieldsOf(std::string_view line, std::string_view contestCode);

// Rewrites the new-multiplier markers (columns 65-71) of every line on
// `band`: the first line with a four-character worked grid gets the next
// number, later lines with that grid none. In the distance sprint a
// multiplier is a pair of worked and own grid. True when a line changed.
bool renumberBandMults(std::vector<std::string>& lines, std::string_view band, std::string_view contestCode);

// Writes `text` at 1-based columns first..first+width-1, padded with spaces
// (the line is lengthened when short).
void putColumns(std::string& line, std::size_t first, std::size_t width, std::string_view text);

// A 6-character grid in capitals with its last pair in lower case.
std::string gridForm(std::string_view text);

class LogEditor {
public:
    explicit LogEditor(core::CoreSession& session);

    // Takes the session's log, writes the ".rl1" copy and remembers the file
    // as it is on disk. False (and nothing to edit) without a QSO.
    bool open();

    const std::vector<std::string>& lines() const { return lines_; }
    // The QSO list: lines 3 to the last.
    std::vector<std::string> listEntries() const;
    bool changed() const { return changed_; }

    // --- selecting and changing ---------------------------------------------
    // `lineIndex` is the 1-based log line (list row + 3). Not in add mode.
    void select(int lineIndex);
    int selected() const { return selected_; }
    const EditFields& fields() const { return fields_; }

    // What the window shows after Enter or Space in a box.
    struct Reply {
        bool accepted = false;
        bool beep = false;
        std::string message;          // for the yellow label ("" hides it)
        std::optional<std::string> box; // new text for the box
        std::optional<EditField> next;  // add mode: the box that gets the focus
    };
    // Enter or Space in a box: a change of the selected QSO, or in add mode
    // the next value of the QSO being added.
    Reply enter(EditField field, const std::string& text);

    // --- adding ------------------------------------------------------------
    bool adding() const { return adding_; }
    // Starts an add before the selected QSO; false without one.
    bool startAdd();
    std::string addHint() const; // "QSO with ... will follow the added QSO."
    // Lines before, at and after the insertion point.
    std::vector<std::string> neighbours() const;
    const EditFields& addBuffer() const { return buffer_; }
    bool addReady() const { return adding_ && entered_[static_cast<int>(EditField::Points)]; }
    Reply acceptAdd();
    void endAdd();

    // --- deleting, renumbering -----------------------------------------------
    // Asks (Cancel the default); true when the QSO left the editor's copy.
    bool deleteSelected();
    // "Re-number # new Mults" for the band in the band box.
    void renumber(std::string_view band);

    // --- searching -----------------------------------------------------------
    // Asks for a call and selects its first QSO; the message when none.
    std::optional<std::string> search();
    std::optional<std::string> nextCall();
    bool canSearchNext() const { return lastMatch_ != 0; }

    // --- saving ----------------------------------------------------------------
    // Rewrites the log through the session. A file another program changed
    // since the log was loaded is not written over: the operator is told
    // and the edit stays in the editor.
    bool save();

    std::string aboutText() const;

private:
    Reply change(EditField field, const std::string& text);
    Reply addValue(EditField field, const std::string& text);
    std::optional<std::string> dupeWarning(int lineIndex, std::string_view band, std::string_view call) const;
    void recomputePoints(std::string& line, std::string_view band) const;
    std::optional<std::string> findFrom(int fromLine);
    std::string& selectedLine() { return lines_[static_cast<std::size_t>(selected_ - 1)]; }
    void markChanged() { changed_ = true; }

    core::CoreSession& session_;
    platform::Dialogs& dialogs_;
    // The log as it was when the editor took its copy: the save keeps what
    // was logged after it.
    std::vector<std::string> base_;
    std::vector<std::string> lines_;
    std::string code_;
    bool changed_ = false;
    int selected_ = 0;
    EditFields fields_{};
    bool adding_ = false;
    EditFields buffer_{};
    std::array<bool, EditFieldCount> entered_{};
    std::string searched_;
    int lastMatch_ = 0;
};

} // namespace zentrel::reports
