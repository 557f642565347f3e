#pragma once
// Where the GPS receiver's NMEA text comes from. The reading cycle polls a
// source every two seconds and takes whatever has arrived since the last
// read; it never waits for the source.

#include <QSerialPort>
#include <string>

namespace zentrel::geo {

struct GpsRead {
    enum class Status {
        Data,         // `bytes` holds what arrived (possibly nothing)
        NotAvailable, // the port is not open or went away
        Failed,       // another error; `error` says which
    };
    Status status = Status::Data;
    std::string bytes;
    std::string error;
};

class GpsSource {
public:
    virtual ~GpsSource() = default;
    // The port number chosen in the GPS window; takes effect at the next
    // open.
    virtual void setPort(int number) = 0;
    // "/dev/ttyUSB1": what is behind the number, for the window.
    virtual std::string device() const = 0;
    virtual bool isOpen() const = 0;
    // Opens the port; a failure shows at the next read.
    virtual void open() = 0;
    virtual void close() = 0;
    // Everything received since the previous read.
    virtual GpsRead readAll() = 0;
};

// A receiver on a serial line: 4800 baud, 8 data bits, no parity, 1 stop
// bit, through the COM-number table of the platform layer.
class SerialGpsSource final : public GpsSource {
public:
    SerialGpsSource();
    void setPort(int number) override { number_ = number; }
    std::string device() const override;
    bool isOpen() const override { return port_.isOpen(); }
    void open() override;
    void close() override { port_.close(); }
    GpsRead readAll() override;

private:
    QSerialPort port_;
    int number_ = 6;
};

} // namespace zentrel::geo
