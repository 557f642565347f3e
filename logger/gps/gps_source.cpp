#include "logger/gps/gps_source.h"

#include "platform/com_ports.h"

namespace zentrel::gps {

SerialGpsSource::SerialGpsSource() = default;

std::string SerialGpsSource::device() const
{
    return platform::comPortDevice(number_);
}

void SerialGpsSource::open()
{
    if (port_.isOpen())
        return;
    port_.setPortName(QString::fromStdString(device()));
    port_.setBaudRate(QSerialPort::Baud4800);
    port_.setDataBits(QSerialPort::Data8);
    port_.setParity(QSerialPort::NoParity);
    port_.setStopBits(QSerialPort::OneStop);
    port_.setFlowControl(QSerialPort::NoFlowControl);
    port_.setReadBufferSize(MaxSerialReadBytes);
    port_.open(QIODevice::ReadOnly);
}

GpsRead SerialGpsSource::readAll()
{
    GpsRead read;
    if (!port_.isOpen()) {
        read.status = GpsRead::Status::NotAvailable;
        return read;
    }
    // Takes in what the system holds for the port without waiting.
    port_.waitForReadyRead(0);
    const QByteArray bytes = port_.read(MaxSerialReadBytes);
    read.bytes.assign(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    const auto error = port_.error();
    if (error == QSerialPort::ResourceError || error == QSerialPort::DeviceNotFoundError ||
        error == QSerialPort::ReadError) {
        // Unplugged, or the other end of the line closed (a USB adapter or
        // a pseudo-terminal gives a read error then): the port is closed so
        // that switching reading on again reopens it.
        port_.close();
        port_.clearError();
        read.status = GpsRead::Status::NotAvailable;
    } else if (error != QSerialPort::NoError && error != QSerialPort::TimeoutError) {
        read.status = GpsRead::Status::Failed;
        read.error = port_.errorString().toStdString();
        port_.clearError();
    }
    return read;
}

SelectableGpsSource::SelectableGpsSource(std::unique_ptr<GpsSource> serial, std::unique_ptr<GpsSource> gpsd)
    : serial_(std::move(serial)), gpsd_(std::move(gpsd))
{
}

void SelectableGpsSource::select(GpsSourceKind kind)
{
    if (kind == kind_)
        return;
    current().close();
    kind_ = kind;
}

} // namespace zentrel::gps
