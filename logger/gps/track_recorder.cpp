#include "logger/gps/track_recorder.h"

#include "formats/nmea.h"
#include "formats/text_file.h"
#include "logger/core/logger_options.h"

#include <cstdio>

namespace zentrel::gps {


namespace {

// The received "ddmm.mmmm" divided by 100, plain, up to 15 digits.
std::string hundredths(const std::string& text, bool negative)
{
    const double value = formats::nmea::number(text).value_or(0) / 100;
    char out[64];
    std::snprintf(out, sizeof out, "%.15g", value);
    return std::string(negative ? "-" : "") + out;
}

bool isInterval(const std::string& text)
{
    return text.size() == 1 && text[0] >= '1' && text[0] <= '5';
}

} // namespace

std::string trackRecord(const GpsFix& fix, int pcYear)
{
    const bool south = formats::equalsIgnoreCase(fix.latitudeHemisphere, "S");
    // West unless the receiver says east: the file has always carried west
    // longitudes with a "-".
    const bool east = formats::equalsIgnoreCase(fix.longitudeHemisphere, "E");
    std::string record = hundredths(fix.latitudeText, south) + "," + hundredths(fix.longitudeText, !east) + ",";
    if (record.starts_with("0,-0,") || record.starts_with("0,0,"))
        return NoPositionRecord;
    record += (fix.grid.empty() ? std::string("0") : fix.grid) + ",";
    // The GPS gives the year in two digits: the PC's stands in for it.
    char date[32] = "0";
    if (fix.date)
        std::snprintf(date, sizeof date, "%04d-%02d-%02d", pcYear, fix.date->month, fix.date->day);
    char time[16] = "0";
    if (fix.time)
        std::snprintf(time, sizeof time, "%02d%02d", fix.time->hour, fix.time->minute);
    return record + date + "," + time;
}

TrackRecorder::TrackRecorder(GpsReceiver& gps, GpsHost& host, const platform::Clock& clock, TrackLinks links,
                             QObject* parent)
    : QObject(parent), gps_(gps), host_(host), clock_(clock), links_(std::move(links)), minuteTimer_(gps.timers().make())
{
    minuteTimer_->setInterval(60000);
    minuteTimer_->onTimeout = [this] { minutePassed(); };
    connect(&gps_, &GpsReceiver::gpsSwitched, this, [this] {
        rearmInterval();
        // The status mark follows: no "TO" while GPS is off.
        Q_EMIT changed();
    });
}

std::string TrackRecorder::optionsTail() const
{
    return labels_.enabled && gps_.isOn() ? " TO" + labels_.interval : std::string("   ");
}

void TrackRecorder::start()
{
    labels_.interval = std::to_string(host_.options().trackIntervalMinutes());
    labels_.enabled = false;
    if (host_.options().trackingEnabled() && gps_.isOn())
        setEnabled(true);
    rearmInterval();
}

void TrackRecorder::refreshFileName()
{
    const std::filesystem::path log = links_.logFile ? links_.logFile() : std::filesystem::path();
    const std::string name = log.filename().string();
    labels_.fileName = name.size() > 4 ? formats::toLowerAscii(name.substr(0, name.size() - 4)) + ".trk"
                                       : std::string("filename.trk");
}

void TrackRecorder::setEnabled(bool on)
{
    refreshFileName();
    labels_.enabled = on;
    host_.options().setTrackingEnabled(on);
    if (on) {
        writeOnDemand();
        rearmInterval();
    }
    Q_EMIT changed();
}

void TrackRecorder::chooseInterval(const std::string& minutes)
{
    const std::string value = formats::trimBlanks(minutes);
    if (!isInterval(value))
        return;
    labels_.interval = value;
    host_.options().setTrackIntervalMinutes(value[0] - '0');
    writeOnDemand();
    rearmInterval();
    Q_EMIT changed();
}

void TrackRecorder::done()
{
    writeOnDemand();
}

void TrackRecorder::gridChanged()
{
    writeOnDemand();
}

void TrackRecorder::rearmInterval()
{
    minuteTimer_->stop();
    minutes_ = 0;
    if (!gps_.isOn() || !labels_.enabled || !isInterval(labels_.interval))
        return;
    minuteTimer_->start();
}

void TrackRecorder::minutePassed()
{
    if (++minutes_ < std::stoi(labels_.interval))
        return;
    minutes_ = 0;
    writeRecord(true);
}

void TrackRecorder::writeOnDemand()
{
    if (!labels_.enabled || !gps_.isOn() || links_.sending())
        return;
    writeRecord();
}

std::filesystem::path TrackRecorder::trackFile() const
{
    std::filesystem::path file = links_.logFile ? links_.logFile() : std::filesystem::path();
    if (file.empty())
        return file;
    std::string name = file.filename().string();
    name = (name.size() > 4 ? name.substr(0, name.size() - 4) : name) + ".trk";
    return file.replace_filename(name);
}

void TrackRecorder::setTornLinesAside(const std::filesystem::path& file)
{
    // A crash in the middle of an append leaves a last line without its
    // end (or NUL bytes): it goes to a ".torn" file, as for the log, so the
    // next record starts a line of its own.
    auto read = formats::readTextLines(file);
    if (!read)
        return;
    const formats::TextLines& text = read.value();
    std::vector<std::string> clean, torn;
    for (std::size_t i = 0; i < text.lines.size(); ++i) {
        const bool isTorn = text.lines[i].find('\0') != std::string::npos ||
                            (i + 1 == text.lines.size() && text.lastLineUnterminated);
        (isTorn ? torn : clean).push_back(text.lines[i]);
    }
    if (torn.empty())
        return;
    std::filesystem::path tornFile = file;
    tornFile += ".torn";
    // When the fragment cannot be set aside or cut off, the record is
    // appended all the same: a route with one bad line beats none.
    if (formats::appendDurable(tornFile, formats::joinCrLf(torn)))
        static_cast<void>(formats::replaceAtomically(file, formats::joinCrLf(clean)));
}

void TrackRecorder::writeRecord(bool onInterval)
{
    const std::filesystem::path file = trackFile();
    if (file.empty())
        return;
    refreshFileName();
    const GpsFix fix = gps_.fix();
    // The built-in sample is no position of the rover: neither written nor
    // shown as the last record.
    if (fix.sample)
        return;
    // With no data from the GPS since the last record (receiver unplugged,
    // no fix), the interval would write the old position again under its
    // old time as if the rover were still there: it writes nothing and
    // says so.
    const FixTime fixTime{fix.date, fix.time};
    if (onInterval && fixTime == lastFixTime_) {
        labels_.lastProblem = NoNewGpsDataText;
        Q_EMIT changed();
        return;
    }
    const std::string record = trackRecord(fix, clock_.localNow().year);
    labels_.lastRecord = record;
    if (checkedFile_ != file) {
        setTornLinesAside(file);
        checkedFile_ = file;
    }
    const auto written = formats::appendDurable(file, record + "\r\n");
    labels_.lastProblem = written ? std::string() : "Not written to " + labels_.fileName + ": " + written.error();
    if (written)
        lastFixTime_ = fixTime;
    Q_EMIT changed();
}

} // namespace zentrel::gps
