#pragma once
// QSOs from WSJT-X and its family logged as rover QSOs: each "QSO Logged"
// (or "Logged ADIF") goes through the session's save like a typed QSO, with
// the band from its frequency through the transverter table, mode DG, the
// worked grid from the message and the own grid of that moment. A dupe is
// logged as a dupe; a QSO the log cannot take is refused; either way it is
// listed with why, and nothing asks the operator anything. "Status" shows
// WSJT-X's dial and DX call, and the band follows it while no rig is under
// our control; an own-grid change goes back to WSJT-X as "Location".

#include "logger/wsjtx/wsjtx_link.h"
#include "logger/wsjtx/wsjtx_message.h"

#include <QObject>
#include <QString>
#include <deque>
#include <functional>
#include <set>
#include <string>

namespace zentrel::core {
class CoreSession;
}
namespace zentrel::transverter {
class TransverterTable;
}

namespace zentrel::wsjtx {

enum class Outcome { Logged, LoggedAsDupe, Refused, AlreadyLogged };

struct LoggedResult {
    Outcome outcome = Outcome::Refused;
    std::string call;
    std::string band;
    std::string grid;
    std::string reason; // why it was refused, or what else the operator should know
    // "W1XYZ FN42 on 144: logged", "W1XYZ: refused, no grid in the message"
    std::string listLine() const;
};

class WsjtxSession : public QObject {
    Q_OBJECT
public:
    WsjtxSession(core::CoreSession& session, const transverter::TransverterTable& table, QObject* parent = nullptr);

    WsjtxLink& link() { return link_; }
    // Starts the listener from the options (when they say it is on); "" when
    // it listens or is off, else why it could not.
    QString startFromOptions();
    void stop();

    // A rig under our control decides the band; WSJT-X's dial then does
    // not. Asked at each Status, so it follows the rig as it starts, stops
    // answering or is switched off.
    void setRigInControl(std::function<bool()> inControl) { rigInControl_ = std::move(inControl); }

    // One message, as the link read it.
    void takeMessage(const Message& message);
    // A logged QSO through the session's save.
    LoggedResult logQso(const QsoLogged& qso);

    // What Status said last: "WSJT-X 144.174000 MHz FT8, DX W1XYZ".
    const QString& statusText() const { return statusText_; }

Q_SIGNALS:
    void listed(const QString& line, bool refused);
    void statusChanged(const QString& text);

public:
    // The calls WSJT-X has been asked to colour: those worked on the band in
    // use from the own grid in use.
    const std::set<std::string>& highlighted() const { return highlighted_; }
    // Brings WSJT-X's colouring up to date: new calls coloured, calls no
    // longer worked from here (another grid, another band, a deleted QSO)
    // cleared. Nothing is sent before WSJT-X has been heard from.
    void refreshHighlights();
    // A QSO just saved: its call coloured when it was worked on the band
    // and from the grid in use (one datagram, no scan of the log).
    void highlightSaved(int qsoNumber);

private:
    void takeStatus(const std::string& id, const Status& status);
    bool seenRecently(const std::string& key) const;

    core::CoreSession& session_;
    const transverter::TransverterTable& table_;
    WsjtxLink link_;
    std::function<bool()> rigInControl_;
    QString statusText_;
    // WSJT-X sends one QSO as both "QSO Logged" and "Logged ADIF": the
    // second is the same QSO and must not be logged again.
    std::deque<std::string> recent_;
    std::set<std::string> highlighted_;
};

} // namespace zentrel::wsjtx
