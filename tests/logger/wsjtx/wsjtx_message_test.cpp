#include "logger/wsjtx/wsjtx_message.h"
#include "tests/support/hex_datagram.h"

#include <gtest/gtest.h>

namespace zentrel::wsjtx {
namespace {

using test::readHexDatagram;

TEST(WsjtxMessage, ReadsEveryFieldOfAQsoLogged)
{
    const ReadResult read = readMessage(readHexDatagram("qso_logged.hex"));
    ASSERT_TRUE(read.message) << read.error;
    EXPECT_EQ(read.message->schema, 3u);
    EXPECT_EQ(read.message->type, 5u);
    EXPECT_EQ(read.message->id, "WSJT-X");
    const auto* q = std::get_if<QsoLogged>(&read.message->body);
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->timeOff, (UtcTime{true, 2026, 6, 13, 14, 12, 30}));
    EXPECT_EQ(q->timeOn, (UtcTime{true, 2026, 6, 13, 14, 11, 0}));
    EXPECT_EQ(q->dxCall, "W1XYZ");
    EXPECT_EQ(q->dxGrid, "FN42");
    EXPECT_EQ(q->txHz, 144175500u);
    EXPECT_EQ(q->mode, "FT8");
    EXPECT_EQ(q->reportSent, "-10");
    EXPECT_EQ(q->reportReceived, "-12");
    EXPECT_EQ(q->comments, ""); // sent as a null string
    EXPECT_EQ(q->myCall, "K1ABC/R");
    EXPECT_EQ(q->myGrid, "FN31");
    EXPECT_EQ(q->exchangeReceived, "FN42");
}

TEST(WsjtxMessage, AnOlderSenderStopsAfterTheNameAndGivesItsTimeWithAnOffset)
{
    const ReadResult read = readMessage(readHexDatagram("qso_logged_if.hex"));
    ASSERT_TRUE(read.message) << read.error;
    const auto& q = std::get<QsoLogged>(read.message->body);
    EXPECT_EQ(read.message->id, "JTDX");
    EXPECT_EQ(q.timeOff, (UtcTime{true, 2026, 6, 13, 15, 12, 30})); // 14:12:30 at UTC-1
    EXPECT_FALSE(q.timeOn.valid);
    EXPECT_EQ(q.dxGrid, "FN42ab");
    EXPECT_EQ(q.mode, "MSK144");
}

TEST(WsjtxMessage, StatusGivesTheDialAndTheDxStation)
{
    const ReadResult read = readMessage(readHexDatagram("status.hex"));
    ASSERT_TRUE(read.message) << read.error;
    const auto& s = std::get<Status>(read.message->body);
    EXPECT_EQ(s.dialHz, 144174000u);
    EXPECT_EQ(s.mode, "FT8");
    EXPECT_EQ(s.dxCall, "W1XYZ");
    EXPECT_TRUE(s.txEnabled);
    EXPECT_FALSE(s.transmitting);
    EXPECT_EQ(s.deGrid, "FN31");
    EXPECT_EQ(s.dxGrid, "FN42");
}

TEST(WsjtxMessage, LoggedAdifRecordGivesTheSameFieldsAsAQsoLogged)
{
    const ReadResult read = readMessage(readHexDatagram("logged_adif.hex"));
    ASSERT_TRUE(read.message) << read.error;
    const auto& adif = std::get<LoggedAdif>(read.message->body);
    const QsoLogged q = qsoOfAdif(adif.adif);
    EXPECT_EQ(q.dxCall, "VE3XYZ");
    EXPECT_EQ(q.dxGrid, "FN25");
    EXPECT_EQ(q.mode, "FT4"); // the sub-mode names the real mode
    EXPECT_EQ(q.txHz, 144175500u);
    EXPECT_EQ(q.timeOn, (UtcTime{true, 2026, 6, 13, 14, 11, 0}));
}

TEST(WsjtxMessage, BadDatagramsGiveAReasonAndNoMessage)
{
    std::string newer = readHexDatagram("qso_logged.hex");
    newer[7] = 4; // schema 4
    std::string oldest = readHexDatagram("qso_logged.hex");
    oldest[7] = 1;
    const std::string full = readHexDatagram("qso_logged.hex");
    struct Case {
        std::string datagram;
        std::string error;
    };
    const Case cases[] = {
        {readHexDatagram("qso_logged_truncated.hex"), "truncated QSO Logged message"},
        {readHexDatagram("unknown_type.hex"), "unknown message type 42"},
        {newer, "schema 4 is newer than ours (3)"},
        {oldest, "schema 1 is not supported"},
        {"", "not a WSJT-X message (no magic number)"},
        {"<call:5>W1XYZ <eor>", "not a WSJT-X message (no magic number)"},
        {full.substr(0, 10), "truncated header"},
        // Every cut of a whole message is short somewhere.
        {full.substr(0, full.size() - 1), "truncated QSO Logged message"},
    };
    for (const Case& c : cases) {
        const ReadResult read = readMessage(c.datagram);
        EXPECT_FALSE(read.message) << c.error;
        EXPECT_EQ(read.error, c.error);
    }
    // Any cut before the end of the name, the last field every version
    // sends, is short somewhere (the later fields may be left out whole).
    constexpr std::size_t endOfName = 93;
    ASSERT_TRUE(readMessage(full.substr(0, endOfName)).message);
    for (std::size_t cut = 0; cut < endOfName; ++cut)
        EXPECT_FALSE(readMessage(full.substr(0, cut)).message) << "cut at " << cut;
}

TEST(WsjtxMessage, LocationIsWrittenAsDocumented)
{
    const std::string expected = std::string("\xad\xbc\xcb\xda", 4) + std::string("\0\0\0\x03", 4) +
                                 std::string("\0\0\0\x0b", 4) + std::string("\0\0\0\x07", 4) + "zentrel" +
                                 std::string("\0\0\0\x06", 4) + "FN20jk";
    EXPECT_EQ(writeLocation("zentrel", "FN20jk"), expected);
}

TEST(WsjtxMessage, OurQsoLoggedReadsBackAsWritten)
{
    QsoLogged q;
    q.timeOff = {true, 2025, 12, 31, 23, 59, 59};
    q.timeOn = {true, 2026, 1, 1, 0, 0, 1};
    q.dxCall = "W1XYZ/R";
    q.dxGrid = "FN42";
    q.txHz = 10368101500u;
    q.mode = "MSK144";
    const ReadResult read = readMessage(writeQsoLogged("bench", q));
    ASSERT_TRUE(read.message) << read.error;
    const auto& back = std::get<QsoLogged>(read.message->body);
    EXPECT_EQ(back.timeOff, q.timeOff);
    EXPECT_EQ(back.timeOn, q.timeOn);
    EXPECT_EQ(back.txHz, q.txHz);
    EXPECT_EQ(back.dxCall, q.dxCall);
}

} // namespace
} // namespace zentrel::wsjtx
