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
#include "logger/transverter/frequency_place.h"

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

std::string twoDigits(int n)
{
    char text[8];
    std::snprintf(text, sizeof text, "%02d", n % 100);
    return text;
}

std::string mhzText(std::uint64_t hz)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.6f", static_cast<double>(hz) / 1e6);
    return text;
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
    // The calls coloured in WSJT-X follow the log, the band and the grid.
    connect(&session_, &core::CoreSession::logChanged, this, &WsjtxSession::refreshHighlights);
    connect(&session_.bands(), &core::BandState::bandFieldSet, this, [this](const QString&) { refreshHighlights(); });
}

void WsjtxSession::refreshHighlights()
{
    if (!link_.hasPeer())
        return;
    std::set<std::string> wanted;
    const std::string ownGrid = formats::toUpperAscii(session_.ownGrid().substr(0, 4));
    const int band = session_.bands().currentBand();
    const auto& lines = session_.log().lines();
    if (ownGrid.size() == 4 && band >= 0 && static_cast<std::size_t>(band) < core::BandNames.size()) {
        const std::string_view bandName = core::BandNames[static_cast<std::size_t>(band)];
        for (std::size_t i = 2; i < lines.size(); ++i) {
            const formats::LogLine line(lines[i]);
            if (line.band() == bandName && formats::toUpperAscii(line.ownGrid().substr(0, 4)) == ownGrid &&
                !line.call().empty())
                wanted.insert(formats::toUpperAscii(line.call()));
        }
    }
    for (const std::string& call : highlighted_)
        if (!wanted.contains(call))
            link_.sendHighlight(call, false);
    for (const std::string& call : wanted)
        if (!highlighted_.contains(call))
            link_.sendHighlight(call, true);
    highlighted_ = std::move(wanted);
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
    } else if (const auto* adif = std::get_if<LoggedAdif>(&message.body)) {
        logQso(qsoOfAdif(adif->adif));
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
    std::string text = id + " " + mhzText(status.dialHz) + " MHz " + status.mode;
    if (!status.dxCall.empty())
        text += ", DX " + status.dxCall;
    const auto place =
        transverter::placeFrequency(table_, session_.bands().currentBand(), static_cast<double>(status.dialHz) / 1e6);
    text += place ? ", band " + std::string(core::BandNames[static_cast<std::size_t>(place->band)]) : ", band ?";
    const QString shown = QString::fromStdString(text);
    if (shown != statusText_) {
        statusText_ = shown;
        Q_EMIT statusChanged(statusText_);
    }
    if (rigInControl_ || !place || place->band == session_.bands().currentBand())
        return;
    const std::string band(core::BandNames[static_cast<std::size_t>(place->band)]);
    const auto& list = session_.bandList();
    if (std::find(list.begin(), list.end(), band) != list.end())
        session_.bands().setBandField(band);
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
    const auto place =
        transverter::placeFrequency(table_, session_.bands().currentBand(), static_cast<double>(qso.txHz) / 1e6);
    if (!place)
        return refuse(mhzText(qso.txHz) + " MHz is on no band of the transverter table");
    r.band = std::string(core::BandNames[static_cast<std::size_t>(place->band)]);
    const auto& bands = session_.bandList();
    if (!bands.empty() && std::find(bands.begin(), bands.end(), r.band) == bands.end())
        return refuse(r.band + " is not a band of this contest");
    if (session_.log().logFileName().empty() || session_.log().contestTitle().empty())
        return refuse("no log file is open");
    const UtcTime& when = qso.timeOn.valid ? qso.timeOn : qso.timeOff;
    if (!when.valid)
        return refuse("no time in the message");

    const std::string date = twoDigits(when.month) + "/" + twoDigits(when.day) + "/" + twoDigits(when.year);
    const std::string time = twoDigits(when.hour) + twoDigits(when.minute);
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
    const auto saved = session_.saveQso(entry, dupe, km);
    if (!saved.saved)
        return refuse("the log file could not be written");
    recent_.push_back(key);
    if (recent_.size() > RecentKept)
        recent_.pop_front();
    r.outcome = dupe ? Outcome::LoggedAsDupe : Outcome::Logged;
    if (qso.myGrid.size() >= 4 && !ownGrid.empty() &&
        formats::toUpperAscii(qso.myGrid.substr(0, 4)) != formats::toUpperAscii(ownGrid.substr(0, 4)))
        r.reason = "logged from " + ownGrid + "; WSJT-X has " + qso.myGrid;
    // The log says DG; the mode itself goes into the modes file beside the
    // log for the ADIF export, after the QSO is safe in the log.
    const auto also = [&r](const std::string& more) { r.reason += (r.reason.empty() ? "" : "; ") + more; };
    if (const auto mode = formats::digitalModeOf(qso.mode)) {
        const auto kept = formats::appendDurable(formats::digitalModesPath(session_.log().logFilePath()),
                                                 formats::digitalModeLine(saved.line, *mode) + "\r\n");
        if (!kept)
            also("its mode " + qso.mode + " could not be kept for the ADIF export: " + kept.error());
    } else {
        also(qso.mode.empty() ? "no mode in the message: the ADIF export will leave it out"
                              : "ADIF has no mode " + qso.mode + ": the ADIF export will leave it out");
    }
    Q_EMIT listed(QString::fromLatin1(r.listLine().c_str()), false);
    return r;
}

} // namespace zentrel::wsjtx
