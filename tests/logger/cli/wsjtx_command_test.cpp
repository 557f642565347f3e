// "zentrel wsjtx --listen": the built program on a free loopback port, fed
// hand-written datagrams the way WSJT-X sends them.
#include "tests/support/core_application.h"
#include "tests/support/hex_datagram.h"

#include <QProcess>
#include <QUdpSocket>
#include <csignal>
#include <gtest/gtest.h>

namespace zentrel {
namespace {

quint16 freePort()
{
    QUdpSocket probe;
    probe.bind(QHostAddress::LocalHost, 0);
    return probe.localPort();
}

void send(const std::string& name, quint16 port)
{
    QUdpSocket wsjtx;
    const std::string datagram = test::readHexDatagram(name);
    wsjtx.writeDatagram(datagram.data(), static_cast<qint64>(datagram.size()), QHostAddress::LocalHost, port);
}

// Starts the listener and waits until it says the socket is open.
QString startListening(QProcess& zentrel, quint16 port, QStringList more = {})
{
    zentrel.start(QStringLiteral(ZENTREL_CLI_PATH),
                  QStringList{QStringLiteral("wsjtx"), QStringLiteral("--listen"), QStringLiteral("--port"),
                              QString::number(port)} + more);
    zentrel.setReadChannel(QProcess::StandardError);
    QString said;
    while (!said.contains(QLatin1Char('\n')) && zentrel.waitForReadyRead(10000))
        said += QString::fromUtf8(zentrel.readAllStandardError());
    return said;
}

TEST(WsjtxCommand, PrintsEachMessageAsOneLineAndTheReasonForWhatItCannotRead)
{
    test::ensureCoreApplication();
    const quint16 port = freePort();
    QProcess zentrel;
    ASSERT_EQ(startListening(zentrel, port, {QStringLiteral("--count"), QStringLiteral("3")}).toStdString(),
              "listening on 127.0.0.1 port " + std::to_string(port) + "\n");
    send("qso_logged.hex", port);
    send("unknown_type.hex", port);
    send("status.hex", port);
    send("logged_adif.hex", port);
    ASSERT_TRUE(zentrel.waitForFinished(10000));
    EXPECT_EQ(zentrel.exitCode(), 0);
    EXPECT_EQ(zentrel.readAllStandardOutput().toStdString(),
              "QSO Logged WSJT-X W1XYZ FN42 144175500 FT8 2026-06-13 14:11:00 2026-06-13 14:12:30\n"
              "Status WSJT-X 144174000 FT8 W1XYZ FN42\n"
              "Logged ADIF JTDX VE3XYZ FN25 144175500 FT4 2026-06-13 14:11:00 2026-06-13 14:11:00\n");
    EXPECT_EQ(zentrel.readAllStandardError().toStdString(), "ignored: unknown message type 42\n");
}

TEST(WsjtxCommand, RunsUntilInterrupted)
{
    test::ensureCoreApplication();
    QProcess zentrel;
    ASSERT_FALSE(startListening(zentrel, freePort()).isEmpty());
    EXPECT_FALSE(zentrel.waitForFinished(300)); // still listening
    ::kill(static_cast<pid_t>(zentrel.processId()), SIGINT);
    ASSERT_TRUE(zentrel.waitForFinished(10000));
    EXPECT_EQ(zentrel.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(zentrel.exitCode(), 0);
}

} // namespace
} // namespace zentrel
