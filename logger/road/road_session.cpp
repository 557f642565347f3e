/*
 * Ties the GPS, the own grid, the log, the plan file and the clock together for one run. Each
 * decoded fix goes to the watch first and then into the plan status, which reads the watch's line
 * ahead. A new own grid also reaches the watch first, then renews the work-again list and the plan
 * status. Log changes only mark the list stale, and one queued rebuild serves a whole burst.
 * Results are kept here and announced by signals, so whoever paints them can read them at any
 * time.
 */
#include "logger/road/road_session.h"

#include "formats/good_calls_file.h"
#include "formats/log_line.h"
#include "formats/text_file.h"
#include "logger/core/core_session.h"
#include "logger/gps/gps_session.h"
#include "logger/grid/grid_path.h"
#include "platform/sound_output.h"

#include <QTimer>
#include <cmath>
#include <numbers>

namespace zentrel::road {

namespace {

// Reads the first six digits and ignores a fraction: "123519.00" gives 12 * 3600 + 35 * 60 + 19 =
// 45319. Gives -1 for a time that cannot be read, which the watch takes as unknown.
long secondOfDay(const std::string& hhmmss)
{
    if (hhmmss.size() < 6)
        return -1;
    // Checked beforehand, so the conversions below cannot throw.
    for (std::size_t i = 0; i < 6; ++i)
        if (hhmmss[i] < '0' || hhmmss[i] > '9')
            return -1;
    const long h = std::stol(hhmmss.substr(0, 2)), m = std::stol(hhmmss.substr(2, 2)), s = std::stol(hhmmss.substr(4, 2));
    // Second 60, a leap second, is taken as 59 to keep the result below 86400.
    return h < 24 && m < 60 && s < 61 ? h * 3600 + m * 60 + std::min(s, 59L) : -1;
}

// Lowest byte first, as wave files want it: 8000 in four bytes is 40 1F 00 00 in hex.
void putLittleEndian(std::string& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

} // namespace

std::string alertToneWave()
{
    constexpr std::uint32_t rate = 8000;
    constexpr int frames = 3200; // 0.4 s: two short beeps
    std::string samples;
    for (int i = 0; i < frames; ++i) {
        // Each half of 1600 frames sounds for 1200 (0.15 s) and is silent for 400 (0.05 s).
        const bool on = (i % 1600) < 1200;
        const double value = on ? 9000.0 * std::sin(2.0 * std::numbers::pi * 880.0 * i / rate) : 0.0;
        // Through the signed type first, so negative samples keep their two's complement bits: -1
        // is written as FF FF.
        putLittleEndian(samples, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(value))), 2);
    }
    std::string wave = "RIFF";
    // Counts what follows this field: 36 bytes of header and 3200 samples of two bytes, 6436 in
    // all.
    putLittleEndian(wave, static_cast<std::uint32_t>(36 + samples.size()), 4);
    wave += "WAVEfmt ";
    putLittleEndian(wave, 16, 4);
    putLittleEndian(wave, 1, 2); // PCM
    putLittleEndian(wave, 1, 2); // mono
    putLittleEndian(wave, rate, 4);
    // Bytes per second, then bytes per frame and bits per sample. All three follow from 16 bit
    // mono and must change along with the samples.
    putLittleEndian(wave, rate * 2, 4);
    putLittleEndian(wave, 2, 2);
    putLittleEndian(wave, 16, 2);
    wave += "data";
    putLittleEndian(wave, static_cast<std::uint32_t>(samples.size()), 4);
    return wave + samples;
}

RoadSession::RoadSession(core::CoreSession& session, gps::GpsSession& gps, QObject* parent)
    : QObject(parent), session_(session), gps_(gps)
{
    // The lead time is handed to the watch here, at a single change of the option, and after
    // options are loaded, as the watch does not read options itself.
    watch_.setLeadSeconds(session_.options().gridLineAlertSeconds());
    connect(&session_.options(), &core::LoggerOptions::changed, this, [this](core::LoggerOptions::Option option) {
        if (option == core::LoggerOptions::Option::GridLineAlertSeconds)
            watch_.setLeadSeconds(session_.options().gridLineAlertSeconds());
    });
    connect(&session_.options(), &core::LoggerOptions::loaded, this,
            [this] { watch_.setLeadSeconds(session_.options().gridLineAlertSeconds()); });

    gps::GpsReceiver& receiver = gps_.receiver();
    connect(&receiver, &gps::GpsReceiver::fixDecoded, this, [this](const formats::nmea::RmcFix& rmc) {
        RoadFix fix;
        fix.secondOfDay = secondOfDay(rmc.time);
        // Both coordinates must be present, since they are dereferenced below. An invalid fix is
        // still passed on: the watch drops its line ahead on one.
        fix.valid = rmc.valid && rmc.latitude && rmc.longitude;
        if (fix.valid) {
            fix.latitude = *rmc.latitude;
            fix.longitude = *rmc.longitude;
        }
        fix.courseDegrees = rmc.course;
        fix.speedKnots = rmc.speedKnots;
        watch_.takeFix(fix);
        // After takeFix, because the arrival time comes from the line ahead and the last fix it
        // stores.
        refreshPlanStatus();
    });
    // Lets the watch refuse a grid from the receiver, for a glitch or a hold. The callback keeps a
    // bare this, so it must not be called once the session is gone.
    receiver.setMoveGate(
        [this](double latitude, double longitude, const std::string& grid) { return watch_.allowsMove(latitude, longitude, grid); });
    // The watch has cleared its hold before it emits this, so the hold no longer stands in the way
    // of the position's grid.
    connect(&watch_, &RoadWatch::holdReleased, this, [this] { gps_.regridFromPosition(); });
    connect(&watch_, &RoadWatch::changed, this, &RoadSession::changed);
    // Sound and banner are separate choices: the signal goes out either way, and the panel checks
    // the banner option.
    connect(&watch_, &RoadWatch::alerted, this, [this](const RoadAlert& alert) {
        if (session_.options().gridLineAlertSound())
            playAlert();
        Q_EMIT alerted(QString::fromStdString(alert.text));
    });
    connect(&session_, &core::CoreSession::ownGridChanged, this,
            [this](const QString& grid) { ownGridChanged(grid.toStdString()); });
    connect(&session_, &core::CoreSession::logChanged, this, [this] {
        // Forty QSOs from WSJT-X in one read make one rebuild, not forty
        // scans of the whole log.
        workAgainStale_ = true;
        if (!workAgainQueued_) {
            workAgainQueued_ = true;
            QTimer::singleShot(0, this, [this] {
                // Cleared first, so a later save can queue again. The list may have been rebuilt
                // meanwhile by workAgain or a new own grid, and then nothing is left to do.
                workAgainQueued_ = false;
                if (workAgainStale_)
                    rebuildWorkAgain();
            });
        }
        refreshPlanStatus();
    });
    // The starting grid is put in place as not moved by GPS, so no "Now in" alert comes up at
    // start and the first real change has a square to compare with.
    square_ = session_.ownGrid().substr(0, std::min<std::size_t>(4, session_.ownGrid().size()));
    watch_.ownGridMoved(session_.ownGrid(), false);
    reloadPlan();
    rebuildWorkAgain();
}

std::filesystem::path RoadSession::planFile() const
{
    return formats::resolveInFolder(session_.loggingFolder(), RoutePlanFileName);
}

// The status holds an index into the plan's grids, so it is worked out again before planChanged
// tells anyone of the new plan.
void RoadSession::reloadPlan()
{
    plan_ = readRoutePlanFile(planFile());
    refreshPlanStatus();
    Q_EMIT planChanged();
}

formats::FileStatus RoadSession::savePlan(const std::string& text)
{
    // The operator's text as typed, CR LF line ends: bad lines included,
    // so nothing typed is lost; they are shown again until mended.
    formats::FileStatus written =
        formats::replaceAtomically(planFile(), formats::joinCrLf(formats::splitTextLines(text).lines));
    // When the write fails, the plan in memory stays as it was and the caller gets the status.
    if (written)
        reloadPlan();
    return written;
}

// Asks for the status twice: first without an arrival time, to learn which grid comes next, then
// with the time estimated for that grid. Without an estimate the first answer stands.
void RoadSession::refreshPlanStatus()
{
    const platform::CivilTime now = session_.clock().utcNow();
    std::optional<long> eta;
    const long second = now.hour * 3600L + now.minute * 60 + now.second;
    std::set<std::string> activated;
    const auto& lines = session_.log().lines();
    // From the third line on, the square of each own grid counts as activated, in capitals;
    // shorter grids are passed over.
    for (std::size_t i = 2; i < lines.size(); ++i) {
        const std::string own = formats::LogLine(lines[i]).ownGrid();
        if (own.size() >= 4)
            activated.insert(formats::toUpperAscii(own.substr(0, 4)));
    }
    const PlanStatus first = road::planStatus(plan_, session_.ownGrid(), second, std::nullopt, activated);
    if (first.next) {
        const PlannedGrid& next = plan_.grids[*first.next];
        const auto& ahead = watch_.ahead();
        const auto& fix = watch_.lastFix();
        // The line ahead names a square of four characters, while a planned grid may be longer.
        if (ahead && ahead->next == next.grid.substr(0, 4)) {
            eta = ahead->seconds;
        } else if (ahead && fix && fix->speedKnots) {
            // Not the next line: straight there at the present speed.
            const grid::GridPosition to = grid::locatorToPosition(next.grid);
            // Knots become kilometres per second: 50 km at 54 knots, about 100 km/h, take some
            // 1800 seconds.
            if (to.valid)
                eta = std::lround(grid::greatCircleKm(fix->latitude, fix->longitude, to.latitude, to.longitude) /
                                  (*fix->speedKnots * KmPerHourPerKnot / 3600.0));
        }
    }
    PlanStatus status = eta ? road::planStatus(plan_, session_.ownGrid(), second, eta, activated) : first;
    // This runs with every fix; comparing spares a repaint when nothing visible has changed.
    if (status.text != planStatus_.text || status.next != planStatus_.next) {
        planStatus_ = std::move(status);
        Q_EMIT changed();
    }
}

// The watch already holds the old square when its grid is put back here.
void RoadSession::notYet()
{
    const RoadWatch::NotYet answer = watch_.notYet(session_.ownGrid());
    if (answer.restore)
        session_.setOwnGrid(*answer.restore, true);
    Q_EMIT changed();
}

void RoadSession::ownGridChanged(const std::string& grid)
{
    const gps::GpsReceiver& receiver = gps_.receiver();
    // The signal does not say who moved the grid, so it counts as the GPS's when the receiver is
    // on and reads the same grid.
    const bool byGps = receiver.isOn() && receiver.readings().grid == grid;
    watch_.ownGridMoved(grid, byGps);
    const std::string square = formats::toUpperAscii(grid.substr(0, std::min<std::size_t>(4, grid.size())));
    // A move within the square, FN20ab to FN20ac, renews the list but does not bring it up.
    const bool newSquare = square != square_;
    square_ = square;
    rebuildWorkAgain();
    refreshPlanStatus();
    if (newSquare && !workAgain_.empty())
        Q_EMIT workAgainWanted();
}

const std::vector<formats::GoodCallsRecord>& RoadSession::goodCallsRecords()
{
    // Every save asks for the list again; the file changes only when
    // gravlin writes it, so its size and time say whether to read it.
    const auto file = formats::resolveInFolder(session_.loggingFolder(), "GRAVLIN.dat");
    std::error_code sizeError;
    std::error_code timeError;
    const auto size = std::filesystem::file_size(file, sizeError);
    const auto time = std::filesystem::last_write_time(file, timeError);
    std::optional<std::pair<std::uintmax_t, std::filesystem::file_time_type>> stamp;
    if (!sizeError && !timeError)
        stamp.emplace(size, time);
    // Without a stamp, as when the file is missing, it is read at every call. The reference
    // returned is good until a later call reads again.
    if (!stamp || stamp != goodCallsStamp_) {
        goodCalls_ = formats::readGoodCallsFile(file).records;
        goodCallsStamp_ = stamp;
    }
    return goodCalls_;
}

const std::vector<WorkAgainStation>& RoadSession::workAgain()
{
    if (workAgainStale_)
        rebuildWorkAgain();
    return workAgain_;
}

void RoadSession::rebuildWorkAgain()
{
    // Cleared before the signal, so a listener that calls workAgain gets the finished list and
    // starts no second rebuild.
    workAgainStale_ = false;
    auto list = workAgainList(session_.log().lines(), session_.ownGrid(), goodCallsRecords());
    if (list != workAgain_) {
        workAgain_ = std::move(list);
        Q_EMIT workAgainChanged();
    }
}

// The output is not owned: it must live as long as it is set here. Null means no sound.
void RoadSession::setSoundOutput(platform::SoundOutput* sound, std::function<bool()> busy)
{
    sound_ = sound;
    soundBusy_ = std::move(busy);
}

void RoadSession::playAlert()
{
    if (!sound_ || (soundBusy_ && soundBusy_()))
        return;
    const std::filesystem::path file = formats::resolveInFolder(session_.loggingFolder(), AlertSoundFileName);
    std::error_code ec;
    // A file already there is left alone. If none can be written the alert stays silent, but its
    // text still goes out.
    if (!std::filesystem::exists(file, ec) && !formats::replaceAtomically(file, alertToneWave()))
        return;
    std::string error;
    sound_->play(file, error);
}

} // namespace zentrel::road
