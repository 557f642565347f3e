#include "bench/generated_log.h"

#include "formats/text_file.h"
#include "logger/core/bands.h"
#include "logger/core/scoring.h"

#include <array>
#include <cmath>
#include <map>
#include <random>
#include <set>

namespace zentrel::bench {

namespace {

struct Station {
    std::string call;
    std::string homeGrid;
    bool rover = false;
};

// Low bands carry most QSOs; every band up to Laser gets some.
constexpr std::array<double, core::BandCount> BandWeights = {
    20, 25, 10, 15, 6, 8, 3, 2, 2, 3, 1, 1, 1, 0.5, 0.5, 0.5, 0.5, 0.5};

// The rover's route; half the stops are logged with six characters.
constexpr std::array<const char*, 6> Route = {"FN20jk", "FN21", "FN31pr", "FN32", "FN42ab", "FN41"};

std::vector<std::string> gridPool()
{
    std::vector<std::string> grids;
    for (const char* field : {"FN", "EN", "FM", "EM"})
        for (char lon = '0'; lon <= '9'; ++lon)
            for (char lat = '0'; lat <= '9'; lat += 2)
                grids.push_back(std::string(field) + lon + lat);
    return grids;
}

std::vector<Station> stations(std::mt19937& rng, const std::vector<std::string>& grids)
{
    static constexpr std::array<const char*, 8> Prefixes = {"K", "W", "N", "AA", "KB", "KC", "WA", "VE"};
    std::uniform_int_distribution<int> letter('A', 'Z');
    std::uniform_int_distribution<int> digit(0, 9);
    std::uniform_int_distribution<std::size_t> grid(0, grids.size() - 1);
    std::set<std::string> taken;
    std::vector<Station> list;
    while (list.size() < 900) {
        Station s;
        s.call = std::string(Prefixes[list.size() % Prefixes.size()]) + static_cast<char>('0' + digit(rng));
        const int suffix = list.size() % 3 == 0 ? 2 : 3;
        for (int i = 0; i < suffix; ++i)
            s.call += static_cast<char>(letter(rng));
        // The stations worked most are other rovers driving the same route.
        s.rover = list.size() < 6;
        if (s.rover)
            s.call += "/R";
        s.homeGrid = grids[grid(rng)];
        if (taken.insert(s.call).second)
            list.push_back(std::move(s));
    }
    return list;
}

std::string hhmm(int minuteOfDay)
{
    const int h = minuteOfDay / 60;
    const int m = minuteOfDay % 60;
    return std::string{static_cast<char>('0' + h / 10), static_cast<char>('0' + h % 10),
                       static_cast<char>('0' + m / 10), static_cast<char>('0' + m % 10)};
}

} // namespace

std::string GeneratedLog::bytes() const { return formats::joinCrLf(lines); }

GeneratedLog generateLog(int lineCount)
{
    std::mt19937 rng(20240608);
    const std::vector<std::string> grids = gridPool();
    const std::vector<Station> pool = stations(rng, grids);

    std::vector<double> callWeights;
    for (std::size_t i = 0; i < pool.size(); ++i)
        callWeights.push_back(1.0 / std::pow(static_cast<double>(i + 1), 0.9));
    std::discrete_distribution<std::size_t> pickStation(callWeights.begin(), callWeights.end());
    std::discrete_distribution<int> pickBand(BandWeights.begin(), BandWeights.end());
    std::uniform_int_distribution<std::size_t> pickGrid(0, grids.size() - 1);
    std::uniform_real_distribution<double> chance(0.0, 1.0);

    GeneratedLog log;
    log.lines.push_back("2024 ARRL June VHF QSO Party");
    log.lines.push_back(formats::headerLineFileForm("06/08/24", BenchStationCall, BenchContestCode).text);

    std::map<std::string, std::set<std::string>> gridsOnBand;
    std::map<std::string, int> multsOnBand;
    std::set<std::string> worked; // call, band and own grid
    std::map<std::string, int> timesWorked;
    const int qsos = lineCount - 2;
    for (int n = 0; n < qsos; ++n) {
        // Saturday 1800 UTC to Sunday 2359.
        const int minute = 18 * 60 + n * (30 * 60) / qsos;
        const std::string ownGrid = Route[static_cast<std::size_t>(n) * Route.size() / static_cast<std::size_t>(qsos)];
        const std::string own4 = ownGrid.substr(0, 4);

        const Station* station = nullptr;
        std::string band;
        std::string grid;
        bool dupe = false;
        for (int attempt = 0;; ++attempt) {
            station = &pool[pickStation(rng)];
            band = std::string(core::BandNames[static_cast<std::size_t>(pickBand(rng)) + 1]);
            grid = station->rover ? grids[pickGrid(rng)] : station->homeGrid;
            const bool newMult = !gridsOnBand[band].contains(grid);
            dupe = !newMult && worked.contains(station->call + '|' + band + '|' + own4);
            // Most dupes are caught by the check; about one in fifty QSOs
            // goes in as one anyway.
            if (!dupe || chance(rng) < 0.1 || attempt == 50)
                break;
        }

        formats::QsoFields qso;
        qso.band = band;
        qso.mode = chance(rng) < 0.3 ? "CW" : "PH";
        qso.date = minute < 24 * 60 ? "06/08/24" : "06/09/24";
        qso.time = hhmm(minute % (24 * 60));
        qso.call = station->call;
        qso.ownGrid = ownGrid;
        qso.grid = grid;
        if (!dupe && gridsOnBand[band].insert(grid).second)
            qso.marker = std::to_string(++multsOnBand[band]) + "-" + band;
        qso.points = dupe ? "0" : std::to_string(core::qsoPoints(BenchContestCode, band).value_or(0));
        worked.insert(station->call + '|' + band + '|' + own4);
        ++timesWorked[station->call];
        log.lines.push_back(formats::buildQsoLine(qso, BenchContestCode).text);
        log.lastOwnGrid = ownGrid;
    }
    int most = 0;
    for (const auto& [call, times] : timesWorked)
        if (times > most) {
            most = times;
            log.busiestCall = call;
        }
    return log;
}

formats::QsoFields busyDupeEntry(const GeneratedLog& log)
{
    formats::QsoFields qso;
    for (auto it = log.lines.rbegin(); it != log.lines.rend(); ++it) {
        const formats::LogLine line(*it);
        if (line.call() != log.busiestCall)
            continue;
        qso.band = line.band();
        qso.mode = line.mode();
        qso.date = line.date();
        qso.time = "2359";
        qso.call = line.call();
        qso.ownGrid = line.ownGrid();
        qso.grid = line.grid();
        break;
    }
    return qso;
}

formats::QsoFields newCallEntry(const GeneratedLog& log)
{
    formats::QsoFields qso;
    qso.band = "1296";
    qso.mode = "CW";
    qso.date = "06/09/24";
    qso.time = "2359";
    qso.call = "KD0NEW";
    qso.ownGrid = log.lastOwnGrid;
    qso.grid = "EN52";
    return qso;
}

} // namespace zentrel::bench
