#pragma once
// The GPS window's and the main window's GPS words: what their labels read
// for what the receiver keeps.

#include "logger/gps/gps_receiver.h"

#include <string>

namespace zentrel::gps {

inline constexpr const char* NoDataText = "No data aquired...";
inline constexpr const char* UtcTimeCaption = "UTC Time";
inline constexpr const char* UtcDateCaption = "UTC Date";

struct GpsWindowTexts {
    std::string interfaceText; // "Interface is: ..."
    std::string raw;           // the end of the last read
    std::string time;          // hh:mm:ss
    std::string date;          // mm/dd/yy
    std::string course;        // whole degrees
    std::string altitude;      // feet
    std::string speed;         // mph, one decimal
    std::string satellites;
};

GpsWindowTexts gpsWindowTexts(const GpsReceiver& gps);

// The main window's GPS labels.
struct GpsMainTexts {
    std::string caption;   // the on/off switch
    std::string latitude;  // under "Latitude N"
    std::string longitude; // under "Longitude W"
};

GpsMainTexts gpsMainTexts(const GpsReceiver& gps);

// "22:54:46" and "03/11/01" (month first).
std::string timeText(const GpsTime& time);
std::string dateText(const GpsDate& date);

} // namespace zentrel::gps
