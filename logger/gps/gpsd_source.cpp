#include "logger/gps/gpsd_source.h"

#include <gps.h>

#include <atomic>
#include <cstring>
#include <thread>

namespace zentrel::gps {

GpsdAddress GpsdAddress::parse(const std::string& text)
{
    GpsdAddress address;
    std::string host = text;
    const auto colon = text.rfind(':');
    if (colon != std::string::npos) {
        host = text.substr(0, colon);
        const std::string port = text.substr(colon + 1);
        const bool digits = !port.empty() && port.size() <= 5 &&
                            port.find_first_not_of("0123456789") == std::string::npos;
        if (digits && std::stoi(port) > 0 && std::stoi(port) < 65536)
            address.port = port;
    }
    // Blanks are typing slips; an empty host is this machine.
    std::string trimmed;
    for (char c : host)
        if (c != ' ')
            trimmed += c;
    if (!trimmed.empty())
        address.host = trimmed;
    return address;
}

// One attempt to reach gpsd and, once it answered, the live connection. It
// is shared with the thread that connects, so that a source destroyed while
// a connect is still waiting leaves the thread nothing dangling.
struct GpsdSource::Connection {
    enum : int { Pending, Open, Failed };
    std::atomic<int> state{Pending};
    gps_data_t data{};
    std::string error;

    ~Connection()
    {
        if (state.load(std::memory_order_acquire) == Open)
            gps_close(&data);
    }
};

GpsdSource::GpsdSource(GpsdAddress address) : address_(std::move(address)) {}

GpsdSource::~GpsdSource() = default;

void GpsdSource::setAddress(GpsdAddress address)
{
    if (address.text() == address_.text())
        return;
    address_ = std::move(address);
    // A new address takes effect at the next open, as a new COM number does.
    close();
}

bool GpsdSource::isOpen() const
{
    return wanted_ && connection_ && connection_->state.load(std::memory_order_acquire) != Connection::Failed;
}

void GpsdSource::open()
{
    if (isOpen())
        return;
    wanted_ = true;
    connected_ = false;
    startConnecting();
}

void GpsdSource::startConnecting()
{
    auto connection = std::make_shared<Connection>();
    connection_ = connection;
    std::thread([connection, host = address_.host, port = address_.port] {
        if (gps_open(host.c_str(), port.c_str(), &connection->data) != 0) {
            connection->error = gps_errstr(errno);
            connection->state.store(Connection::Failed, std::memory_order_release);
            return;
        }
        // NMEA as the receiver sent it: the decoder downstream is the same
        // as for the serial line.
        gps_stream(&connection->data, WATCH_ENABLE | WATCH_NMEA, nullptr);
        connection->state.store(Connection::Open, std::memory_order_release);
    }).detach();
}

void GpsdSource::close()
{
    wanted_ = false;
    connected_ = false;
    connection_.reset();
}

GpsRead GpsdSource::readAll()
{
    GpsRead read;
    if (!wanted_ || !connection_) {
        read.status = GpsRead::Status::NotAvailable;
        return read;
    }
    switch (connection_->state.load(std::memory_order_acquire)) {
    case Connection::Pending:
        return read;
    case Connection::Failed:
        read.error = connection_->error;
        read.status = connected_ ? GpsRead::Status::Lost : GpsRead::Status::NotAvailable;
        if (connected_)
            startConnecting(); // try again; the answer comes at a later read
        else
            close();
        return read;
    default:
        break;
    }
    connected_ = true;
    gps_data_t& data = connection_->data;
    // Bounded: a daemon that talks faster than we read must not hold the
    // window thread; what is left waits for the next read.
    for (int n = 0; n < 4000 && gps_waiting(&data, 0); ++n) {
        char message[4097]; // the longest line gpsd sends, and its NUL
        message[0] = '\0';
        if (gps_read(&data, message, sizeof message - 1) < 0) {
            // gpsd stopped or restarted: said once, then reconnected.
            read.status = GpsRead::Status::Lost;
            read.error = "gpsd closed the connection";
            startConnecting();
            return read;
        }
        message[sizeof message - 1] = '\0';
        // gpsd's own JSON replies are no receiver sentences.
        if (message[0] == '$') {
            read.bytes += message;
            if (read.bytes.back() != '\n')
                read.bytes += "\r\n";
        }
    }
    return read;
}

} // namespace zentrel::gps
