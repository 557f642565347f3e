#pragma once
// What the GPS fixes mean on the road: the grid line ahead, the alerts
// before it and at the crossing, the fixes that are glitches, and the
// operator's "not yet" that keeps the own grid while the rover drives
// along a line.
//
// Nothing here reads a clock or a port: fixes come in with their own time
// of day, so a recorded drive gives the same alerts as a live one.

#include "logger/road/next_grid_line.h"

#include <QObject>
#include <optional>
#include <string>

namespace zentrel::road {

// One fix as the receiver decoded it (an RMC sentence).
struct RoadFix {
    long secondOfDay = -1; // UTC; -1 when the time was not given
    bool valid = false;    // status "A"
    double latitude = 0, longitude = 0;
    std::optional<double> courseDegrees;
    std::optional<double> speedKnots;
};

// A position further from the last good one than this (plus what the
// fastest rover covers in the time between) is a glitch.
inline constexpr double GlitchSlackKm = 0.5;
inline constexpr double FastestKmPerSecond = 0.1; // 360 km/h
// "Not yet" lets go by itself once the rover is this far into another
// square: it is plainly there, not wandering over the line.
inline constexpr double HoldLetGoKm = 1.0;
// "Not yet" pressed this soon after the own square moved puts the old
// square back.
inline constexpr long NotYetBackSeconds = 120;

struct RoadAlert {
    enum class Kind { Ahead, Crossed };
    Kind kind = Kind::Ahead;
    std::string from, to; // squares
    long seconds = 0;     // ahead: time to the line
    double km = 0;
    std::string text;     // for the banner
};

class RoadWatch : public QObject {
    Q_OBJECT
public:
    explicit RoadWatch(QObject* parent = nullptr) : QObject(parent) {}

    // Seconds before the line the first alert comes (the operator's choice).
    void setLeadSeconds(int seconds) { leadSeconds_ = seconds; }

    // Every decoded fix, void ones included.
    void takeFix(const RoadFix& fix);
    // The own grid moved (GPS or typed): a new square clears the alerts
    // given in the old one and is itself an alert when the GPS crossed.
    void ownGridMoved(const std::string& grid, bool byGps);

    // The line ahead, or nothing while the rover stands or the fix is void.
    const std::optional<NextGridLine>& ahead() const { return ahead_; }
    // The banner's text; empty when no alert is standing.
    const std::string& banner() const { return banner_; }
    void dismissBanner();

    // May the GPS move the own grid to `grid` at this position? No for a
    // glitch and, while "not yet" holds, for another square (until the
    // rover is plainly in it).
    bool allowsMove(double latitude, double longitude, const std::string& grid);

    // "Not yet": holds the own square; pressed again, lets go. Pressed just
    // after the GPS moved the square, the answer says which grid to put
    // back.
    struct NotYet {
        bool holding = false;
        std::optional<std::string> restore;
    };
    NotYet notYet(const std::string& ownGrid);
    bool holding() const { return holding_; }
    const std::string& heldSquare() const { return heldSquare_; }
    // The last fix taken as the rover's position.
    const std::optional<RoadFix>& lastFix() const { return lastGood_; }

Q_SIGNALS:
    void changed();
    void alerted(const zentrel::road::RoadAlert& alert);
    // "Not yet" let go: the grid of the position counts again.
    void holdReleased();

private:
    bool plausible(const RoadFix& fix) const;
    void raise(RoadAlert alert);

    int leadSeconds_ = 60;
    std::optional<NextGridLine> ahead_;
    std::string banner_;
    // The last fix taken as the rover's position, and one that did not fit
    // it: two in a row that agree with each other are a real move (a fix
    // after a long tunnel), not a glitch.
    std::optional<RoadFix> lastGood_, suspect_;
    bool lastWasGlitch_ = false;
    double glitchLatitude_ = 0, glitchLongitude_ = 0;
    std::string ownGrid_;         // as the logger shows it
    std::string ownSquare_;       // its square
    std::string previousGrid_;    // the own grid before the last GPS move
    long squareMovedAt_ = -1;     // fix time of that move
    std::string alertedAhead_;    // the square already announced from ownSquare_
    bool holding_ = false;
    std::string heldSquare_;
};

// Seconds from `from` to `to` within a day, across midnight.
long secondsBetween(long from, long to);

} // namespace zentrel::road
