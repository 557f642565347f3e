/*
 * Turns keys typed in the entry fields into commands, band changes, dupe checks and saved QSOs.
 * The texts live in fields_, except the band, which is read from the session's BandState; paint()
 * changes a text and tells the window by signal. A call passes through callKey() and
 * processCall(), a grid through gridKey(), and saveEntry() writes the QSO. Between them stand
 * readyToSave_ and dupeFlag_: applyDupeResult() sets both from a dupe check, saveEntry() needs the
 * first and passes on the second. Either dupe mode must therefore have run its check before a save
 * goes through.
 */
#include "logger/core/entry_line.h"

#include "formats/grid_text.h"
#include "formats/log_line.h"
#include "formats/text_file.h"
#include "logger/core/bands.h"
#include "logger/core/core_session.h"
#include "logger/grid/earlier_contacts.h"
#include "logger/grid/grid_path.h"
#include "logger/grid/six_digit_file.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace zentrel::core {

using formats::equalsIgnoreCase;
using formats::toUpperAscii;
using formats::trimBlanks;

namespace {

// Compares with the ASCII digits directly, so a negative char is simply no digit, where
// std::isdigit would need a cast first.
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Latin-1 turns each byte into one QChar, so no byte can be rejected as a broken multi-byte
// sequence.
QString q(const std::string& s) { return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size())); }

} // namespace

// Tests band, contest rule and grid in that order and returns the first fault found, so an entry
// with a bad band and a bad grid is reported for its band.
EntryFault entryFault(std::string_view band, std::string_view grid, std::string_view contestCode)
{
    // Index 0 means the name is not in the band table; real bands count from 1.
    const int index = bandIndex(band);
    if (index == 0)
        return EntryFault::Band;
    if (isUhfContest(contestCode) && (index == Band50 || index == Band144))
        return EntryFault::UhfBand;
    // Blanks around the grid are no fault; a trimmed copy is judged.
    const std::string locator = trimBlanks(grid);
    if (!grid::isLogLocator(locator))
        return EntryFault::Grid;
    return EntryFault::None;
}

// Tells whether a typed key is to be kept out of the call field.
bool callFieldRefuses(char key, char delimiter)
{
    // The delimiter is tested first because it may itself be in the refused list: with ';' as
    // delimiter, ';' must get through or no delimited command could be typed.
    if (key == delimiter)
        return false;
    static constexpr std::string_view refused = "\t\"',-.;[\\]`";
    return refused.find(key) != std::string_view::npos;
}

// Keeps the printable ASCII characters, 0x20 to 0x7e, in their order and drops the rest, so "K1",
// a tab and "ABC" become "K1ABC".
QString callFieldText(const QString& text)
{
    QString kept;
    kept.reserve(text.size());
    for (const QChar c : text)
        if (c.unicode() >= 0x20 && c.unicode() < 0x7f)
            kept += c;
    return kept;
}

EntryLine::EntryLine(CoreSession& session, QObject* parent) : QObject(parent), session_(session)
{
    // Registered so that both enums can travel as signal arguments through queued connections as
    // well.
    qRegisterMetaType<EntryField>();
    qRegisterMetaType<CallCommand>();
    // The clock stamps the date and time of the entry, window or not.
    connect(&session_.utc(), &UtcClock::timeFieldStamped, this,
            [this](const QString& time) { paint(EntryField::Time, time.toStdString()); });
    // An unchanged date is not painted again, so the window gets no fieldPainted for a stamp that
    // brings nothing new.
    connect(&session_.utc(), &UtcClock::dateFieldStamped, this, [this](const QString& date) {
        if (fields_.date != date.toStdString())
            paint(EntryField::Date, date.toStdString());
    });
    // A band key with "recall last QSO" brings the last call back, as if typed.
    connect(&session_.bands(), &BandState::recallLastCall, this, [this] {
        // setField() is enough here, as callKey() paints the call field itself before it looks at
        // it.
        setField(EntryField::Call, "S");
        callKey();
    });
    registerOwnCommands();
}

// Stores the text without a signal; paint() is the way to change a field that the window must
// show.
void EntryLine::setField(EntryField field, const std::string& text)
{
    switch (field) {
    case EntryField::Mode: fields_.mode = text; break;
    case EntryField::Date: fields_.date = text; break;
    case EntryField::Time: fields_.time = text; break;
    case EntryField::Call: fields_.call = text; break;
    case EntryField::Report: fields_.report = text; break;
    case EntryField::Grid: fields_.grid = text; break;
    // Neither has a text in fields_: the band belongs to BandState, and Save is there as a focus
    // target.
    case EntryField::Band:
    case EntryField::Save: break;
    }
}

// The text is stored before the signal goes out, so a slot that reads the entry back finds the new
// value.
void EntryLine::paint(EntryField field, const std::string& text)
{
    setField(field, text);
    Q_EMIT fieldPainted(field, q(text));
}

// Gathers the entry afresh for each check, since band and own grid can change between keys. The
// values are given by position and must follow the member order of EntryFields.
EntryFields EntryLine::dupeEntry() const
{
    return {fields_.call, session_.bands().bandField(), session_.ownGrid(), fields_.grid};
}

void EntryLine::setGridField(const std::string& grid) { paint(EntryField::Grid, formats::normaliseGrid(grid)); }

// Wipes what belongs to one call: its path figures and its list of needed bands. The empty call
// and list in the last signal are what clear the display.
void EntryLine::clearCallsFigures()
{
    session_.geometry().clearPath();
    Q_EMIT geometryChanged();
    Q_EMIT neededBandsShown({}, {});
}

// Reads the grid from fields_, so the grid has to be set before this is called. The path is worked
// out first because the rotor is pointed at the heading it gives.
void EntryLine::computeHeading()
{
    session_.geometry().workOutPathTo(fields_.grid);
    session_.geometry().pointRotorAtHeading();
    Q_EMIT geometryChanged();
}

// ---------------------------------------------------------------- keys

bool EntryLine::isCommandOrBand(const std::string& field) const
{
    // Asks the same questions as processCall() but runs nothing. A delimiter anywhere is enough,
    // even if the text around it turns out to be no command.
    return field.find(session_.options().delimiterChar()) != std::string::npos ||
           parseWholeFieldCommand(field).has_value() || isFrequencyEntry(field) || bandForShortForm(field) != 0;
}

void EntryLine::callKey()
{
    // Old messages go first; processCall() may put up new ones, which clearing afterwards would
    // wipe.
    Q_EMIT warningShown({});
    Q_EMIT earlierContactsShown({});
    paint(EntryField::Call, toUpperAscii(trimBlanks(fields_.call)));
    // A new call starts a new path; a command leaves the last one whole.
    // Heading, reciprocal and distance always go together.
    if (!fields_.call.empty() && !isCommandOrBand(fields_.call))
        clearCallsFigures();
    // May empty the field: a command is taken out of it and a refused dupe is cleared.
    processCall();
    session_.bands().clearBandChanged();
    // With an empty field no move to the grid is asked for, so the focus requested by a command or
    // by a refused dupe stands.
    if (!fields_.call.empty())
        Q_EMIT focusRequested(EntryField::Grid);
}

// Runs the call check only if none has made the entry ready yet; repeating a passed check could
// put the same dupe question twice.
void EntryLine::reportKey()
{
    paint(EntryField::Report, toUpperAscii(trimBlanks(fields_.report)));
    if (!readyToSave_)
        processCall();
    Q_EMIT focusRequested(EntryField::Grid);
}

// Accepts the grid, updates the heading, runs the dupe check in after-grid mode and then saves,
// offers the save or returns to the call.
void EntryLine::gridKey()
{
    std::string grid = toUpperAscii(trimBlanks(fields_.grid));
    // "LG" stands for the last accepted grid. With none accepted yet it stays as typed and is
    // reported below as too short.
    if (grid == "LG" && !lastGrid_.empty())
        grid = lastGrid_;
    paint(EntryField::Grid, grid);
    if (grid.size() < 4) {
        // Enter on a part of a grid is said, not swallowed.
        if (!grid.empty()) {
            session_.dialogs().beep();
            Q_EMIT warningShown(q(grid + entry_text::ShortGrid));
        }
        return;
    }
    // The heading is kept when the grid is the last one, a distance is known and a call is
    // entered. This must come before lastGrid_ is overwritten, or the comparison would always find
    // them equal.
    if (grid != lastGrid_ || !session_.geometry().distance() || fields_.call.empty())
        computeHeading();
    // Remembered before the dupe question, so "LG" brings the grid back even after a refusal.
    lastGrid_ = grid;
    if (session_.options().dupeMode() == DupeMode::AfterGrid && !fields_.call.empty()) {
        const DupeCheckResult result =
            checkDupe(session_.log().lines(), dupeEntry(), DupeMode::AfterGrid, session_.dialogs(), showDupeFirst());
        // The question has been answered by now. An accepted dupe switches the save off in
        // applyDupeResult(), and the readyToSave_ branch below switches it on again; a refused one
        // leaves readyToSave_ false and ends at the call field.
        session_.goodCalls().dupeCheckRan(fields_.call, result);
        applyDupeResult(result);
    }
    if (readyToSave_) {
        Q_EMIT saveEnabled(true);
        if (session_.options().acceptMode() == AcceptMode::Auto)
            saveEntry();
        else
            Q_EMIT focusRequested(EntryField::Save);
    } else {
        Q_EMIT focusRequested(EntryField::Call);
    }
}

// A space is taken as the end of the time only at four characters: "12" returns false and nothing
// changes, "1230" moves on to the call. Without space the length is not tested.
bool EntryLine::timeKey(bool space)
{
    if (space && fields_.time.size() != 4)
        return false;
    std::string time = fields_.time;
    // For a field of blanks the search finds nothing and the whole text is erased.
    time.erase(0, time.find_first_not_of(' ') == std::string::npos ? time.size() : time.find_first_not_of(' '));
    paint(EntryField::Time, time);
    Q_EMIT focusRequested(EntryField::Call);
    return true;
}

// Returns whether the time field may be left. With the real-time clock running there is nothing to
// check.
bool EntryLine::timeLeft()
{
    if (session_.utc().realTime())
        return true;
    std::string time = fields_.time;
    // std::min turns the "not found" value into the text's length, so blanks alone become an empty
    // text, and "  1230" becomes "1230".
    time.erase(0, std::min(time.find_first_not_of(' '), time.size()));
    if (time.size() != 4) {
        paint(EntryField::Time, "");
        session_.dialogs().beep();
        return false;
    }
    paint(EntryField::Time, time);
    // Set by saveEntry() when the time is typed by hand: the first valid time after a save leads
    // on to the call, once.
    if (focusTimeAfterCheck_) {
        focusTimeAfterCheck_ = false;
        Q_EMIT focusRequested(EntryField::Call);
    }
    return true;
}

// ---------------------------------------------------------------- commands

std::string EntryLine::recallCall(int fromEnd) const
{
    const int n = session_.log().lineCount() - fromEnd + 1;
    if (n < 3)
        return {};
    return formats::LogLine(session_.log().line(n)).call();
}

// Registers the commands handled here; runCommand() sends the others out as a signal. A handler
// that sets continueAsCall makes the command go on as that call.
void EntryLine::registerOwnCommands()
{
    // Wraps a change to the geometry so that geometryChanged always follows it. The change is
    // captured by value because the handler is used long after this function has returned.
    auto geometry = [this](auto change) {
        return [this, change](CommandInvocation&) {
            change(session_.geometry());
            Q_EMIT geometryChanged();
        };
    };
    commands_.registerHandler(CallCommand::NextGrid, geometry([](grid::GridGeometry& g) { g.enterNextGrid(0); }));
    // The rotor-offset and beam-heading commands do what their boxes do,
    // with the GPS as it is: "B" follows the driving direction with GPS on,
    // and "MO" greys or brings back the position labels.
    commands_.registerHandler(CallCommand::RotorOffset, [this](CommandInvocation&) {
        const grid::GaugeRequest gauge = session_.geometry().offsetClick(session_.options().gpsOn());
        Q_EMIT geometryChanged();
        if (gauge != grid::GaugeRequest::None)
            Q_EMIT gaugeRequested(gauge);
    });
    commands_.registerHandler(CallCommand::DirectionMode, geometry([this](grid::GridGeometry& g) {
        g.dirIndClick(session_.options().gpsOn());
    }));
    commands_.registerHandler(CallCommand::SetNextGrid, [this](CommandInvocation& c) {
        session_.geometry().setNextGrid(c.argument, 0);
        Q_EMIT geometryChanged();
    });
    commands_.registerHandler(CallCommand::ShowLog, [this](CommandInvocation&) { Q_EMIT showLogRequested(); });
    commands_.registerHandler(CallCommand::ModeCw, [this](CommandInvocation&) { paint(EntryField::Mode, "CW"); });
    commands_.registerHandler(CallCommand::ModePhone, [this](CommandInvocation&) { paint(EntryField::Mode, "PH"); });
    // std::stoi throws on text without a leading number, so the parser must deliver one. Counting
    // back past the first QSO yields an empty call, at which processCall() stops.
    commands_.registerHandler(CallCommand::RecallCall, [this](CommandInvocation& c) {
        c.continueAsCall = recallCall(std::stoi(c.argument));
    });
    // Without a last call continueAsCall stays unset and the command simply ends.
    commands_.registerHandler(CallCommand::LastCall, [this](CommandInvocation& c) {
        if (!lastCall_.empty())
            c.continueAsCall = lastCall_;
    });
    commands_.registerHandler(CallCommand::LastGrid, [this](CommandInvocation&) {
        // The command has left the call field before the grid is accepted,
        // so "LG" itself can never be saved as a call.
        if (!lastGrid_.empty()) {
            paint(EntryField::Grid, lastGrid_);
            gridKey();
        }
    });
    commands_.registerHandler(CallCommand::SetOwnGrid, [this](CommandInvocation& c) {
        session_.setOwnGrid(formats::normaliseGrid(c.argument), true);
    });
    // Marked only if a QSO was really deleted; processCall() takes the mark back at the next entry
    // that is not a finished command.
    commands_.registerHandler(CallCommand::DeleteLastQso, [this](CommandInvocation&) {
        if (session_.deleteLastQso())
            qsoJustDeleted_ = true;
    });
}

// Returns the call to go on with, or nothing if the command is complete.
std::optional<std::string> EntryLine::runCommand(ParsedCommand parsed)
{
    // Painted before the handler runs, so a handler that works on the entry, such as the one for
    // the last grid, no longer finds the command in the call field.
    paint(EntryField::Call, parsed.fieldAfter);
    CommandInvocation& c = parsed.invocation;
    if (!commands_.run(c))
        Q_EMIT commandRequested(c.command, q(c.argument));
    if (c.continueAsCall)
        paint(EntryField::Call, *c.continueAsCall);
    return c.continueAsCall;
}

// ---------------------------------------------------------------- processCall

void EntryLine::processCall()
{
    // Commands and bands are sorted out first, since they can be shorter than a call; what remains
    // is looked up, checked for a dupe, remembered and given a stored grid if there is one.
    std::string call = fields_.call;
    if (call.empty())
        return;
    const char delimiter = session_.options().delimiterChar();
    if (call.find(delimiter) != std::string::npos) {
        if (auto parsed = parseDelimitedCommand(call, delimiter)) {
            runCommand(std::move(*parsed));
            return;
        }
        // Not a command: the field keeps the call alone.
        paint(EntryField::Call, call.substr(0, call.find(delimiter)));
        return;
    }
    if (auto parsed = parseWholeFieldCommand(call)) {
        const auto goOn = runCommand(std::move(*parsed));
        if (!goOn || goOn->empty())
            return;
        // A recalled call is a new call: nothing of the last one stays on
        // screen while its dupe question is asked.
        clearCallsFigures();
        // runCommand() has already painted the recalled call; the local copy must follow, as the
        // steps below work with it.
        call = *goOn;
    }

    qsoJustDeleted_ = false;
    session_.bands().clearBandChanged();
    // A copy is handed over, because what is left of it goes back into the field if it was a band,
    // while the call itself is still needed if it was not.
    std::string field = call;
    if (session_.bands().takeBandCommand(field)) {
        paint(EntryField::Call, field);
        if (session_.options().recallLastQsoOnBandChange()) {
            // The new band starts with the last QSO's call, as if typed.
            paint(EntryField::Call, "S");
            callKey();
        }
        // Any recalled call has been processed completely by the nested callKey(), so the old text
        // must go no further.
        return;
    }

    if (call.size() < 3)
        return;
    // A frequency query is no call: it must not reach the dupe check.
    if (isFrequencyEntry(call)) {
        // The leading character marks the query and is cut off the argument; the empty second part
        // clears the call field.
        runCommand(ParsedCommand{CommandInvocation{CallCommand::Frequency, call.substr(1), {}, false, std::nullopt}, {}});
        return;
    }
    // Said in the window: a box here would take the keys typed next.
    if (std::none_of(call.begin() + 1, call.end(), isDigit))
        Q_EMIT warningShown(QString::fromLatin1(entry_text::NoNumeral));

    // Looked up before the dupe check, so that the grid of an earlier contact, when the check
    // finds one, replaces the grid suggested here.
    const GoodCallsResult known = session_.goodCalls().lookUp(call, session_.ownGrid(), session_.log().lines());
    if (known.ran) {
        if (known.notes)
            Q_EMIT notesShown(q(*known.notes));
        if (known.grid)
            setGridField(*known.grid);
        QStringList bands;
        for (const auto& b : known.neededBands)
            bands << q(b);
        Q_EMIT neededBandsShown(q(known.call), bands);
    }
    if (known.switchedOff)
        Q_EMIT goodCallsSwitchedOff();

    // After-call mode asks about a dupe now. After-grid mode just shows the earlier contacts and
    // suggests a grid; readyToSave_ is then left to the check in gridKey().
    const DupeMode mode = session_.options().dupeMode();
    if (mode == DupeMode::AfterCall) {
        const DupeCheckResult result =
            checkDupe(session_.log().lines(), dupeEntry(), mode, session_.dialogs(), showDupeFirst());
        session_.goodCalls().dupeCheckRan(call, result);
        applyDupeResult(result);
    } else {
        // Entry 0 of BandNames is no band, so the names are taken from 1 on.
        std::vector<std::string_view> names(BandNames.begin() + 1, BandNames.end());
        const grid::EarlierContacts earlier = grid::earlierContactsOf(session_.log().lines(), call, names);
        if (earlier.found) {
            QStringList lines;
            for (const auto& l : earlier.lines)
                lines << q(l);
            Q_EMIT earlierContactsShown(lines);
            if (!earlier.grid.empty())
                setGridField(earlier.grid);
        }
    }
    // A refused call can still be recalled, as applyDupeResult() has already put it in lastCall_.
    if (fields_.call.empty())
        return; // the dupe was refused

    static constexpr std::array<const char*, 10> notRemembered = {"L", "PH", "CW", "S", "L4", "L3", "G", "DL", "L2", "L1"};
    if (std::none_of(notRemembered.begin(), notRemembered.end(), [&](const char* c) { return fields_.call == c; }))
        lastCall_ = fields_.call;

    // One source or the other is asked: the stored file when the master lookup is off, else the
    // masterLookup callback, if one is set.
    std::optional<std::string> found;
    if (!session_.options().masterLookupOn())
        found = grid::storedSixDigitGrid(session_.loggingFolder(), fields_.call);
    else if (masterLookup)
        found = masterLookup(fields_.call);
    // Painted last, so this grid wins over the suggestions made above, and before
    // computeHeading(), which reads it from the field.
    if (found && !found->empty()) {
        setGridField(*found);
        Q_EMIT focusRequested(EntryField::Grid);
        computeHeading();
    }
}

// Needed because applyDupeResult() runs only once checkDupe() has returned, which is after the
// answer.
std::function<void(const DupeCheckResult&)> EntryLine::showDupeFirst()
{
    // The operator answers the dupe question looking at the earlier
    // contacts and the QSO it would duplicate.
    return [this](const DupeCheckResult& result) {
        QStringList lines;
        for (const auto& l : result.earlierContactsList)
            lines << q(l);
        Q_EMIT earlierContactsShown(lines);
        if (result.dupeListIndex() >= 0)
            Q_EMIT dupeLineSelected(result.dupeListIndex());
    };
}

// Carries the outcome of a check into the entry line, replacing both flags even when no question
// was asked.
void EntryLine::applyDupeResult(const DupeCheckResult& result)
{
    dupeFlag_ = result.dupeFlag;
    readyToSave_ = result.readyToSave;
    QStringList lines;
    for (const auto& l : result.earlierContactsList)
        lines << q(l);
    // Sent again here because showDupeFirst() is not called when there is no dupe to ask about; an
    // empty result clears the old list.
    Q_EMIT earlierContactsShown(lines);
    if (result.dupeListIndex() >= 0)
        Q_EMIT dupeLineSelected(result.dupeListIndex());
    if (result.gridField)
        setGridField(*result.gridField);
    if (result.lastCall)
        lastCall_ = *result.lastCall;
    if (result.clearCallAndGrid) {
        paint(EntryField::Call, "");
        paint(EntryField::Grid, "");
    }
    if (result.disableSave)
        Q_EMIT saveEnabled(false);
    if (result.focus == EntryFocus::Call)
        Q_EMIT focusRequested(EntryField::Call);
    else if (result.focus == EntryFocus::Grid)
        Q_EMIT focusRequested(EntryField::Grid);
}

// ---------------------------------------------------------------- saving

void EntryLine::saveEntry()
{
    // Each test below returns with the typed entry still in its fields, so the operator can
    // correct it and try again.
    auto& dialogs = session_.dialogs();
    const LogBook& log = session_.log();
    if (!readyToSave_) {
        dialogs.message(entry_text::InvalidEntry, entry_text::InvalidEntryTitle, platform::Icon::Warning);
        return;
    }
    if (log.logFileName().empty() || log.contestTitle().empty()) {
        dialogs.beep();
        dialogs.message(entry_text::NeedFilename, entry_text::NeedFilenameTitle, platform::Icon::Warning);
        // The operator names the log now; the entry stays for the next Enter.
        session_.newLog();
        return;
    }
    // The same source the dupe check uses, so the band saved is the one BandState holds now.
    const std::string band = session_.bands().bandField();
    // Collects every empty field for the window to mark. A missing mode is listed but does not
    // stop the save by itself: time, band, call and grid decide that.
    std::vector<EntryField> empty;
    if (fields_.time.empty())
        empty.push_back(EntryField::Time);
    if (fields_.mode.empty())
        empty.push_back(EntryField::Mode);
    if (band.empty())
        empty.push_back(EntryField::Band);
    if (fields_.call.empty())
        empty.push_back(EntryField::Call);
    if (fields_.grid.empty())
        empty.push_back(EntryField::Grid);
    const bool required = fields_.time.empty() || band.empty() || fields_.call.empty() || fields_.grid.empty();
    if (required) {
        dialogs.beep();
        Q_EMIT fieldsMissing(QString::fromLatin1(entry_text::NotAllFields), empty);
        return;
    }
    // A mistyped band or grid would be logged and counted: refused, and
    // everything typed stays for the correction.
    switch (entryFault(band, fields_.grid, session_.contestCode())) {
    case EntryFault::None: break;
    case EntryFault::Band:
        dialogs.beep();
        dialogs.message(band + entry_text::NotABand, entry_text::NotABandTitle, platform::Icon::Warning);
        Q_EMIT focusRequested(EntryField::Band);
        return;
    case EntryFault::UhfBand:
        dialogs.beep();
        dialogs.message(UhfContestMessage, UhfContestTitle, platform::Icon::Warning);
        Q_EMIT focusRequested(EntryField::Band);
        return;
    case EntryFault::Grid:
        dialogs.beep();
        dialogs.message(trimBlanks(fields_.grid) + entry_text::NotAGrid, entry_text::NotAGridTitle,
                        platform::Icon::Warning);
        Q_EMIT focusRequested(EntryField::Grid);
        return;
    }
    if (fields_.date.empty())
        paint(EntryField::Date, session_.utc().utcDate());
    // The dupe check compares calls exactly and callKey() upper-cases them, so a call changed
    // since then is brought to the same form before it is logged.
    paint(EntryField::Call, toUpperAscii(fields_.call));

    const QsoEntry entry{band, fields_.mode, fields_.date, fields_.time, fields_.call, fields_.report, fields_.grid};
    const LogBook::SaveResult saved = session_.saveQso(entry, dupeFlag_);
    // Both flags keep their values on a failure, so another attempt to save needs no new dupe
    // check.
    if (!saved.saved) {
        // The operator pressed Enter on this QSO and waits for it: a box,
        // and the entry stays in the fields for the next try.
        const Notice notice = refusalNotice(saved);
        dialogs.beep();
        dialogs.message(notice.text, notice.title, notice.icon);
        return;
    }
    // The next QSO has to pass its own check; a second save right now would be turned away as
    // invalid.
    dupeFlag_ = false;
    readyToSave_ = false;
    Q_EMIT saveEnabled(false);

    // Must be taken before the call field is emptied. Mode and report are not cleared and carry
    // over to the next QSO.
    lastCall_ = fields_.call;
    paint(EntryField::Call, "");
    paint(EntryField::Grid, "");
    clearCallsFigures();
    Q_EMIT earlierContactsShown({});
    if (session_.utc().realTime())
        paint(EntryField::Date, session_.utc().utcDate());
    if (session_.utc().realTime()) {
        Q_EMIT focusRequested(EntryField::Call);
    } else {
        // Tells timeLeft() to pass the focus on to the call once a valid time is in.
        focusTimeAfterCheck_ = true;
        Q_EMIT focusRequested(EntryField::Time);
    }
    if (saved.backupNotice) {
        // The back-up stick is asked for; the QSO itself is in the log.
        dialogs.beep();
        dialogs.message(saved.backupNotice->text, saved.backupNotice->title, saved.backupNotice->icon);
    }
    // Room left is said in the window: the next QSO is already being typed.
    if (saved.roomNotice) {
        if (saved.roomNotice->beep)
            dialogs.beep();
        Q_EMIT warningShown(QString::fromStdString(saved.roomNotice->text));
    }
}

void EntryLine::clearEntry()
{
    // A reset while a voice message plays stops the message and keeps what
    // the operator typed: the call is still being worked.
    const bool voiceStopped = stopVoice && stopVoice();
    // The entry must be checked again before it can be saved, although its fields stay filled.
    if (voiceStopped) {
        Q_EMIT earlierContactsShown({});
        readyToSave_ = false;
        Q_EMIT saveEnabled(false);
        return;
    }
    paint(EntryField::Call, "");
    paint(EntryField::Grid, "");
    paint(EntryField::Report, "");
    clearCallsFigures();
    Q_EMIT warningShown({});
    Q_EMIT earlierContactsShown({});
    readyToSave_ = false;
    dupeFlag_ = false;
    Q_EMIT saveEnabled(false);
    // With the clock running the time fills itself in, so typing starts at the call; otherwise the
    // time comes first.
    Q_EMIT focusRequested(session_.utc().realTime() ? EntryField::Call : EntryField::Time);
}

} // namespace zentrel::core
