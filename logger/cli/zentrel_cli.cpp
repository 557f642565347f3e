#include "logger/cli/zentrel_cli.h"

#include "logger/core/bands.h"
#include "logger/core/log_book.h"
#include "logger/core/scoring.h"
#include "logger/geo/grid_geometry.h"
#include "logger/geo/grid_path.h"
#include "platform/console_dialogs.h"

#include <filesystem>

namespace zentrel::cli {

namespace {

constexpr const char* Usage =
    "usage: zentrel COMMAND ...\n"
    "\n"
    "commands:\n"
    "  path FROM TO     distance, beam heading and reciprocal heading between two\n"
    "                   Maidenhead locators (2, 4 or 6 characters)\n"
    "  score LOG.rlg    QSOs, dupes, multipliers, activated grids, points and\n"
    "                   score of a log file, then QSOs and multipliers of each\n"
    "                   band that holds QSOs (band counts include dupes)\n"
    "  --help           this text\n"
    "\n"
    "exit status: 0 done; 1 score of a log too long to load whole (only its\n"
    "first 2512 lines count); 2 bad arguments or a log that cannot be read\n"
    "or holds no data\n";

int path(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    if (args.size() != 3) {
        err << "zentrel path: give two locators, e.g. zentrel path FN20jk EM69\n";
        return 2;
    }
    const std::string& from = args[1];
    const std::string& to = args[2];
    for (const std::string* grid : {&from, &to})
        if (!geo::GridToPos(*grid).valid) {
            err << "zentrel path: \"" << *grid << "\" is not a Maidenhead locator (2, 4 or 6 characters, e.g. FN20jk)\n";
            return 2;
        }
    platform::ConsoleDialogs dialogs(err);
    geo::GridGeometry geometry(dialogs);
    geometry.setCurrentGrid(from);
    geometry.CalcHeading(to);
    const int km = geometry.LastDistanceKm();
    out << km << " km " << geo::wholeMiles(km) << " mi heading " << geometry.labels().heading << " reciprocal "
        << geometry.labels().recip << '\n';
    return 0;
}

// The log is loaded the way the logger loads it, so the figures are the ones
// the operator sees in the totals band, and a damaged last line is set aside
// and reported just as the logger would.
int score(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    if (args.size() != 2) {
        err << "zentrel score: give one log file, e.g. zentrel score june.rlg\n";
        return 2;
    }
    const std::filesystem::path file(args[1]);
    std::filesystem::path folder = file.parent_path();
    if (folder.empty())
        folder = ".";

    platform::ConsoleDialogs dialogs(err);
    core::LogBook book(folder, dialogs);
    // Nobody is there to answer the question about a 4-character own grid.
    const core::LogBook::LoadResult loaded = book.File1_Click(file.filename().string(), false);
    using Outcome = core::LogBook::LoadResult::Outcome;
    if (loaded.outcome == Outcome::Unreadable)
        return 2; // the load has said why on the error stream
    if (loaded.outcome == Outcome::NoData) {
        err << "zentrel score: " << args[1]
            << (loaded.tornLines > 0 ? " holds no complete line" : " has 0 bytes") << "; there is no log to score\n";
        return 2;
    }

    const core::Totals totals = core::GetQTotals(book.lines(), book.contestCode());
    out << "QSOs: " << totals.qsoTotal << '\n'
        << "Dupes: " << totals.dupeCount << '\n'
        << "Multipliers: " << totals.scoreMultipliers << '\n'
        << "Grids activated: " << totals.gridsActivated << '\n'
        << "Points: " << totals.points << '\n'
        << "Score: " << totals.score << '\n';
    for (int band = 1; band <= core::BandCount; ++band) {
        const auto i = static_cast<std::size_t>(band);
        if (totals.bandQsoCount[i] > 0)
            out << core::BandNames[i] << " QSOs " << totals.bandQsoCount[i] << " mults " << totals.bandMultCount[i]
                << '\n';
    }
    // The load has already warned; a script must not take the part for the whole.
    return loaded.partlyLoaded ? 1 : 0;
}

} // namespace

int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    if (args.empty()) {
        err << Usage;
        return 2;
    }
    const std::string& command = args[0];
    if (command == "--help" || command == "-h" || command == "help") {
        out << Usage;
        return 0;
    }
    if (command == "path")
        return path(args, out, err);
    if (command == "score")
        return score(args, out, err);
    err << "zentrel: unknown command \"" << command << "\"\n" << Usage;
    return 2;
}

} // namespace zentrel::cli
