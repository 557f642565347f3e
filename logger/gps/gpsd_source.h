#pragma once
// The GPS receiver shared through gpsd: the daemon owns the device and hands
// the same NMEA sentences to every client, so the logger no longer fights
// navigation or APRS programs for the serial line. The sentences go into the
// same decoding as those from the serial line.

#include "logger/gps/gps_source.h"

#include <memory>
#include <string>

namespace zentrel::gps {

inline constexpr const char* DefaultGpsdAddress = "localhost:2947";

// "host:port" split; a missing or bad port is gpsd's own 2947.
struct GpsdAddress {
    std::string host = "localhost";
    std::string port = "2947";
    static GpsdAddress parse(const std::string& text);
    std::string text() const { return host + ":" + port; }
};

class GpsdSource final : public GpsSource {
public:
    explicit GpsdSource(GpsdAddress address = {});
    ~GpsdSource() override;

    void setAddress(GpsdAddress address);
    const GpsdAddress& address() const { return address_; }

    // gpsd has no port number of ours: the COM number is the serial line's.
    void setPort(int) override {}
    std::string device() const override { return address_.text(); }
    std::string name() const override { return "gpsd " + address_.text(); }
    bool isSerial() const override { return false; }
    bool isOpen() const override;
    // Connects in the background: a host that does not answer must not
    // stop the logging window for the length of a TCP time-out.
    void open() override;
    void close() override;
    // The sentences gpsd sent since the previous read. A gpsd that was
    // connected and went away gives `Lost` and is connected again at the
    // following reads until it answers.
    GpsRead readAll() override;

    struct Connection;

private:
    void startConnecting();

    GpsdAddress address_;
    std::shared_ptr<Connection> connection_;
    bool wanted_ = false;    // open() called and not closed since
    bool connected_ = false; // the pending connection answered at least once
};

} // namespace zentrel::gps
