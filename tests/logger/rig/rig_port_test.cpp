// The rig's serial port is refused when the CW keyer or the GPS, switched
// on, has the same device, whatever name leads to it.
#include "logger/core/logger_options.h"
#include "logger/rig/rig_port.h"
#include "tests/support/fake_com_adaptors.h"

#include <gtest/gtest.h>


namespace zentrel::rig {
namespace {

TEST(RigPort, TheCwKeyersAndTheGpssDevicesAreRefusedUnderAnyName)
{
    const test::FakeComAdaptors adaptors;
    const std::string& com6 = adaptors.com6;
    const std::string& com7 = adaptors.com7;
    const std::string& byId = adaptors.byId;

    struct Case {
        bool cwOn;
        int cwPort;
        bool gpsOn;
        int gpsPort;
        std::string rigPort;
        const char* refusedFor; // nullptr: allowed
    };
    const Case cases[] = {
        {true, 6, false, 0, com6, "CW keyer"},
        {true, 6, false, 0, byId, "CW keyer"},      // another name for the same adaptor
        {false, 6, false, 0, com6, nullptr},        // CW off: the port is free
        {true, 6, false, 0, com7, nullptr},
        {false, 0, true, 7, com7, "GPS"},
        {false, 0, false, 7, com7, nullptr},        // GPS off
        {true, 6, true, 6, "localhost:4532", nullptr}, // rigctld on the network
        {true, 6, true, 7, "", nullptr},
    };
    for (const Case& c : cases) {
        core::LoggerOptions options;
        options.setCwOn(c.cwOn);
        options.setCwPort(c.cwPort, "-");
        options.setGpsOn(c.gpsOn);
        options.setGpsComPort(c.gpsPort);
        const std::string clash = rigPortClash(options, c.rigPort);
        SCOPED_TRACE(c.rigPort);
        if (c.refusedFor) {
            EXPECT_NE(clash.find(c.refusedFor), std::string::npos) << clash;
            EXPECT_NE(clash.find(c.rigPort), std::string::npos) << clash;
        } else {
            EXPECT_EQ(clash, "");
        }
    }
    // The USB setting keys the adaptor's own number.
    core::LoggerOptions usb;
    usb.setCwOn(true);
    usb.setCwPort(5, "7");
    EXPECT_NE(rigPortClash(usb, com7).find("COM7"), std::string::npos);
    // A GPS read through gpsd leaves its serial port to the daemon.
    core::LoggerOptions gpsd;
    gpsd.setGpsOn(true);
    gpsd.setGpsComPort(7);
    gpsd.setGpsFromGpsd(true);
    EXPECT_EQ(rigPortClash(gpsd, com7), "");
}

} // namespace
} // namespace zentrel::rig
