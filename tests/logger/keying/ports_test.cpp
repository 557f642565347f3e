/*
 * Tests the way from a band or port name to the hardware: band codes, printer port addresses and
 * devices, the encoder that writes the codes, and the opening of serial key lines. The encoder
 * writes to a recording port, so it needs no hardware; the device tests use paths expected to be
 * missing and a pseudo-terminal.
 */
#include "logger/keying/band_encoder.h"
#include "platform/serial_key_lines.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

using namespace zentrel::keying;
using namespace zentrel::platform;

TEST(BandCode, EveryBandInBothColumns)
{
    struct Case {
        const char* band;
        int from50;
        // This column is the first one moved down a row: 222 gets the 32 that 144 has in the
        // other. Both stop rising at 192, and an unknown label such as "10GHz" gives 0, like an
        // empty one.
        int from144;
    } cases[] = {
        {"50", 3, 0},       {"144", 32, 3},     {"222", 33, 32},   {"432", 64, 33},   {"903", 65, 64},
        {"1296", 96, 65},   {"2304", 97, 96},   {"3456", 128, 97}, {"5760", 129, 128}, {"10368", 160, 129},
        {"24G", 161, 160},  {"47G", 192, 161},  {"76G", 192, 192}, {"120G", 192, 192}, {"142G", 192, 192},
        {"241G", 192, 192}, {"300G", 192, 192}, {"Laser", 192, 192}, {"", 0, 0},       {"10GHz", 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(bandCode(c.band, false), c.from50) << c.band;
        EXPECT_EQ(bandCode(c.band, true), c.from144) << c.band;
    }
}

TEST(BandCode, PrinterPortAddresses)
{
    EXPECT_EQ(lptAddressOf("&H378"), 888);
    EXPECT_EQ(lptAddressOf("&H3BC"), 956);
    EXPECT_EQ(lptAddressOf("&hD010"), 0xD010);
    EXPECT_EQ(lptAddressOf(""), 888);
    // An empty setting falls back to 888, but a malformed one gives 0: no &H, no digits, a non-hex
    // digit, a trailing space, or a value over 16 bits.
    for (const char* bad : {"378", "&H", "&HXYZ", "&H378 ", "&H10000"})
        EXPECT_EQ(lptAddressOf(bad), 0) << bad;
    EXPECT_EQ(parallelDevice(956), "/dev/parport1");
    EXPECT_EQ(parallelDevice(888), "/dev/parport0");
}

namespace {

struct RecordingPort : ParallelPort {
    std::vector<std::pair<char, int>> writes;
    bool writeData(std::uint8_t v) override
    {
        writes.push_back({'D', v});
        return false; // no decoder: the encoder goes on regardless
    }
    bool writeControl(std::uint8_t v) override
    {
        writes.push_back({'C', v});
        return false;
    }
    std::string status() const override { return {}; }
};

} // namespace

TEST(BandEncoder, StartBandChangesAndExit)
{
    RecordingPort port;
    BandEncoder encoder(port);
    encoder.start("144");
    encoder.bandChanged("432");
    EXPECT_TRUE(port.writes.empty()); // switched off: nothing written

    encoder.setEnabled(true);
    encoder.setStart144(true);
    encoder.start("144");
    encoder.bandChanged("10368");
    encoder.clear();
    using W = std::vector<std::pair<char, int>>;
    // A zero comes before the first code, then 3 and 129 from the column that starts at 144, and
    // the exit zeroes both registers. The outer parentheses keep the macro from splitting the
    // braces at their commas.
    EXPECT_EQ(port.writes, (W{{'D', 0}, {'D', 3}, {'D', 129}, {'D', 0}, {'C', 0}}));
}

TEST(Ports, MissingDevicesAreNamedPlainly)
{
    PpdevParallelPort parallel("/dev/parport-missing");
    EXPECT_NE(parallel.status().find("/dev/parport-missing"), std::string::npos) << parallel.status();
    EXPECT_FALSE(parallel.writeData(32));

    std::string error;
    EXPECT_EQ(SerialKeyLines::open("/dev/ttyUSB-missing", false, error), nullptr);
    EXPECT_NE(error.find("/dev/ttyUSB-missing"), std::string::npos) << error;

    EXPECT_EQ(comPortDevice(1), "/dev/ttyS0");
    EXPECT_EQ(comPortDevice(4), "/dev/ttyS3");
    EXPECT_EQ(comCaption(6), "COM6 = /dev/ttyUSB0");
    EXPECT_EQ(comPortDevice(0), "");
    EXPECT_EQ(comCaption(16), "COM16 (no device)");
}

TEST(Ports, ADeviceWithoutModemLinesIsRefused)
{
    // A pseudo-terminal opens like a serial port but carries no DTR or RTS:
    // keying it would silently send nothing.
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    // ptsname() may return a static buffer, hence the copy. The master stays open until the checks
    // are done, since the terminal goes away with it.
    const std::string device = ptsname(master);
    std::string error;
    EXPECT_EQ(SerialKeyLines::open(device, false, error), nullptr);
    EXPECT_NE(error.find(device + " has no modem lines"), std::string::npos) << error;
    close(master);
}
