// QSOs from WSJT-X logged into a rover log: hand-written datagrams through
// the link, the rover's dupe rule, refusals listed with why, and the
// listener bound to this machine only.
#include "formats/digital_modes.h"
#include "formats/log_line.h"
#include "formats/text_file.h"
#include "logger/core/core_session.h"
#include "logger/transverter/transverter_table.h"
#include "logger/wsjtx/wsjtx_session.h"
#include "tests/logger/core/qso_fixture.h"
#include "tests/support/core_application.h"
#include "tests/support/hex_datagram.h"
#include "tests/support/memory_user_store.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/settable_clock.h"
#include "tests/support/temp_folder.h"

#include <QNetworkInterface>
#include <QSignalSpy>
#include <set>
#include <QTest>
#include <QUdpSocket>
#include <gtest/gtest.h>

namespace zentrel::wsjtx {
namespace {

using formats::LogLine;

const QHostAddress Loopback(QHostAddress::LocalHost);

class WsjtxLogging : public ::testing::Test {
protected:
    test::TempFolder folder;
    test::ScriptedDialogs dialogs;
    test::SettableClock clock;
    test::MemoryUserStore store;
    core::CoreSession session{folder.path(), dialogs, clock, store};
    transverter::TransverterTable table;
    WsjtxSession wsjtx{session, table};
    std::vector<std::string> listed;

    void SetUp() override
    {
        clock.local = clock.utc = {2026, 6, 13, 14, 0, 0};
        folder.write("Xtalx.dat", test::readFileBytes(test::testData("rover_xtalx.dat")));
        ASSERT_EQ(table.load(folder.path()), "");
        // An earlier QSO with W1XYZ: on 144 from FN20, in FN42.
        test::Qso earlier;
        earlier.call = "W1XYZ";
        earlier.ownGrid = "FN20";
        earlier.grid = "FN42";
        earlier.date = "06/13/26";
        earlier.time = "1300";
        folder.write("june.rlg", formats::joinCrLf(test::logOf({earlier}, "02")));
        ASSERT_EQ(session.loadLog("june.rlg").outcome, core::LogBook::LoadResult::Outcome::Loaded);
        dialogs.shown.clear(); // the load's question about the own grid
        QObject::connect(&wsjtx, &WsjtxSession::listed,
                         [this](const QString& line, bool) { listed.push_back(line.toStdString()); });
    }
    void TearDown() override { EXPECT_TRUE(dialogs.shown.empty()) << "a box was put up: " << dialogs.shown[0].text; }

    void receive(const std::string& datagram, const QHostAddress& from = Loopback)
    {
        wsjtx.link().takeDatagram(QByteArray(datagram.data(), static_cast<qsizetype>(datagram.size())), from, 50000);
    }
    const std::string& lastLine() const { return session.log().lines().back(); }
    std::size_t lineCount() const { return session.log().lines().size(); }
};

TEST_F(WsjtxLogging, AQsoLoggedIsARoverQsoWithTheBandGridAndOwnGridOfThatMoment)
{
    session.setOwnGrid("FN31", true); // the rover moved on: W1XYZ counts again
    receive(test::readHexDatagram("qso_logged.hex"));
    ASSERT_EQ(lineCount(), 4u) << (listed.empty() ? "" : listed[0]);
    const LogLine qso(lastLine());
    EXPECT_EQ(qso.band(), "144");
    EXPECT_EQ(qso.mode(), "DG");
    EXPECT_EQ(qso.date(), "06/13/26");
    EXPECT_EQ(qso.time(), "1411"); // the time on
    EXPECT_EQ(qso.call(), "W1XYZ");
    EXPECT_EQ(qso.ownGrid(), "FN31"); // ours now, not WSJT-X's setting
    EXPECT_EQ(qso.report(), "-12");
    EXPECT_EQ(qso.grid(), "FN42");
    EXPECT_FALSE(qso.isDupe());
    EXPECT_EQ(session.totals().qsoTotal, 2);
    EXPECT_EQ(listed, std::vector<std::string>{"W1XYZ FN42 on 144: logged"});
}

TEST_F(WsjtxLogging, ADupeIsLoggedAsOneAndTheSameQsoSentTwiceOnlyOnce)
{
    session.setOwnGrid("FN20", false); // still where W1XYZ was worked from
    receive(test::readHexDatagram("qso_logged.hex"));
    ASSERT_EQ(lineCount(), 4u);
    EXPECT_TRUE(LogLine(lastLine()).isDupe());
    EXPECT_EQ(session.totals().dupeCount, 1);
    // WSJT-X follows its QSO Logged with the same QSO as ADIF, or a
    // listener hears it twice: the log takes it once.
    receive(test::readHexDatagram("qso_logged.hex"));
    EXPECT_EQ(lineCount(), 4u);
    // WSJT-X's own grid setting is not the rover's: the list says so.
    EXPECT_EQ(listed, (std::vector<std::string>{"W1XYZ FN42 on 144: logged as a dupe, no points (logged from FN20; WSJT-X has FN31)",
                                                "W1XYZ FN42 on 144: already logged (the same QSO came twice)"}));
}

TEST_F(WsjtxLogging, TheDialOfATransverterIfIsTheBandInUse)
{
    session.setOwnGrid("FN31", true);
    session.bands().setBandField("10368");
    receive(test::readHexDatagram("qso_logged_if.hex"));
    ASSERT_EQ(lineCount(), 4u);
    const LogLine qso(lastLine());
    EXPECT_EQ(qso.band(), "10368");
    EXPECT_EQ(qso.grid(), "FN42ab");
    EXPECT_EQ(qso.time(), "1512"); // 14:12:30 at UTC-1, without a time on
}

TEST_F(WsjtxLogging, LoggedAdifIsLoggedLikeAQsoLogged)
{
    receive(test::readHexDatagram("logged_adif.hex"));
    ASSERT_EQ(lineCount(), 4u);
    EXPECT_EQ(LogLine(lastLine()).call(), "VE3XYZ");
    EXPECT_EQ(LogLine(lastLine()).grid(), "FN25");
}

// The log says DG; the mode itself is kept beside the log for the ADIF
// export, one line a QSO, written after the QSO is saved.
TEST_F(WsjtxLogging, TheModeItselfIsKeptBesideTheLog)
{
    session.setOwnGrid("FN31", true);
    receive(test::readHexDatagram("qso_logged.hex"));
    receive(test::readHexDatagram("logged_adif.hex"));
    ASSERT_EQ(lineCount(), 5u);
    EXPECT_EQ(LogLine(lastLine()).mode(), "DG");
    const auto kept = formats::readTextLines(folder.path() / "june.modes");
    ASSERT_TRUE(kept) << kept.error();
    EXPECT_EQ(kept.value().lines, (std::vector<std::string>{"144 06/13/26 1411 W1XYZ FT8",
                                                           "144 " + LogLine(lastLine()).date() + " " +
                                                               LogLine(lastLine()).time() + " VE3XYZ MFSK FT4"}));
    const auto modes = formats::loadDigitalModes(folder.path() / "june.rlg");
    ASSERT_TRUE(modes);
    ASSERT_NE(modes.value().find(lastLine()), nullptr);
    EXPECT_EQ(modes.value().find(lastLine())->submode, "FT4");
}

TEST_F(WsjtxLogging, BadDatagramsAndStrangeSendersLeaveTheLogAlone)
{
    QSignalSpy ignored(&wsjtx.link(), &WsjtxLink::datagramIgnored);
    receive(test::readHexDatagram("qso_logged_truncated.hex"));
    receive(test::readHexDatagram("unknown_type.hex"));
    receive(test::readHexDatagram("qso_logged.hex"), QHostAddress(QStringLiteral("192.0.2.7")));
    receive("garbage from some other program");
    EXPECT_EQ(lineCount(), 3u);
    EXPECT_EQ(wsjtx.link().unreadable(), 3);
    EXPECT_EQ(wsjtx.link().refusedSenders(), 1);
    ASSERT_EQ(ignored.count(), 4);
    EXPECT_EQ(ignored[0][0].toString(), "truncated QSO Logged message");
    EXPECT_EQ(ignored[1][0].toString(), "unknown message type 42");
    EXPECT_EQ(ignored[2][0].toString(), "from 192.0.2.7, not an allowed sender");
}

TEST_F(WsjtxLogging, QsosTheLogCannotTakeAreListedWithWhy)
{
    QsoLogged base;
    base.dxCall = "W2AB";
    base.dxGrid = "FN30";
    base.txHz = 144174000;
    base.timeOn = {true, 2026, 6, 13, 14, 20, 0};
    struct Case {
        void (*change)(QsoLogged&);
        const char* line;
    };
    const Case cases[] = {
        {[](QsoLogged& q) { q.dxGrid = ""; }, "W2AB: not logged (no grid in the message)"},
        {[](QsoLogged& q) { q.dxGrid = "ZZ99"; }, "W2AB ZZ99: not logged (\"ZZ99\" is not a locator)"},
        // The sign-off of an FT8 QSO parses as a square in the Arctic Ocean.
        {[](QsoLogged& q) { q.dxGrid = "RR73"; }, "W2AB RR73: not logged (\"RR73\" is not a locator)"},
        {[](QsoLogged& q) { q.txHz = 14074000; }, "W2AB FN30: not logged (14.074000 MHz is on no band of the transverter table)"},
        {[](QsoLogged& q) { q.dxCall = "W2AB<>"; }, "W2AB<> FN30: not logged (not a call the log can hold)"},
        {[](QsoLogged& q) { q.dxCall = ""; }, "(no call) FN30: not logged (no call in the message)"},
        {[](QsoLogged& q) { q.timeOn = {}; }, "W2AB FN30 on 144: not logged (no time in the message)"},
    };
    for (const Case& c : cases) {
        QsoLogged q = base;
        c.change(q);
        listed.clear();
        EXPECT_EQ(wsjtx.logQso(q).outcome, Outcome::Refused);
        EXPECT_EQ(listed, std::vector<std::string>{c.line});
    }
    EXPECT_EQ(lineCount(), 3u);
    EXPECT_EQ(wsjtx.logQso(base).outcome, Outcome::Logged);
}

TEST_F(WsjtxLogging, StatusShowsTheDialAndTheBandFollowsItWithoutARig)
{
    receive(test::readHexDatagram("status.hex"));
    EXPECT_EQ(wsjtx.statusText().toStdString(), "WSJT-X 144.174000 MHz FT8, DX W1XYZ, band 144");
    session.bands().setBandField("432");
    receive(test::readHexDatagram("status.hex"));
    EXPECT_EQ(session.bands().bandField(), "144");
    session.bands().setBandField("432");
    wsjtx.setRigInControl([] { return true; });
    receive(test::readHexDatagram("status.hex"));
    EXPECT_EQ(session.bands().bandField(), "432");
}

// WSJT-X colours the calls worked from this grid on this band, and clears
// them when the rover moves on: the datagrams as written by hand.
TEST_F(WsjtxLogging, CallsWorkedFromHereAreColouredInWsjtx)
{
    test::ensureCoreApplication(); // the socket's notifications
    LinkSettings settings;
    settings.port = 0;
    ASSERT_EQ(wsjtx.link().start(settings).toStdString(), "");
    session.setOwnGrid("FN20", false); // where W1XYZ was worked from on 144
    EXPECT_TRUE(wsjtx.highlighted().empty()) << "nothing is sent before WSJT-X is heard from";

    QUdpSocket client;
    ASSERT_TRUE(client.bind(QHostAddress::LocalHost, 0));
    const auto next = [&client]() -> std::string {
        if (!QTest::qWaitFor([&] { return client.hasPendingDatagrams(); }, 5000))
            return "(nothing)";
        QByteArray bytes(static_cast<qsizetype>(client.pendingDatagramSize()), '\0');
        client.readDatagram(bytes.data(), bytes.size());
        return bytes.toStdString();
    };
    const std::string status = test::readHexDatagram("status.hex"); // on 144
    client.writeDatagram(status.data(), static_cast<qint64>(status.size()), Loopback, wsjtx.link().localPort());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !wsjtx.highlighted().empty(); }, 5000));
    EXPECT_EQ(next(), test::readHexDatagram("highlight_worked.hex"));
    EXPECT_EQ(wsjtx.highlighted(), std::set<std::string>{"W1XYZ"});

    session.setOwnGrid("FN31", true); // a new grid: W1XYZ is to be worked again
    std::string location = next();
    EXPECT_EQ(location.substr(8, 4), std::string("\0\0\0\x0b", 4)); // Location first
    EXPECT_EQ(next(), test::readHexDatagram("highlight_cleared.hex"));
    EXPECT_TRUE(wsjtx.highlighted().empty());
}

// A real socket: the listener is reachable on this machine's loopback
// address only, and sends the rover's grid back to the program that spoke.
TEST(WsjtxListener, BindsToLoopbackByDefaultAndSendsLocationBack)
{
    test::ensureCoreApplication();
    WsjtxLink link;
    LinkSettings settings;
    settings.port = 0; // any free port: the test must not clash with a WSJT-X running here
    ASSERT_EQ(link.start(settings).toStdString(), "");
    EXPECT_EQ(link.localAddress(), QHostAddress(QHostAddress::LocalHost));
    EXPECT_TRUE(LinkSettings{}.address == "127.0.0.1" && LinkSettings{}.port == 2237);

    QSignalSpy read(&link, &WsjtxLink::messageRead);
    QUdpSocket client;
    ASSERT_TRUE(client.bind(QHostAddress::LocalHost, 0));
    const std::string status = test::readHexDatagram("status.hex");
    client.writeDatagram(status.data(), static_cast<qint64>(status.size()), QHostAddress::LocalHost, link.localPort());
    ASSERT_TRUE(QTest::qWaitFor([&] { return read.count() == 1; }, 5000));

    ASSERT_TRUE(link.sendLocation("FN20jk"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return client.hasPendingDatagrams(); }, 5000));
    QByteArray back(static_cast<qsizetype>(client.pendingDatagramSize()), '\0');
    client.readDatagram(back.data(), back.size());
    const std::string expected = std::string("\xad\xbc\xcb\xda\0\0\0\x03\0\0\0\x0b\0\0\0\x06WSJT-X\0\0\0\x06" "FN20jk", 32);
    EXPECT_EQ(back.toStdString(), expected);
}

// A multicast group, as WSJT-X can send to: the listener joins it (on the
// interface the system picks) and takes what this machine sends there from
// an allowed address.
TEST(WsjtxListener, JoinsAMulticastGroup)
{
    test::ensureCoreApplication();
    QNetworkInterface chosen;
    QHostAddress own;
    for (const QNetworkInterface& i : QNetworkInterface::allInterfaces()) {
        const auto flags = i.flags();
        if (!(flags & QNetworkInterface::IsUp) || !(flags & QNetworkInterface::CanMulticast))
            continue;
        for (const QNetworkAddressEntry& entry : i.addressEntries())
            if (entry.ip().protocol() == QAbstractSocket::IPv4Protocol && own.isNull()) {
                chosen = i;
                own = entry.ip();
            }
    }
    if (own.isNull())
        GTEST_SKIP() << "no interface here that can multicast";
    QUdpSocket probe; // a free port for the group
    ASSERT_TRUE(probe.bind(QHostAddress::AnyIPv4, 0));
    const quint16 port = probe.localPort();
    probe.close();

    WsjtxLink link;
    LinkSettings settings;
    settings.address = "239.255.0.1";
    settings.port = port;
    settings.senders = own.toString().toStdString();
    ASSERT_EQ(link.start(settings).toStdString(), "");

    QSignalSpy read(&link, &WsjtxLink::messageRead);
    QUdpSocket sender;
    ASSERT_TRUE(sender.bind(own, 0));
    sender.setMulticastInterface(chosen);
    sender.setSocketOption(QAbstractSocket::MulticastLoopbackOption, 1);
    const std::string status = test::readHexDatagram("status.hex");
    sender.writeDatagram(status.data(), static_cast<qint64>(status.size()), QHostAddress(QStringLiteral("239.255.0.1")),
                         port);
    ASSERT_TRUE(QTest::qWaitFor([&] { return read.count() == 1; }, 5000)) << "from " << own.toString().toStdString();
    EXPECT_EQ(link.refusedSenders(), 0);
}

} // namespace
} // namespace zentrel::wsjtx
