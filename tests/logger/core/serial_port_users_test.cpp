// A serial device held by rig control is refused to the GPS and the CW
// keyer under any name that leads to it.
#include "logger/core/logger_options.h"
#include "logger/core/serial_port_users.h"
#include "tests/support/fake_com_adaptors.h"

#include <gtest/gtest.h>


namespace zentrel::core {
namespace {

TEST(SerialPortUsers, TheRigsDeviceIsRefusedUnderAnyName)
{
    const test::FakeComAdaptors adaptors;
    const std::string& com6 = adaptors.com6;
    const std::string& com7 = adaptors.com7;
    const std::string& byId = adaptors.byId;

    struct Case {
        bool rigOn;
        std::string rigPort;
        int comNumber;
        bool refused;
    };
    const Case cases[] = {
        {true, com6, 6, true},
        {true, byId, 6, true},              // the rig named by its by-id link
        {false, com6, 6, false},            // rig control off: the port is free
        {true, com7, 6, false},
        {true, "localhost:4532", 6, false}, // rigctld on the network holds no port
        {true, "", 6, false},
        {true, com6, 0, false},             // no COM number chosen
    };
    for (const Case& c : cases) {
        LoggerOptions options;
        options.setRigOn(c.rigOn);
        options.setRigPort(c.rigPort);
        SCOPED_TRACE(c.rigPort + " COM" + std::to_string(c.comNumber));
        const std::string taken = rigHoldsPort(options, c.comNumber, "GPS");
        if (c.refused) {
            EXPECT_EQ(taken, "The GPS port COM6 (" + com6 + ") is the rig's port (" + c.rigPort +
                                 "). Choose another GPS port, or switch rig control off first.");
        } else {
            EXPECT_EQ(taken, "");
        }
    }
}

TEST(SerialPortUsers, TheKeyersNumberIsTheUsbAdaptorsOwn)
{
    struct Case {
        int port;
        const char* usb;
        int number;
    };
    for (const Case c : {Case{4, "-", 4}, Case{5, "7", 7}, Case{5, "x", 6}, Case{5, "", 6}}) {
        LoggerOptions options;
        options.setCwPort(c.port, c.usb);
        EXPECT_EQ(cwComNumber(options), c.number) << c.port << " " << c.usb;
    }
}

} // namespace
} // namespace zentrel::core
