#pragma once
// The UDP link to WSJT-X (and JTDX, MSHV): the socket bound to this
// machine's loopback address unless the operator names another (or a
// multicast group), the senders datagrams are taken from, and the messages
// sent back to the program that last spoke to us.

#include "logger/wsjtx/wsjtx_message.h"

#include <QHostAddress>
#include <QObject>
#include <QString>
#include <QUdpSocket>
#include <string>
#include <vector>

namespace zentrel::wsjtx {

struct LinkSettings {
    std::string address = "127.0.0.1"; // where we listen: an address of this machine or a multicast group
    int port = DefaultPort;
    std::string senders = "127.0.0.1"; // addresses separated by blanks or commas
};

// The addresses of a senders setting; words that are no address are left out.
std::vector<QHostAddress> senderAddresses(const std::string& setting);

class WsjtxLink : public QObject {
    Q_OBJECT
public:
    explicit WsjtxLink(QObject* parent = nullptr);

    // Opens the socket; on failure says why ("" on success).
    QString start(const LinkSettings& settings);
    void stop();
    bool listening() const { return socket_.state() == QAbstractSocket::BoundState; }
    QHostAddress localAddress() const { return socket_.localAddress(); }
    quint16 localPort() const { return socket_.localPort(); }

    // One datagram as it arrived. The socket calls it; tests call it too.
    void takeDatagram(const QByteArray& bytes, const QHostAddress& sender, quint16 senderPort);

    // Datagrams left out: from a sender not allowed, and those that were no
    // message we can read.
    int refusedSenders() const { return refusedSenders_; }
    int unreadable() const { return unreadable_; }

    // "Location" to the program that last sent us a message; false when none has.
    bool sendLocation(const std::string& grid);
    // "Highlight Callsign" to the same program: the call coloured, or its
    // colouring cleared.
    bool sendHighlight(const std::string& call, bool worked);
    bool hasPeer() const { return !peer_.isNull() && peerPort_ != 0 && listening(); }

Q_SIGNALS:
    void messageRead(const zentrel::wsjtx::Message& message);
    // A datagram left out, and why ("from 10.0.0.5, not an allowed sender").
    void datagramIgnored(const QString& reason);

private:
    void readPending();
    bool sendToPeer(const std::string& datagram);
    bool allowed(const QHostAddress& sender) const;

    QUdpSocket socket_;
    std::vector<QHostAddress> senders_;
    QHostAddress peer_;
    quint16 peerPort_ = 0;
    QString peerId_;
    int refusedSenders_ = 0;
    int unreadable_ = 0;
};

} // namespace zentrel::wsjtx

Q_DECLARE_METATYPE(zentrel::wsjtx::Message)
