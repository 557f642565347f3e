#include "logger/gps/gps_receiver.h"

#include "formats/text_file.h"
#include "logger/core/logger_options.h"
#include "logger/core/serial_port_users.h"
#include "logger/grid/earth.h"
#include "logger/grid/grid_geometry.h"
#include "logger/grid/locator.h"

#include "platform/com_ports.h"

#include <cmath>
#include <cstdio>

namespace zentrel::gps {

namespace nmea = formats::nmea;

namespace {

// The receiver-independent sample the GPS window shows on "Show dummy data".
constexpr const char* SampleSentences =
    "$GPRMC,225446,A,4916.45,N,12311.12,W,024.5,328.3,110301,020.3,*69\r\n"
    "$GPGGA,170834,4024.623,N,07512.139,W,1,08,1.5,130.2,M,-34.0,M, ,*75\r\n";

bool allDigits(std::string_view text)
{
    for (const char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// The value of two digits at `at` of six.
int pairAt(std::string_view six, std::size_t at)
{
    return (six[at] - '0') * 10 + (six[at + 1] - '0');
}

// "225446", "225446.00" or "5446" (leading zeros left off) as 22:54:46;
// nothing for anything else.
std::optional<GpsTime> timeOfDay(const std::string& field)
{
    const std::string digits = field.substr(0, field.find('.'));
    if (digits.empty() || digits.size() > 6 || !allDigits(digits))
        return std::nullopt;
    const std::string six = std::string(6 - digits.size(), '0') + digits;
    return GpsTime{pairAt(six, 0), pairAt(six, 2), pairAt(six, 4)};
}

// "ddmmyy"; nothing for anything else.
std::optional<GpsDate> dateOf(const std::string& field)
{
    if (field.size() != 6 || !allDigits(field))
        return std::nullopt;
    return GpsDate{pairAt(field, 0), pairAt(field, 2), pairAt(field, 4)};
}

} // namespace

GpsReceiver::GpsReceiver(GpsHost& host, grid::GridGeometry& geometry, GpsSource& source, platform::Dialogs& dialogs,
                         const platform::Clock& clock, platform::ClockSetter& clockSetter,
                         platform::Timers& timers, QObject* parent)
    : QObject(parent),
      host_(host),
      geometry_(geometry),
      source_(source),
      dialogs_(dialogs),
      clock_(clock),
      clockSetter_(clockSetter),
      timers_(timers),
      readTimer_(timers.make()),
      activeTimer_(timers.make())
{
    readTimer_->setInterval(2000);
    readTimer_->onTimeout = [this] { readNow(); };
    activeTimer_->setSingleShot(true);
    activeTimer_->setInterval(200);
    activeTimer_->onTimeout = [this] {
        readings_.active = false;
        Q_EMIT changed();
    };
    if (const int stored = host_.options().gpsComPort(); stored > 0)
        readings_.port = stored;
    source_.setPort(readings_.port);
}

std::optional<GpsPosition> GpsReceiver::position() const
{
    if (!havePosition_)
        return std::nullopt;
    return GpsPosition{latitude_, longitude_};
}

GpsFix GpsReceiver::fix() const
{
    return {latitudeText_, longitudeText_, latitudeHemisphere_, longitudeHemisphere_,
            readings_.grid, readings_.date, readings_.time, sample_};
}

void GpsReceiver::start()
{
    if (host_.options().gpsOn())
        switchOn();
    else
        switchOff();
}

void GpsReceiver::switchOn()
{
    if (refusedForRigPort())
        return;
    readings_.lastProblem.clear();
    gpsOn_ = true;
    geometry_.gpsSwitched(true);
    host_.options().setGpsOn(true);
    setReading(true);
    enableGauge();
    Q_EMIT gpsSwitched(true);
    Q_EMIT changed();
}

void GpsReceiver::switchOff()
{
    gpsOn_ = false;
    geometry_.gpsSwitched(false);
    host_.options().setGpsOn(false);
    setReading(false);
    readings_.syncEnabled = false;
    if (!geometry_.rotorOffsetOn())
        disableGauge();
    host_.restoreStationGrid();
    Q_EMIT gpsSwitched(false);
    Q_EMIT changed();
}

void GpsReceiver::enableGauge()
{
    if (!geometry_.rotorOffsetOn() || gpsOn_)
        gaugeShown_ = true;
    gaugeEnabled_ = true;
    Q_EMIT changed();
}

void GpsReceiver::disableGauge()
{
    gaugeEnabled_ = false;
    if (!gpsOn_)
        gaugeShown_ = false;
    Q_EMIT changed();
}

void GpsReceiver::toggle()
{
    if (gpsOn_)
        switchOff();
    else
        switchOn();
}

void GpsReceiver::openPort()
{
    const core::LoggerOptions& options = host_.options();
    if (!options.gpsOn() || refusedForRigPort())
        return;
    // The keyer and the GPS may share one port (reading pauses while CW
    // keys it), so this is a warning only; the devices are compared, so a
    // USB adaptor's own number or a second name of the device counts.
    if (source_.isSerial() && options.cwOn() &&
        core::sameSerialDevice(platform::comPortDevice(core::cwComNumber(options)),
                               platform::comPortDevice(readings_.port))) {
        readings_.lastProblem = PortConflictText;
        warn(PortConflictText, " Zentrel");
    }
    if (!source_.isOpen())
        source_.open();
}

bool GpsReceiver::refusedForRigPort()
{
    if (!source_.isSerial())
        return false;
    const std::string taken = core::rigHoldsPort(host_.options(), readings_.port, "GPS");
    if (taken.empty())
        return false;
    if (gpsOn_ || host_.options().gpsOn())
        switchOff();
    if (source_.isOpen())
        source_.close();
    readings_.lastProblem = taken;
    Q_EMIT windowShown();
    Q_EMIT changed();
    return true;
}

void GpsReceiver::warn(const std::string& text, const std::string& title)
{
    if (!windowOpen_)
        dialogs_.message(text, title, platform::Icon::Warning);
}

void GpsReceiver::choosePort(int number)
{
    readings_.port = number;
    host_.options().setGpsComPort(number);
    readings_.raw.reset();
    const bool wasOpen = source_.isOpen();
    source_.setPort(number);
    // A new number takes effect at once: the old port is closed and the
    // new one opened below.
    if (wasOpen)
        source_.close();
    lines_.clear();
    notAvailableShown_ = false;
    readings_.readChecked = true;
    if (gpsOn_ && !readTimer_->isActive())
        readTimer_->start();
    openPort();
    Q_EMIT changed();
}

void GpsReceiver::openWindow()
{
    readings_.sampleEnabled = true;
    Q_EMIT windowShown();
    Q_EMIT changed();
}

void GpsReceiver::setReading(bool on)
{
    readings_.readChecked = on;
    if (on) {
        notAvailableShown_ = false;
        openPort();
        readTimer_->start();
    } else {
        readTimer_->stop();
        activeTimer_->stop();
        readings_.active = false;
        readings_.sampleEnabled = true;
        readings_.raw.reset();
        readings_.rmc.clear();
        readings_.gga.clear();
        lines_.clear();
    }
    Q_EMIT changed();
}

void GpsReceiver::readNow()
{
    const GpsRead read = source_.readAll();
    decode(read.bytes);
    if (read.status == GpsRead::Status::NotAvailable) {
        setReading(false);
        const std::string name = source_.name();
        readings_.lastProblem = "Error: " + name + " not available";
        // Said once per loss: a receiver unplugged mid-contest must not
        // bury the logging window in boxes. gpsd's address would not fit
        // in the title.
        if (!notAvailableShown_)
            warn(readings_.lastProblem, " " + (source_.isSerial() ? name : std::string("GPS")) + " not open...");
        notAvailableShown_ = true;
        Q_EMIT changed();
    } else if (read.status == GpsRead::Status::Lost) {
        // A shared source going away (gpsd restarting) is no reason to stop
        // reading: the source reconnects, and the last good grid stays.
        const bool first = !lostShown_;
        lostShown_ = true;
        readings_.lastProblem = source_.name() + " went away; reconnecting...";
        if (first)
            warn(readings_.lastProblem, " GPS");
        Q_EMIT changed();
    } else if (read.status == GpsRead::Status::Failed) {
        readings_.lastProblem = "Error: " + read.error;
        warn(readings_.lastProblem, " Zentrel");
        Q_EMIT changed();
    } else if (lostShown_ && !read.bytes.empty()) {
        lostShown_ = false;
        readings_.lastProblem.clear();
        Q_EMIT changed();
    }
}

void GpsReceiver::sourceChanged()
{
    lines_.clear();
    notAvailableShown_ = false;
    lostShown_ = false;
    readings_.lastProblem.clear();
    readings_.raw.reset();
    if (readings_.readChecked)
        openPort();
    Q_EMIT changed();
}

void GpsReceiver::showSample()
{
    decode(SampleSentences, nmea::ChecksumRule::Ignore);
}

void GpsReceiver::decode(std::string_view bytes, nmea::ChecksumRule rule)
{
    // A fresh string: one huge read does not leave its buffer behind.
    readings_.raw = std::string(bytes.substr(bytes.size() > RawShownBytes ? bytes.size() - RawShownBytes : 0));
    decodingSample_ = rule == nmea::ChecksumRule::Ignore;
    // The sample is whole in itself and must not join a sentence the
    // receiver is half-way through.
    nmea::LineAssembler sampleLines;
    const auto lines = (decodingSample_ ? sampleLines : lines_).feed(bytes);
    bool decoded = false;
    for (const auto& line : lines) {
        const auto sentence = nmea::parseSentence(line, rule);
        if (!sentence)
            continue;
        if (sentence->type == "RMC") {
            applyRmc(*sentence);
            decoded = true;
        } else if (sentence->type == "GGA") {
            applyGga(*sentence);
            decoded = true;
        }
    }
    if (decoded) {
        if (readings_.sampleEnabled) {
            // Data shown right after the window opened, or after reading
            // was switched back on, is too old to set the clock from.
            readings_.sampleEnabled = false;
            readings_.syncEnabled = false;
        }
        readings_.active = true;
        activeTimer_->start();
    }
    Q_EMIT changed();
}

void GpsReceiver::setTime(const GpsTime& time)
{
    // A new time may set the clock; the same one again adds nothing.
    if (time == readings_.time)
        return;
    readings_.time = time;
    readings_.syncEnabled = true;
}

void GpsReceiver::applyRmc(const nmea::Sentence& sentence)
{
    const auto rmc = nmea::decodeRmc(sentence);
    if (rmc && !decodingSample_)
        Q_EMIT fixDecoded(*rmc);
    // A void fix carries nothing to trust, not even its time.
    if (!rmc || !rmc->valid)
        return;
    readings_.rmc = sentence.body;
    if (const auto time = timeOfDay(rmc->time))
        setTime(*time);
    if (rmc->speedKnots) {
        const double mph = *rmc->speedKnots * grid::MphPerKnot;
        readings_.speedMph = mph;
        if (!decodingSample_)
            speedMph_ = mph;
    }
    if (const auto date = dateOf(rmc->date))
        readings_.date = date;
    readings_.course.reset();
    if (rmc->course) {
        const int course = static_cast<int>(std::lround(*rmc->course)) % 360;
        readings_.course = course;
        if (!decodingSample_)
            geometry_.showCourse(course);
    }
}

void GpsReceiver::applyGga(const nmea::Sentence& sentence)
{
    const auto gga = nmea::decodeGga(sentence);
    if (!gga)
        return;
    readings_.gga = sentence.body;
    readings_.satellites = gga->satellites;
    // No fix: the last good position and grid stay.
    if (!gga->valid)
        return;
    if (gga->altitudeMetres)
        readings_.altitudeMetres = gga->altitudeMetres;
    if (!gga->latitude || !gga->longitude)
        return;
    // The window shows the sample's position until the receiver gives one;
    // a read with nothing in it leaves it the sample's.
    const bool afterSample = sample_;
    sample_ = decodingSample_;
    if (decodingSample_) {
        // The sample is no position of the rover: it shows in this window
        // only, and the own grid, the main window's position and the
        // station file stay as the receiver (or the operator) set them.
        if (const auto grid = grid::positionToLocator(*gga->longitude, *gga->latitude))
            readings_.grid = *grid;
        return;
    }
    // Either coordinate moving is a move: a rover driving due north keeps
    // its longitude text. The first fix after the sample puts the window
    // back on the rover's grid.
    const bool moved =
        afterSample || gga->latitudeText != latitudeText_ || gga->longitudeText != longitudeText_;
    latitudeText_ = gga->latitudeText;
    longitudeText_ = gga->longitudeText;
    latitudeHemisphere_ = gga->latitudeHemisphere;
    longitudeHemisphere_ = gga->longitudeHemisphere;
    if (moved)
        positionChanged(*gga->latitude, *gga->longitude);
}

void GpsReceiver::positionChanged(double latitude, double longitude)
{
    havePosition_ = true;
    latitude_ = latitude;
    longitude_ = longitude;
    regrid();
    const std::string worked = host_.workedGrid();
    if (worked.size() > 3)
        geometry_.workOutPathTo(worked);
    geometry_.workOutDriveToNextGrid(speedMph_);
}

void GpsReceiver::regrid()
{
    if (!havePosition_)
        return;
    const auto grid = grid::positionToLocator(longitude_, latitude_);
    if (!grid)
        return;
    readings_.grid = *grid;
    // Only a new grid is a grid change: the same fix every two seconds
    // must not count as a move.
    if (*grid != host_.ownGrid() && (!moveGate_ || moveGate_(latitude_, longitude_, *grid)))
        host_.moveOwnGrid(*grid);
}

void GpsReceiver::synchronizeClock()
{
    if (!readings_.time)
        return;
    const platform::CivilTime local = clock_.localNow();
    const int gpsSeconds = readings_.time->minute * 60 + readings_.time->second;
    long delta = gpsSeconds - (local.minute * 60 + local.second);
    // Minutes and seconds come from GPS, the hour stays the PC's: across
    // the full hour the nearer hour is meant (12:59:58 and GPS xx:00:01
    // is three seconds, not 59 minutes back).
    if (delta > 1800)
        delta -= 3600;
    else if (delta <= -1800)
        delta += 3600;
    const platform::ClockSetResult result = clockSetter_.shiftBy(delta);
    if (!result.done)
        dialogs_.message("The PC clock was not set: " + result.reason + ".\r\nGPS time differs from the PC clock by " +
                             (delta >= 0 ? "+" : "") + std::to_string(delta) + " s (minutes and seconds).",
                         " Synchronize PC Clock", platform::Icon::Warning);
}

} // namespace zentrel::gps
