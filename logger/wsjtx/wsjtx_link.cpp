#include "logger/wsjtx/wsjtx_link.h"

#include <QNetworkDatagram>
#include <QRegularExpression>
#include <QStringList>

namespace zentrel::wsjtx {

std::vector<QHostAddress> senderAddresses(const std::string& setting)
{
    std::vector<QHostAddress> addresses;
    const QStringList words = QString::fromStdString(setting).split(QRegularExpression(QStringLiteral("[\\s,]+")),
                                                                    Qt::SkipEmptyParts);
    for (const QString& word : words) {
        const QHostAddress address(word);
        if (!address.isNull())
            addresses.push_back(address);
    }
    return addresses;
}

WsjtxLink::WsjtxLink(QObject* parent) : QObject(parent), socket_(this), senders_(senderAddresses(LinkSettings{}.senders))
{
    qRegisterMetaType<Message>();
    connect(&socket_, &QUdpSocket::readyRead, this, &WsjtxLink::readPending);
}

QString WsjtxLink::start(const LinkSettings& settings)
{
    stop();
    const QHostAddress address(QString::fromStdString(settings.address));
    if (address.isNull())
        return QStringLiteral("\"%1\" is not an address to listen on.").arg(QString::fromStdString(settings.address));
    if (settings.port < 0 || settings.port > 65535) // 0: any free port
        return QStringLiteral("%1 is not a UDP port.").arg(settings.port);
    senders_ = senderAddresses(settings.senders);
    const auto port = static_cast<quint16>(settings.port);
    bool bound = false;
    if (address.isMulticast()) {
        // A group is joined on a socket bound to every address of its
        // family; the senders list still decides whose datagrams count.
        const QHostAddress any = address.protocol() == QAbstractSocket::IPv6Protocol ? QHostAddress::AnyIPv6
                                                                                      : QHostAddress::AnyIPv4;
        bound = socket_.bind(any, port, QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint) &&
                socket_.joinMulticastGroup(address);
    } else {
        bound = socket_.bind(address, port);
    }
    if (!bound) {
        const QString why = socket_.errorString();
        socket_.close();
        return QStringLiteral("Cannot listen on %1 port %2: %3").arg(address.toString()).arg(port).arg(why);
    }
    // Every QSO is synced to disk before the next is read: room in the
    // socket for a burst (a replayed log) meanwhile. The system may give less.
    socket_.setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, 4 << 20);
    return {};
}

void WsjtxLink::stop()
{
    if (socket_.state() != QAbstractSocket::UnconnectedState)
        socket_.close();
    peer_.clear();
    peerPort_ = 0;
}

bool WsjtxLink::allowed(const QHostAddress& sender) const
{
    for (const QHostAddress& a : senders_)
        if (a.isEqual(sender, QHostAddress::ConvertV4MappedToIPv4))
            return true;
    return false;
}

void WsjtxLink::readPending()
{
    // All that is waiting is taken out of the socket first, so the saves
    // that follow leave it room for what comes next.
    std::vector<QNetworkDatagram> waiting;
    while (socket_.hasPendingDatagrams())
        waiting.push_back(socket_.receiveDatagram());
    for (const QNetworkDatagram& datagram : waiting)
        takeDatagram(datagram.data(), datagram.senderAddress(), static_cast<quint16>(datagram.senderPort()));
}

void WsjtxLink::takeDatagram(const QByteArray& bytes, const QHostAddress& sender, quint16 senderPort)
{
    if (!allowed(sender)) {
        ++refusedSenders_;
        Q_EMIT datagramIgnored(QStringLiteral("from %1, not an allowed sender").arg(sender.toString()));
        return;
    }
    ReadResult read = readMessage(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    if (!read.message) {
        ++unreadable_;
        Q_EMIT datagramIgnored(QString::fromStdString(read.error));
        return;
    }
    peer_ = sender;
    peerPort_ = senderPort;
    peerId_ = QString::fromStdString(read.message->id);
    Q_EMIT messageRead(*read.message);
}

bool WsjtxLink::sendToPeer(const std::string& datagram)
{
    if (!hasPeer())
        return false;
    return socket_.writeDatagram(datagram.data(), static_cast<qint64>(datagram.size()), peer_, peerPort_) ==
           static_cast<qint64>(datagram.size());
}

// A message to WSJT-X carries the id of the instance it is meant for.
bool WsjtxLink::sendLocation(const std::string& grid)
{
    return hasPeer() && sendToPeer(writeLocation(peerId_.toStdString(), grid));
}

bool WsjtxLink::sendHighlight(const std::string& call, bool worked)
{
    // Worked from here: dark grey on light grey, quieter than WSJT-X's own
    // colours for a new grid or a CQ, so a station still to work stands out.
    static constexpr HighlightColours Worked{{0xC8, 0xC8, 0xC8}, {0x40, 0x40, 0x40}};
    return hasPeer() && sendToPeer(writeHighlightCallsign(peerId_.toStdString(), call,
                                                          worked ? std::optional(Worked) : std::nullopt));
}

} // namespace zentrel::wsjtx
