#pragma once
// Where the GPS receiver's NMEA text comes from. The reading cycle polls a
// source every two seconds and takes whatever has arrived since the last
// read; it never waits for the source.

#include <QSerialPort>
#include <memory>
#include <string>

namespace zentrel::gps {

struct GpsRead {
    enum class Status {
        Data,         // `bytes` holds what arrived (possibly nothing)
        NotAvailable, // the port is not open or went away
        Failed,       // another error; `error` says which
        Lost,         // a shared source (gpsd) went away; it is tried again at every read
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
    // How messages name the source: "COM6", "gpsd localhost:2947".
    virtual std::string name() const = 0;
    // A serial line has a COM number and line settings to show.
    virtual bool isSerial() const { return true; }
    virtual bool isOpen() const = 0;
    // Opens the port; a failure shows at the next read.
    virtual void open() = 0;
    virtual void close() = 0;
    // Everything received since the previous read.
    virtual GpsRead readAll() = 0;
};

// A receiver on a serial line: 4800 baud, 8 data bits, no parity, 1 stop
// bit, through the COM-number table of the platform layer.
// The most a read of the serial line takes and the port holds between
// reads: a receiver at 4,800 baud sends about 1 KB in the two seconds
// between reads, and a line that never ends must not grow the logger.
inline constexpr qint64 MaxSerialReadBytes = 64 * 1024;

class SerialGpsSource final : public GpsSource {
public:
    SerialGpsSource();
    void setPort(int number) override { number_ = number; }
    std::string device() const override;
    std::string name() const override { return "COM" + std::to_string(number_); }
    bool isOpen() const override { return port_.isOpen(); }
    void open() override;
    void close() override { port_.close(); }
    GpsRead readAll() override;

private:
    QSerialPort port_;
    int number_ = 6;
};

enum class GpsSourceKind { Serial, Gpsd };

// The source chosen in the GPS window: the serial line or gpsd. Everything
// downstream sees one source, so the grid, the heading and the tracking
// file do not care where the sentences came from.
class SelectableGpsSource final : public GpsSource {
public:
    SelectableGpsSource(std::unique_ptr<GpsSource> serial, std::unique_ptr<GpsSource> gpsd);
    GpsSourceKind kind() const { return kind_; }
    // The other source is closed: only one is read at a time.
    void select(GpsSourceKind kind);
    GpsSource& serial() { return *serial_; }
    GpsSource& gpsd() { return *gpsd_; }

    void setPort(int number) override { serial_->setPort(number); }
    std::string device() const override { return current().device(); }
    std::string name() const override { return current().name(); }
    bool isSerial() const override { return current().isSerial(); }
    bool isOpen() const override { return current().isOpen(); }
    void open() override { current().open(); }
    void close() override { current().close(); }
    GpsRead readAll() override { return current().readAll(); }

private:
    GpsSource& current() const { return kind_ == GpsSourceKind::Gpsd ? *gpsd_ : *serial_; }

    std::unique_ptr<GpsSource> serial_, gpsd_;
    GpsSourceKind kind_ = GpsSourceKind::Serial;
};

} // namespace zentrel::gps
