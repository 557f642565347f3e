#pragma once
// What the GPS tests put around the receiver: a source answering from a
// queue, the logger side as a record of what was asked, a clock setter that
// records or refuses.

#include "logger/geo/gps_receiver.h"
#include "logger/geo/grid_geometry.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/settable_clock.h"

#include <QCoreApplication>
#include <deque>
#include <map>
#include <vector>

namespace zentrel::test {

// Timers need an application object, even when the test fires them itself.
inline void ensureCoreApplication()
{
    static int argc = 1;
    static char name[] = "gps_tests";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance())
        new QCoreApplication(argc, argv);
}

using formats::nmea::withChecksum;

class ScriptedGpsSource final : public geo::GpsSource {
public:
    std::deque<geo::GpsRead> reads;
    int port = 0;
    bool open_ = false;
    void setPort(int number) override { port = number; }
    std::string device() const override { return "/dev/fake" + std::to_string(port); }
    std::string name() const override { return "COM" + std::to_string(port); }
    bool isOpen() const override { return open_; }
    void open() override { open_ = true; }
    void close() override { open_ = false; }
    geo::GpsRead readAll() override
    {
        if (reads.empty())
            return {};
        auto r = reads.front();
        reads.pop_front();
        return r;
    }
};

class FakeGpsHost final : public geo::GpsHost {
public:
    std::map<int, std::string> settings;
    std::vector<std::string> grids; // every own-grid move
    std::string own;
    std::string worked;
    int restored = 0;
    std::string setting(int key) const override
    {
        const auto it = settings.find(key);
        return it == settings.end() ? std::string() : it->second;
    }
    void store(int key, std::string value) override { settings[key] = std::move(value); }
    std::string ownGrid() const override { return own; }
    void moveOwnGrid(const std::string& grid) override
    {
        grids.push_back(grid);
        own = grid;
    }
    void restoreStationGrid() override { ++restored; }
    std::string workedGrid() const override { return worked; }
};

class RecordingClockSetter final : public platform::ClockSetter {
public:
    std::vector<long> shifts;
    std::string refuse; // a reason makes every shift fail
    platform::ClockSetResult shiftBy(long seconds) override
    {
        shifts.push_back(seconds);
        return {refuse.empty(), refuse};
    }
};

// A receiver with all of the above around it.
struct GpsRig {
    ScriptedDialogs dialogs;
    SettableClock clock;
    RecordingClockSetter setter;
    FakeGpsHost host;
    ScriptedGpsSource source;
    geo::GridGeometry geometry{dialogs};
    geo::GpsReceiver gps{host, geometry, source, dialogs, clock, setter};

    GpsRig() { ensureCoreApplication(); }
};

} // namespace zentrel::test
