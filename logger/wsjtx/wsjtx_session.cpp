#include "logger/wsjtx/wsjtx_session.h"

#include "formats/digital_modes.h"
#include "formats/grid_text.h"
#include "formats/text_file.h"
#include "formats/log_line.h"
#include "logger/core/band_state.h"
#include "logger/core/bands.h"
#include "logger/core/core_session.h"
#include "logger/core/dupe_check.h"
#include "logger/grid/grid_path.h"
#include "logger/transverter/dial_band.h"

#include <algorithm>
#include <cstdio>

namespace zentrel::wsjtx {

namespace {

constexpr std::size_t RecentKept = 20;
constexpr std::size_t CallColumns = 13; // columns 27-39 of the log line
constexpr std::size_t ReportColumns = 6;

bool isLocator(const std::string& grid)
{
    // "RR73" is the FT8 sign-off; it parses as a square no rover drives to.
    if (formats::toUpperAscii(grid) == "RR73")
        return false;
    return grid::isLogLocator(grid);
}

bool isCall(const std::string& call)
{
    if (call.empty() || call.size() > CallColumns)
        return false;
    bool digit = false;
    for (char c : call) {
        if (c >= '0' && c <= '9')
            digit = true;
        else if (!((c >= 'A' && c <= 'Z') || c == '/'))
            return false;
    }
    return digit;
}

} // namespace

std::string LoggedResult::listLine() const
{
    std::string line = call.empty() ? std::string("(no call)") : call;
    if (!grid.empty())
        line += " " + grid;
    if (!band.empty())
        line += " on " + band;
    switch (outcome) {
    case Outcome::Logged: line += ": logged"; break;
    case Outcome::LoggedAsDupe: line += ": logged as a dupe, no points"; break;
    case Outcome::Refused: line += ": not logged"; break;
    case Outcome::AlreadyLogged: line += ": already logged"; break;
    }
    if (!reason.empty())
        line += " (" + reason + ")";
    return line;
}

WsjtxSession::WsjtxSession(core::CoreSession& session, const transverter::TransverterTable& table, QObject* parent)
    : QObject(parent), session_(session), table_(table), link_(this)
{
    connect(&link_, &WsjtxLink::messageRead, this, &WsjtxSession::takeMessage);
    // WSJT-X's grid follows the rover.
    connect(&session_, &core::CoreSession::ownGridChanged, this, [this](const QString& grid) {
        link_.sendLocation(grid.toStdString());
        refreshHighlights();
    });
    // The calls coloured in WSJT-X follow the log, the band and the grid:
    // a saved QSO adds its call, anything else is worked out anew.
    connect(&session_, &core::CoreSession::qsoAppended, this, &WsjtxSession::highlightSaved);
    connect(&session_, &core::CoreSession::qsoRemoved, this, [this](int) { refreshHighlights(); });
    connect(&session_, &core::CoreSession::logReplaced, this, &WsjtxSession::refreshHighlights);
    connect(&session_.bands(), &core::BandState::bandFieldSet, this, [this](const QString&) { refreshHighlights(); });
}

void WsjtxSession::refreshHighlights()
{
    if (!link_.hasPeer())
        return;
    std::set<std::string> wanted;
    const std::string ownGrid = formats::toUpperAscii(session_.ownGrid().substr(0, 4));
    const int band = session_.bands().currentBand();
    if (ownGrid.size() == 4 && band >= 0 && static_cast<std::size_t>(band) < core::BandNames.size()) {
        const std::string_view bandName = core::BandNames[static_cast<std::size_t>(band)];
        for (const core::LoggedQso& qso : session_.log().qsos())
            if (qso.band == bandName && formats::toUpperAscii(qso.ownGrid.substr(0, 4)) == ownGrid &&
                !qso.call.empty())
                wanted.insert(qso.call);
    }
    for (const std::string& call : highlighted_)
        if (!wanted.contains(call))
            link_.sendHighlight(call, false);
    for (const std::string& call : wanted)
        if (!highlighted_.contains(call))
            link_.sendHighlight(call, true);
    highlighted_ = std::move(wanted);
}

void WsjtxSession::highlightSaved(int qsoNumber)
{
    const auto& qsos = session_.log().qsos();
    if (!link_.hasPeer() || qsoNumber < 1 || static_cast<std::size_t>(qsoNumber) > qsos.size())
        return;
    const core::LoggedQso& qso = qsos[static_cast<std::size_t>(qsoNumber - 1)];
    const int band = session_.bands().currentBand();
    const std::string ownGrid = formats::toUpperAscii(session_.ownGrid().substr(0, 4));
    if (qso.call.empty() || ownGrid.size() != 4 || band < 0 ||
        static_cast<std::size_t>(band) >= core::BandNames.size() ||
        qso.band != core::BandNames[static_cast<std::size_t>(band)] ||
        formats::toUpperAscii(qso.ownGrid.substr(0, 4)) != ownGrid)
        return;
    if (highlighted_.insert(qso.call).second)
        link_.sendHighlight(qso.call, true);
}

QString WsjtxSession::startFromOptions()
{
    const auto& options = session_.options();
    if (!options.wsjtxOn()) {
        link_.stop();
        return {};
    }
    return link_.start({options.wsjtxAddress(), options.wsjtxPort(), options.wsjtxSenders()});
}

void WsjtxSession::stop()
{
    link_.stop();
    // A program heard from after a restart gets its colouring anew.
    highlighted_.clear();
}

void WsjtxSession::takeMessage(const Message& message)
{
    if (const auto* qso = std::get_if<QsoLogged>(&message.body)) {
        logQso(*qso);
        // The save coloured its own call; a program heard from for the
        // first time gets the whole colouring.
        if (!highlighted_.empty())
            return;
    } else if (const auto* adif = std::get_if<LoggedAdif>(&message.body)) {
        logQso(qsoOfAdif(adif->adif));
        if (!highlighted_.empty())
            return;
    } else if (const auto* status = std::get_if<Status>(&message.body)) {
        takeStatus(message.id, *status);
    } else if (std::holds_alternative<Heartbeat>(message.body) && statusText_.isEmpty()) {
        // Our grid as soon as the program is heard from.
        link_.sendLocation(session_.ownGrid());
    }
    // The colouring follows whatever the message changed (the band, the
    // log), and reaches a program heard from for the first time; only
    // what changed is sent.
    refreshHighlights();
}

void WsjtxSession::takeStatus(const std::string& id, const Status& status)
{
    std::string text = id + " " + transverter::mhzText(static_cast<double>(status.dialHz)) + " MHz " + status.mode;
    if (!status.dxCall.empty())
        text += ", DX " + status.dxCall;
    const auto dial = transverter::bandOfDial(table_, session_, static_cast<double>(status.dialHz) / 1e6);
    text += dial ? ", band " + dial->name : ", band ?";
    const QString shown = QString::fromStdString(text);
    if (shown != statusText_) {
        statusText_ = shown;
        Q_EMIT statusChanged(statusText_);
    }
    if ((rigInControl_ && rigInControl_()) || !dial || dial->place.band == session_.bands().currentBand())
        return;
    if (dial->inContest && !session_.bandList().empty())
        session_.bands().setBandField(dial->name);
}

bool WsjtxSession::seenRecently(const std::string& key) const
{
    return std::find(recent_.begin(), recent_.end(), key) != recent_.end();
}

LoggedResult WsjtxSession::logQso(const QsoLogged& qso)
{
    LoggedResult r;
    r.call = formats::toUpperAscii(formats::trimBlanks(qso.dxCall));
    const std::string grid = formats::trimBlanks(qso.dxGrid);
    r.grid = isLocator(grid) ? formats::normaliseGrid(grid) : grid;
    auto refuse = [&](std::string why) {
        r.outcome = Outcome::Refused;
        r.reason = std::move(why);
        Q_EMIT listed(QString::fromLatin1(r.listLine().c_str()), true);
        return r;
    };
    if (!isCall(r.call))
        return refuse(r.call.empty() ? "no call in the message" : "not a call the log can hold");
    if (grid.empty())
        return refuse("no grid in the message");
    if (!isLocator(grid))
        return refuse("\"" + grid + "\" is not a locator");
    const auto dial = transverter::bandOfDial(table_, session_, static_cast<double>(qso.txHz) / 1e6);
    if (!dial)
        return refuse(transverter::mhzText(static_cast<double>(qso.txHz)) +
                      " MHz is on no band of the transverter table");
    r.band = dial->name;
    if (!dial->inContest)
        return refuse(r.band + " is not a band of this contest");
    if (session_.log().logFileName().empty() || session_.log().contestTitle().empty())
        return refuse("no log file is open");
    const UtcTime& when = qso.timeOn.valid ? qso.timeOn : qso.timeOff;
    if (!when.valid)
        return refuse("no time in the message");

    const std::string date = formats::logDate(when.month, when.day, when.year);
    const std::string time = formats::logTime(when.hour, when.minute);
    const std::string key = r.call + " " + r.band + " " + date + " " + time;
    if (seenRecently(key)) {
        r.outcome = Outcome::AlreadyLogged;
        r.reason = "the same QSO came twice";
        Q_EMIT listed(QString::fromLatin1(r.listLine().c_str()), false);
        return r;
    }

    const std::string ownGrid = session_.ownGrid();
    const bool dupe = core::roverRetest(session_.log().lines(), {r.call, r.band, ownGrid, r.grid});
    const grid::GridPathResult path = grid::gridPath(ownGrid, r.grid);
    const int km = path.status == grid::PathStatus::Ok ? grid::wholeKm(path.distanceKm) : 0;
    std::string report = qso.reportReceived.substr(0, ReportColumns);
    const core::QsoEntry entry{r.band, "DG", date, time, r.call, report, r.grid};
    // The mode itself goes beside the log for the ADIF export; the log says DG.
    const auto mode = formats::digitalModeOf(qso.mode);
    const auto saved = session_.saveQso(entry, dupe, km, mode ? &*mode : nullptr);
    if (!saved.saved) {
        // Said in the list and the status line, never in a box: a box here
        // would stop the link while the next QSOs arrive.
        std::string why = saved.why;
        std::replace(why.begin(), why.end(), '\n', ' ');
        return refuse(why);
    }
    recent_.push_back(key);
    if (recent_.size() > RecentKept)
        recent_.pop_front();
    r.outcome = dupe ? Outcome::LoggedAsDupe : Outcome::Logged;
    if (qso.myGrid.size() >= 4 && !ownGrid.empty() &&
        formats::toUpperAscii(qso.myGrid.substr(0, 4)) != formats::toUpperAscii(ownGrid.substr(0, 4)))
        r.reason = "logged from " + ownGrid + "; WSJT-X has " + qso.myGrid;
    const auto also = [&r](const std::string& more) { r.reason += (r.reason.empty() ? "" : "; ") + more; };
    if (!mode)
        also(qso.mode.empty() ? "no mode in the message: the ADIF export will leave it out"
                              : "ADIF has no mode " + qso.mode + ": the ADIF export will leave it out");
    else if (!saved.modeNotKept.empty())
        also("its mode " + qso.mode + " could not be kept for the ADIF export: " + saved.modeNotKept);
    if (saved.backupFailed)
        also("the back-up copy could not be written");
    if (saved.roomNotice)
        also(saved.roomNotice->text);
    Q_EMIT listed(QString::fromLatin1(r.listLine().c_str()), false);
    return r;
}

} // namespace zentrel::wsjtx
