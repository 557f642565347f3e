// "zentrel rig": the built program asks Hamlib's dummy rig behind a real
// rigctld for its dial, and maps it through the folder's transverter table.
#include "tests/support/core_application.h"
#include "tests/support/rigctld.h"
#include "tests/support/temp_folder.h"

#include <QProcess>
#include <filesystem>
#include <iterator>
#include <gtest/gtest.h>

namespace zentrel {
namespace {

struct Ran {
    int status = -1;
    std::string out;
    std::string err;
};

Ran rigCommand(const test::TempFolder& folder, const std::string& port)
{
    QProcess zentrel;
    zentrel.setWorkingDirectory(QString::fromStdString(folder.path().string()));
    zentrel.start(QStringLiteral(ZENTREL_CLI_PATH), {QStringLiteral("rig"), QStringLiteral("--model"), QStringLiteral("2"),
                                                     QStringLiteral("--port"), QString::fromStdString(port)});
    zentrel.waitForFinished(30000);
    return {zentrel.exitCode(), zentrel.readAllStandardOutput().toStdString(),
            zentrel.readAllStandardError().toStdString()};
}

TEST(RigCommand, PrintsTheDialItsModeAndTheBandItMapsTo)
{
    test::ensureCoreApplication();
    test::TempFolder folder;
    folder.write("Xtalx.dat", test::readFileBytes(test::testData("rover_xtalx.dat")));
    test::RigDaemon daemon;
    ASSERT_TRUE(daemon.start()) << "rigctld (Debian libhamlib-utils) did not start";
    daemon.rigctl({QStringLiteral("M"), QStringLiteral("USB"), QStringLiteral("0")});
    struct Case {
        const char* hz;
        const char* line;
    };
    for (const Case& c : {Case{"432100000", "432.100000 USB 432\n"}, Case{"28125000", "28.125000 USB 222\n"},
                          Case{"7074000", "7.074000 USB ?\n"}}) {
        daemon.rigctl({QStringLiteral("F"), QString::fromLatin1(c.hz)});
        const Ran ran = rigCommand(folder, daemon.address());
        EXPECT_EQ(ran.status, 0) << ran.err;
        EXPECT_EQ(ran.out, c.line);
    }
    // The command reads the table and writes nothing into the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), std::filesystem::directory_iterator()), 1);

    daemon.stop();
    const Ran gone = rigCommand(folder, daemon.address());
    EXPECT_EQ(gone.status, 2);
    EXPECT_EQ(gone.out, "");
    EXPECT_EQ(gone.err.rfind("zentrel rig: the rig does not answer: ", 0), 0u) << gone.err;
}

} // namespace
} // namespace zentrel
