// The GPS in the main window, driven by clicks and keys: GPS on, the sample
// data, tracking with a 1-minute interval; and a receiver on a real serial
// line (a pseudo-terminal pair at 4800 baud) moving the own grid.
#include "formats/nmea.h"
#include "formats/text_file.h"
#include "logger/core/core_session.h"
#include "logger/core/logging_panel.h"
#include "logger/gps/gps_panel.h"
#include "logger/gps/gps_source_choice.h"
#include "logger/gps/gps_texts.h"
#include "logger/gps/gps_window.h"
#include "logger/gps/track_recorder.h"
#include "logger/gps/track_window.h"
#include "logger/app/logger_app.h"
#include "logger/main_form_window.h"
#include "platform/com_ports.h"
#include "tests/support/fake_gpsd.h"
#include "tests/support/manual_timers.h"
#include "tests/support/memory_user_store.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/settable_clock.h"
#include "tests/support/temp_folder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSerialPort>
#include <QTest>
#include <gtest/gtest.h>


#include <cstdlib>
#include <set>

using namespace zentrel;
namespace nmea = zentrel::formats::nmea;

namespace {

class GpsWindows : public ::testing::Test {
protected:
    test::TempFolder folder;
    test::ScriptedDialogs dialogs;
    test::SettableClock clock;
    test::MemoryUserStore store;
    test::ManualTimers timers; // the GPS's reading cycle, indicator, tracking minutes and window clock
    app::LoggerApp app{folder.path(), dialogs, clock, store, app::LoggerParts{.gpsTimers = &timers}};
    core::CoreSession& session = app.core();
    std::unique_ptr<MainForm> form;

    void open()
    {
        clock.local = {2026, 12, 14, 17, 0, 0};
        formats::StationRecord station = formats::defaultStationRecord();
        station.call = "K1ABC-R";
        station.grid = "EM12";
        session.setStation(station);
        form = std::make_unique<MainForm>(app);
        form->show();
    }
    template <typename T>
    T* find(const char* name, QObject* in = nullptr) const
    {
        T* w = (in ? in : form.get())->findChild<T*>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QString ownGrid() const { return find<QLabel>("TXExch")->text(); }
    // Reading cycles, each at once, until `done`; between them the bytes on
    // their way from the other process come in. False after `cycles`.
    template <typename Done>
    bool readUntil(Done done, int cycles = 100)
    {
        for (int i = 0; i < cycles && !done(); ++i) {
            QTest::qWait(20);
            timers.advance(2000);
        }
        return done();
    }
};

// gpsfake playing the recorded drive over and over.
class FakeGpsd : public test::FakeGpsd {
public:
    explicit FakeGpsd(int port) : test::FakeGpsd(port, test::testData("rover_drive.nmea")) {}
};

using test::freePort;

} // namespace

TEST_F(GpsWindows, GpsOnSampleDataAndTrackingByClicks)
{
    folder.write("june.rlg", "ARRL June VHF QSO Party\r\n06/10/26  K1ABC-R  01\r\n");
    open();
    session.loadLog("june.rlg");
    auto* onOff = find<QLabel>("gpsSwitch");
    EXPECT_EQ(onOff->text(), "GPS off");
    EXPECT_TRUE(find<QLabel>("gpsSetup")->isEnabled()); // set up first, then switch on
    QTest::mouseClick(onOff, Qt::LeftButton);
    EXPECT_EQ(onOff->text(), "GPS ON");
    EXPECT_TRUE(session.options().gpsOn());

    QTest::mouseClick(find<QLabel>("gpsSetup"), Qt::LeftButton);
    gps::GpsWindow* gpsWindow = form->gps()->gpsWindow();
    ASSERT_TRUE(gpsWindow->isVisible());
    EXPECT_EQ(gpsWindow->windowTitle(), " GPS Data");
    const QString ownGridBefore = ownGrid();
    QTest::mouseClick(find<QPushButton>("sampleButton", gpsWindow), Qt::LeftButton);
    EXPECT_EQ(find<QLabel>("currentGrid", gpsWindow)->text(), "FN20jj");
    EXPECT_EQ(find<QLabel>("utcTime", gpsWindow)->text(), "22:54:46");
    EXPECT_EQ(find<QLabel>("speed", gpsWindow)->text(), "28.2");
    // The sample shows in the GPS window only: the rover's grid and
    // position stay, and so does the station file's grid.
    EXPECT_EQ(ownGrid(), ownGridBefore);
    EXPECT_EQ(find<QLabel>("latitude")->text(), "");
    EXPECT_EQ(session.station().grid, ownGridBefore.toStdString());
    EXPECT_FALSE(find<QPushButton>("sampleButton", gpsWindow)->isEnabled());
    // The port list names the device behind each number, from the same
    // table as the CW port's window; a choice by keys is the number.
    auto* ports = find<QComboBox>("portChoice", gpsWindow);
    if (qEnvironmentVariableIsEmpty("ZENTREL_COM5") && qEnvironmentVariableIsEmpty("ZENTREL_COM6")) {
        // Beside it: whether it is plugged in, and who else uses it.
        EXPECT_TRUE(ports->itemText(4).startsWith("5   /dev/ttyACM0")) << ports->itemText(4).toStdString();
        EXPECT_TRUE(ports->itemText(5).startsWith("6   /dev/ttyUSB0")) << ports->itemText(5).toStdString();
    }
    EXPECT_TRUE(ports->itemText(0).startsWith(QString::fromStdString("1   " + platform::comPortDevice(1))));
    ports->setFocus();
    ports->setCurrentIndex(5);
    QTest::keyClick(ports, Qt::Key_Down);
    EXPECT_EQ(session.options().gpsComPort(), 7);
    QTest::mouseClick(find<QPushButton>("doneButton", gpsWindow), Qt::LeftButton);
    EXPECT_FALSE(gpsWindow->isVisible());

    // Tracking: the window from the Options menu, interval 1 by keys.
    auto* trackingMenu = find<QAction>("trackingMenu");
    ASSERT_TRUE(trackingMenu->isEnabled());
    trackingMenu->trigger();
    gps::TrackWindow* track = form->gps()->trackWindow();
    ASSERT_TRUE(track->isVisible());
    EXPECT_EQ(find<QLabel>("trackFileName", track)->text(), "june.trk");
    auto* interval = find<QComboBox>("intervalChoice", track);
    interval->setFocus();
    interval->setCurrentText("5");
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(interval, Qt::Key_Up);
    EXPECT_EQ(session.options().trackIntervalMinutes(), 1);
    find<QCheckBox>("trackingSwitch", track)->setFocus();
    QTest::keyClick(find<QCheckBox>("trackingSwitch", track), Qt::Key_Space);
    EXPECT_EQ(find<QCheckBox>("trackingSwitch", track)->text(), " Enabled");
    // The sample is no position of the rover: shown, never written, not
    // even when the minute is up.
    EXPECT_EQ(find<QLabel>("lastRecord", track)->text(), gps::NoTrackYetText);
    timers.advance(60000);
    EXPECT_FALSE(folder.exists("june.trk"));

    // A grid typed by hand is a grid change: written at once.
    session.setOwnGrid("FN31", true);
    EXPECT_FALSE(folder.exists("june.trk")); // still the sample's position
    // "TO" in the call field switches tracking off.
    auto* call = find<QLineEdit>("CallSign");
    call->setFocus();
    QTest::keyClicks(call, "TO");
    QTest::keyClick(call, Qt::Key_Return);
    EXPECT_EQ(find<QCheckBox>("trackingSwitch", track)->text(), " Disabled");
    // "GP" switches the GPS off: the grid goes back to the station's.
    QTest::keyClicks(call, "GP");
    QTest::keyClick(call, Qt::Key_Return);
    EXPECT_EQ(onOff->text(), "GPS off");
    EXPECT_FALSE(trackingMenu->isEnabled());
}

TEST_F(GpsWindows, TheDirectionCommandsInTheCallFieldKnowTheGpsIsOn)
{
    open();
    auto* call = find<QLineEdit>("CallSign");
    const auto type = [&](const char* text) {
        call->setFocus();
        QTest::keyClicks(call, QLatin1String(text));
        QTest::keyClick(call, Qt::Key_Return);
    };
    const grid::GridGeometry& geometry = session.geometry();
    const gps::GpsReceiver& gauge = form->gps()->receiver();
    auto* directionMode = find<QCheckBox>("directionModeBox");

    // GPS off: "MO" on brings the position labels back, off greys them.
    EXPECT_FALSE(gauge.gaugeEnabled());
    dialogs.inputs.push_back("10");
    type("MO");
    EXPECT_TRUE(geometry.rotorOffsetOn());
    EXPECT_TRUE(find<QCheckBox>("rotorOffsetBox")->isChecked());
    EXPECT_TRUE(gauge.gaugeEnabled());
    type("MO");
    EXPECT_FALSE(geometry.rotorOffsetOn());
    EXPECT_FALSE(find<QCheckBox>("rotorOffsetBox")->isChecked());
    EXPECT_FALSE(gauge.gaugeEnabled());

    // GPS on: "B" switches between the beam heading and the driving direction.
    QTest::mouseClick(find<QLabel>("gpsSwitch"), Qt::LeftButton);
    ASSERT_TRUE(session.options().gpsOn());
    const std::string before = directionMode->text().toStdString();
    type("B");
    const std::string after = directionMode->text().toStdString();
    EXPECT_NE(after, before);
    type("BH");
    EXPECT_EQ(directionMode->text().toStdString(), before);
    EXPECT_EQ((std::set<std::string>{before, after}),
              (std::set<std::string>{" Beam Heading", " Driving Direction"}));
}

TEST_F(GpsWindows, NmeaOnARealSerialLineMovesTheGridAndIsTracked)
{
    QProcess socat;
    socat.start("socat", {"-d", "-d", "pty,raw,echo=0", "pty,raw,echo=0"});
    ASSERT_TRUE(socat.waitForStarted(5000)) << "socat is needed for this test";
    QStringList ptys;
    const QRegularExpression ptyLine(QStringLiteral("PTY is (\\S+)"));
    for (int i = 0; i < 50 && ptys.size() < 2; ++i) {
        socat.waitForReadyRead(100);
        const QString text = QString::fromLatin1(socat.readAllStandardError());
        for (auto it = ptyLine.globalMatch(text); it.hasNext();)
            ptys << it.next().captured(1);
    }
    ASSERT_EQ(ptys.size(), 2);
    // COM6, the GPS port's first choice, is the logger's end of the line.
    setenv("ZENTREL_COM6", ptys[0].toLatin1().constData(), 1);

    folder.write("june.rlg", "ARRL June VHF QSO Party\r\n06/10/26  K1ABC-R  01\r\n");
    open();
    session.loadLog("june.rlg");
    QTest::mouseClick(find<QLabel>("gpsSwitch"), Qt::LeftButton);
    form->gps()->tracking().setEnabled(true);
    EXPECT_NE(gps::gpsWindowTexts(form->gps()->receiver()).interfaceText.find(ptys[0].toStdString()), std::string::npos);

    QSerialPort receiver;
    receiver.setPortName(ptys[1]);
    receiver.setBaudRate(QSerialPort::Baud4800);
    receiver.setDataBits(QSerialPort::Data8);
    receiver.setParity(QSerialPort::NoParity);
    receiver.setStopBits(QSerialPort::OneStop);
    ASSERT_TRUE(receiver.open(QIODevice::WriteOnly));
    // A GNSS receiver's talker, the sentence split over two writes with a
    // pause between them, so that a read can fall in the middle.
    const QByteArray stream = QByteArray::fromStdString(
        nmea::withChecksum("$GNRMC,225446,A,4024.623,N,07512.139,W,024.5,328.3,141226,,") + "\r\n" +
        nmea::withChecksum("$GNGGA,225446,4024.623,N,07512.139,W,1,08,1.5,130.2,M,-34.0,M,,") + "\r\n");
    receiver.write(stream.left(90));
    receiver.waitForBytesWritten(1000);
    // A read takes the first part alone: the position sentence is not
    // whole yet, so nothing moves.
    ASSERT_TRUE(readUntil([&] { return form->gps()->receiver().readings().raw.value_or("").starts_with("$GNRMC"); }));
    EXPECT_EQ(ownGrid(), "EM12");
    receiver.write(stream.mid(90));
    receiver.waitForBytesWritten(1000);

    EXPECT_TRUE(readUntil([&] { return ownGrid() == "FN20jj"; }));
    EXPECT_EQ(find<QLabel>("utcTime", form->gps()->gpsWindow())->text(), "22:54:46");
    EXPECT_EQ(folder.read("june.trk").substr(0, 11), "0,0,0,0,0\r\n");
    EXPECT_NE(folder.read("june.trk").find("40.24623,-75.12139,FN20jj,2026-12-14,2254\r\n"), std::string::npos);

    // The other end goes away: reported once, reading stops, the grid stays.
    receiver.close();
    socat.kill();
    socat.waitForFinished(2000);
    EXPECT_TRUE(readUntil([&] { return !form->gps()->receiver().readings().readChecked; }, 60));
    EXPECT_EQ(ownGrid(), "FN20jj");
    EXPECT_EQ(dialogs.texts(), std::vector<std::string>{"Error: COM6 not available"});
    unsetenv("ZENTREL_COM6");
}

TEST_F(GpsWindows, GpsdFedByGpsfakeMovesTheGridAcrossALineAndComesBackAfterARestart)
{
    const int port = freePort();
    FakeGpsd gpsd(port);
    ASSERT_TRUE(gpsd.start()) << "gpsfake (Debian package gpsd-clients) is needed for this test";

    open();
    std::set<std::string> grids;
    QObject::connect(&session, &core::CoreSession::ownGridChanged, form.get(),
                     [&grids](const QString& grid) { grids.insert(grid.toStdString()); });
    QTest::mouseClick(find<QLabel>("gpsSwitch"), Qt::LeftButton);
    // gpsd chosen in the GPS window by keys: the source list, then the
    // address typed and accepted with Enter.
    QTest::mouseClick(find<QLabel>("gpsSetup"), Qt::LeftButton);
    gps::GpsWindow* gpsWindow = form->gps()->gpsWindow();
    auto* kind = find<QComboBox>("GpsSourceKind", gpsWindow);
    kind->setFocus();
    QTest::keyClick(kind, Qt::Key_Down);
    auto* address = find<QLineEdit>("GpsdAddress", gpsWindow);
    ASSERT_TRUE(address->isEnabled());
    EXPECT_EQ(address->text(), "localhost:2947");
    address->setFocus();
    address->selectAll();
    QTest::keyClicks(address, QStringLiteral("127.0.0.1:%1").arg(port));
    QTest::keyClick(address, Qt::Key_Return);
    EXPECT_EQ(find<QLabel>("interfaceText", gpsWindow)->text(), QStringLiteral("Interface is: gpsd 127.0.0.1:%1").arg(port));
    EXPECT_FALSE(find<QComboBox>("portChoice", gpsWindow)->isEnabled());
    EXPECT_TRUE(session.options().gpsFromGpsd());

    readUntil([&] { return grids.size() >= 2; }, 600);
    EXPECT_TRUE(grids.count("FN20jj")) << "grids seen: " << grids.size();
    EXPECT_TRUE(grids.count("FN20kj"));
    EXPECT_EQ(find<QLabel>("satellites", gpsWindow)->text(), "9");
    EXPECT_TRUE(dialogs.texts().empty());

    // gpsd goes away mid-contest: said in the open GPS window, not in a
    // box over it; reading stays on, the grid stays where it was.
    gpsd.stop();
    const auto& receiver = form->gps()->receiver();
    ASSERT_TRUE(readUntil([&] { return !receiver.readings().lastProblem.empty(); }, 60));
    const QString gridAfterLoss = ownGrid();
    for (int i = 0; i < 3; ++i) {
        timers.advance(2000);
        QTest::qWait(20);
    }
    EXPECT_TRUE(dialogs.texts().empty());
    EXPECT_EQ(find<QLabel>("GpsProblem", gpsWindow)->text(),
              QStringLiteral("gpsd 127.0.0.1:%1 went away; reconnecting...").arg(port));
    EXPECT_TRUE(form->gps()->receiver().readings().readChecked);
    EXPECT_EQ(ownGrid(), gridAfterLoss);

    // And back: picked up again without the operator.
    grids.clear();
    ASSERT_TRUE(gpsd.start());
    readUntil([&] { return grids.size() >= 2; }, 600);
    EXPECT_EQ(grids.size(), 2u);
    EXPECT_EQ(form->gps()->receiver().readings().lastProblem, "");
    EXPECT_TRUE(dialogs.texts().empty());
}

TEST_F(GpsWindows, GpsdNotRunningIsSaidAndReadingStaysOff)
{
    const int port = freePort();
    store.save("zentrellog", "GPS", "Source", "gpsd");
    store.save("zentrellog", "GPS", "GpsdAddress", "127.0.0.1:" + std::to_string(port));
    open();
    QTest::mouseClick(find<QLabel>("gpsSwitch"), Qt::LeftButton);
    EXPECT_TRUE(readUntil([&] { return !form->gps()->receiver().readings().readChecked; }, 60));
    const std::string name = "gpsd 127.0.0.1:" + std::to_string(port);
    EXPECT_EQ(dialogs.texts(), std::vector<std::string>{"Error: " + name + " not available"});
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].title, " GPS not open..."); // the address is in the text; a title that long is cut
    EXPECT_EQ(ownGrid(), "EM12");
    // The choice an older version kept on this computer is now the folder's.
    EXPECT_TRUE(session.options().gpsFromGpsd());
}

// With the GPS off the set-up window opens: the source and gpsd's address
// are chosen by keys, nothing is connected until the GPS is switched on,
// and what goes wrong then is said in the window, not in a box over it.
TEST_F(GpsWindows, SetUpFirstThenSwitchOn)
{
    const int port = freePort();
    open();
    QTest::mouseClick(find<QLabel>("gpsSetup"), Qt::LeftButton);
    gps::GpsWindow* gpsWindow = form->gps()->gpsWindow();
    ASSERT_TRUE(gpsWindow->isVisible());
    EXPECT_FALSE(find<QCheckBox>("readingSwitch", gpsWindow)->isEnabled());
    auto* ports = find<QComboBox>("portChoice", gpsWindow);
    EXPECT_TRUE(ports->itemText(5).startsWith("6   /dev/ttyUSB0")) << ports->itemText(5).toStdString();

    auto* kind = find<QComboBox>("GpsSourceKind", gpsWindow);
    kind->setFocus();
    QTest::keyClick(kind, Qt::Key_Down);
    // Not taken yet: the address is typed first.
    EXPECT_EQ(form->gps()->session().sourceChoice().kind(), gps::GpsSourceKind::Serial);
    auto* address = find<QLineEdit>("GpsdAddress", gpsWindow);
    EXPECT_EQ(gpsWindow->focusWidget(), address);
    EXPECT_EQ(kind->currentIndex(), 1); // and the list does not jump back meanwhile
    QTest::keyClicks(address, QStringLiteral("127.0.0.1:%1").arg(port));
    QTest::keyClick(address, Qt::Key_Return);
    EXPECT_TRUE(session.options().gpsFromGpsd());
    EXPECT_EQ(session.options().gpsdAddress(), QStringLiteral("127.0.0.1:%1").arg(port).toStdString());
    EXPECT_FALSE(form->gps()->receiver().isOn());
    EXPECT_TRUE(dialogs.texts().empty());

    auto* onOff = find<QPushButton>("gpsOnOffButton", gpsWindow);
    EXPECT_EQ(onOff->text(), "Switch GPS &on");
    QTest::mouseClick(onOff, Qt::LeftButton);
    EXPECT_TRUE(form->gps()->receiver().isOn());
    EXPECT_EQ(find<QLabel>("gpsSwitch")->text(), "GPS ON");
    EXPECT_TRUE(readUntil([&] { return !form->gps()->receiver().readings().readChecked; }, 60));
    EXPECT_EQ(find<QLabel>("GpsProblem", gpsWindow)->text(),
              QStringLiteral("Error: gpsd 127.0.0.1:%1 not available").arg(port));
    EXPECT_TRUE(dialogs.texts().empty());
}

TEST_F(GpsWindows, GpsSwitchShowsTheDriveLabelsSizesTheFileListAndMarksTheOptionsMenu)
{
    folder.write("june.rlg", "ARRL June VHF QSO Party\r\n06/10/26  K1ABC-R  01\r\n");
    open();
    session.loadLog("june.rlg");
    auto* files = find<QWidget>("logFileList");
    auto* driveNext = find<QWidget>("nextGridCaption");
    auto* options = find<QMenu>("mOptions");
    const int dpi = files->logicalDpiY();
    EXPECT_TRUE(driveNext->isHidden());
    EXPECT_TRUE(find<QWidget>("hoursToNextGrid")->isHidden());
    EXPECT_EQ(files->height(), 1500 * dpi / 1440);
    EXPECT_EQ(options->title(), "&Options");

    QTest::mouseClick(find<QLabel>("gpsSwitch"), Qt::LeftButton);
    EXPECT_FALSE(driveNext->isHidden());
    EXPECT_FALSE(find<QWidget>("hoursToNextGrid")->isHidden());
    EXPECT_TRUE(find<QLabel>("rotorDirection")->isEnabled());
    EXPECT_EQ(files->height(), 870 * dpi / 1440);
    form->gps()->tracking().chooseInterval("1");
    form->gps()->tracking().setEnabled(true);
    EXPECT_EQ(options->title(), "&Options     TO1");

    // The GPS window's clock is the logger's clock, not the machine's.
    QTest::mouseClick(find<QLabel>("gpsSetup"), Qt::LeftButton);
    clock.local = {2026, 12, 14, 9, 8, 7};
    timers.advance(1000);
    EXPECT_EQ(find<QLabel>("localTime", form->gps()->gpsWindow())->text(), "09:08:07");

    QTest::mouseClick(find<QLabel>("gpsSwitch"), Qt::LeftButton);
    EXPECT_TRUE(driveNext->isHidden());
    EXPECT_EQ(files->height(), 1500 * dpi / 1440);
    // With the GPS off no record is written: the title says no more "TO".
    EXPECT_EQ(options->title(), "&Options");
}
