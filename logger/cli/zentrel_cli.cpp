#include "logger/cli/zentrel_cli.h"

#include "logger/geo/grid_geometry.h"
#include "logger/geo/grid_path.h"
#include "platform/console_dialogs.h"

namespace zentrel::cli {

namespace {

constexpr const char* Usage =
    "usage: zentrel COMMAND ...\n"
    "\n"
    "commands:\n"
    "  path FROM TO     distance, beam heading and reciprocal heading between two\n"
    "                   Maidenhead locators (2, 4 or 6 characters)\n"
    "  --help           this text\n";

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
    err << "zentrel: unknown command \"" << command << "\"\n" << Usage;
    return 2;
}

} // namespace zentrel::cli
