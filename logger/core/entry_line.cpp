#include "logger/core/entry_line.h"

#include "formats/grid_text.h"
#include "formats/log_line.h"
#include "formats/text_file.h"
#include "logger/core/bands.h"
#include "logger/core/core_session.h"
#include "logger/core/settings_keys.h"
#include "logger/geo/earlier_contacts.h"
#include "logger/geo/six_digit_file.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace zentrel::core {

using formats::equalsIgnoreCase;
using formats::toUpperAscii;
using formats::trimBlanks;

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool endsWith(const std::string& text, const std::string& tail)
{
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Codes of the delimited form, tried in this order against the end of the field.
constexpr std::array<const char*, 24> DelimitedCodes = {"G",  "GM", "C",  "CO", "D",  "DO", "ED", "EL",
                                                        "BC", "NG", "GW", "SG", "B",  "BH", "DI", "MO",
                                                        "TO", "GP", "SL", "MF", "SF", "SS", "CW", "PH"};

// A field starting with "F" and digits asks for the dial frequencies.
bool isFrequencyEntry(const std::string& call)
{
    if (call.size() < 3 || call[0] != 'F')
        return false;
    if (call.size() == 4)
        return isDigit(call[1]) && isDigit(call[2]) && isDigit(call[3]);
    return isDigit(call[1]) && isDigit(call[2]);
}

QString q(const std::string& s) { return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size())); }

} // namespace

char delimiterFor(const std::string& setting)
{
    if (setting == "period")
        return '.';
    if (setting == "backslash")
        return '\\';
    return ',';
}

bool callFieldRefuses(char key, char delimiter)
{
    if (key == delimiter)
        return false;
    static constexpr std::string_view refused = "\t\"',-.;[\\]`";
    return refused.find(key) != std::string_view::npos;
}

EntryLine::EntryLine(CoreSession& session, QObject* parent) : QObject(parent), session_(session)
{
    qRegisterMetaType<EntryField>();
}

void EntryLine::setField(EntryField field, const std::string& text)
{
    switch (field) {
    case EntryField::Mode: fields.mode = text; break;
    case EntryField::Date: fields.date = text; break;
    case EntryField::Time: fields.time = text; break;
    case EntryField::Call: fields.call = text; break;
    case EntryField::Report: fields.report = text; break;
    case EntryField::Grid: fields.grid = text; break;
    case EntryField::Band:
    case EntryField::Save: break;
    }
}

void EntryLine::paint(EntryField field, const std::string& text)
{
    setField(field, text);
    Q_EMIT fieldPainted(field, q(text));
}

std::string EntryLine::ownGrid() const { return session_.geometry.labels().currentGrid; }

EntryFields EntryLine::dupeEntry() const
{
    return {fields.call, session_.bands.bandField(), ownGrid(), fields.grid};
}

void EntryLine::setGridField(const std::string& grid) { paint(EntryField::Grid, formats::normaliseGrid(grid)); }

void EntryLine::computeHeading()
{
    session_.geometry.CalcHeading(fields.grid);
    session_.geometry.ShowDirection();
    Q_EMIT geometryChanged();
}

// ---------------------------------------------------------------- keys

void EntryLine::callKey()
{
    Q_EMIT earlierContactsShown({});
    session_.geometry.clearDistance();
    Q_EMIT geometryChanged();
    paint(EntryField::Call, toUpperAscii(trimBlanks(fields.call)));
    DoCall();
    session_.bands.clearBandChanged();
    if (!fields.call.empty())
        Q_EMIT focusRequested(EntryField::Grid);
}

void EntryLine::reportKey()
{
    paint(EntryField::Report, toUpperAscii(trimBlanks(fields.report)));
    if (!readyToSave_)
        DoCall();
    Q_EMIT focusRequested(EntryField::Grid);
}

void EntryLine::gridKey()
{
    std::string grid = toUpperAscii(trimBlanks(fields.grid));
    if (grid == "LG" && !lastGrid_.empty())
        grid = lastGrid_;
    paint(EntryField::Grid, grid);
    if (grid.size() < 4)
        return;
    if (grid != lastGrid_ || session_.geometry.labels().dist.empty() || fields.call.empty())
        computeHeading();
    lastGrid_ = grid;
    if (dupeModeFromSetting(session_.settings[key::DupeMode]) == DupeMode::AfterGrid && !fields.call.empty()) {
        const DupeCheckResult result =
            DupeCheck(session_.log.lines(), dupeEntry(), DupeMode::AfterGrid, session_.dialogs());
        session_.goodCalls.dupeCheckRan(fields.call, result);
        applyDupeResult(result);
    }
    if (readyToSave_) {
        Q_EMIT saveEnabled(true);
        if (session_.settings[key::AcceptMode] == "Auto")
            cmdSave_Click();
        else
            Q_EMIT focusRequested(EntryField::Save);
    } else {
        Q_EMIT focusRequested(EntryField::Call);
    }
}

bool EntryLine::timeKey(bool space)
{
    if (space && fields.time.size() != 4)
        return false;
    std::string time = fields.time;
    time.erase(0, time.find_first_not_of(' ') == std::string::npos ? time.size() : time.find_first_not_of(' '));
    paint(EntryField::Time, time);
    Q_EMIT focusRequested(EntryField::Call);
    return true;
}

bool EntryLine::timeLeft()
{
    if (session_.utc.realTime())
        return true;
    std::string time = fields.time;
    time.erase(0, std::min(time.find_first_not_of(' '), time.size()));
    if (time.size() != 4) {
        paint(EntryField::Time, "");
        session_.dialogs().beep();
        return false;
    }
    paint(EntryField::Time, time);
    if (focusTimeAfterCheck_) {
        focusTimeAfterCheck_ = false;
        Q_EMIT focusRequested(EntryField::Call);
    }
    return true;
}

// ---------------------------------------------------------------- DoCall

bool EntryLine::delimitedCommand(std::string& call)
{
    const char delimiter = delimiterFor(session_.settings[key::Delimiter]);
    const auto at = call.find(delimiter);
    if (at == std::string::npos)
        return false;
    const std::string before = call.substr(0, at);
    for (const char* code : DelimitedCodes) {
        if (!endsWith(call, std::string(1, delimiter) + code))
            continue;
        const std::string c = code;
        call = c == "TO" ? std::string() : before;
        paint(EntryField::Call, call);
        if (c == "CW" || c == "PH")
            paint(EntryField::Mode, c);
        else if (c == "SL")
            Q_EMIT showLogRequested();
        else if (c == "NG") {
            session_.geometry.enterNextGrid(0);
            Q_EMIT geometryChanged();
        } else if (c == "MO") {
            session_.geometry.offsetClick(false);
            Q_EMIT geometryChanged();
        } else if (c == "B" || c == "BH" || c == "DI") {
            session_.geometry.dirIndClick(false);
            Q_EMIT geometryChanged();
        } else
            Q_EMIT commandRequested(q(c));
        return true;
    }
    // Not a command: the field keeps the call alone.
    call = before;
    paint(EntryField::Call, call);
    return true;
}

std::string EntryLine::recallCall(int fromEnd) const
{
    const int n = session_.log.lineCount() - fromEnd + 1;
    if (n < 3)
        return {};
    return formats::LogLine(session_.log.line(n)).call();
}

bool EntryLine::wholeFieldCommand(std::string& call, bool& continueWithCall)
{
    continueWithCall = false;
    auto done = [&] {
        call.clear();
        paint(EntryField::Call, call);
        return true;
    };
    auto later = [&](const char* code) {
        done();
        Q_EMIT commandRequested(QString::fromLatin1(code));
        return true;
    };
    auto is = [&](std::initializer_list<const char*> forms) {
        return std::any_of(forms.begin(), forms.end(), [&](const char* f) { return call == f; });
    };

    if (is({"C", "CO"}))
        return later("CO");
    if (is({"TO"}))
        return later("TO");
    if (is({"MO"})) {
        session_.geometry.offsetClick(false);
        Q_EMIT geometryChanged();
        return done();
    }
    if (is({"SF"}))
        return later("SF");
    if (is({"MF"}))
        return later("MF");
    if (is({"DI", "BH", "B"})) {
        session_.geometry.dirIndClick(false);
        Q_EMIT geometryChanged();
        return done();
    }
    if (is({"D", "DO"}))
        return later("DO");
    if (call.size() == 3 && call[0] == 'S' && isDigit(call[1]) && isDigit(call[2])) {
        cwSpeed_ = (call[1] - '0') * 10 + (call[2] - '0');
        const std::string speed = call.substr(1);
        done();
        Q_EMIT commandRequested(q("S" + speed));
        return true;
    }
    if (is({"RS"}))
        return later("RS");
    if (is({"RL"}))
        return later("RL");
    if (is({"NG"})) {
        done();
        session_.geometry.enterNextGrid(0);
        Q_EMIT geometryChanged();
        return true;
    }
    if (is({"BC"}))
        return later("BC");
    if (is({"GP"}))
        return later("GP");
    if (is({"EL", "ED"}))
        return later("ED");
    if (is({"SG", "GW"}))
        return later("GW");
    if (is({"SL"})) {
        done();
        Q_EMIT showLogRequested();
        return true;
    }
    if (is({"L1", "S", "L2", "L3", "L4"})) {
        const int fromEnd = call == "L2" ? 2 : call == "L3" ? 3 : call == "L4" ? 4 : 1;
        call = recallCall(fromEnd);
        paint(EntryField::Call, call);
        continueWithCall = true;
        return true;
    }
    if (is({"L"})) {
        if (lastCall_.empty())
            return done();
        call = lastCall_;
        paint(EntryField::Call, call);
        continueWithCall = true;
        return true;
    }
    if (is({"CW", "PH"})) {
        paint(EntryField::Mode, call);
        return done();
    }
    if (is({"LG"})) {
        // The command leaves the call field before the grid is accepted, so
        // "LG" itself can never be saved as a call.
        done();
        if (!lastGrid_.empty()) {
            paint(EntryField::Grid, lastGrid_);
            gridKey();
        }
        return true;
    }
    if (is({"SS"}))
        return later("SS");
    if (call.rfind("NG=", 0) == 0) {
        const std::string grid = call.substr(3);
        done();
        session_.geometry.setNextGrid(grid, 0);
        Q_EMIT geometryChanged();
        return true;
    }
    if (call.rfind("G=", 0) == 0) {
        const std::string grid = formats::normaliseGrid(call.substr(2));
        done();
        session_.geometry.setCurrentGrid(grid);
        session_.geometry.setGridChanged(true);
        session_.station.field(formats::StationGrid) = grid;
        Q_EMIT ownGridChanged(q(session_.geometry.labels().currentGrid));
        return true;
    }
    if (is({"DL"})) {
        done();
        deleteLastQso();
        return true;
    }
    return false;
}

void EntryLine::DoCall()
{
    std::string call = fields.call;
    if (call.empty())
        return;
    if (call == "G" || call == "GM") {
        paint(EntryField::Call, "");
        Q_EMIT commandRequested(QStringLiteral("GM"));
        return;
    }
    if (delimitedCommand(call))
        return;
    bool continueWithCall = false;
    if (wholeFieldCommand(call, continueWithCall) && !continueWithCall)
        return;
    if (call.empty())
        return;

    qsoJustDeleted_ = false;
    session_.bands.clearBandChanged();
    std::string field = call;
    if (session_.bands.CheckForBand(field)) {
        paint(EntryField::Call, field);
        if (session_.settings[key::RecallLastQso] == "Last QSO") {
            // The new band starts with the last QSO's call, as if typed.
            paint(EntryField::Call, "S");
            callKey();
        }
        return;
    }

    if (call.size() < 3)
        return;
    // A frequency query is no call: it must not reach the dupe check.
    if (isFrequencyEntry(call)) {
        paint(EntryField::Call, "");
        Q_EMIT commandRequested(q(call));
        return;
    }
    if (std::none_of(call.begin() + 1, call.end(), isDigit))
        session_.dialogs().message(entry_text::NoNumeral, entry_text::NoNumeralTitle, platform::Icon::Warning);

    const GoodCallsResult known = session_.goodCalls.GoodCallsLookup(call, ownGrid(), session_.log.lines());
    if (known.ran) {
        if (known.notes)
            Q_EMIT notesShown(q(*known.notes));
        if (known.grid)
            setGridField(*known.grid);
        QStringList bands;
        for (const auto& b : known.neededBands)
            bands << q(b);
        Q_EMIT neededBandsShown(bands);
    }
    if (known.switchedOff)
        Q_EMIT goodCallsSwitchedOff();

    const DupeMode mode = dupeModeFromSetting(session_.settings[key::DupeMode]);
    if (mode == DupeMode::AfterCall) {
        const DupeCheckResult result = DupeCheck(session_.log.lines(), dupeEntry(), mode, session_.dialogs());
        session_.goodCalls.dupeCheckRan(call, result);
        applyDupeResult(result);
    } else {
        std::vector<std::string_view> names(BandNames.begin() + 1, BandNames.end());
        const geo::EarlierContacts earlier = geo::GetGrid(session_.log.lines(), call, names);
        if (earlier.found) {
            QStringList lines;
            for (const auto& l : earlier.lines)
                lines << q(l);
            Q_EMIT earlierContactsShown(lines);
            if (!earlier.grid.empty())
                setGridField(earlier.grid);
        }
    }
    if (fields.call.empty())
        return; // the dupe was refused

    static constexpr std::array<const char*, 10> notRemembered = {"L", "PH", "CW", "S", "L4", "L3", "G", "DL", "L2", "L1"};
    if (std::none_of(notRemembered.begin(), notRemembered.end(), [&](const char* c) { return fields.call == c; }))
        lastCall_ = fields.call;

    const std::string& master = session_.settings[key::UseMasterLookup];
    const bool useMaster = master.size() >= 3 && equalsIgnoreCase(master.substr(0, 3), "use");
    std::optional<std::string> found;
    if (!useMaster)
        found = geo::TenGHzFile(session_.loggingFolder(), fields.call);
    else if (masterLookup)
        found = masterLookup(fields.call);
    if (found && !found->empty()) {
        setGridField(*found);
        Q_EMIT focusRequested(EntryField::Grid);
        computeHeading();
    }
}

void EntryLine::applyDupeResult(const DupeCheckResult& result)
{
    dupeFlag_ = result.dupeFlag;
    readyToSave_ = result.readyToSave;
    QStringList lines;
    for (const auto& l : result.earlierContactsList)
        lines << q(l);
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

void EntryLine::cmdSave_Click()
{
    auto& dialogs = session_.dialogs();
    auto& log = session_.log;
    if (!readyToSave_) {
        dialogs.message(entry_text::InvalidEntry, entry_text::InvalidEntryTitle, platform::Icon::Warning);
        return;
    }
    if (log.logFileName().empty() || log.contestTitle().empty()) {
        dialogs.beep();
        dialogs.message(entry_text::NeedFilename, entry_text::NeedFilenameTitle, platform::Icon::Warning);
        Q_EMIT newFileRequested();
        return;
    }
    const std::string band = session_.bands.bandField();
    std::vector<EntryField> empty;
    if (fields.time.empty())
        empty.push_back(EntryField::Time);
    if (fields.mode.empty())
        empty.push_back(EntryField::Mode);
    if (band.empty())
        empty.push_back(EntryField::Band);
    if (fields.call.empty())
        empty.push_back(EntryField::Call);
    if (fields.grid.empty())
        empty.push_back(EntryField::Grid);
    const bool required = fields.time.empty() || band.empty() || fields.call.empty() || fields.grid.empty();
    if (required) {
        dialogs.beep();
        Q_EMIT fieldsMissing(QString::fromLatin1(entry_text::NotAllFields), empty);
        return;
    }
    if (fields.date.empty())
        paint(EntryField::Date, session_.utc.utcDate());
    paint(EntryField::Call, toUpperAscii(fields.call));

    const EntryFields entry = dupeEntry();
    const SaveScore score =
        scoreForSave(log.lines(), session_.contestCode(), entry, dupeFlag_, session_.geometry.LastDistanceKm());
    formats::QsoFields qso{band,       fields.mode,  fields.date,          fields.time,         fields.call,
                           ownGrid(), fields.report, fields.grid, score.newMultMarker, score.qsoPointsValue};
    const LogBook::SaveResult saved =
        log.appendQso(qso, session_.station.field(formats::StationCall), session_.station.field(formats::StationBackupPath));
    if (!saved.saved)
        return; // the operator was told; the entry stays in the fields
    dupeFlag_ = false;
    readyToSave_ = false;
    Q_EMIT saveEnabled(false);

    lastCall_ = fields.call;
    session_.geometry.setGridChanged(false);
    paint(EntryField::Call, "");
    paint(EntryField::Grid, "");
    Q_EMIT earlierContactsShown({});
    if (session_.utc.realTime())
        paint(EntryField::Date, session_.utc.utcDate());
    session_.logLoaded = true;
    session_.recomputeTotals();
    Q_EMIT logChanged();
    if (session_.utc.realTime()) {
        Q_EMIT focusRequested(EntryField::Call);
    } else {
        focusTimeAfterCheck_ = true;
        Q_EMIT focusRequested(EntryField::Time);
    }
}

void EntryLine::ResetQSO()
{
    paint(EntryField::Call, "");
    paint(EntryField::Grid, "");
    paint(EntryField::Report, "");
    session_.geometry.clearPath();
    Q_EMIT geometryChanged();
    Q_EMIT earlierContactsShown({});
    readyToSave_ = false;
    dupeFlag_ = false;
    Q_EMIT saveEnabled(false);
    Q_EMIT focusRequested(session_.utc.realTime() ? EntryField::Call : EntryField::Time);
}

void EntryLine::deleteLastQso()
{
    auto& log = session_.log;
    if (log.lineCount() < 4)
        return;
    if (!log.confirmDeleteLastQso())
        return;
    const LogBook::DeleteResult result = log.deleteLastQso();
    if (result.outcome != LogBook::DeleteOutcome::Deleted)
        return;
    session_.bands.markBandChanged();
    qsoJustDeleted_ = true;
    session_.recomputeTotals();
    Q_EMIT logChanged();
}

} // namespace zentrel::core
