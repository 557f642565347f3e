// Writes the demo logging folder's January rover log by typing it into the
// logger's own entry line, so every line (points, multiplier markers,
// dupes) is what the logger itself writes. Deterministic: the same folder
// every time.
//
//   zentrel_demo_log FOLDER
//
// writes FOLDER/january.rlg, FOLDER/RName.dat (the demo station) and the
// transverter and beacon files IFDIAL starts with; the good-calls and
// master files are made from the log by demo/make_demo.sh.

#include "formats/grid_text.h"
#include "formats/station_file.h"
#include "formats/text_file.h"
#include "formats/transverter_file.h"
#include "logger/core/contests.h"
#include "logger/core/core_session.h"
#include "logger/core/entry_line.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/user_store.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>
#include <iostream>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace zentrel;

// The operator typing the demo: keeps the first few dupes it is asked
// about and refuses the rest, names the log "january".
class TypistDialogs final : public platform::Dialogs {
public:
    void message(std::string_view text, std::string_view title, platform::Icon) override
    {
        std::cerr << "zentrel_demo_log: " << title << ": " << text << '\n';
    }
    platform::Answer ask(std::string_view, std::string_view, platform::Icon, platform::Buttons buttons,
                         platform::Answer) override
    {
        if (buttons == platform::Buttons::OkCancel)
            return platform::Answer::Ok;
        return dupesKept_++ < 4 ? platform::Answer::Yes : platform::Answer::No;
    }
    std::optional<std::string> input(std::string_view, std::string_view, std::string_view) override
    {
        return std::string("january");
    }
    void beep() override {}

private:
    int dupesKept_ = 0;
};

class NoUserStore final : public platform::UserStore {
public:
    void save(std::string_view, std::string_view, std::string_view, std::string_view) override {}
    std::string load(std::string_view, std::string_view, std::string_view) override { return {}; }
};

// A clock the typist moves: the contest runs Saturday 1900 UTC to Sunday 2359.
class ContestClock final : public platform::Clock {
public:
    platform::CivilTime now{2025, 1, 18, 19, 0, 0};
    platform::CivilTime utcNow() const override { return now; }
    platform::CivilTime localNow() const override { return now; }
    void advance(int minutes)
    {
        int total = now.hour * 60 + now.minute + minutes;
        while (total >= 24 * 60) {
            total -= 24 * 60;
            ++now.day;
        }
        now.hour = total / 60;
        now.minute = total % 60;
    }
};

struct Station {
    const char* call;
    const char* grid; // home grid; rovers move with the demo rover
    bool rover;
};

// Fixed stations around the route and two other rovers driving it too.
constexpr std::array<Station, 24> Stations = {{
    {"W1AW", "FN31", false},    {"K1TEO", "FN31", false},   {"W2SZ", "FN32", false},  {"K2UYH", "FN20", false},
    {"N2SLN", "FN12", false},   {"W3ZZ", "FM19", false},    {"K3EAR", "FN10", false}, {"N3NGE", "FN20", false},
    {"W1QK", "FN42", false},    {"K1RZ", "FN42", false},    {"VE2DSB", "FN35", false}, {"N1JEZ", "FN33", false},
    {"WA2FGK", "FN20", false},  {"K2ZR", "FN22", false},    {"W2EV", "FN30", false},  {"KA1ZE", "FN41", false},
    {"N1XDW", "FN31", false},   {"K1WHS", "FN43", false},   {"W3SZ", "FN20", false},  {"NR2X", "FN30", false},
    {"KB1MHV", "FN41", false},  {"W1GHZ", "FN43", false},   {"K2QO/R", "", true},     {"N2JMH/R", "", true},
}};

// The demo rover's route through six grids.
constexpr std::array<const char*, 6> Route = {"FN20jk", "FN21", "FN31pr", "FN32", "FN42ab", "FN41"};
constexpr std::array<const char*, 6> Bands = {"50", "144", "222", "432", "903", "1296"};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::cerr << "usage: zentrel_demo_log FOLDER\n";
        return 2;
    }
    const std::filesystem::path folder(argv[1]);
    TypistDialogs dialogs;
    ContestClock clock;
    NoUserStore store;
    core::CoreSession session(folder, dialogs, clock, store);
    core::EntryLine entry(session);

    formats::StationRecord station = formats::defaultStationRecord();
    station.call = "W9DEM-R";
    station.name = "Demo Rover";
    station.grid = Route[0];
    station.section = "ENY";
    session.setStation(station);
    if (session.continueSetup() != core::ContinueResult::Accepted) {
        std::cerr << "zentrel_demo_log: the station was refused\n";
        return 1;
    }
    session.options().setDupeMode(core::DupeMode::AfterGrid);
    const core::ContestSetup setup = core::contestSetup("2025 ARRL January VHF Sweepstakes", 2025);
    session.chooseContest("2025 ARRL January VHF Sweepstakes", setup.code);
    session.utc().selectRealTime();
    if (session.newLog() != core::LogBook::NewFileOutcome::Created) {
        std::cerr << "zentrel_demo_log: january.rlg was not created\n";
        return 1;
    }

    std::mt19937 rng(20250118);
    std::uniform_int_distribution<std::size_t> pickStation(0, Stations.size() - 1);
    std::uniform_int_distribution<int> gap(2, 9);
    std::uniform_real_distribution<double> chance(0.0, 1.0);
    constexpr int Qsos = 150;
    // The header lines come with the first QSO: an empty log has no lines.
    const auto saved = [&session] { return std::max(session.log().lineCount() - 2, 0); };
    for (int tries = 0; saved() < Qsos && tries < 10 * Qsos; ++tries) {
        const int n = saved();
        const std::size_t stop = static_cast<std::size_t>(n) * Route.size() / Qsos;
        if (session.ownGrid() != formats::normaliseGrid(Route[stop]))
            session.setOwnGrid(Route[stop], true);
        const Station& s = Stations[pickStation(rng)];
        // Rovers are worked from every stop, in the grid beside the demo rover's.
        const std::string grid = s.rover ? std::string(Route[(stop + 1) % Route.size()]).substr(0, 4) : s.grid;
        const char* band = Bands[static_cast<std::size_t>(n * 7 + (chance(rng) < 0.5 ? 0 : 1)) % Bands.size()];
        session.bands().setBandField(band);
        entry.setField(core::EntryField::Mode, chance(rng) < 0.3 ? "CW" : "PH");
        clock.advance(gap(rng));
        session.utc().tick();
        entry.setField(core::EntryField::Call, s.call);
        entry.callKey();
        entry.setField(core::EntryField::Grid, grid);
        entry.gridKey();
        if (entry.readyToSave())
            entry.saveEntry();
        else
            entry.clearEntry();
    }
    const bool tables =
        formats::replaceAtomically(folder / "Xtalx.dat",
                                   formats::writeTransverterRecords(formats::defaultTransverterRecords(
                                       "01/18/25", station.call))) &&
        formats::replaceAtomically(folder / "Beacon.dat",
                                   formats::writeBeaconRecords(formats::defaultBeaconRecords()));
    formats::StationRecord written = session.station();
    std::cout << folder / "january.rlg" << ": " << session.log().lineCount() - 2 << " QSOs, "
              << session.totals().dupeCount << " dupes, score " << session.totals().score << '\n';
    return tables && formats::saveStationFile(folder / "RName.dat", written) ? 0 : 1;
}
