/*
 * Turns GPS fixes into the grid line ahead and its alerts, and decides whether the own grid may
 * follow the position. takeFix sorts out glitches and announces a line ahead; ownGridMoved notes
 * which grid was left and when, and announces a crossing. notYet uses that note to go back and
 * hold a square, and allowsMove enforces the hold until the rover is well outside. Times are
 * seconds of the day compared across midnight, with -1 for unknown.
 */
#include "logger/road/road_watch.h"

#include <cmath>
#include <cstdio>
#include <numbers>

namespace zentrel::road {

namespace {

constexpr long SecondsPerDay = 86400;

std::string squarePart(const std::string& grid) { return grid.size() >= 4 ? grid.substr(0, 4) : grid; }

// How far a position lies outside a square, in km; 0 inside.
double kmOutside(const std::string& square, double latitude, double longitude)
{
    // Without a full square the distance is 0, so such a hold does not end by distance.
    if (square.size() < 4)
        return 0;
    // Expects capitals. FN20 gives column 52 and row 130, so its centre lies at longitude -75,
    // latitude 40.5.
    const int column = (square[0] - 'A') * 10 + (square[2] - '0');
    const int row = (square[1] - 'A') * 10 + (square[3] - '0');
    const double centreLongitude = column * 2.0 - 179.0, centreLatitude = row - 89.5;
    // Takes the short way over the 180 degree meridian: 179.5 against a centre of -179 gives -1.5,
    // half a degree outside.
    double east = std::fmod(longitude - centreLongitude + 540.0, 360.0) - 180.0; // -180..180, round the globe
    const double beyondEast = std::max(0.0, std::abs(east) - 1.0);
    const double beyondNorth = std::max(0.0, std::abs(latitude - centreLatitude) - 0.5);
    // Degrees of longitude shrink towards the poles, to half their width at latitude 60.
    const double kmEast = beyondEast * KmPerDegree * std::cos(latitude * std::numbers::pi / 180.0);
    return std::hypot(kmEast, beyondNorth * KmPerDegree);
}

std::string oneDecimal(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

} // namespace

// Runs forward over midnight: 86390 to 20 is 30 seconds. One second backwards counts as 86399.
long secondsBetween(long from, long to) { return ((to - from) % SecondsPerDay + SecondsPerDay) % SecondsPerDay; }

// The distance allowed grows with the time since the last good fix; an unknown time counts as 2
// seconds. With no good fix yet, everything passes.
bool RoadWatch::plausible(const RoadFix& fix) const
{
    if (!lastGood_)
        return true;
    const long seconds = lastGood_->secondOfDay >= 0 && fix.secondOfDay >= 0
                             ? secondsBetween(lastGood_->secondOfDay, fix.secondOfDay)
                             : 2;
    return grid::greatCircleKm(lastGood_->latitude, lastGood_->longitude, fix.latitude, fix.longitude) <=
           GlitchSlackKm + FastestKmPerSecond * static_cast<double>(seconds);
}

void RoadWatch::takeFix(const RoadFix& fix)
{
    if (!fix.valid || !squareOf(fix.latitude, fix.longitude)) {
        // The last good fix is kept; only the line ahead goes, and changed is emitted just when
        // there was one.
        if (ahead_) {
            ahead_.reset();
            Q_EMIT changed();
        }
        return;
    }
    if (!plausible(fix)) {
        // A second fix that agrees with the first odd one is the rover
        // somewhere new (after a tunnel, a cold start): take it.
        RoadWatch probe;
        // Borrows the same test with the suspect as starting point. An empty suspect would let
        // everything pass, hence the separate check below.
        probe.lastGood_ = suspect_;
        if (!suspect_ || !probe.plausible(fix)) {
            suspect_ = fix;
            // allowsMove refuses this position until a fix is accepted.
            lastWasGlitch_ = true;
            glitchLatitude_ = fix.latitude;
            glitchLongitude_ = fix.longitude;
            return;
        }
    }
    // Accepting a fix drops the suspect, so two odd fixes agree only if no good one came between
    // them.
    lastGood_ = fix;
    suspect_.reset();
    lastWasGlitch_ = false;

    ahead_.reset();
    if (fix.courseDegrees && fix.speedKnots)
        ahead_ = nextGridLine(fix.latitude, fix.longitude, *fix.courseDegrees, *fix.speedKnots);
    // One alert per square ahead while in this square: a course wavering
    // along a line would otherwise announce the same square every fix.
    if (ahead_ && (ownSquare_.empty() || ahead_->grid == ownSquare_) && ahead_->seconds <= leadSeconds_ &&
        alertedAhead_ != ahead_->next) {
        // Stays set until the own square changes, which clears it in ownGridMoved.
        alertedAhead_ = ahead_->next;
        raise({RoadAlert::Kind::Ahead, ahead_->grid, ahead_->next, ahead_->seconds, ahead_->km,
               ahead_->next + " ahead: " + oneDecimal(ahead_->km) + " km, " + std::to_string(ahead_->seconds) +
                   " s"});
    }
    Q_EMIT changed();
}

void RoadWatch::ownGridMoved(const std::string& grid, bool byGps)
{
    const std::string square = squarePart(grid);
    // The full grid, not just the square, since notYet gives it back as it was.
    const std::string leftGrid = ownGrid_;
    ownGrid_ = grid;
    if (square == ownSquare_)
        return;
    const std::string left = ownSquare_;
    // Worked out before the two fields below are overwritten: it needs the grid and time of the
    // move before this one. FN20 to FN21 and soon back to FN20 raises no alert.
    const bool returning = byGps && square == squarePart(previousGrid_) && squareMovedAt_ >= 0 && lastGood_ &&
                           secondsBetween(squareMovedAt_, lastGood_->secondOfDay) <= NotYetBackSeconds;
    previousGrid_ = leftGrid;
    // A move by hand leaves -1, so notYet then holds the present square and does not go back.
    squareMovedAt_ = byGps && lastGood_ ? lastGood_->secondOfDay : -1;
    ownSquare_ = square;
    alertedAhead_.clear();
    // Back into the square just left is a wobble over the line, no news.
    if (byGps && !left.empty() && !returning)
        raise({RoadAlert::Kind::Crossed, left, square, 0, 0, "Now in " + square + " (from " + left + ")"});
    Q_EMIT changed();
}

void RoadWatch::raise(RoadAlert alert)
{
    // Stored before the signal, so a listener finds the text in the watch.
    banner_ = alert.text;
    Q_EMIT alerted(alert);
}

void RoadWatch::dismissBanner()
{
    if (banner_.empty())
        return;
    banner_.clear();
    Q_EMIT changed();
}

bool RoadWatch::allowsMove(double latitude, double longitude, const std::string& grid)
{
    if (lastWasGlitch_ && grid::greatCircleKm(latitude, longitude, glitchLatitude_, glitchLongitude_) < 0.05)
        return false;
    // Moves inside the held square still pass, so the finer grid goes on following the rover.
    if (!holding_ || squarePart(grid) == heldSquare_)
        return true;
    if (kmOutside(heldSquare_, latitude, longitude) < HoldLetGoKm)
        return false;
    // Far enough outside, the hold ends by itself. holdReleased is not needed here, as this very
    // move is let through.
    holding_ = false;
    heldSquare_.clear();
    Q_EMIT changed();
    return true;
}

// Works as a switch: a second call lets go, and holdReleased then has the grid taken from the
// position.
RoadWatch::NotYet RoadWatch::notYet(const std::string& ownGrid)
{
    if (holding_) {
        holding_ = false;
        heldSquare_.clear();
        Q_EMIT changed();
        Q_EMIT holdReleased();
        return {};
    }
    NotYet answer{true, std::nullopt};
    holding_ = true;
    heldSquare_ = squarePart(ownGrid);
    // Pressed soon after the GPS crossed from FN20 to FN21, it holds FN20 and returns the full
    // grid left there; later, it holds the square of the own grid.
    const bool justMoved = !previousGrid_.empty() && squareMovedAt_ >= 0 && lastGood_ &&
                           secondsBetween(squareMovedAt_, lastGood_->secondOfDay) <= NotYetBackSeconds;
    if (justMoved) {
        heldSquare_ = squarePart(previousGrid_);
        answer.restore = previousGrid_;
    }
    Q_EMIT changed();
    return answer;
}

} // namespace zentrel::road
