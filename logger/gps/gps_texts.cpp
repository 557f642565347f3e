#include "logger/gps/gps_texts.h"

#include "logger/grid/earth.h"

#include <cstdio>

namespace zentrel::gps {

namespace {

std::string formatted(const char* format, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string twoDigits(int value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

std::string interfaceText(const GpsReceiver& gps)
{
    const GpsSource& source = gps.source();
    // The device stands beside the number: COM numbers mean nothing on
    // this system by themselves.
    if (!source.isSerial())
        return "Interface is: " + source.name();
    std::string text = "Interface is: COM" + std::to_string(gps.readings().port) + " 4800,n,8,1";
    const std::string device = source.device();
    if (!device.empty())
        text += " (" + device + ")";
    return text;
}

} // namespace

std::string timeText(const GpsTime& time)
{
    return twoDigits(time.hour) + ":" + twoDigits(time.minute) + ":" + twoDigits(time.second);
}

std::string dateText(const GpsDate& date)
{
    return twoDigits(date.month) + "/" + twoDigits(date.day) + "/" + twoDigits(date.year);
}

GpsWindowTexts gpsWindowTexts(const GpsReceiver& gps)
{
    const GpsReadings& r = gps.readings();
    GpsWindowTexts t;
    t.interfaceText = interfaceText(gps);
    t.raw = r.raw ? *r.raw : std::string(NoDataText);
    t.time = r.time ? timeText(*r.time) : std::string(UtcTimeCaption);
    t.date = r.date ? dateText(*r.date) : std::string(UtcDateCaption);
    t.course = std::to_string(r.course.value_or(0));
    if (r.altitudeMetres)
        t.altitude = formatted("%.0f", *r.altitudeMetres * grid::FeetPerMetre);
    if (r.speedMph)
        t.speed = formatted("%.1f", *r.speedMph);
    if (r.satellites)
        t.satellites = std::to_string(*r.satellites);
    return t;
}

GpsMainTexts gpsMainTexts(const GpsReceiver& gps)
{
    GpsMainTexts t;
    t.caption = gps.isOn() ? "GPS ON" : "GPS off";
    if (const auto position = gps.position()) {
        t.latitude = formatted("%.4f", position->latitude);
        // Shown under "Longitude W": west is positive there.
        t.longitude = formatted("%.4f", -position->longitude);
    }
    return t;
}

} // namespace zentrel::gps
