#pragma once
// gpsfake: a real gpsd fed from a recorded NMEA file through a pseudo-
// terminal, on its own port; and the helpers to find a free port and wait
// for it.

#include <QProcess>
#include <QTest>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>

namespace zentrel::test {

// A TCP port nobody listens on now: the system picks it.
inline int freePort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

inline bool accepts(int port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return ok;
}

// The file is played over and over, or once with `once`; `cycle` seconds
// between sentences.
class FakeGpsd {
public:
    FakeGpsd(int port, std::filesystem::path recording, bool once = false, double cycle = 0.25)
        : port_(port), recording_(std::move(recording)), once_(once), cycle_(cycle)
    {
    }
    ~FakeGpsd() { stop(); }
    bool start()
    {
        QStringList args{"-q", "-c", QString::number(cycle_), "-P", QString::number(port_)};
        if (once_)
            args << "-1";
        args << QString::fromStdString(recording_.string());
        process_.start("gpsfake", args);
        if (!process_.waitForStarted(5000))
            return false;
        for (int i = 0; i < 100; ++i) {
            if (accepts(port_))
                return true;
            QTest::qWait(100);
        }
        return false;
    }
    void stop()
    {
        if (process_.state() == QProcess::NotRunning)
            return;
        process_.terminate();
        if (!process_.waitForFinished(5000))
            process_.kill();
        process_.waitForFinished(2000);
        for (int i = 0; i < 50 && accepts(port_); ++i)
            QTest::qWait(100);
    }

private:
    int port_;
    std::filesystem::path recording_;
    bool once_;
    double cycle_;
    QProcess process_;
};

} // namespace zentrel::test
