#pragma once
// What the GPS tests put around the receiver: a source answering from a
// queue, the logger's session and entry line, a clock setter that records
// or refuses.

#include "logger/core/core_session.h"
#include "logger/core/entry_line.h"
#include "logger/gps/gps_receiver.h"
#include "logger/gps/gps_session.h"
#include "logger/grid/grid_geometry.h"
#include "tests/support/core_application.h"
#include "tests/support/manual_timers.h"
#include "tests/support/memory_user_store.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/settable_clock.h"
#include "tests/support/temp_folder.h"

#include <deque>
#include <vector>

namespace zentrel::test {

using formats::nmea::withChecksum;

class ScriptedGpsSource final : public gps::GpsSource {
public:
    std::deque<gps::GpsRead> reads;
    int port = 0;
    bool open_ = false;
    void setPort(int number) override { port = number; }
    std::string device() const override { return "/dev/fake" + std::to_string(port); }
    std::string name() const override { return "COM" + std::to_string(port); }
    bool isOpen() const override { return open_; }
    void open() override { open_ = true; }
    void close() override { open_ = false; }
    gps::GpsRead readAll() override
    {
        if (reads.empty())
            return {};
        auto r = reads.front();
        reads.pop_front();
        return r;
    }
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

// A receiver with all of the above around it, and the logger's own side:
// a session and its entry line, as the GPS has them in the program.
struct GpsRig {
    TempFolder folder;
    ScriptedDialogs dialogs;
    SettableClock clock;
    MemoryUserStore store;
    RecordingClockSetter setter;
    ScriptedGpsSource source;
    ManualTimers timers;
    core::CoreSession session{folder.path(), dialogs, clock, store};
    core::EntryLine entry{session};
    gps::SessionGpsHost host{session, entry};
    grid::GridGeometry& geometry = session.geometry();
    gps::GpsReceiver gps{host, geometry, source, dialogs, clock, setter, timers};
    std::vector<std::string> grids; // every own grid the session was given

    GpsRig()
    {
        ensureCoreApplication();
        QObject::connect(&session, &core::CoreSession::ownGridChanged,
                         [this](const QString& grid) { grids.push_back(grid.toStdString()); });
    }
    // The worked station's grid as typed.
    void typeWorkedGrid(const std::string& grid) { entry.setField(core::EntryField::Grid, grid); }
};

} // namespace zentrel::test
