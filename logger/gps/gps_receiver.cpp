#include "logger/gps/gps_receiver.h"

#include "formats/text_file.h"
#include "logger/core/logger_options.h"
#include "logger/core/serial_port_users.h"
#include "logger/grid/grid_geometry.h"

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

std::string formatted(const char* format, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// A plain number as text: "28.1" or "28.1538", no trailing zeros.
std::string plainNumber(double value)
{
    std::string text = formatted("%.6f", value);
    while (!text.empty() && text.back() == '0')
        text.pop_back();
    if (!text.empty() && text.back() == '.')
        text.pop_back();
    return text;
}

// "225446" or "225446.00" as "22:54:46"; empty for anything else.
std::string clockText(const std::string& field)
{
    const std::string digits = field.substr(0, field.find('.'));
    if (digits.empty() || digits.size() > 6)
        return {};
    for (const char c : digits)
        if (c < '0' || c > '9')
            return {};
    const std::string six = std::string(6 - digits.size(), '0') + digits;
    return six.substr(0, 2) + ":" + six.substr(2, 2) + ":" + six.substr(4, 2);
}

bool isWholeNumber(const std::string& text)
{
    if (text.empty() || text.size() > 3)
        return false;
    for (const char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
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
        window_.active = false;
        Q_EMIT changed();
    };
    if (const int stored = host_.options().gpsComPort(); stored > 0)
        window_.port = std::to_string(stored);
    source_.setPort(portNumber());
    refreshInterface();
}

int GpsReceiver::portNumber() const
{
    return isWholeNumber(window_.port) ? std::stoi(window_.port) : 0;
}

void GpsReceiver::refreshInterface()
{
    // The device stands beside the number: COM numbers mean nothing on
    // this system by themselves.
    if (!source_.isSerial()) {
        window_.interfaceText = "Interface is: " + source_.name();
        return;
    }
    window_.interfaceText = "Interface is: COM" + window_.port + " 4800,n,8,1";
    const std::string device = source_.device();
    if (!device.empty())
        window_.interfaceText += " (" + device + ")";
}

GpsFix GpsReceiver::fix() const
{
    return {main_.latitudeText, main_.longitudeText, main_.latitudeHemisphere, main_.longitudeHemisphere,
            window_.grid.empty() ? std::string("0") : window_.grid,
            window_.date, window_.time, sample_};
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
    window_.lastProblem.clear();
    gpsOn_ = true;
    main_.indicatorVisible = true;
    geometry_.gpsSwitched(true);
    host_.options().setGpsOn(true);
    main_.caption = "GPS ON";
    setReading(true);
    enableGauge();
    Q_EMIT gpsSwitched(true);
    Q_EMIT changed();
}

void GpsReceiver::switchOff()
{
    gpsOn_ = false;
    main_.indicatorVisible = false;
    geometry_.gpsSwitched(false);
    main_.caption = "GPS off";
    host_.options().setGpsOn(false);
    setReading(false);
    window_.syncEnabled = false;
    if (!geometry_.directionControls().offsetChecked)
        disableGauge();
    host_.restoreStationGrid();
    Q_EMIT gpsSwitched(false);
    Q_EMIT changed();
}

void GpsReceiver::enableGauge()
{
    if (!geometry_.directionControls().offsetChecked || gpsOn_)
        main_.gaugeShown = true;
    main_.gaugeEnabled = true;
    Q_EMIT changed();
}

void GpsReceiver::disableGauge()
{
    main_.gaugeEnabled = false;
    if (!gpsOn_)
        main_.gaugeShown = false;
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
                               platform::comPortDevice(portNumber()))) {
        window_.lastProblem = PortConflictText;
        warn(PortConflictText, " Zentrel");
    }
    if (!source_.isOpen())
        source_.open();
}

bool GpsReceiver::refusedForRigPort()
{
    if (!source_.isSerial())
        return false;
    const std::string taken = core::rigHoldsPort(host_.options(), portNumber(), "GPS");
    if (taken.empty())
        return false;
    if (gpsOn_ || host_.options().gpsOn())
        switchOff();
    if (source_.isOpen())
        source_.close();
    window_.lastProblem = taken;
    Q_EMIT windowShown();
    Q_EMIT changed();
    return true;
}

void GpsReceiver::warn(const std::string& text, const std::string& title)
{
    if (!windowOpen_)
        dialogs_.message(text, title, platform::Icon::Warning);
}

void GpsReceiver::choosePort(const std::string& number)
{
    window_.port = formats::trimBlanks(number);
    host_.options().setGpsComPort(portNumber());
    window_.raw = NoDataText;
    const bool wasOpen = source_.isOpen();
    source_.setPort(portNumber());
    refreshInterface();
    // A new number takes effect at once: the old port is closed and the
    // new one opened below.
    if (wasOpen)
        source_.close();
    lines_.clear();
    notAvailableShown_ = false;
    window_.readChecked = true;
    if (gpsOn_ && !readTimer_->isActive())
        readTimer_->start();
    openPort();
    Q_EMIT changed();
}

void GpsReceiver::openWindow()
{
    window_.sampleEnabled = true;
    Q_EMIT windowShown();
    Q_EMIT changed();
}

void GpsReceiver::setReading(bool on)
{
    window_.readChecked = on;
    if (on) {
        notAvailableShown_ = false;
        openPort();
        readTimer_->start();
    } else {
        readTimer_->stop();
        activeTimer_->stop();
        window_.active = false;
        window_.sampleEnabled = true;
        window_.raw = NoDataText;
        window_.rmc.clear();
        window_.gga.clear();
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
        window_.lastProblem = "Error: " + name + " not available";
        // Said once per loss: a receiver unplugged mid-contest must not
        // bury the logging window in boxes. gpsd's address would not fit
        // in the title.
        if (!notAvailableShown_)
            warn(window_.lastProblem, " " + (source_.isSerial() ? name : std::string("GPS")) + " not open...");
        notAvailableShown_ = true;
        Q_EMIT changed();
    } else if (read.status == GpsRead::Status::Lost) {
        // A shared source going away (gpsd restarting) is no reason to stop
        // reading: the source reconnects, and the last good grid stays.
        const bool first = !lostShown_;
        lostShown_ = true;
        window_.lastProblem = source_.name() + " went away; reconnecting...";
        if (first)
            warn(window_.lastProblem, " GPS");
        Q_EMIT changed();
    } else if (read.status == GpsRead::Status::Failed) {
        window_.lastProblem = "Error: " + read.error;
        warn(window_.lastProblem, " Zentrel");
        Q_EMIT changed();
    } else if (lostShown_ && !read.bytes.empty()) {
        lostShown_ = false;
        window_.lastProblem.clear();
        Q_EMIT changed();
    }
}

void GpsReceiver::sourceChanged()
{
    lines_.clear();
    notAvailableShown_ = false;
    lostShown_ = false;
    window_.lastProblem.clear();
    window_.raw = NoDataText;
    refreshInterface();
    if (window_.readChecked)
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
    window_.raw = std::string(bytes.substr(bytes.size() > RawShownBytes ? bytes.size() - RawShownBytes : 0));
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
        if (window_.sampleEnabled) {
            // Data shown right after the window opened, or after reading
            // was switched back on, is too old to set the clock from.
            window_.sampleEnabled = false;
            window_.syncEnabled = false;
        }
        window_.active = true;
        activeTimer_->start();
    }
    Q_EMIT changed();
}

void GpsReceiver::setTime(const std::string& text)
{
    if (text.empty() || text == window_.time)
        return;
    window_.time = text;
    if (text.size() > 7 && text[0] != '$' && text != UtcTimeCaption)
        window_.syncEnabled = true;
}

void GpsReceiver::applyRmc(const nmea::Sentence& sentence)
{
    const auto rmc = nmea::decodeRmc(sentence);
    if (rmc && !decodingSample_)
        Q_EMIT fixDecoded(*rmc);
    // A void fix carries nothing to trust, not even its time.
    if (!rmc || !rmc->valid)
        return;
    window_.rmc = sentence.body;
    setTime(clockText(rmc->time));
    if (rmc->speedKnots) {
        const double mph = *rmc->speedKnots * 1.1508;
        window_.speed = formatted("%.1f", mph);
        if (!decodingSample_) {
            speedMph_ = mph;
            main_.speedText = plainNumber(speedMph_);
        }
    }
    if (rmc->date.size() == 6)
        window_.date = rmc->date.substr(2, 2) + "/" + rmc->date.substr(0, 2) + "/" + rmc->date.substr(4, 2);
    window_.courseEnabled = rmc->course.has_value();
    if (rmc->course) {
        const int course = static_cast<int>(std::lround(*rmc->course)) % 360;
        window_.course = std::to_string(course);
        if (!decodingSample_)
            geometry_.showCourse(course);
    } else {
        window_.course = "0";
    }
}

void GpsReceiver::applyGga(const nmea::Sentence& sentence)
{
    const auto gga = nmea::decodeGga(sentence);
    if (!gga)
        return;
    window_.gga = sentence.body;
    window_.satellites = std::to_string(gga->satellites);
    // No fix: the last good position and grid stay.
    if (!gga->valid)
        return;
    if (gga->altitudeMetres) {
        const double feet = *gga->altitudeMetres * 3.28084;
        window_.altitudeEnabled = feet != 0;
        window_.altitude = formatted("%.0f", feet);
    }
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
        if (const auto grid = nmea::PosToGrid(*gga->longitude, *gga->latitude))
            window_.grid = *grid;
        return;
    }
    // Either coordinate moving is a move: a rover driving due north keeps
    // its longitude text. The first fix after the sample puts the window
    // back on the rover's grid.
    const bool moved =
        afterSample || gga->latitudeText != main_.latitudeText || gga->longitudeText != main_.longitudeText;
    main_.latitudeText = gga->latitudeText;
    main_.longitudeText = gga->longitudeText;
    main_.latitudeHemisphere = gga->latitudeHemisphere;
    main_.longitudeHemisphere = gga->longitudeHemisphere;
    if (moved)
        positionChanged(*gga->latitude, *gga->longitude);
}

void GpsReceiver::positionChanged(double latitude, double longitude)
{
    haveLatitude_ = haveLongitude_ = true;
    latitude_ = latitude;
    longitude_ = longitude;
    regrid();
    const std::string worked = host_.workedGrid();
    if (worked.size() > 3)
        geometry_.CalcHeading(worked);
    main_.latitude = formatted("%.4f", latitude);
    // Shown under "Longitude W": west is positive there.
    main_.longitude = formatted("%.4f", -longitude);
    geometry_.CalcDrive(speedMph_);
}

void GpsReceiver::regrid()
{
    if (!haveLatitude_ || !haveLongitude_)
        return;
    const auto grid = nmea::PosToGrid(longitude_, latitude_);
    if (!grid)
        return;
    window_.grid = *grid;
    // Only a new grid is a grid change: the same fix every two seconds
    // must not count as a move.
    if (*grid != host_.ownGrid() && (!moveGate_ || moveGate_(latitude_, longitude_, *grid)))
        host_.moveOwnGrid(*grid);
}

void GpsReceiver::synchronizeClock()
{
    const std::string& gps = window_.time;
    if (gps == UtcTimeCaption || gps.size() != 8)
        return;
    const platform::CivilTime local = clock_.localNow();
    const int gpsSeconds = std::stoi(gps.substr(3, 2)) * 60 + std::stoi(gps.substr(6, 2));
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
