#pragma once
// Hamlib's rig daemon with its dummy rig (model 1) on a free port of this
// machine, started by a test and stopped with it; and rigctl to set or read
// the dummy's dial from outside, the way a knob would.

#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <string>

namespace zentrel::test {

class RigDaemon {
public:
    RigDaemon()
    {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        port_ = probe.serverPort();
    }
    ~RigDaemon() { stop(); }
    RigDaemon(const RigDaemon&) = delete;
    RigDaemon& operator=(const RigDaemon&) = delete;

    // False when rigctld is not installed or does not come up.
    bool start()
    {
        daemon_.start(QStringLiteral("rigctld"), {QStringLiteral("-m"), QStringLiteral("1"), QStringLiteral("-T"),
                                                  QStringLiteral("127.0.0.1"), QStringLiteral("-t"),
                                                  QString::number(port_)});
        if (!daemon_.waitForStarted(5000))
            return false;
        for (int i = 0; i < 100; ++i) {
            QTcpSocket s;
            s.connectToHost(QHostAddress::LocalHost, port_);
            if (s.waitForConnected(100))
                return true;
            QThread::msleep(50);
        }
        return false;
    }
    void stop()
    {
        if (daemon_.state() == QProcess::NotRunning)
            return;
        daemon_.kill();
        daemon_.waitForFinished(5000);
    }
    quint16 port() const { return port_; }
    std::string address() const { return "127.0.0.1:" + std::to_string(port_); }

    // rigctl through the daemon: "F 144100000", "f", "M CW 0"; what it printed.
    std::string rigctl(const QStringList& command) const
    {
        QProcess p;
        p.start(QStringLiteral("rigctl"),
                QStringList{QStringLiteral("-m"), QStringLiteral("2"), QStringLiteral("-r"),
                            QString::fromStdString(address())} + command);
        p.waitForFinished(10000);
        return p.readAllStandardOutput().trimmed().toStdString();
    }

private:
    QProcess daemon_;
    quint16 port_ = 0;
};

} // namespace zentrel::test
