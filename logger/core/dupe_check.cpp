#include "logger/core/dupe_check.h"

#include "formats/log_line.h"
#include "logger/core/bands.h"

namespace zentrel::core {

namespace {

using formats::LogLine;

std::string_view firstFour(std::string_view grid)
{
    return grid.substr(0, 4);
}

// Same call, same band, same own grid: a dupe unless one of the two moved.
bool shortMatch(const LogLine& qso, const EntryFields& entry)
{
    return firstFour(qso.ownGrid()) == firstFour(entry.ownGrid) && qso.band() == entry.band
        && qso.call() == entry.call;
}

bool fullMatch(const LogLine& qso, const EntryFields& entry)
{
    return shortMatch(qso, entry) && firstFour(qso.grid()) == firstFour(entry.grid);
}

// The number a band name starts with ("24G" is 24, "Laser" 0), which is how
// the list puts a contact under its band.
long bandValue(std::string_view band)
{
    long value = 0;
    for (std::size_t i = 0; i < band.size() && band[i] >= '0' && band[i] <= '9'; ++i)
        value = value * 10 + (band[i] - '0');
    return value;
}

std::vector<std::string> earlierContactsList(std::string_view call, const std::vector<EarlierContact>& contacts)
{
    std::vector<std::string> lines;
    lines.push_back(std::string(call) + " worked:");
    if (contacts.size() < 6)
        lines.emplace_back();
    for (int b = 1; b <= BandCount; ++b) {
        const long value = bandValue(BandNames[static_cast<std::size_t>(b)]);
        for (const EarlierContact& c : contacts)
            if (!c.band.empty() && bandValue(c.band) == value)
                lines.push_back(c.grid + " on " + c.band + " in " + c.ownGrid);
    }
    return lines;
}

} // namespace

bool isRoverCall(std::string_view call)
{
    return call.ends_with("/R") || call.ends_with("/M");
}

bool roverRetest(const std::vector<std::string>& logLines, const EntryFields& entry)
{
    for (std::size_t i = 2; i < logLines.size(); ++i)
        if (fullMatch(LogLine(logLines[i]), entry))
            return true;
    return false;
}

std::string dupeQuestion(std::string_view call, std::string_view band, std::string_view time,
                         std::string_view date)
{
    // Millimetre bands are named in GHz ("24G"), so they read "24GHz at".
    const bool gigahertz = !band.empty() && band.back() == 'G';
    std::string text = std::string(call) + " Dupe for " + std::string(band) + (gigahertz ? "Hz at " : " MHz at ")
        + std::string(time) + " on " + std::string(date);
    text += "\n\nAccept QSO ?   [ TAB ] over to < YES > to:";
    if (isRoverCall(call))
        text += "\nLog as /R or /M by entering the correct grid.";
    else
        text += "\n\nLog it as a dupe, QSO not counted, zero points.";
    return text;
}

std::string_view dupeQuestionTitle(std::string_view call)
{
    return isRoverCall(call) ? " Rover or Mobile QSO" : " Dupe QSO ?";
}

DupeCheckResult checkDupe(const std::vector<std::string>& logLines, const EntryFields& entry, DupeMode mode,
                          platform::Dialogs& dialogs, const std::function<void(const DupeCheckResult&)>& beforeAsking)
{
    DupeCheckResult r;
    std::size_t contactCount = 0;
    for (std::size_t i = 2; i < logLines.size(); ++i) {
        const LogLine qso(logLines[i]);
        if (qso.call() != entry.call)
            continue;
        ++contactCount;
        if (r.earlierContacts.size() < MaxEarlierContacts)
            r.earlierContacts.push_back({qso.band(), qso.ownGrid(), qso.grid()});
        r.foundGrid = qso.grid();
        if (shortMatch(qso, entry)) {
            r.dupeLine = static_cast<int>(i) + 1;
            r.dupeTime = qso.time();
            r.dupeDate = qso.date();
            r.dupeBand = qso.band();
        }
    }
    r.readyToSave = true;
    if (contactCount == 0)
        return r;

    r.earlierContactsList = earlierContactsList(entry.call, r.earlierContacts);
    if (mode == DupeMode::AfterGrid) {
        // The grid is known by now: only a station still in the same grid
        // is a dupe, whatever it signs.
        r.dupeFlag = roverRetest(logLines, entry);
        if (!r.dupeFlag)
            return r;
    } else {
        // The grid the operator typed in after-grid mode is the one to log;
        // the suggestion is only for an entry still waiting for its grid.
        r.gridField = r.foundGrid;
    }
    if (r.dupeLine == 0)
        return r;

    if (beforeAsking)
        beforeAsking(r);
    dialogs.beep();
    r.asked = true;
    r.lastCall = entry.call;
    r.accepted = dialogs.ask(dupeQuestion(entry.call, r.dupeBand, r.dupeTime, r.dupeDate),
                             dupeQuestionTitle(entry.call), platform::Icon::Warning, platform::Buttons::YesNo,
                             platform::Answer::No)
        == platform::Answer::Yes;
    if (r.accepted) {
        r.dupeFlag = true;
        // After the grid, the grid field's Enter goes on to enable the save.
        r.disableSave = mode == DupeMode::AfterGrid;
        r.focus = EntryFocus::Grid;
    } else {
        // A refused entry must not be savable by tabbing over to the save.
        r.dupeFlag = false;
        r.readyToSave = false;
        r.disableSave = true;
        r.gridField.reset();
        r.clearCallAndGrid = true;
        r.focus = EntryFocus::Call;
    }
    return r;
}

} // namespace zentrel::core
